#pragma once
// The app's private data folder: where the save file and the log live. The
// app sets it once at start-up, from its --data-dir option or from the
// platform's per-user folder (see engine_sdl's platformDataFolder).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

void setDataFolder(std::filesystem::path folder);
// The folder as set; empty until set.
const std::filesystem::path& dataFolder();

// Where files written to the data folder outlive the program only once handed
// on to a store (a web page's folder lives in memory, backed by the browser's
// storage), the platform sets how; persistDataFolder() does it and returns
// when the store has them, false when it failed. Without one it does nothing.
void setDataFolderPersist(std::function<bool()> persist);
bool persistDataFolder();

// Makes sure `folder` exists as a folder, creating it and its parents when
// missing. The reason when it cannot (a file in the way, a parent that is a
// file, no permission to create it). An existing folder passes whether or
// not it can be written: the game then plays on without saving.
std::optional<std::string> makeDataFolder(const std::filesystem::path& folder);

}  // namespace engine
