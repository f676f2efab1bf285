// Frame cost of the SDL backend: draws the 80-tile board list in a real
// window (run it under Xvfb on a machine without a display) and prints the
// median and 99th percentile time per drawFrame, and the heap allocations of
// a steady frame, counted both through C++ operator new and through SDL's
// own allocator (which SDL_ttf, SDL_image and SDL_mixer share).
// Under Xvfb the GPU is Mesa's llvmpipe: its raster threads show in the
// whole-process figure; the calling thread's figure is what stays on the
// CPU with a real GPU.
//
//   sdl_frame [frames [shot.png]]     SDL_RENDER_DRIVER=software picks the software renderer
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "engine_sdl/SdlPlatform.hpp"
#include "sdl_tile_scene.hpp"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> cppAllocations{0};
std::atomic<long> sdlAllocations{0};

SDL_malloc_func realMalloc;
SDL_calloc_func realCalloc;
SDL_realloc_func realRealloc;
SDL_free_func realFree;

void* countedMalloc(size_t size) {
    if (counting.load(std::memory_order_relaxed)) ++sdlAllocations;
    return realMalloc(size);
}
void* countedCalloc(size_t count, size_t size) {
    if (counting.load(std::memory_order_relaxed)) ++sdlAllocations;
    return realCalloc(count, size);
}
void* countedRealloc(void* p, size_t size) {
    if (counting.load(std::memory_order_relaxed)) ++sdlAllocations;
    return realRealloc(p, size);
}
void countedFree(void* p) { realFree(p); }

void* allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) ++cppAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

double nowSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    std::size_t index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// Pictures for the board: a gradient background and photo-sized squares.
void writePictures(const std::filesystem::path& root, const sdl_bench::TileScene& scene) {
    std::filesystem::create_directories(root / "pictures");
    auto write = [&root](const std::string& name, int size, Uint8 hue) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ABGR8888);
        for (int y = 0; y < size; ++y) {
            SDL_Rect row{0, y, size, 1};
            SDL_FillRect(s, &row, SDL_MapRGBA(s->format, hue, static_cast<Uint8>(y * 255 / size), 160, 255));
        }
        IMG_SavePNG(s, (root / (name + ".png")).string().c_str());
        SDL_FreeSurface(s);
    };
    write(scene.background(), 512, 40);
    for (std::size_t i = 0; i < scene.photos().size(); ++i) write(scene.photos()[i], 256, static_cast<Uint8>(i * 12));
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
    SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, countedFree);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);

    sdl_bench::TileScene scene;
    std::filesystem::path root = std::filesystem::temp_directory_path() / "lumorra-sdl-frame-bench";
    writePictures(root, scene);

    engine_sdl::WindowOptions options;
    options.assetsRoot = root;
    options.regularFont = std::filesystem::path(LUMORRA_SOURCE_DIR) / "assets/fonts/NotoSans-Regular.ttf";
    options.boldFont = std::filesystem::path(LUMORRA_SOURCE_DIR) / "assets/fonts/NotoSans-Bold.ttf";
    auto platform = engine_sdl::createSdlPlatform(options);
    if (!platform) {
        std::fprintf(stderr, "sdl_frame: no window (run under xvfb-run -a)\n");
        return 1;
    }
    engine::Log::setStderr(false);

    // Warm up: the caches fill and every scroll position has been seen.
    std::vector<engine::InputEvent> events;
    for (int i = 0; i < 240; ++i) {
        platform->pollEvents(events);
        events.clear();
        platform->drawFrame(scene.frame(i));
    }

    std::vector<double> threadCpu, processCpu, wall;
    threadCpu.reserve(static_cast<std::size_t>(frames));
    processCpu.reserve(static_cast<std::size_t>(frames));
    wall.reserve(static_cast<std::size_t>(frames));
    long commands = 0;
    counting = true;
    for (int i = 0; i < frames; ++i) {
        const auto& list = scene.frame(240 + i);
        commands += static_cast<long>(list.size());
        double t0 = nowSeconds(CLOCK_THREAD_CPUTIME_ID), p0 = nowSeconds(CLOCK_PROCESS_CPUTIME_ID),
               w0 = nowSeconds(CLOCK_MONOTONIC);
        platform->drawFrame(list);
        double t1 = nowSeconds(CLOCK_THREAD_CPUTIME_ID), p1 = nowSeconds(CLOCK_PROCESS_CPUTIME_ID),
               w1 = nowSeconds(CLOCK_MONOTONIC);
        threadCpu.push_back((t1 - t0) * 1e3);
        processCpu.push_back((p1 - p0) * 1e3);
        wall.push_back((w1 - w0) * 1e3);
    }
    counting = false;
    if (argc > 2) platform->screenshot(argv[2]);

    // The platform owns the only window; ask SDL which renderer it got.
    const char* rendererName = "?";
    for (Uint32 id = 1; id < 1000; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        SDL_RendererInfo info{};
        if (window && SDL_GetRenderer(window) && SDL_GetRendererInfo(SDL_GetRenderer(window), &info) == 0) {
            rendererName = info.name;
            break;
        }
    }
    std::printf("sdl_frame: %d frames of %ld draw commands (%d tiles, %d photos, %d animated), renderer %s\n", frames,
                commands / frames, sdl_bench::TileScene::kTiles, sdl_bench::TileScene::kPhotos,
                sdl_bench::TileScene::kAnimated, rendererName);
    std::printf("  drawFrame CPU, this thread:    median %.3f ms, p99 %.3f ms\n", percentile(threadCpu, 0.5),
                percentile(threadCpu, 0.99));
    std::printf("  drawFrame CPU, whole process:  median %.3f ms, p99 %.3f ms\n", percentile(processCpu, 0.5),
                percentile(processCpu, 0.99));
    std::printf("  drawFrame wall (incl. present): median %.3f ms, p99 %.3f ms\n", percentile(wall, 0.5),
                percentile(wall, 0.99));
    std::printf("  heap allocations per steady frame: operator new %.2f, SDL_malloc %.2f\n",
                static_cast<double>(cppAllocations.load()) / frames,
                static_cast<double>(sdlAllocations.load()) / frames);
    platform.reset();
    std::error_code error;
    std::filesystem::remove_all(root, error);
    return 0;
}
