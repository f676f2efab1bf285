#pragma once
// The UTF-8 check the reader applies to every text of a stream: a text that
// passes is handed out as it stands, any other is repaired first.
#include <cstddef>
#include <string_view>

namespace nrbf {

namespace detail {

// Whether `bytes` from `from` on is well-formed UTF-8: the whole check, long
// ASCII runs (type and member names) several bytes at a time.
bool isWellFormedUtf8From(std::string_view bytes, std::size_t from);

}  // namespace detail

// Whether `bytes` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF, no sequence cut short). Checked without allocating.
// Short texts of ASCII and two-byte letters are checked here, inline: a save
// holds a hundred and more such decoys, and calling the whole check for each
// was a measurable part of reading one. Anything else goes to the whole check.
inline bool isWellFormedUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    if (n >= 16) return detail::isWellFormedUtf8From(bytes, 0);
    std::size_t i = 0;
    while (i < n) {
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            ++i;
        } else if (lead >= 0xC2 && lead <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            i += 2;  // a two-byte sequence: any continuation byte will do after these leads
        } else {
            return detail::isWellFormedUtf8From(bytes, i);
        }
    }
    return true;
}

}  // namespace nrbf
