#pragma once
// The text side of a level's content: word list files, tagged multi-language
// source texts, and cutting words into the two-character fragments of the
// letter tiles. Pure functions over text; loading the resources is the
// caller's job.
//
// Editors may start a UTF-8 file with a byte order mark: every reader here
// skips one at the very start of a file, so it never becomes part of a word.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace level_text {

// The UTF-8 byte order mark, U+FEFF.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool startsWithByteOrderMark(std::string_view text);
// `text` without a byte order mark at its very start.
std::string_view withoutByteOrderMark(std::string_view text);
// True when every byte of `text` belongs to a well-formed UTF-8 sequence.
bool isValidUtf8(std::string_view text);

// Words of a word list file: the whole text trimmed at both ends, then split
// at every comma; the pieces are kept as they are (not trimmed, case kept).
std::vector<std::string> parseWordList(std::string_view fileText);

// Words for one language key (e.g. "e:") from the level's tagged source
// texts, visited in the order given. Every line holding the key has each
// occurrence of the key turned into a comma, is upper-cased and trimmed, and
// is appended to one running text; leading commas are dropped and the result
// is split at commas (pieces untrimmed). No line for the key gives one empty
// piece.
struct TaggedSourceWords {
    std::vector<std::string> words;
    // The first source text (by its index) whose lines for the key hold
    // invalid UTF-8. The words are then empty: guessing at broken bytes would
    // put replacement characters on the board.
    std::optional<std::size_t> invalidSource;
};
TaggedSourceWords readTaggedSource(const std::vector<std::string>& sourceTexts, std::string_view key);
// The words alone; broken UTF-8 is logged as an error and gives no words.
std::vector<std::string> wordsFromTaggedSource(const std::vector<std::string>& sourceTexts, std::string_view key);

// The word list file the authoring tool writes for the pieces read from a
// tagged source: every non-empty piece trimmed, joined by single commas, on
// one line. A piece of white space only would become an empty word and an
// empty last piece a trailing comma; `problem` then says which, and the text
// must not be written.
struct AuthoredWordList {
    std::string text;     // empty when the source gives no word at all
    std::string problem;  // empty when `text` is a sound word list file
};
AuthoredWordList authorWordList(const std::vector<std::string>& pieces);

// The word cut from left to right into pieces of two characters (code
// points); a word of odd length ends with a piece of one.
std::vector<std::string> cutIntoFragments(std::string_view word);

}  // namespace level_text
