#pragma once
// Where a level's files are inside a content folder: the one place the level
// folder names, the word list and the picture paths are built. The board,
// the content checker, the authoring tool and lumorra-content go by it; the
// content scripts read it from `lumorra-content facts`.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace content_paths {

// The content folder below the assets root.
inline constexpr std::string_view kContentFolder = "content";
// A level folder's name is this and the level index ("level_3").
inline constexpr std::string_view kLevelFolderPrefix = "level_";
// Picture names are the word index in this many digits ("03"), so byte order is word order.
inline constexpr std::size_t kPictureDigits = 2;

// Paths relative to a content folder.
std::string levelFolder(std::size_t level);                     // "level_3"
std::string wordList(std::size_t level, std::size_t language);  // "level_3/text/ru", a ".txt" file
std::string taggedSources(std::size_t level);                   // "level_3/text", the tagged sources' folder
std::string pictureFolder(std::size_t level);                   // "level_3/image"
std::string picture(std::size_t level, std::size_t word);       // "level_3/image/03", a ".png" file

// The level index a folder name stands for ("level_12" -> 12), without
// leading zeros; nullopt for any other name.
std::optional<std::size_t> levelOfFolder(std::string_view name);

// A path relative to the content folder as a resource path below the assets.
std::string resource(std::string_view path);  // "content/level_3/image"
// The authoring tool's `pt`: the level folders' resource path up to the level number.
std::string levelResourcePrefix();  // "content/level_"

}  // namespace content_paths
