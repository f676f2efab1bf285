// The yardstick for start-up: the least an SDL2 program does to show a
// frame like the game's first one. It opens a window as the game does,
// loads the same font, draws one line of text, presents one frame and exits.
//
//   LUMORRA_LAUNCH_NS=$(date +%s%N) sdl_minimal [font.ttf] [--wait]
//
// With --wait it then sleeps on its event queue until the window is closed:
// the yardstick for a still window's CPU.
// prints the time from LUMORRA_LAUNCH_NS (wall clock, ns) to the presented
// frame, the time spent inside main, and the peak resident memory.
#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
double wallMs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
}  // namespace

int main(int argc, char** argv) {
    double mainStart = wallMs();
    const char* fontFile = argc > 1 && std::strcmp(argv[1], "--wait") != 0 ? argv[1]
                                                                           : LUMORRA_SOURCE_DIR
                               "/assets/fonts/NotoSans-Regular.ttf";
    const bool wait = std::strcmp(argv[argc - 1], "--wait") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "sdl_minimal: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Lumorra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    TTF_Font* font = TTF_OpenFont(fontFile, 40);
    if (!renderer || !font) {
        std::fprintf(stderr, "sdl_minimal: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "Lumorra", SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Rect where{(540 - surface->w) / 2, (960 - surface->h) / 2, surface->w, surface->h};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_RenderPresent(renderer);
    double presented = wallMs();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const char* launch = std::getenv("LUMORRA_LAUNCH_NS");
    if (launch) {
        double launchMs = std::strtod(launch, nullptr) * 1e-6;
        std::printf("sdl_minimal: first frame presented %.1f ms after launch", presented - launchMs);
    } else {
        std::printf("sdl_minimal: first frame presented");
    }
    std::printf(" (%.1f ms in main), peak memory %.1f MB\n", presented - mainStart,
                static_cast<double>(usage.ru_maxrss) / 1024.0);

    std::fflush(stdout);
    for (SDL_Event event; wait && SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {}
    SDL_FreeSurface(surface);
    SDL_DestroyTexture(texture);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
