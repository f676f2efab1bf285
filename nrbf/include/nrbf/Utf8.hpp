#pragma once
// The UTF-8 check the reader applies to every text of a stream: a text that
// passes is handed out as it stands, any other is repaired first.
#include <string_view>

namespace nrbf {

// Whether `bytes` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF, no sequence cut short). Checked without allocating.
bool isWellFormedUtf8(std::string_view bytes);

}  // namespace nrbf
