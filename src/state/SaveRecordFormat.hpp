#pragma once
// The save record in MS-NRBF: what .NET's BinaryFormatter writes for the
// SavesValuesData class, byte for byte, and a reader that accepts any stream
// .NET may write for it (other library names, reused layouts, lists with
// spare capacity, shared objects, nulls).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nrbf/Reader.hpp"
#include "state/SavesValuesData.hpp"

namespace save_format {

// What a save file may hold, for the reader and the writer alike: the writer
// refuses a record past them, so every save it writes reads back.
inline constexpr nrbf::Limits kLimits{};

// The library record names our own code's library, as .NET names the
// assembly the record class lives in.
inline constexpr std::string_view kLibraryName = "Lumorra, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kRecordClassName = "SavesValuesData";
inline constexpr std::string_view kIntListType =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kStringListType =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// The stream for `record`; empty when the record is past kLimits, with
// `whyNot` (when given) saying which limit.
std::optional<std::vector<std::uint8_t>> encode(const SavesValuesData& record, std::string* whyNot = nullptr);

struct Decoded {
    std::optional<SavesValuesData> record;
    std::string error;  // why there is no record
};

// The record a stream holds. A null list reads as an empty list, a null
// string as "", and only the first `_size` items of a list count.
Decoded decode(std::span<const std::uint8_t> bytes);

}  // namespace save_format
