#pragma once
// Emits MS-NRBF records one by one, in the order the caller chooses. It keeps
// no object graph of its own: the caller decides ids, layout reuse and order,
// which is what lets a caller lay a stream out exactly as .NET would.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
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
    void classWithId(ObjectId id, ObjectId metadataId) {
        std::uint8_t* at = grow(9);
        at[0] = static_cast<std::uint8_t>(RecordType::ClassWithId);
        store32(at + 1, id);
        store32(at + 5, metadataId);
    }

    // A string record: one check for room, then plain stores.
    void string(ObjectId id, std::string_view utf8) {
        const std::size_t room = kMaxStringRecord + utf8.size();
        std::uint8_t* at = grow(room);
        size_ -= room - stringRecord(at, id, utf8);
    }
    // String records for `texts`, one after the other, with the ids from
    // `firstId` on: room for them all is made once, and they are written
    // with a cursor of their own (a save holds a hundred or more short ones).
    void strings(ObjectId firstId, std::span<const std::string> texts) {
        std::size_t room = 0;
        for (const std::string& text : texts) room += kMaxStringRecord + text.size();
        std::uint8_t* const start = grow(room);
        std::uint8_t* at = start;
        ObjectId id = firstId;
        for (const std::string& text : texts) at += stringRecord(at, id++, text);
        size_ -= room - static_cast<std::size_t>(at - start);
    }
    void reference(ObjectId id) {
        std::uint8_t* at = grow(5);
        at[0] = static_cast<std::uint8_t>(RecordType::MemberReference);
        store32(at + 1, id);
    }
    // `count` nulls as one record: ObjectNull, ObjectNullMultiple256 or ObjectNullMultiple.
    void nulls(std::int32_t count);

    // `values` then `zerosAfter` zero slots (a list's spare capacity).
    void arrayOfInt32(ObjectId id, std::span<const std::int32_t> values, std::int32_t zerosAfter = 0) {
        const std::size_t zeros = static_cast<std::size_t>(std::max(zerosAfter, 0));
        std::uint8_t* at = grow(10 + 4 * (values.size() + zeros));
        at[0] = static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive);
        store32(at + 1, id);
        store32(at + 5, static_cast<std::int32_t>(values.size() + zeros));
        at[9] = static_cast<std::uint8_t>(PrimitiveType::Int32);
        at += 10;
        if constexpr (std::endian::native == std::endian::little) {
            if (!values.empty()) std::memcpy(at, values.data(), 4 * values.size());
            at += 4 * values.size();
        } else {
            for (std::int32_t v : values) {
                store32(at, v);
                at += 4;
            }
        }
        if (zeros > 0) std::memset(at, 0, 4 * zeros);
    }
    // Array headers; the caller writes `length` element records after them.
    void arrayOfStrings(ObjectId id, std::int32_t length) {
        std::uint8_t* at = grow(9);
        at[0] = static_cast<std::uint8_t>(RecordType::ArraySingleString);
        store32(at + 1, id);
        store32(at + 5, length);
    }
    void arrayOfObjects(ObjectId id, std::int32_t length);
    // A single-dimension BinaryArray of class instances (a SystemClass element type).
    void arrayOfSystemClass(ObjectId id, std::int32_t length, std::string_view elementClassName);

    // Room for `bytes` in all before the buffer has to grow.
    void reserve(std::size_t bytes) {
        if (out_.size() < bytes) out_.resize(bytes);
    }

    void int32(std::int32_t value) { store32(grow(4), value); }
    // Two Int32 at once (a list's _size and _version).
    void int32s(std::int32_t first, std::int32_t second) {
        std::uint8_t* at = grow(8);
        store32(at, first);
        store32(at + 4, second);
    }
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
    // The longest length prefix: 7 bits a byte, up to five bytes.
    static constexpr std::size_t kMaxPrefix = 5;
    // A string record but for its text: the record type, the id, the longest prefix.
    static constexpr std::size_t kMaxStringRecord = 5 + kMaxPrefix;
    // The length prefix of `text` and `text` itself at `at`, which has room
    // for the longest prefix; returns the bytes written.
    static std::size_t prefixedText(std::uint8_t* at, std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        std::size_t used = 0;
        while (length >= 0x80) {
            at[used++] = static_cast<std::uint8_t>(length | 0x80);
            length >>= 7;
        }
        at[used++] = static_cast<std::uint8_t>(length);
        copy(at + used, text.data(), text.size());
        return used + text.size();
    }
    // A string record at `at`, which has room for the longest; returns the bytes written.
    static std::size_t stringRecord(std::uint8_t* at, ObjectId id, std::string_view text) {
        at[0] = static_cast<std::uint8_t>(RecordType::BinaryObjectString);
        store32(at + 1, id);
        return 5 + prefixedText(at + 5, text);
    }
    // Below 16 bytes, two fixed-size copies that may overlap: plain loads and
    // stores, where memcpy's call and a byte loop both cost more.
    static void copy(std::uint8_t* to, const char* from, std::size_t n) {
        if (n >= 16) {
            std::memcpy(to, from, n);
        } else if (n >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n > 0) {
            to[0] = static_cast<std::uint8_t>(from[0]);
            to[n / 2] = static_cast<std::uint8_t>(from[n / 2]);
            to[n - 1] = static_cast<std::uint8_t>(from[n - 1]);
        }
    }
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
