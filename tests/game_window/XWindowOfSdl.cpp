#include "XWindowOfSdl.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

namespace game_window_test {

unsigned long xWindowOfSdl() {
    for (Uint32 id = 1; id < 16; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (!window) continue;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) return info.info.x11.window;
    }
    return 0;
}

}  // namespace game_window_test
