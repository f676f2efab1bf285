#pragma once
// Hand-assembles MS-NRBF bytes, including malformed ones the Writer would
// never produce.
#include <cstdint>
#include <string_view>
#include <vector>

class StreamBuilder {
public:
    StreamBuilder& u8(std::uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    StreamBuilder& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    StreamBuilder& text(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            u8(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        u8(static_cast<std::uint8_t>(n));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    StreamBuilder& raw(std::vector<std::uint8_t> more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }

    StreamBuilder& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    StreamBuilder& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).text(name); }
    StreamBuilder& end() { return u8(11); }
    // ClassWithMembersAndTypes with Int32 members, values follow.
    StreamBuilder& intClass(std::int32_t id, std::string_view name, std::vector<std::string_view> members,
                            std::int32_t library) {
        u8(5).i32(id).text(name).i32(static_cast<std::int32_t>(members.size()));
        for (auto m : members) text(m);
        for (std::size_t i = 0; i < members.size(); ++i) u8(0);
        for (std::size_t i = 0; i < members.size(); ++i) u8(8);
        return i32(library);
    }
    // ClassWithMembersAndTypes whose members are all Object-typed (values are records).
    StreamBuilder& objectClass(std::int32_t id, std::string_view name, std::vector<std::string_view> members,
                               std::int32_t library) {
        u8(5).i32(id).text(name).i32(static_cast<std::int32_t>(members.size()));
        for (auto m : members) text(m);
        for (std::size_t i = 0; i < members.size(); ++i) u8(2);
        return i32(library);
    }

    std::vector<std::uint8_t> bytes;
};
