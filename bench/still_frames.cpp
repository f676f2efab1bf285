// A screen left alone in a real window, paced as the game paces it (frames
// only when something changes, asleep in between): after a few seconds to
// settle, the CPU of the frame thread and of the whole process (% of a core),
// the frames drawn a second, the area each drawn frame painted (multiples of
// the window: the clear, the bars, every command's bounds) and the heap
// allocations of the frames. Also the allocations of the screen's first
// frames, from its load to the end of the settling time.
//
//   still_frames SCENE [--spot | --interstitial] [--settle S] [--seconds S] [--window WxH] [--shot FILE.png]
//
// SCENE is a build index of the scene list (0 languages, 1 levels, 2 board,
// 3 start screen). --spot and --interstitial open the house ad of that kind
// on top once the scene has settled. Prints one line of key=value figures.
// Needs a display: run it under xvfb-run -a.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "GameComponents.hpp"
#include "ads/house/HouseAdNetwork.hpp"
#include "counting_new.hpp"
#include "engine/DataFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Sequence.hpp"
#include "engine_sdl/SdlPlatform.hpp"

namespace {

namespace fs = std::filesystem;

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Mark {
    double wall = 0, thread = 0, process = 0;
    std::uint64_t drawn = 0;
    std::size_t allocations = 0;
    engine_sdl::PaintedArea painted;
};

// Times the run from inside the frame loop: a sequence wakes the sleeping
// loop when each period is over, as any timed change of the game would.
class Stopwatch : public engine::Component {
public:
    enum class Ad { None, Spot, Interstitial };
    Ad ad = Ad::None;
    double settle = 3, seconds = 10;
    engine::Platform* platform = nullptr;
    Mark loaded, start, end;

    void Start() override {
        loaded = mark();
        startSequence(Run());
    }

private:
    Mark mark() {
        Mark m;
        m.wall = cpuSeconds(CLOCK_MONOTONIC);
        m.thread = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        m.process = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        m.drawn = engine().framesDrawn();
        m.allocations = bench::heapAllocations();
        m.painted = engine_sdl::paintedArea(*platform);
        return m;
    }
    engine::Sequence Run() {
        co_await engine::wait(ad == Ad::None ? settle : 1.0);
        if (ad != Ad::None) {
            ads::HouseAdNetwork* network = ads::HouseAdNetwork::of(engine());
            const bool opened =
                network && (ad == Ad::Spot ? network->openSpot([](bool) {}) : network->openInterstitial([](bool) {}));
            if (!opened) std::fprintf(stderr, "still_frames: the house ad did not open\n");
            co_await engine::wait(settle);
        }
        start = mark();
        bench::traceAllocations(true);
        co_await engine::wait(seconds);
        bench::traceAllocations(false);
        end = mark();
        engine().quit();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: still_frames SCENE [--spot | --interstitial] [--settle S] [--seconds S] [--window WxH] [--shot FILE.png]\n");
        return 2;
    }
    const int scene = std::atoi(argv[1]);
    Stopwatch::Ad ad = Stopwatch::Ad::None;
    double settle = 3, seconds = 10;
    std::string shot;  // the last frame, written at the end
    engine_sdl::WindowOptions window;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--spot") ad = Stopwatch::Ad::Spot;
        else if (a == "--interstitial") ad = Stopwatch::Ad::Interstitial;
        else if (a == "--settle" && i + 1 < argc) settle = std::atof(argv[++i]);
        else if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (a == "--shot" && i + 1 < argc) shot = argv[++i];
        else if (a == "--window" && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &window.width, &window.height);
        else {
            std::fprintf(stderr, "still_frames: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    const fs::path source = LUMORRA_SOURCE_DIR;
    const fs::path data = fs::temp_directory_path() / ("lumorra-still-frames-" + std::to_string(::getpid()));
    fs::create_directories(data);
    engine::setDataFolder(data);
    engine::Log::setStderr(false);
    registerGameComponents();

    window.assetsRoot = source / "assets";
    std::unique_ptr<engine::Platform> platform = engine_sdl::createSdlPlatform(window);
    if (!platform) {
        std::fprintf(stderr, "still_frames: no window (run it under xvfb-run -a)\n");
        return 1;
    }
    int status = 0;
    {
        engine::EngineOptions options;
        options.assetsRoot = window.assetsRoot;
        options.measureFrameTime = true;
        options.waitWhenStill = true;
        options.seed = 3;
        engine::Engine engine(*platform, options);
        engine.scenes().loadSceneList();
        if (!engine.scenes().loadScene(scene)) {
            std::fprintf(stderr, "still_frames: no scene %d\n", scene);
            status = 1;
        } else {
            engine::Scene& kept = engine.scenes().keptScene();
            auto& watch = *kept.createObject("Stopwatch").addComponent<Stopwatch>();
            watch.ad = ad;
            watch.settle = settle;
            watch.seconds = seconds;
            watch.platform = platform.get();
            engine.run();
            if (!shot.empty()) platform->screenshot(shot);
            const Mark& s = watch.start;
            const Mark& e = watch.end;
            const double wall = e.wall - s.wall;
            const std::uint64_t drawn = e.drawn - s.drawn;
            const double painted = drawn ? (e.painted.total - s.painted.total) / static_cast<double>(drawn) : 0;
            std::printf(
                "process=%.2f thread=%.2f frames_per_s=%.2f painted=%.2f painted_last=%.2f "
                "allocations=%zu first_allocations=%zu first_frames=%llu\n",
                100 * (e.process - s.process) / wall, 100 * (e.thread - s.thread) / wall,
                static_cast<double>(drawn) / wall, painted, e.painted.lastFrame, e.allocations - s.allocations,
                s.allocations - watch.loaded.allocations,
                static_cast<unsigned long long>(s.drawn - watch.loaded.drawn));
        }
    }
    platform.reset();
    fs::remove_all(data);
    return status;
}
