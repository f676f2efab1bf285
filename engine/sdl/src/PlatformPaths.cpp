#include "engine_sdl/PlatformPaths.hpp"

#include <SDL.h>

namespace engine_sdl {

std::filesystem::path platformDataFolder() {
    // SDL_GetPrefPath needs no SDL_Init and creates the folder.
    char* raw = SDL_GetPrefPath("Lumorra", "Lumorra");
    if (!raw) return {};
    std::filesystem::path folder(raw);
    SDL_free(raw);
    return folder;
}

}  // namespace engine_sdl
