#include "board/LevelContentCheck.hpp"
#include "board/ContentPaths.hpp"

#include "board/LevelText.hpp"
#include "localisation/TranslateVariableText.hpp"

namespace level_text {

namespace {

// The level index is outside the tables: one line, nothing else can be checked.
bool levelOutsideTables(std::int32_t level, std::vector<std::string>& problems) {
    // False lets the caller go on; on true it must return, since the line has already been added
    // and the index fits no table.
    if (level >= 0 && static_cast<std::size_t>(level) < TranslateVariableText::kLevelCount) return false;
    problems.push_back("level " + std::to_string(level) + " is outside the 50 levels");
    return true;
}

void checkPictures(std::int32_t level, std::size_t pictureCount, std::vector<std::string>& problems) {
    const auto expected = static_cast<std::size_t>(TranslateVariableText::wordsInLevel[level]);
    if (pictureCount != expected) {
        problems.push_back(content_paths::pictureFolder(static_cast<std::size_t>(level)) + ": " +
                           std::to_string(pictureCount) + " pictures, expected " + std::to_string(expected));
    }
}

void checkWordList(std::int32_t level, std::size_t lang, const std::string& text, std::vector<std::string>& problems) {
    const std::string file = content_paths::wordList(static_cast<std::size_t>(level), lang);
    // Broken bytes would reach the tiles as replacement characters.
    if (!isValidUtf8(text)) {
        problems.push_back(file + ": not valid UTF-8");
        return;
    }
    const auto expected = static_cast<std::size_t>(TranslateVariableText::wordsInLevel[level]);
    const std::vector<std::string> words = parseWordList(text);
    if (words.size() != expected) {
        problems.push_back(file + ": " + std::to_string(words.size()) + " words, expected " + std::to_string(expected));
    }
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i].empty()) problems.push_back(file + ": word " + std::to_string(i) + " is empty");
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
    // Tested before the pictures are checked, so an unknown language gives this single line; the
    // index must be valid before checkWordList looks up fileName.
    if (language >= TranslateVariableText::kLanguageCount) {
        problems.push_back("language " + std::to_string(language) + " is outside the seven languages");
        return problems;
    }
    checkPictures(levelIndex, pictureCount, problems);
    checkWordList(levelIndex, language, wordListText, problems);
    return problems;
}

std::vector<std::string> checkWordListText(std::int32_t levelIndex, std::size_t language, const std::string& text) {
    std::vector<std::string> problems;
    // The level test runs first and adds its line; a language outside the seven returns an empty
    // list, so callers must have checked the language to read empty as "no problem".
    if (levelOutsideTables(levelIndex, problems) || language >= TranslateVariableText::kLanguageCount) return problems;
    checkWordList(levelIndex, language, text, problems);
    return problems;
}

std::vector<std::string> checkPictureCount(std::int32_t levelIndex, std::size_t pictureCount) {
    std::vector<std::string> problems;
    if (!levelOutsideTables(levelIndex, problems)) checkPictures(levelIndex, pictureCount, problems);
    return problems;
}

}  // namespace level_text
