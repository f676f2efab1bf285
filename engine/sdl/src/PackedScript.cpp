#include <system_error>

#include "engine_sdl/WebPage.hpp"

namespace engine_sdl {

std::optional<std::filesystem::path> packedScript(const std::filesystem::path& scriptsFolder, std::string_view name) {
    if (name.empty() || name.front() == '.' || name.find_first_of("/\\") != std::string_view::npos ||
        name.find("..") != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    // Only what a listing of the folder shows, as a regular file of its own.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(scriptsFolder, error)) {
        if (entry.path().filename() != name) continue;
        if (entry.is_symlink(error) || !entry.is_regular_file(error)) return std::nullopt;
        return entry.path();
    }
    return std::nullopt;
}

}  // namespace engine_sdl
