// The engine's data readers over any text: as a scene file, as a template
// instantiated in that scene, as a scene list and as an animation clip, with
// a few frames run after. The shipped templates and clips are in reach, so a
// fuzzed scene can use them.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "ScratchFolder.hpp"
#include "engine/AnimationClip.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Template.hpp"
#include "engine_headless/HeadlessPlatform.hpp"

namespace {

const std::filesystem::path& inputFile() {
    static const ScratchFolder scratch("lumorra-fuzz-data");
    static const std::filesystem::path file = [] {
        engine::Log::setStderr(false);
        return scratch.path() / "input.json";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(inputFile(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const std::filesystem::path assets = LUMORRA_ASSETS_DIR;
    engine_headless::HeadlessPlatform platform(assets, 20000);
    engine::EngineOptions options;
    options.assetsRoot = assets;
    options.frameMicros = 20000;
    options.seed = 1;
    engine::Engine engine(platform, options);
    if (engine.scenes().loadSceneFile(inputFile())) {
        engine.runFrame();
        engine.instantiate(engine::Template{inputFile().string()}, nullptr);
        engine.runFrame();
    }
    engine.scenes().loadSceneList(inputFile().string());
    std::string error;
    (void)engine::ClipLibrary::parse(text, "fuzzed", error);
    return 0;
}
