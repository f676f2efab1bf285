#pragma once
// Parsed template and scene files, read once each.
#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Resources.hpp"

namespace engine {

class TemplateLibrary {
public:
    explicit TemplateLibrary(const Resources& resources) : resources_(resources) {}
    // The parsed file at `path` below the assets root; nullptr (logged) when
    // it cannot be read or parsed.
    const nlohmann::json* get(const std::string& path);
    // True the first time `message` is offered: faults that every instance
    // of a template would repeat are logged once.
    bool firstReport(const std::string& message);

private:
    const Resources& resources_;
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> files_;
    std::set<std::string, std::less<>> reported_;
};

// Reads a JSON data file; nullptr (logged with the file name) when it cannot
// be read or parsed or nests too deep.
std::unique_ptr<nlohmann::json> readJsonFile(const std::filesystem::path& file);

}  // namespace engine
