#include "nrbf/Writer.hpp"

#include <algorithm>
#include <cstring>

namespace nrbf {

void Writer::append(const void* data, std::size_t size) {
    if (size > 0) std::memcpy(grow(size), data, size);
}

void Writer::lengthPrefixed(std::string_view text) {
    const std::size_t room = kMaxPrefix + text.size();
    size_ -= room - prefixedText(grow(room), text);
}

void Writer::header(ObjectId rootId, std::int32_t headerId) {
    record(RecordType::SerializedStreamHeader);
    int32(rootId);
    int32(headerId);
    int32(1);  // major version
    int32(0);  // minor version
}

void Writer::library(std::int32_t libraryId, std::string_view name) {
    record(RecordType::BinaryLibrary);
    int32(libraryId);
    lengthPrefixed(name);
}

void Writer::classInfo(ObjectId id, std::string_view name, std::span<const MemberInfo> members) {
    int32(id);
    lengthPrefixed(name);
    int32(static_cast<std::int32_t>(members.size()));
    for (const MemberInfo& m : members) lengthPrefixed(m.name);
}

void Writer::memberTypes(std::span<const MemberInfo> members) {
    for (const MemberInfo& m : members) byte(static_cast<std::uint8_t>(m.type));
    for (const MemberInfo& m : members) {
        switch (m.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: byte(static_cast<std::uint8_t>(m.primitive)); break;
        case BinaryType::SystemClass: lengthPrefixed(m.className); break;
        case BinaryType::Class:
            lengthPrefixed(m.className);
            int32(m.classLibraryId);
            break;
        default: break;
        }
    }
}

void Writer::classWithMembersAndTypes(ObjectId id, std::string_view name, std::span<const MemberInfo> members,
                                      std::int32_t libraryId) {
    record(RecordType::ClassWithMembersAndTypes);
    classInfo(id, name, members);
    memberTypes(members);
    // The class's own library id comes after the member details; the system class record has no
    // such field.
    int32(libraryId);
}

void Writer::systemClassWithMembersAndTypes(ObjectId id, std::string_view name, std::span<const MemberInfo> members) {
    record(RecordType::SystemClassWithMembersAndTypes);
    classInfo(id, name, members);
    memberTypes(members);
}

// Picks the shortest record for a run of nulls: 1 takes one byte, 255 takes two, and 256 no longer
// fits the one-byte count and takes five. Zero or less writes nothing.
void Writer::nulls(std::int32_t count) {
    if (count <= 0) return;
    if (count == 1) {
        record(RecordType::ObjectNull);
    } else if (count < 256) {
        record(RecordType::ObjectNullMultiple256);
        byte(static_cast<std::uint8_t>(count));
    } else {
        record(RecordType::ObjectNullMultiple);
        int32(count);
    }
}

void Writer::arrayOfObjects(ObjectId id, std::int32_t length) {
    record(RecordType::ArraySingleObject);
    int32(id);
    int32(length);
}

void Writer::arrayOfSystemClass(ObjectId id, std::int32_t length, std::string_view elementClassName) {
    record(RecordType::BinaryArray);
    int32(id);
    byte(0);   // single-dimension
    int32(1);  // rank
    int32(length);
    byte(static_cast<std::uint8_t>(BinaryType::SystemClass));
    lengthPrefixed(elementClassName);
}

void Writer::messageEnd() { record(RecordType::MessageEnd); }

}  // namespace nrbf
