#include "Utf8.hpp"

#include "nrbf/Utf8.hpp"

#include <cstdint>
#include <cstring>

namespace nrbf::detail {

// C0, C1 and F5 to FF give 1 just like ASCII and stray continuation bytes, so callers handle ASCII
// first and then read 1 as ill-formed.
int utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

namespace {
// Range of the second byte allowed after `lead` (rules out overlong forms,
// surrogates and code points above U+10FFFF).
void secondByteRange(unsigned char lead, unsigned char& lo, unsigned char& hi) {
    lo = 0x80;
    hi = 0xBF;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
}
bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }
}  // namespace

std::optional<std::string> repairUtf8(std::string_view bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    std::size_t copiedUpTo = 0;  // well-formed runs are appended whole
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Type and member names are long and ASCII: skip them eight bytes at a time.
        std::uint64_t word = 0;
        while (i + sizeof word <= bytes.size()) {
            std::memcpy(&word, bytes.data() + i, sizeof word);
            // A set top bit in any of the eight bytes means non-ASCII; the byte loop below then
            // finds which one.
            if (word & 0x8080808080808080ull) break;
            i += sizeof word;
        }
        if (i >= bytes.size()) break;
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const int length = utf8SequenceLength(lead);
        // Counts the lead plus the continuation bytes accepted so far, so a broken sequence is
        // consumed only up to the byte that did not fit. For E2 82 41, taken ends at 2: one U+FFFD
        // replaces E2 82, and 41 is read again as a lead.
        std::size_t taken = 1;
        bool complete = length > 1;
        for (int k = 1; complete && k < length; ++k) {
            if (i + taken >= bytes.size()) {
                complete = false;
                break;
            }
            const auto next = static_cast<unsigned char>(bytes[i + taken]);
            unsigned char lo = 0x80, hi = 0xBF;
            if (k == 1) secondByteRange(lead, lo, hi);
            if (next < lo || next > hi) {
                complete = false;
                break;
            }
            ++taken;
        }
        if (!complete) {
            // One bad byte becomes three, so the extra 2 covers a single such replacement; more of
            // them may grow the string again.
            if (out.empty()) out.reserve(bytes.size() + 2);
            out.append(bytes.substr(copiedUpTo, i - copiedUpTo));
            out += kReplacement;
            copiedUpTo = i + taken;
        }
        i += taken;
    }
    // Every replacement moves copiedUpTo to at least 1, so 0 means nothing was broken.
    if (copiedUpTo == 0) return std::nullopt;
    out.append(bytes.substr(copiedUpTo));
    return out;
}

bool isWellFormedUtf8From(std::string_view bytes, std::size_t from) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = from;
    while (i < n) {
        // Type and member names are long and ASCII: 32 bytes, then 8 bytes at a time.
        if (n - i >= 32) {
            std::uint64_t words[4];
            std::memcpy(words, p + i, sizeof words);
            if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull) == 0) {
                i += 32;
                continue;
            }
        }
        if (n - i >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p + i, sizeof word);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const int length = utf8SequenceLength(lead);
        if (length == 1 || n - i < static_cast<std::size_t>(length)) return false;
        unsigned char lo = 0x80, hi = 0xBF;
        secondByteRange(lead, lo, hi);
        if (p[i + 1] < lo || p[i + 1] > hi) return false;
        if (length > 2 && !continuation(p[i + 2])) return false;
        if (length > 3 && !continuation(p[i + 3])) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

}  // namespace nrbf::detail
