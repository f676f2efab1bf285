// The rules kept in the content notes (CONTENT-NOTES.md, beside the levels):
// which variant of a language the words keep to, and which answers may
// repeat across levels, each with its reason.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "board/ContentPaths.hpp"
#include "board/LevelContentCheck.hpp"
#include "board/LevelText.hpp"
#include "engine/Resources.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "localisation/Utf8Text.hpp"

namespace level_text {

namespace fs = std::filesystem;
using T = TranslateVariableText;

namespace {

constexpr const char* kNotes = "CONTENT-NOTES.md";
// The languages with two standard variants: the notes name the one kept to.
constexpr const char* kLanguagesWithVariants[] = {"pt", "sp"};

// The cells of a table row ("| a | b |"); empty for any other line and for
// a header's separator row.
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    const std::string row = utf8::trim(line);
    // Any row containing three hyphens in a row counts as a separator, so a cell of real text must
    // not contain them.
    if (row.size() < 2 || row.front() != '|' || row.back() != '|' || row.find("---") != std::string::npos) return out;
    // The outer bars are cut off before splitting, otherwise each row would begin and end with an
    // empty cell: "| pt | x |" becomes "pt" and "x".
    for (const std::string& cell : utf8::split(std::string_view(row).substr(1, row.size() - 2), U'|'))
        out.push_back(utf8::trim(cell));
    return out;
}

// What the notes say, in a form that can be compared with the word lists. The repeats use the same
// key, language code and word, as the answers gathered in checkContentNotes, so either map can be
// looked up with a key of the other.
struct Notes {
    struct Variant {
        std::string name;
        std::set<std::string> otherWords;
    };
    std::map<std::string, Variant> variants;  // by language code
    struct Repeat {
        std::vector<std::size_t> levels;
        std::string reason;
    };
    std::map<std::pair<std::string, std::string>, Repeat> repeats;  // by language code and word
};

// Also what sets data rows apart from a table's heading row, whose first cell is no language code.
bool isLanguageCode(const std::string& code) {
    return std::find(T::fileName.begin(), T::fileName.end(), code) != T::fileName.end();
}

std::vector<std::size_t> levelsOf(const std::string& cell) {
    std::vector<std::size_t> levels;
    for (const std::string& name : utf8::split(cell, U',')) {
        if (const auto level = content_paths::levelOfFolder(utf8::trim(name))) levels.push_back(*level);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

Notes readNotes(const std::string& text) {
    Notes notes;
    std::string section, line;
    std::istringstream lines(text);
    while (std::getline(lines, line)) {
        // A section lasts until the next second-level heading; a "### " line does not match and
        // leaves it unchanged. The two section titles compared below must match the notes'
        // headings exactly.
        if (line.rfind("## ", 0) == 0) section = utf8::trim(line.substr(3));
        const std::vector<std::string> row = cells(line);
        if (row.empty() || !isLanguageCode(row[0])) continue;
        if (section == "Language variants" && row.size() >= 3) {
            // Several rows for one language add up their words, but the name is taken from the
            // last of them.
            Notes::Variant& variant = notes.variants[row[0]];
            variant.name = row[1];
            for (const std::string& word : utf8::split(row[2], U','))
                if (!utf8::trim(word).empty()) variant.otherWords.insert(utf8::trim(word));
        } else if (section == "Repeated answers" && row.size() >= 4) {
            // A second row for the same language and word replaces the first, so all levels of a
            // repeat belong in one row.
            notes.repeats[{row[0], row[1]}] = {levelsOf(row[2]), row[3]};
        }
    }
    return notes;
}

std::string levelList(const std::vector<std::size_t>& levels) {
    std::string out;
    for (std::size_t level : levels) out += (out.empty() ? "" : ", ") + content_paths::levelFolder(level);
    return out;
}

// Bounded as the game's loader bounds text: a file past it reads as empty.
std::string readWhole(const fs::path& file) { return engine::Resources::readTextFile(file).value_or(""); }

}  // namespace

void checkContentNotes(const fs::path& contentDir, const std::vector<std::size_t>& levels,
                       std::vector<std::string>& problems) {
    if (!fs::is_regular_file(contentDir / kNotes)) {
        problems.push_back(contentDir.string() + ": no " + kNotes);
        return;
    }
    const Notes notes = readNotes(readWhole(contentDir / kNotes));
    for (const char* code : kLanguagesWithVariants) {
        const auto it = notes.variants.find(code);
        if (it == notes.variants.end() || it->second.name.empty())
            problems.push_back(std::string(kNotes) + ": no variant named for " + code);
    }

    // Where each answer is, by language and word: the levels, in order.
    std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> answers;
    const std::set<std::size_t> present(levels.begin(), levels.end());
    for (std::size_t level : levels) {
        if (level >= T::kLevelCount) continue;
        for (std::size_t lang = 0; lang < T::kLanguageCount; ++lang) {
            const std::string& code = T::fileName[lang];
            const std::string where = content_paths::wordList(level, lang);
            const std::string text = readWhole(contentDir / (where + ".txt"));
            if (!isValidUtf8(text)) continue;  // reported with the file
            const std::vector<std::string> words = parseWordList(text);
            const auto variant = notes.variants.find(code);
            for (std::size_t i = 0; i < words.size(); ++i) {
                if (words[i].empty()) continue;
                std::vector<std::size_t>& found = answers[{code, words[i]}];
                if (found.empty() || found.back() != level) found.push_back(level);
                if (variant != notes.variants.end() && variant->second.otherWords.count(words[i])) {
                    problems.push_back(where + ": word " + std::to_string(i) + " \"" + words[i] + "\" is not " +
                                       variant->second.name + " (" + kNotes + ")");
                }
            }
        }
    }
    for (const auto& [key, found] : answers) {
        if (found.size() < 2) continue;
        const auto listed = notes.repeats.find(key);
        if (listed != notes.repeats.end() && listed->second.levels == found && !listed->second.reason.empty()) continue;
        problems.push_back(content_paths::taggedSources(found[1]) + "/" + key.first + ": \"" + key.second +
                           "\" repeats the answer of " + content_paths::levelFolder(found[0]) + " (" +
                           levelList(found) +
                           "): give one of them another word, or list the repeat with its reason in " + kNotes);
    }
    for (const auto& [key, repeat] : notes.repeats) {
        // A copy holding only some of the levels cannot tell.
        if (!std::all_of(repeat.levels.begin(), repeat.levels.end(), [&](std::size_t l) { return present.count(l); }))
            continue;
        const auto found = answers.find(key);
        if (found == answers.end() || found->second != repeat.levels) {
            problems.push_back(std::string(kNotes) + ": " + key.first + " " + key.second +
                               " is listed as the answer of " + levelList(repeat.levels) + ", but is the answer of " +
                               (found == answers.end() ? std::string("no level") : levelList(found->second)));
        }
    }
}

}  // namespace level_text
