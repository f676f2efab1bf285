#pragma once
// The two readers behind save_format::decode. The save is read several times
// per solved word, and nearly every file is laid out the one way .NET's
// BinaryFormatter (and our encoder) lays this record out; the known-layout
// reader reads that layout straight into the record, with no object graph in
// between, and declines anything else. decode() then hands the stream to the
// any-layout reader (the general MS-NRBF graph reader), which accepts every
// form .NET may write and explains what it refuses. The known-layout reader
// accepts only streams the any-layout one accepts, with the same record.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "state/SaveRecordFormat.hpp"

namespace save_format {

// The class names both readers take for the record (a namespaced class of
// the same name is the same record to .NET's binder).
inline bool isRecordClass(std::string_view name) {
    if (name == kRecordClassName) return true;
    return name.size() > kRecordClassName.size() && name.ends_with(kRecordClassName) &&
           name[name.size() - kRecordClassName.size() - 1] == '.';
}

// The record, when `bytes` is a well-formed stream in the known layout; none
// (and no reason) for anything else, broken or merely laid out otherwise.
std::optional<SavesValuesData> decodeKnownLayout(std::span<const std::uint8_t> bytes);
// The same into `record`, which must be empty (as a new one is), and whether
// the stream was read; when not, `record` holds whatever was read before the
// reader gave up.
bool decodeKnownLayout(std::span<const std::uint8_t> bytes, SavesValuesData& record);

// The record by way of the general graph reader, or the reason there is none.
Decoded decodeAnyLayout(std::span<const std::uint8_t> bytes);

}  // namespace save_format
