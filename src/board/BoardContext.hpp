#pragma once
// The shared statics the board reads (language, level, tile size), checked
// once where they are read: a value set from outside the game's tables
// (a stale save, a test) must never index past a table.
#include <cstdint>
#include <string>

namespace board_context {

// The current language index, 0 when the static holds one outside 0..6.
std::size_t language();
// The current level index, clamped to the 50 levels of the tables.
std::size_t level();
// True when the big tiles are chosen.
bool bigTiles();

// Resource folders of a level's content.
std::string levelFolder(std::size_t level);
std::string wordListPath(std::size_t level, std::size_t language);
std::string pictureFolder(std::size_t level);

}  // namespace board_context

#include <vector>

namespace board_context {

// The entries of a stored word index list that name a word of a level of
// `wordCount` words; a save from another level or language can hold others.
std::vector<std::int32_t> wordsInRange(const std::vector<std::int32_t>& entries, std::size_t wordCount);
// How many entries name no word of such a level.
std::size_t countOutOfRange(const std::vector<std::int32_t>& entries, std::size_t wordCount);

}  // namespace board_context
