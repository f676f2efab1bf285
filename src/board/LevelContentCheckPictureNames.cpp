// The rule kept with the picture name table (picture-names.json): no word of
// a level also names another of its pictures. CLDR-style names are broad (a
// credit card is also "money", an otter also "fishing"), so two pictures of
// one level can easily share a name; the player then sees the answer of one
// tile spelled out by the picture beside it, or two pictures for one word.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "board/ContentPaths.hpp"
#include "board/LevelContentCheck.hpp"
#include "board/LevelText.hpp"
#include "board/PictureNames.hpp"
#include "engine/Resources.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "localisation/Utf8Text.hpp"

namespace level_text {

namespace fs = std::filesystem;
using T = TranslateVariableText;

namespace {

// Bounded as the game's loader bounds text: a file past it reads as empty.
std::string readWhole(const fs::path& file) { return engine::Resources::readTextFile(file).value_or(""); }

// Words and names are compared as the board shows a word: composed, then
// upper-cased code point by code point.
std::string comparable(const std::string& text) { return utf8::toUpper(composedForm(text)); }

// "U+1F431 U+200D ...", as the credits write an emoji.
std::string codePointsOf(const std::string& emoji) {
    std::string out;
    for (char32_t c : utf8::decode(emoji)) {
        if (c == 0xFE0F) continue;
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%X", static_cast<unsigned>(c));
        out += (out.empty() ? "" : " ") + std::string(hex);
    }
    return out;
}

std::vector<std::string> pictureFiles(const fs::path& contentDir, const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(contentDir / folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            names.push_back(folder + "/" + entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

void checkPictureNames(const fs::path& contentDir, const std::vector<std::size_t>& levels,
                       std::vector<std::string>& problems) {
    const std::string table = std::string(kPictureNamesFile);
    if (!fs::is_regular_file(contentDir / kPictureNamesFile)) {
        problems.push_back(contentDir.string() + ": no " + table);
        return;
    }
    std::string error;
    const std::optional<PictureNameTable> names = readPictureNames(readWhole(contentDir / kPictureNamesFile), error);
    if (!names) {
        problems.push_back(table + ": " + error);
        return;
    }
    const std::map<std::string, std::string> credited = picturesCredited(readWhole(contentDir / "ATTRIBUTION.md"));

    for (std::size_t level : levels) {
        if (level >= T::kLevelCount) continue;
        // The level's pictures in word order, each with its names ready to
        // compare; a picture the table does not know has none.
        const std::vector<std::string> files = pictureFiles(contentDir, content_paths::pictureFolder(level));
        std::vector<const PictureNames*> pictures;
        for (const std::string& file : files) {
            const auto row = names->find(file);
            pictures.push_back(row == names->end() ? nullptr : &row->second);
            if (row == names->end()) {
                problems.push_back(table + ": no names for " + file + " (rebuild the content)");
                continue;
            }
            const auto shown = credited.find(file);
            if (shown != credited.end() && shown->second != codePointsOf(row->second.emoji)) {
                problems.push_back(table + ": " + file + " shows " + shown->second + " in ATTRIBUTION.md, " +
                                   codePointsOf(row->second.emoji) + " here (rebuild the content)");
            }
        }

        for (std::size_t lang = 0; lang < T::kLanguageCount; ++lang) {
            const std::string where = content_paths::wordList(level, lang);
            const std::string text = readWhole(contentDir / (where + ".txt"));
            if (!isValidUtf8(text)) continue;  // reported with the file
            const std::vector<std::string> words = parseWordList(text);
            for (std::size_t i = 0; i < words.size(); ++i) {
                const std::string word = comparable(words[i]);
                if (word.empty()) continue;
                for (std::size_t other = 0; other < pictures.size(); ++other) {
                    if (other == i || !pictures[other]) continue;
                    const std::vector<std::string>& called = pictures[other]->byLanguage[lang];
                    if (std::none_of(called.begin(), called.end(),
                                     [&](const std::string& n) { return comparable(n) == word; }))
                        continue;
                    problems.push_back(where + ": word " + std::to_string(i) + " \"" + words[i] + "\" also names " +
                                       files[other] + " (" + pictures[other]->emoji +
                                       "): give the word another picture or the level another word");
                }
            }
        }
    }
}

}  // namespace level_text
