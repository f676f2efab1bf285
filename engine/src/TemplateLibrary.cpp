/*
 * Loads JSON files and keeps each parsed result under the path it was asked for, so later requests
 * skip the disk.
 */
#include "TemplateLibrary.hpp"

#include <fstream>
#include <sstream>

#include "DataFile.hpp"
#include "engine/Log.hpp"

namespace engine {

std::unique_ptr<nlohmann::json> readJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("cannot read " + file.string());
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto parsed = parseDataText(text.str(), error);
    if (!parsed) Log::error(file.string() + ": " + error);
    return parsed;
}

const nlohmann::json* TemplateLibrary::get(const std::string& path) {
    // A failed load is stored as null too, so it is neither retried nor logged again here. The
    // library owns the result.
    if (auto it = files_.find(path); it != files_.end()) return it->second.get();
    std::filesystem::path file = path;
    if (file.is_relative()) file = resources_.root() / file;
    // "ui/row" falls back to "ui/row.json" only when no file has the bare name.
    if (!std::filesystem::exists(file) && file.extension().empty()) file += ".json";
    auto parsed = readJsonFile(file);
    const nlohmann::json* result = parsed.get();
    files_.emplace(path, std::move(parsed));
    return result;
}

}  // namespace engine

namespace engine {

bool TemplateLibrary::firstReport(const std::string& message) { return reported_.insert(message).second; }

}  // namespace engine
