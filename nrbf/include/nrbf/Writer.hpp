#pragma once
// Emits MS-NRBF records one by one, in the order the caller chooses. It keeps
// no object graph of its own: the caller decides ids, layout reuse and order,
// which is what lets a caller lay a stream out exactly as .NET would.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "nrbf/Records.hpp"

namespace nrbf {

class Writer {
public:
    explicit Writer(std::size_t expectedBytes = 4096) { out_.reserve(expectedBytes); }

    void header(ObjectId rootId, std::int32_t headerId = -1);
    void library(std::int32_t libraryId, std::string_view name);

    // Class records: the layout line of the record. The member values follow,
    // written by the caller in member order: primitives with int32()/boolean()
    // for Primitive members, records (reference, string, null...) for the rest.
    void classWithMembersAndTypes(ObjectId id, std::string_view name, std::span<const MemberInfo> members,
                                  std::int32_t libraryId);
    void systemClassWithMembersAndTypes(ObjectId id, std::string_view name, std::span<const MemberInfo> members);
    void classWithId(ObjectId id, ObjectId metadataId);

    void string(ObjectId id, std::string_view utf8);
    void reference(ObjectId id);
    // `count` nulls as one record: ObjectNull, ObjectNullMultiple256 or ObjectNullMultiple.
    void nulls(std::int32_t count);

    // `values` then `zerosAfter` zero slots (a list's spare capacity).
    void arrayOfInt32(ObjectId id, std::span<const std::int32_t> values, std::int32_t zerosAfter = 0);
    // Array headers; the caller writes `length` element records after them.
    void arrayOfStrings(ObjectId id, std::int32_t length);
    void arrayOfObjects(ObjectId id, std::int32_t length);
    // A single-dimension BinaryArray of class instances (a SystemClass element type).
    void arrayOfSystemClass(ObjectId id, std::int32_t length, std::string_view elementClassName);

    void int32(std::int32_t value);
    void boolean(bool value);
    void messageEnd();

    const std::vector<std::uint8_t>& bytes() const { return out_; }
    std::vector<std::uint8_t> take() { return std::move(out_); }

private:
    void byte(std::uint8_t b) { out_.push_back(b); }
    void record(RecordType type) { byte(static_cast<std::uint8_t>(type)); }
    void lengthPrefixed(std::string_view text);
    void classInfo(ObjectId id, std::string_view name, std::span<const MemberInfo> members);
    void memberTypes(std::span<const MemberInfo> members);

    std::vector<std::uint8_t> out_;
};

}  // namespace nrbf
