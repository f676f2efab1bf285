#pragma once
// UTF-8 repair for strings read from a stream. .NET decodes stream strings
// with a replacing decoder, so a file with broken sequences still loads there;
// we do the same so such a file loads here too and every string we hand out
// is valid UTF-8. Written here rather than taken from a library so the format
// library keeps no dependencies.
#include <optional>
#include <string>
#include <string_view>

#include "nrbf/Utf8.hpp"

namespace nrbf::detail {

// Nearly every text is well-formed already, so the reader checks first
// (without allocating) and only a broken text pays for repair.
using nrbf::isWellFormedUtf8;

// `bytes` with every ill-formed sequence replaced by U+FFFD, one per maximal
// ill-formed subpart (the Unicode-recommended practice .NET follows); nullopt
// when `bytes` is well-formed already.
std::optional<std::string> repairUtf8(std::string_view bytes);

// Number of bytes of the UTF-8 sequence a lead byte starts, 1 for bytes that
// cannot lead one.
int utf8SequenceLength(unsigned char lead);

}  // namespace nrbf::detail
