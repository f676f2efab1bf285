#include "engine_sdl/PlatformPaths.hpp"

#include <SDL.h>

#include "WebPage.hpp"

namespace engine_sdl {

std::filesystem::path platformDataFolder() {
#ifdef __EMSCRIPTEN__
    return web::mountDataFolder();
#else
    // SDL_GetPrefPath needs no SDL_Init and creates the folder.
    char* raw = SDL_GetPrefPath("Lumorra", "Lumorra");
    if (!raw) return {};
    std::filesystem::path folder(raw);
    SDL_free(raw);
    return folder;
#endif
}

}  // namespace engine_sdl
