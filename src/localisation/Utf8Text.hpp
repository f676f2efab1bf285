#pragma once
// UTF-8 text helpers. A "character" of the game is a Unicode code point:
// fragments are cut, counted and cased per code point, which matches .NET's
// per-character string operations on text of the Basic Multilingual Plane
// (every text of the game lies there).
//
// Invalid UTF-8 never stops a helper: each byte that does not begin a valid
// sequence counts as one character U+FFFD, and every text a helper returns is
// valid UTF-8 (the bad byte comes out as U+FFFD). This is what a .NET reader of
// a UTF-8 file does with bad bytes too, so broken content shows up the same way.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace utf8 {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Code points of `text`, in order.
std::u32string decode(std::string_view text);
// UTF-8 form of `codePoints`; a value that is no Unicode scalar value
// (a surrogate or beyond U+10FFFF) is written as U+FFFD.
std::string encode(std::u32string_view codePoints);
void append(std::string& out, char32_t codePoint);

// Number of code points.
std::size_t length(std::string_view text);

// The `count` code points from code point `start` on, like .NET's
// Substring(start, length). A range reaching outside the text is logged as an
// error and cut to the part that lies inside it.
std::string substring(std::string_view text, std::size_t start, std::size_t count);
// From code point `start` to the end, like .NET's Substring(start).
std::string substring(std::string_view text, std::size_t start);

// Each code point as its own UTF-8 text, in order.
std::vector<std::string> codePoints(std::string_view text);

// Upper and lower case as .NET's invariant culture does it: every code point
// mapped on its own by the simple Unicode case mapping, so the length in code
// points never changes ("ß" stays "ß" in upper case).
char32_t toUpper(char32_t codePoint);
char32_t toLower(char32_t codePoint);
std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);

// White space as .NET's Char.IsWhiteSpace: the Unicode space, line and
// paragraph separators, U+0009 to U+000D and U+0085.
bool isWhiteSpace(char32_t codePoint);
// `text` without the white space at both ends, like .NET's String.Trim().
std::string trim(std::string_view text);

// Pieces of `text` between the occurrences of `separator`, like .NET's
// String.Split(char): empty pieces are kept, so "a,,b" gives "a", "", "b" and
// an empty text gives one empty piece.
std::vector<std::string> split(std::string_view text, char32_t separator);

// `text` with every occurrence of `from` replaced by `to`, left to right and
// without overlaps, like .NET's String.Replace. An empty `from` is logged as
// an error and the text is returned unchanged.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace utf8
