// The game program: reads its options, opens the window (or runs headless),
// and runs the first scene, or a script over it.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameComponents.hpp"
#include "ads/house/HouseAdsOptions.hpp"
#include "engine/DataFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Numbers.hpp"
#include "engine/ScriptRunner.hpp"
#include "engine_headless/HeadlessPlatform.hpp"
#include "engine_sdl/PlatformPaths.hpp"
#include "engine_sdl/SdlPlatform.hpp"
#include "engine_sdl/WebPage.hpp"
#include "menus/StartupState.hpp"
#include "state/SavesXMLLogic.hpp"

namespace {

struct Options {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> script;
    std::optional<std::uint64_t> seed;
    std::optional<double> frameTime;
    std::string scene = "0";
    bool headless = false;
    int windowWidth = 540, windowHeight = 960;
    ads::HouseAdsOptions ads;
};

const char* const kUsage =
    "usage: lumorra [--headless] [--data-dir DIR] [--assets DIR] [--seed N] [--frame-time SECONDS]\n"
    "               [--script FILE] [--scene INDEX|NAME|FILE] [--window WIDTHxHEIGHT]\n"
    "               [--ads house|off] [--ads-fill P] [--ads-delay S]\n";

using engine::parseNumber;

// False (with a message on stderr) when the command line is wrong.
bool parseOptions(const std::vector<std::string>& args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "lumorra: %s needs a value\n", a.c_str());
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--data-dir") {
            if (!value(v)) return false;
            o.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v)) return false;
            o.assets = v;
        } else if (a == "--script") {
            if (!value(v)) return false;
            o.script = v;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v) || !parseNumber(v, seed)) {
                std::fprintf(stderr, "lumorra: --seed needs a whole number\n");
                return false;
            }
            o.seed = seed;
        } else if (a == "--frame-time") {
            double seconds = 0;
            if (!value(v) || !parseNumber(v, seconds) || seconds <= 0) {
                std::fprintf(stderr, "lumorra: --frame-time needs a positive number of seconds\n");
                return false;
            }
            o.frameTime = seconds;
        } else if (a == "--window") {
            // The window's size in screen points, for trying screen shapes: 1080x2340, 1280x720.
            const std::size_t x = value(v) ? v.find('x') : std::string::npos;
            int width = 0, height = 0;
            if (x == std::string::npos || !parseNumber(v.substr(0, x), width) ||
                !parseNumber(v.substr(x + 1), height) || width < 100 || height < 100 || width > 8192 || height > 8192) {
                std::fprintf(stderr, "lumorra: --window needs WIDTHxHEIGHT, each from 100 to 8192\n");
                return false;
            }
            o.windowWidth = width;
            o.windowHeight = height;
        } else if (ads::isHouseAdsOption(a)) {
            if (!value(v)) return false;
            if (const auto refused = ads::applyHouseAdsOption(a, v, o.ads)) {
                std::fprintf(stderr, "lumorra: %s\n", refused->c_str());
                return false;
            }
        } else {
            std::fprintf(stderr, "lumorra: unknown option %s\n%s", a.c_str(), kUsage);
            return false;
        }
    }
    return true;
}

// The assets folder beside or above the program, else the source tree's.
std::filesystem::path findAssets(const char* argv0) {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) exe = std::filesystem::absolute(argv0, error);
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "assets")) return dir / "assets";
        if (dir == dir.parent_path()) break;
    }
#ifdef LUMORRA_ASSETS_DIR
    return LUMORRA_ASSETS_DIR;
#else
    return "assets";
#endif
}

// A build index, a scene file (a path or a .json name), or a scene's name in
// the scene list ("TextCreatesc").
bool loadFirstScene(engine::SceneManager& scenes, const std::string& scene) {
    int index = 0;
    if (parseNumber(scene, index)) return scenes.loadScene(index);
    std::filesystem::path file = scene;
    if (file.extension() != ".json" && !file.has_parent_path()) return scenes.loadScene(scene);
    if (std::filesystem::exists(file)) file = std::filesystem::absolute(file);
    return scenes.loadSceneFile(file);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(std::vector<std::string>(argv + 1, argv + argc), options)) return 2;
    if (!options.script && !engine_sdl::pageScript(options.script)) {
        engine_sdl::pageScriptFinished(2);
        return 2;
    }

    engine::setDataFolder(options.dataDir.value_or(engine_sdl::platformDataFolder()));
    if (!engine::dataFolder().empty()) {
        // The log lives in that folder, so a folder we cannot have is told on stderr.
        if (auto error = engine::makeDataFolder(engine::dataFolder())) {
            std::fprintf(stderr, "lumorra: cannot use %s as the data folder: %s\n", engine::dataFolder().c_str(),
                         error->c_str());
            return 2;
        }
#ifndef __EMSCRIPTEN__  // a web page logs to the browser's console; its data folder holds the save alone
        engine::Log::openFile(engine::dataFolder() / "lumorra.log");
#endif
        SavesXMLLogic::removeLeftovers();
    }
    const std::filesystem::path assets = options.assets.value_or(findAssets(argv[0]));
    engine::Log::info("data folder " + engine::dataFolder().string() + ", assets " + assets.string());

    const std::int64_t frameMicros = options.frameTime ? engine::toMicros(*options.frameTime) : 16667;
    std::unique_ptr<engine::Platform> platform;
    if (options.headless) {
        platform = std::make_unique<engine_headless::HeadlessPlatform>(assets, frameMicros);
    } else {
        engine_sdl::WindowOptions window;
        window.assetsRoot = assets;
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        // Assets of the engine's own test scenes carry no font: take the game's.
        for (std::filesystem::path* font : {&window.regularFont, &window.boldFont})
            if (!std::filesystem::exists(assets / *font)) *font = findAssets(argv[0]) / *font;
        platform = engine_sdl::createSdlPlatform(window);
        if (!platform) {
            engine::Log::error("no window could be opened; --headless runs without one");
            return 1;
        }
    }

    engine::EngineOptions engineOptions;
    engineOptions.assetsRoot = assets;
    engineOptions.frameMicros = frameMicros;
    // A window without a fixed frame time runs on the display's clock; scripts
    // and headless runs step a fixed time so they repeat exactly.
    engineOptions.measureFrameTime = !options.headless && !options.frameTime && !options.script;
    // Such a window draws only what changes and sleeps in between.
    engineOptions.waitWhenStill = engineOptions.measureFrameTime;
    engineOptions.seed = options.seed;
    options.ads.seed = options.seed;
    ads::HouseAdsOptions::current() = options.ads;
    engine::Engine engine(*platform, engineOptions);

    registerGameComponents();
    // The language scene sets the shared statics itself; a run that starts
    // elsewhere takes them from the save file, as the menus would have left them.
    if (options.scene != "0") applyStoredStartupState();
    engine.scenes().loadSceneList();
    if (!loadFirstScene(engine.scenes(), options.scene)) return 1;

    if (options.script) {
        engine::ScriptRunner runner(engine, std::cout);
        const int status = runner.runFile(*options.script);
        engine_sdl::pageScriptFinished(status);
        return status;
    }
    if (options.headless) engine::Log::info("headless without a script: running until the game quits");
    return engine.run();
}
