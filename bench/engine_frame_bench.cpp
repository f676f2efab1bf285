// Headless frame cost of the engine core over a board of 80 tiles in a
// scrolling grid (plates with borders, pictures, labels), 20 of them playing a
// looping clip: median and 99th percentile CPU time per frame, and heap
// allocations in steady frames (counted by replacing the global operator new),
// without and then with the game's ad layer showing its house banner strip
// above the scene (the frames cover a change of the banner's creative).
// With --window the same measure runs over an 80-tile scene in an SDL window.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ads/AdsComponents.hpp"
#include "ads/house/HouseAdNetwork.hpp"
#include "ads/house/HouseAdsOptions.hpp"
#include "counting_new.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Widgets.hpp"
#include "engine_headless/HeadlessPlatform.hpp"
#include "engine_sdl/SdlPlatform.hpp"

namespace {

const char* const kScene = R"({
  "objects": [
    {"name": "Background", "components": [{"type": "Image", "picture": "pictures/background"}]},
    {"name": "Title", "rect": {"anchors": [0, 0, 1, 0], "pivot": [0.5, 0], "pos": [0, 40], "size": [-80, 120]},
     "components": [{"type": "Text", "text": "Уровень 1 — Niveau 1", "fontSize": 64, "bold": true}]},
    {"name": "Board", "rect": {"anchors": [0, 0, 1, 1], "size": [-40, -400], "pos": [0, 40]},
     "components": [{"type": "ScrollView", "content": "Board/Grid"}],
     "children": [{"name": "Grid", "rect": {"anchors": [0, 0, 1, 0], "pivot": [0.5, 0]},
                   "components": [{"type": "GridLayout", "cellSize": [160, 160], "spacing": [8, 8], "columns": 6, "alignment": "center"}]}]}
  ]
})";

const char* const kTile = R"({
  "name": "Tile",
  "components": [
    {"type": "Image", "color": [1, 1, 1, 1], "cornerRadius": 18, "borderWidth": 4, "borderColor": [0.5, 0.5, 0.5, 1]},
    {"type": "Button"},
    {"type": "Animation"}
  ],
  "children": [
    {"name": "Photo", "rect": {"size": [-16, -16]}, "components": [{"type": "Image", "picture": "pictures/photo", "cornerRadius": 12}]},
    {"name": "Label", "components": [{"type": "Text", "text": "ПР", "fontSize": 56}]}
  ]
})";

const char* const kClip = R"({
  "loop": true, "length": 0.6,
  "tracks": [
    {"property": "scale", "keys": [{"time": 0, "value": 1}, {"time": 0.3, "value": 1.15, "ease": "quadOut"}, {"time": 0.6, "value": 1}]},
    {"property": "rotation", "keys": [{"time": 0, "value": -4}, {"time": 0.6, "value": 4}]},
    {"target": "Label", "property": "color", "keys": [{"time": 0, "value": [0, 0, 0, 1]}, {"time": 0.6, "value": [1, 0.3, 0.2, 1]}]}
  ]
})";

void write(const std::filesystem::path& file, const char* text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs warm-up frames, then times kFrames frames on this thread.
struct Figures {
    double median = 0, p99 = 0;
    std::size_t allocations = 0;
};
constexpr int kFrames = 3000;

Figures measure(engine::Engine& engine) {
    // Warm up: caches, the draw list and the clips reach their steady sizes.
    for (int i = 0; i < 120; ++i) engine.runFrame();
    std::vector<double> micros;
    micros.reserve(kFrames);
    const std::size_t allocationsBefore = bench::heapAllocations();
    for (int i = 0; i < kFrames; ++i) {
        const double start = threadSeconds();
        engine.runFrame();
        micros.push_back((threadSeconds() - start) * 1e6);
    }
    Figures f;
    f.allocations = bench::heapAllocations() - allocationsBefore;
    std::sort(micros.begin(), micros.end());
    f.median = micros[micros.size() / 2];
    f.p99 = micros[static_cast<std::size_t>(static_cast<double>(micros.size()) * 0.99)];
    return f;
}

void print(const char* where, const Figures& f) {
    std::printf("engine frame %s, 80 tiles (20 clips playing), %d frames\n", where, kFrames);
    std::printf("  median CPU time per frame: %.1f us\n", f.median);
    std::printf("  99th percentile:           %.1f us\n", f.p99);
    std::printf("  heap allocations in %d steady frames: %zu\n", kFrames, f.allocations);
}

void printSideBySide(const Figures& without, const Figures& with) {
    std::printf("engine frame headless, 80 tiles (20 clips playing), %d frames each\n", kFrames);
    std::printf("                                   without banner   with banner\n");
    std::printf("  median CPU time per frame:       %8.1f us      %8.1f us\n", without.median, with.median);
    std::printf("  99th percentile:                 %8.1f us      %8.1f us\n", without.p99, with.p99);
    std::printf("  heap allocations, steady frames: %8zu         %8zu\n", without.allocations, with.allocations);
}

// The game's ad layer over the board, as the play scene has it: the house
// network's layer made from the game's own template, one banner loaded and shown.
bool showBanner(engine::Engine& engine, const std::filesystem::path& root) {
    const std::filesystem::path game = std::filesystem::path(LUMORRA_SOURCE_DIR) / "assets";
    for (const char* file : {"templates/ads/AdLayer.json", "clips/house_spot_zoom.json"}) {
        std::filesystem::create_directories((root / file).parent_path());
        std::filesystem::copy_file(game / file, root / file, std::filesystem::copy_options::overwrite_existing);
    }
    registerAdsComponents();
    ads::HouseAdsOptions::current().delaySeconds = 0;
    ads::HouseAdNetwork* network = ads::HouseAdNetwork::of(engine);
    if (!network) return false;
    static std::shared_ptr<ads::BannerView> banner;
    banner = network->mobileAds().CreateBanner("bench", ads::AdSize::Banner, ads::AdPosition::Bottom);
    banner->LoadAd(ads::AdRequest::Builder().Build());
    banner->Show();
    for (int i = 0; i < 3; ++i) engine.runFrame();
    return network->banner && network->banner->shown();
}

// The same board in a real window: bench/data's 80-tile scene drawn by the
// SDL backend (under Xvfb: xvfb-run -a engine_frame_bench --window).
int runInWindow() {
    const std::filesystem::path source = LUMORRA_SOURCE_DIR;
    engine_sdl::WindowOptions window;
    window.assetsRoot = source / "bench/data";
    window.regularFont = source / "assets/fonts/NotoSans-Regular.ttf";
    window.boldFont = source / "assets/fonts/NotoSans-Bold.ttf";
    std::unique_ptr<engine::Platform> platform = engine_sdl::createSdlPlatform(window);
    if (!platform) {
        std::fprintf(stderr, "engine_frame_bench: no window (run it under xvfb-run)\n");
        return 1;
    }
    engine::EngineOptions options;
    options.assetsRoot = window.assetsRoot;
    options.seed = 1;
    engine::Engine engine(*platform, options);
    engine.scenes().loadSceneFile("scenes/tiles80.json");
    print("in an SDL window", measure(engine));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setStderr(false);
    if (argc > 1 && std::string(argv[1]) == "--window") return runInWindow();

    const std::filesystem::path root = std::filesystem::temp_directory_path() / "lumorra-engine-bench";
    write(root / "scenes/board.json", kScene);
    write(root / "templates/tile.json", kTile);
    write(root / "clips/pulse.json", kClip);

    engine_headless::HeadlessPlatform platform(root, 16667);
    engine::EngineOptions options;
    options.assetsRoot = root;
    options.seed = 1;
    engine::Engine engine(platform, options);
    engine.scenes().loadSceneFile("scenes/board.json");
    engine::GameObject* grid = engine.scenes().findPath("Board/Grid");
    if (!grid) {
        std::fprintf(stderr, "engine_frame_bench: the board did not load\n");
        return 1;
    }
    constexpr int kTiles = 80;
    constexpr int kAnimated = 20;
    for (int i = 0; i < kTiles; ++i) {
        engine::GameObject* tile = engine.instantiate(engine::Template{"templates/tile.json"}, grid,
                                                      engine::InstanceMode::TakeContainerLayout);
        // Photo tiles show their picture, letter tiles their fragment.
        if (i % 4 == 0) tile->find("Label")->setActive(false);
        else tile->find("Photo")->setActive(false);
    }
    engine.runFrame();
    for (int i = 0; i < kAnimated; ++i)
        grid->child(static_cast<std::size_t>(i * 4))->getComponent<engine::Animation>()->Play("pulse");
    const Figures without = measure(engine);
    const std::size_t commandsWithout = platform.lastFrame().size();
    if (!showBanner(engine, root)) {
        std::fprintf(stderr, "engine_frame_bench: the banner did not show\n");
        return 1;
    }
    const Figures with = measure(engine);
    std::printf("(%zu draw commands a frame, %zu with the banner)\n", commandsWithout, platform.lastFrame().size());
    printSideBySide(without, with);
    return 0;
}
