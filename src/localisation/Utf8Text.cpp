#include "localisation/Utf8Text.hpp"

#include <utf8proc.h>
#include <algorithm>

#include "engine/Log.hpp"

namespace utf8 {

namespace {

// Text as the helpers see it: bad bytes already turned into U+FFFD.
std::string valid(std::string_view text) { return encode(decode(text)); }

}  // namespace

std::u32string decode(std::string_view text) {
    std::u32string out;
    // Each pass of the loop uses up at least one byte and adds one code point, so the byte count
    // is an upper bound and the string never has to grow.
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t codePoint = 0;
        // The remaining length is passed along so that a sequence cut off at the end counts as an
        // error instead of being read past the end. For example, the bytes E2 82 41 give U+FFFD,
        // U+FFFD and "A".
        const utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &codePoint);
        if (used <= 0) {
            // One replacement per bad byte; decoding resumes at the next byte.
            out.push_back(kReplacementCharacter);
            ++bytes;
            --left;
            continue;
        }
        out.push_back(static_cast<char32_t>(codePoint));
        bytes += used;
        left -= used;
    }
    return out;
}

void append(std::string& out, char32_t codePoint) {
    auto value = static_cast<utf8proc_int32_t>(codePoint);
    if (codePoint > 0x10FFFF || !utf8proc_codepoint_valid(value))
        value = static_cast<utf8proc_int32_t>(kReplacementCharacter);
    utf8proc_uint8_t buffer[4];
    // The check above leaves only scalar values, so the encoder writes one to four bytes and the
    // buffer is large enough.
    const utf8proc_ssize_t used = utf8proc_encode_char(value, buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(used));
}

std::string encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t codePoint : codePoints) append(out, codePoint);
    return out;
}

std::size_t length(std::string_view text) { return decode(text).size(); }

std::string substring(std::string_view text, std::size_t start, std::size_t count) {
    const std::u32string all = decode(text);
    if (start > all.size() || count > all.size() - start) {
        engine::Log::error("utf8::substring: start " + std::to_string(start) + " and length " + std::to_string(count) +
                           " reach outside a text of " + std::to_string(all.size()) + " characters");
        start = std::min(start, all.size());
        count = std::min(count, all.size() - start);
    }
    return encode(std::u32string_view(all).substr(start, count));
}

std::string substring(std::string_view text, std::size_t start) {
    const std::size_t total = length(text);
    // A start beyond the end is passed on with count 0, so the other overload logs it and returns
    // an empty text. A start exactly at the end is valid and gives an empty text without a log
    // entry.
    return substring(text, start, start <= total ? total - start : 0);
}

std::vector<std::string> codePoints(std::string_view text) {
    std::vector<std::string> out;
    for (char32_t codePoint : decode(text)) {
        std::string one;
        append(one, codePoint);
        out.push_back(std::move(one));
    }
    return out;
}

// utf8proc applies the simple case mapping of the Unicode data, as .NET's
// invariant culture does, except for three letters that .NET leaves as they
// are: the sharp s and the dotless i in upper case, the dotted capital I in
// lower case.
char32_t toUpper(char32_t codePoint) {
    if (codePoint == U'\u00DF' || codePoint == U'\u0131') return codePoint;
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(codePoint)));
}

char32_t toLower(char32_t codePoint) {
    if (codePoint == U'\u0130') return codePoint;
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(codePoint)));
}

std::string toUpper(std::string_view text) {
    std::u32string codes = decode(text);
    for (char32_t& codePoint : codes) codePoint = toUpper(codePoint);
    return encode(codes);
}

std::string toLower(std::string_view text) {
    std::u32string codes = decode(text);
    for (char32_t& codePoint : codes) codePoint = toLower(codePoint);
    return encode(codes);
}

bool isWhiteSpace(char32_t codePoint) {
    if ((codePoint >= 0x09 && codePoint <= 0x0D) || codePoint == 0x85) return true;
    if (codePoint > 0x10FFFF) return false;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(codePoint))) {
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP: return true;
    default: return false;
    }
}

std::string trim(std::string_view text) {
    const std::u32string codes = decode(text);
    const auto notSpace = [](char32_t codePoint) { return !isWhiteSpace(codePoint); };
    const auto first = std::find_if(codes.begin(), codes.end(), notSpace);
    // base() turns the reverse hit into the position just after the last character to keep, which
    // makes first and last a half-open range.
    const auto last = std::find_if(codes.rbegin(), codes.rend(), notSpace).base();
    // For an empty or all-white text first is the end and last is the beginning. Returning here
    // also keeps &*first from dereferencing the end.
    if (first >= last) return {};
    return encode(std::u32string_view(&*first, static_cast<std::size_t>(last - first)));
}

std::vector<std::string> split(std::string_view text, char32_t separator) {
    std::vector<std::string> pieces(1);
    for (char32_t codePoint : decode(text)) {
        if (codePoint == separator) pieces.emplace_back();
        else append(pieces.back(), codePoint);
    }
    return pieces;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    const std::string source = valid(text);
    if (from.empty()) {
        engine::Log::error("utf8::replaceAll: the text to replace is empty");
        return source;
    }
    // Byte search is exact here: in valid UTF-8 a valid pattern can only match
    // at code point boundaries.
    const std::string pattern = valid(from);
    const std::string replacement = valid(to);
    std::string out;
    std::size_t done = 0;
    for (std::size_t hit = source.find(pattern); hit != std::string::npos; hit = source.find(pattern, done)) {
        out.append(source, done, hit - done);
        out += replacement;
        done = hit + pattern.size();
    }
    out.append(source, done);
    return out;
}

}  // namespace utf8
