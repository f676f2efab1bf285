#pragma once
// The text side of a level's content: word list files, tagged multi-language
// source texts, and cutting words into the two-character fragments of the
// letter tiles. Pure functions over text; loading the resources is the
// caller's job.
#include <string>
#include <string_view>
#include <vector>

namespace level_text {

// Words of a word list file: the whole text trimmed at both ends, then split
// at every comma; the pieces are kept as they are (not trimmed, case kept).
std::vector<std::string> parseWordList(std::string_view fileText);

// Words for one language key (e.g. "e:") from the level's tagged source
// texts, visited in the order given. Every line holding the key has each
// occurrence of the key turned into a comma, is upper-cased and trimmed, and
// is appended to one running text; leading commas are dropped and the result
// is split at commas (pieces untrimmed). No line for the key gives one empty
// piece.
std::vector<std::string> wordsFromTaggedSource(const std::vector<std::string>& sourceTexts, std::string_view key);

// The word cut from left to right into pieces of two characters (code
// points); a word of odd length ends with a piece of one.
std::vector<std::string> cutIntoFragments(std::string_view word);

}  // namespace level_text
