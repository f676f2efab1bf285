// The project's rules for the words of one language's word list.
#include <utf8proc.h>
#include <cstdlib>
#include <map>

#include "board/LevelContentCheck.hpp"
#include "localisation/Utf8Text.hpp"

namespace level_text {

namespace {

// Words are cut into two-letter tiles; shorter or longer words still work
// but make dull or crowded boards.
constexpr std::size_t kComfortableMin = 3;
constexpr std::size_t kComfortableMax = 10;

constexpr std::size_t kRussian = 2;

struct Range {
    char32_t first, last;
};

// The letters of the Latin and the Cyrillic script (Unicode's Script
// property, letters only), as code point ranges. utf8proc knows categories
// but not scripts, and these two are all the game's languages use.
constexpr Range kLatin[] = {
    {U'A', U'Z'},     {U'a', U'z'},     {0x00AA, 0x00AA}, {0x00BA, 0x00BA}, {0x00C0, 0x00D6}, {0x00D8, 0x00F6},
    {0x00F8, 0x024F}, {0x1E00, 0x1EFF}, {0x2C60, 0x2C7F}, {0xA722, 0xA7FF}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A},
};
constexpr Range kCyrillic[] = {
    {0x0400, 0x0481}, {0x048A, 0x052F}, {0x1C80, 0x1C88}, {0xA640, 0xA66E}, {0xA680, 0xA69D},
};

template <std::size_t N>
bool inRanges(char32_t c, const Range (&ranges)[N]) {
    for (const Range& r : ranges)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

bool isNfc(const std::string& word) { return composedForm(word) == word; }

bool hasWhiteSpace(const std::string& word) {
    for (char32_t c : utf8::decode(word))
        if (utf8::isWhiteSpace(c)) return true;
    return false;
}

std::string inQuotes(const std::string& word) { return "\"" + word + "\""; }

}  // namespace

std::string composedForm(const std::string& text) {
    utf8proc_uint8_t* composed = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(text.c_str()));
    if (!composed) return text;
    std::string out(reinterpret_cast<const char*>(composed));
    std::free(composed);
    return out;
}

void checkWordsOfLanguage(const std::string& where, std::size_t language, const std::vector<std::string>& words,
                          std::vector<std::string>& problems, std::vector<std::string>& warnings) {
    const bool cyrillic = language == kRussian;
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word.empty()) continue;  // the board's rules report it
        const std::string at = where + ": word " + std::to_string(i) + " " + inQuotes(word);
        if (utf8::toUpper(word) != word) problems.push_back(at + " is not upper case");
        if (!isNfc(word)) problems.push_back(at + " is not in composed (NFC) form");
        if (hasWhiteSpace(word)) problems.push_back(at + " holds white space");
        // The sharp s has no one-letter capital in the invariant casing, so it
        // would stand lower case among capitals; German writes SS.
        if (word.find("\u00DF") != std::string::npos)
            problems.push_back(at + " holds \"\u00DF\", which is written SS in capitals");
        for (char32_t c : utf8::decode(word)) {
            if (cyrillic ? inRanges(c, kCyrillic) : inRanges(c, kLatin)) continue;
            if (utf8::isWhiteSpace(c)) continue;  // reported above
            std::string ch;
            utf8::append(ch, c);
            problems.push_back(at + " holds " + inQuotes(ch) + ", which is no letter of the " +
                               (cyrillic ? "Cyrillic" : "Latin") + " script");
            break;
        }
        if (const auto [it, fresh] = seen.emplace(word, i); !fresh)
            problems.push_back(at + " repeats word " + std::to_string(it->second));
        const std::size_t length = utf8::length(word);
        if (length < kComfortableMin || length > kComfortableMax) {
            warnings.push_back(at + " has " + std::to_string(length) + " letters (" + std::to_string(kComfortableMin) +
                               " to " + std::to_string(kComfortableMax) + " play best)");
        }
    }
}

}  // namespace level_text
