#include <string>
#include <vector>

#include "engine/DataFolder.hpp"
#include "engine/Log.hpp"
#include "engine_sdl/PlatformPaths.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::setDataFolder(engine::dataDirOption(args).value_or(engine_sdl::platformDataFolder()));
    engine::Log::openFile(engine::dataFolder() / "lumorra.log");
    engine::Log::info("data folder " + engine::dataFolder().string());
    return 0;
}
