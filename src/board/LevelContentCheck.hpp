#pragma once
// What the board relies on in a level's content: every language's word list
// has exactly the level's word count, no word is empty, words are upper case
// and hold no comma, and there is one picture per word.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace level_text {

struct LevelContent {
    std::int32_t levelIndex = 0;
    // Word list file text by language index (0 English ... 6 Italian).
    std::array<std::string, 7> wordListTexts;
    std::size_t pictureCount = 0;
};

// One readable line per broken rule; empty when the level is sound.
std::vector<std::string> checkLevelContent(const LevelContent& content);

// The same rules for one language's word list of the level and its pictures:
// what the board needs to be built in that language.
std::vector<std::string> checkLanguageContent(std::int32_t levelIndex, std::size_t language,
                                              const std::string& wordListText, std::size_t pictureCount);

}  // namespace level_text
