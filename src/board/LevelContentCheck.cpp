#include "board/LevelContentCheck.hpp"

#include "board/LevelText.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "localisation/Utf8Text.hpp"

namespace level_text {

std::vector<std::string> checkLevelContent(const LevelContent& content) {
    std::vector<std::string> problems;
    const std::int32_t level = content.levelIndex;
    if (level < 0 || static_cast<std::size_t>(level) >= TranslateVariableText::kLevelCount) {
        problems.push_back("level " + std::to_string(level) + " is outside the 50 levels");
        return problems;
    }
    const auto expected = static_cast<std::size_t>(TranslateVariableText::wordsInLevel[level]);
    const std::string where = "level_" + std::to_string(level);
    if (content.pictureCount != expected) {
        problems.push_back(where + "/image: " + std::to_string(content.pictureCount) + " pictures, expected " +
                           std::to_string(expected));
    }
    for (std::size_t lang = 0; lang < content.wordListTexts.size(); ++lang) {
        const std::string file = where + "/text/" + TranslateVariableText::fileName[lang];
        const std::vector<std::string> words = parseWordList(content.wordListTexts[lang]);
        if (words.size() != expected) {
            problems.push_back(file + ": " + std::to_string(words.size()) + " words, expected " +
                               std::to_string(expected));
        }
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string& word = words[i];
            const std::string label = file + ": word " + std::to_string(i);
            if (word.empty()) {
                problems.push_back(label + " is empty");
            } else if (utf8::toUpper(word) != word) {
                problems.push_back(label + " \"" + word + "\" is not upper case");
            } else if (utf8::trim(word) != word) {
                problems.push_back(label + " \"" + word + "\" has white space at an end");
            }
        }
    }
    return problems;
}

}  // namespace level_text
