#pragma once
// What the content command line may build in a content folder: the game's
// levels only, and only files inside the folder. A stray folder past the
// last level (level_999999) or a count past it would otherwise have the tool
// create every level up to it, and a level or text folder linked elsewhere
// would have it read and write outside the content folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace content_build {

struct LevelFolders {
    std::int32_t last = -1;           // the highest level folder within the game's levels
    std::vector<std::string> strays;  // level folders past them, by name, in name order
};

// The level folders of `dir` ("level_" and a number without leading zeros).
LevelFolders levelFolders(const std::filesystem::path& dir);

// The paths of level `level` the tool would read or write through (its
// folder, its text folder and the files in it) that are links leading out
// of `dir`, each named with where it leads; empty when there are none.
std::vector<std::string> linksOut(const std::filesystem::path& dir, std::int32_t level);

}  // namespace content_build
