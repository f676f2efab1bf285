#include "UrlOpener.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/Log.hpp"

#if defined(__linux__) && !defined(__ANDROID__)
#include <unistd.h>
#endif

namespace engine_sdl {

namespace {

#if defined(__linux__) && !defined(__ANDROID__)
// On Linux SDL hands the address to xdg-open in a detached process and
// reports success even when that program does not exist, so a desktop
// without one would fail silently. SDL offers no check; look it up on PATH.
bool browserLauncherAvailable() {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        std::size_t colon = rest.find(':');
        std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (folder.empty()) continue;
        std::filesystem::path candidate = std::filesystem::path(folder) / "xdg-open";
        if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}
#else
bool browserLauncherAvailable() { return true; }
#endif

}  // namespace

void openUrlInBrowser(const std::string& url) {
    if (!browserLauncherAvailable() || SDL_OpenURL(url.c_str()) != 0) {
        engine::Log::info("no browser to open " + url);
    }
}

}  // namespace engine_sdl
