#pragma once
// The app's private data folder: where the save file and the log live. The
// app sets it once at start-up, from its --data-dir option or from the
// platform's per-user folder (see engine_sdl's platformDataFolder).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

void setDataFolder(std::filesystem::path folder);
// The folder as set; empty until set.
const std::filesystem::path& dataFolder();

// The value of --data-dir in argv, if given ("--data-dir DIR" or "--data-dir=DIR").
std::optional<std::filesystem::path> dataDirOption(const std::vector<std::string>& args);

}  // namespace engine
