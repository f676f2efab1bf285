#pragma once
// Emits MS-NRBF records one by one, in the order the caller chooses. It keeps
// no object graph of its own: the caller decides ids, layout reuse and order,
// which is what lets a caller lay a stream out exactly as .NET would.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "nrbf/Records.hpp"

namespace nrbf {

class Writer {
public:
    explicit Writer(std::size_t expectedBytes = 4096) : out_(expectedBytes) {}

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

    // Room for `bytes` in all before the buffer has to grow.
    void reserve(std::size_t bytes) {
        if (out_.size() < bytes) out_.resize(bytes);
    }

    void int32(std::int32_t value) { store32(grow(4), value); }
    void boolean(bool value) { byte(value ? 1 : 0); }
    // Records laid out beforehand (by another Writer), appended as they are.
    void raw(std::span<const std::uint8_t> records) { append(records.data(), records.size()); }
    void messageEnd();

    std::vector<std::uint8_t> bytes() const {
        return {out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(size_)};
    }
    std::vector<std::uint8_t> take() {
        out_.resize(size_);
        size_ = 0;
        return std::move(out_);
    }

private:
    // Room for n more bytes at the end; out_ is grown ahead and size_ says
    // how much of it is written, so small writes are plain stores.
    std::uint8_t* grow(std::size_t n) {
        if (out_.size() - size_ < n) out_.resize(std::max(2 * out_.size(), size_ + n));
        std::uint8_t* at = out_.data() + size_;
        size_ += n;
        return at;
    }
    void byte(std::uint8_t b) { *grow(1) = b; }
    // Little-endian, whatever the machine's order.
    static void store32(std::uint8_t* at, std::int32_t value) {
        const auto v = static_cast<std::uint32_t>(value);
        at[0] = static_cast<std::uint8_t>(v);
        at[1] = static_cast<std::uint8_t>(v >> 8);
        at[2] = static_cast<std::uint8_t>(v >> 16);
        at[3] = static_cast<std::uint8_t>(v >> 24);
    }
    void append(const void* data, std::size_t size);
    void record(RecordType type) { byte(static_cast<std::uint8_t>(type)); }
    void lengthPrefixed(std::string_view text);
    void classInfo(ObjectId id, std::string_view name, std::span<const MemberInfo> members);
    void memberTypes(std::span<const MemberInfo> members);

    std::vector<std::uint8_t> out_;
    std::size_t size_ = 0;
};

}  // namespace nrbf
