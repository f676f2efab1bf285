#pragma once
// The content checker: one home for every rule a level's content keeps.
//
// Two sets of rules. The board's: what a level needs to be played at all
// (every language's word list holds exactly the level's word count, no word
// is empty, the text is UTF-8, one picture per word); the board refuses a
// level only for these, since words may repeat and hold any character but the
// comma. The project's: how the shipped content is written (upper case, one
// script per language, composed form, no repeats, the tagged source and the
// word lists in step, well-formed pictures, credits, level list pictures that
// give no word away, no word that also names another picture of its level);
// `lumorra-content check`
// and the content tests apply them on top of the board's.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "localisation/Languages.hpp"

namespace level_text {

// --- The board's rules ---

struct LevelContent {
    std::int32_t levelIndex = 0;
    // Word list file text by language index (0 English ... 6 Italian).
    std::array<std::string, languages::kLanguageCount> wordListTexts;
    std::size_t pictureCount = 0;
};

// One readable line per broken rule; empty when the level can be played.
std::vector<std::string> checkLevelContent(const LevelContent& content);

// The same rules for one language's word list of the level and its pictures:
// what the board needs to be built in that language.
std::vector<std::string> checkLanguageContent(std::int32_t levelIndex, std::size_t language,
                                              const std::string& wordListText, std::size_t pictureCount);

// Those rules one at a time, for a level inside the tables and a language
// inside the seven: one word list's text, and the picture count.
std::vector<std::string> checkWordListText(std::int32_t levelIndex, std::size_t language, const std::string& text);
std::vector<std::string> checkPictureCount(std::int32_t levelIndex, std::size_t pictureCount);

// --- The project's rules ---

// The rules for the words of one language's word list (already read with
// parseWordList), beyond the board's: upper case as the game makes it, no
// white space, composed (NFC) form, the language's own script, no word twice.
// `where` names the list in the lines ("level_3/text/ru").
void checkWordsOfLanguage(const std::string& where, std::size_t language, const std::vector<std::string>& words,
                          std::vector<std::string>& problems, std::vector<std::string>& warnings);

// The smallest picture side the shipped pictures have, so they stay sharp on
// the big tiles and the enlarged photo: that photo is 800 units wide, one
// pixel a unit on a 1080-pixel-wide phone.
inline constexpr std::uint32_t kMinPictureSide = 800;

// The rules the content notes (CONTENT-NOTES.md in the content folder) hold:
// every answer is the answer of one level only in its language, except the
// repeats the notes list with their reasons; and the languages with two
// standard variants keep to the one the notes name, never using a word the
// notes list as the other variant's.
void checkContentNotes(const std::filesystem::path& contentDir, const std::vector<std::size_t>& levels,
                       std::vector<std::string>& problems);

// `text` in composed (NFC) form; `text` itself when it is no valid UTF-8.
std::string composedForm(const std::string& text);

// What ATTRIBUTION.md's tables say each picture shows, by file
// ("level_0/image/00.png", "list/03.png"): the code points of its emoji
// ("U+1F431"), without the variation selector U+FE0F.
std::map<std::string, std::string> picturesCredited(const std::string& credits);

// The rule the picture name table (picture-names.json) serves: no word of a
// level, in any language, is also a name of another picture of that level in
// that language, so the board never shows a picture that gives away the word
// of its neighbour. Words and names are compared whole, in composed form and
// upper case as the game makes it. The table must name every level picture
// and show what the credits say each shows.
void checkPictureNames(const std::filesystem::path& contentDir, const std::vector<std::size_t>& levels,
                       std::vector<std::string>& problems);

struct ContentReport {
    std::vector<std::string> problems;  // broken rules, one line each
    std::vector<std::string> warnings;  // words that work but play badly
    std::size_t levels = 0;             // level folders found
};

// Every rule, board's and project's, over a content folder holding level_0,
// level_1, ..., the level list's button pictures in list/, ATTRIBUTION.md and
// CONTENT-NOTES.md.
ContentReport checkContentFolder(const std::filesystem::path& contentDir);

}  // namespace level_text
