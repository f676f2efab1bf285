#include "board/LevelContentCheck.hpp"

#include "board/LevelText.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "localisation/Utf8Text.hpp"

namespace level_text {

namespace {

// The level index is outside the tables: one line, nothing else can be checked.
bool levelOutsideTables(std::int32_t level, std::vector<std::string>& problems) {
    if (level >= 0 && static_cast<std::size_t>(level) < TranslateVariableText::kLevelCount) return false;
    problems.push_back("level " + std::to_string(level) + " is outside the 50 levels");
    return true;
}

void checkPictures(std::int32_t level, std::size_t pictureCount, std::vector<std::string>& problems) {
    const auto expected = static_cast<std::size_t>(TranslateVariableText::wordsInLevel[level]);
    if (pictureCount != expected) {
        problems.push_back("level_" + std::to_string(level) + "/image: " + std::to_string(pictureCount) +
                           " pictures, expected " + std::to_string(expected));
    }
}

void checkWordList(std::int32_t level, std::size_t lang, const std::string& text, std::vector<std::string>& problems) {
    const auto expected = static_cast<std::size_t>(TranslateVariableText::wordsInLevel[level]);
    const std::string file = "level_" + std::to_string(level) + "/text/" + TranslateVariableText::fileName[lang];
    const std::vector<std::string> words = parseWordList(text);
    if (words.size() != expected) {
        problems.push_back(file + ": " + std::to_string(words.size()) + " words, expected " + std::to_string(expected));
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

}  // namespace

std::vector<std::string> checkLevelContent(const LevelContent& content) {
    std::vector<std::string> problems;
    if (levelOutsideTables(content.levelIndex, problems)) return problems;
    checkPictures(content.levelIndex, content.pictureCount, problems);
    for (std::size_t lang = 0; lang < content.wordListTexts.size(); ++lang)
        checkWordList(content.levelIndex, lang, content.wordListTexts[lang], problems);
    return problems;
}

std::vector<std::string> checkLanguageContent(std::int32_t levelIndex, std::size_t language,
                                              const std::string& wordListText, std::size_t pictureCount) {
    std::vector<std::string> problems;
    if (levelOutsideTables(levelIndex, problems)) return problems;
    if (language >= TranslateVariableText::kLanguageCount) {
        problems.push_back("language " + std::to_string(language) + " is outside the seven languages");
        return problems;
    }
    checkPictures(levelIndex, pictureCount, problems);
    checkWordList(levelIndex, language, wordListText, problems);
    return problems;
}

}  // namespace level_text
