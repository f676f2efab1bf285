#pragma once
// Parsed template and scene files, read once each.
#include <map>
#include <memory>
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

private:
    const Resources& resources_;
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> files_;
};

// Reads a JSON file; nullopt (logged with the file name) when it cannot be read or parsed.
std::unique_ptr<nlohmann::json> readJsonFile(const std::filesystem::path& file);

}  // namespace engine
