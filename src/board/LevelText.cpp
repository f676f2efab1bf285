#include "board/LevelText.hpp"

#include "localisation/Utf8Text.hpp"

namespace level_text {

std::vector<std::string> parseWordList(std::string_view fileText) {
    return utf8::split(utf8::trim(fileText), U',');
}

std::vector<std::string> wordsFromTaggedSource(const std::vector<std::string>& sourceTexts, std::string_view key) {
    std::string running;
    for (const std::string& text : sourceTexts) {
        // Lines end at line feeds only; a carriage return stays in its line
        // until the trim below removes it.
        for (const std::string& line : utf8::split(text, U'\n')) {
            if (line.empty() || key.empty() || line.find(key) == std::string::npos) continue;
            running += utf8::trim(utf8::toUpper(utf8::replaceAll(line, key, ",")));
        }
    }
    const std::size_t firstWord = running.find_first_not_of(',');
    running.erase(0, firstWord == std::string::npos ? running.size() : firstWord);
    return utf8::split(running, U',');
}

std::vector<std::string> cutIntoFragments(std::string_view word) {
    std::vector<std::string> fragments;
    const std::vector<std::string> characters = utf8::codePoints(word);
    for (std::size_t i = 0; i < characters.size(); i += 2) {
        std::string piece = characters[i];
        if (i + 1 < characters.size()) piece += characters[i + 1];
        fragments.push_back(std::move(piece));
    }
    return fragments;
}

}  // namespace level_text
