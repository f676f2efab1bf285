#pragma once
// The typed record graph of one MS-NRBF stream. The reader turns bytes into
// this graph and never instantiates anything the stream names: a class record
// is only its name, its member layout and its member values. Every record that
// carries an object id is held by the Graph; values point at them by id.
// Texts are views into the stream (the Graph's own copy of it, or the caller's
// bytes when the caller lent them, see readBorrowed) or into a repaired copy
// of a text whose UTF-8 was broken; they are valid as long as the Graph is.
#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nrbf {

using ObjectId = std::int32_t;

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// One primitive value. Signed kinds (SByte..Int64, TimeSpan, DateTime) are held
// as int64, unsigned kinds (Byte, UInt16..UInt64) as uint64, Single and Double
// as double, Char and Decimal as their UTF-8 text.
struct Primitive {
    using Held = std::variant<bool, std::int64_t, std::uint64_t, double, std::string_view>;
    PrimitiveType type = PrimitiveType::Int32;
    Held value = std::int64_t{0};

    static Primitive int32(std::int32_t v) { return {PrimitiveType::Int32, std::int64_t{v}}; }
    static Primitive boolean(bool v) { return {PrimitiveType::Boolean, v}; }

    // Inline: the save decoder asks this of every list item.
    std::optional<std::int32_t> asInt32() const {
        const auto* v = std::get_if<std::int64_t>(&value);
        if (type != PrimitiveType::Int32 || !v || *v < std::numeric_limits<std::int32_t>::min() ||
            *v > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(*v);
    }
    std::optional<bool> asBool() const {
        const auto* v = std::get_if<bool>(&value);
        if (type != PrimitiveType::Boolean || !v) return std::nullopt;
        return *v;
    }
    friend bool operator==(const Primitive&, const Primitive&) = default;
};

struct Null {
    friend bool operator==(Null, Null) = default;
};
struct Reference {
    ObjectId id = 0;
    friend bool operator==(Reference, Reference) = default;
};

// A member or array element: null, an inline primitive, or an object by id.
using Value = std::variant<Null, Primitive, Reference>;

struct MemberInfo {
    std::string_view name;
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;  // Primitive, PrimitiveArray
    std::string_view className;                      // SystemClass, Class
    std::int32_t classLibraryId = 0;                 // Class
};

// The layout a class record declares; ClassWithId records reuse it by id.
struct ClassLayout {
    std::string_view name;
    std::string_view libraryName;  // empty for system classes
    bool system = false;
    bool typed = false;  // false for ClassWithMembers / SystemClassWithMembers
    std::vector<MemberInfo> members;
};

// Values of class members and array elements live in one pool owned by the
// Graph (one allocation for a whole stream rather than one per record); a
// record names its slice of the pool and the Graph hands it out.
struct ValueSlice {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct ClassRecord {
    const ClassLayout* layout = nullptr;  // owned by the Graph
    ValueSlice values;                    // in layout member order

    std::string_view name() const { return layout->name; }
};

struct StringRecord {
    std::string_view value;  // UTF-8
};

struct ArrayRecord {
    RecordType record = RecordType::ArraySingleObject;  // which array record it came from
    BinaryType elementType = BinaryType::Object;
    PrimitiveType elementPrimitive = PrimitiveType::Int32;  // when elementType is Primitive
    std::string_view elementClassName;                      // when elementType is a class
    ValueSlice elements;
};

using Object = std::variant<ClassRecord, StringRecord, ArrayRecord>;

// Move-only: records point into storage the Graph owns.
class Graph {
public:
    Graph() = default;
    Graph(Graph&&) = default;
    Graph& operator=(Graph&&) = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    ObjectId rootId = 0;

    const Object* find(ObjectId id) const {
        if (!dense_.empty()) {
            const auto at = static_cast<std::size_t>(static_cast<std::uint32_t>(id));  // negative ids fall out of range
            return at < dense_.size() && dense_[at] != 0 ? &objects_[dense_[at] - 1].second : nullptr;
        }
        return findSorted(id);
    }
    const Object* root() const { return find(rootId); }
    std::size_t objectCount() const { return objects_.size(); }

    std::span<const Value> values(const ClassRecord& record) const { return slice(record.values); }
    std::span<const Value> elements(const ArrayRecord& array) const { return slice(array.elements); }
    // The value of the member so named, or nullptr when the class has none.
    const Value* member(const ClassRecord& record, std::string_view name) const;
    // The name of a library record, if the stream has one with this id.
    std::optional<std::string_view> library(std::int32_t id) const;

    // The object a value refers to as the given kind; nullptr for null, a
    // primitive, or an object of another kind.
    const ClassRecord* classAt(const Value& value) const { return objectAt<ClassRecord>(value); }
    const StringRecord* stringAt(const Value& value) const { return objectAt<StringRecord>(value); }
    const ArrayRecord* arrayAt(const Value& value) const { return objectAt<ArrayRecord>(value); }

private:
    friend class GraphBuilder;
    std::span<const Value> slice(ValueSlice s) const { return {pool_.data() + s.first, s.count}; }
    const Object* findSorted(ObjectId id) const;
    template <typename T>
    const T* objectAt(const Value& value) const {
        const auto* ref = std::get_if<Reference>(&value);
        const Object* object = ref ? find(ref->id) : nullptr;
        return object ? std::get_if<T>(object) : nullptr;
    }

    std::vector<std::pair<ObjectId, Object>> objects_;  // sorted by id unless dense_ is in use
    // When ids are small and compact, as .NET hands them out, dense_[id] is
    // 1 + the index of the object in objects_ (0: none), for lookup without search.
    std::vector<std::uint32_t> dense_;
    std::vector<Value> pool_;
    // Lists, not vectors: records point at layouts and views point into
    // mended texts, so neither may move; and unlike a deque an empty list
    // costs no allocation to make or to move.
    std::forward_list<ClassLayout> layouts_;
    std::vector<std::pair<std::int32_t, std::string_view>> libraries_;
    std::vector<std::uint8_t> input_;          // the stream, which most texts view (empty when borrowed)
    std::forward_list<std::string> repaired_;  // texts whose UTF-8 had to be mended
};

}  // namespace nrbf
