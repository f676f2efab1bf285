#include "nrbf/Reader.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Utf8.hpp"

namespace nrbf {

// The reader's access to the storage of the Graph it fills.
class GraphBuilder {
public:
    // Public so that the Parser can set rootId, look up libraries and finally move the finished
    // graph out; the methods below reach what is private.
    Graph graph;

    std::vector<Value>& pool() { return graph.pool_; }
    bool addLibrary(std::int32_t id, std::string_view name) {
        if (graph.library(id)) return false;
        graph.libraries_.emplace_back(id, name);
        return true;
    }
    // The Graph's own copy of the stream, which the texts will view.
    std::span<const std::uint8_t> keep(std::span<const std::uint8_t> bytes) {
        graph.input_.assign(bytes.begin(), bytes.end());
        return graph.input_;
    }
    // `raw` (a view into the stream) as well-formed UTF-8.
    [[gnu::always_inline]] std::string_view text(std::string_view raw) {
        if (detail::isWellFormedUtf8(raw)) return raw;
        if (auto mended = detail::repairUtf8(raw)) return graph.repaired_.emplace_front(std::move(*mended));
        return raw;
    }
    ClassLayout& newLayout() { return graph.layouts_.emplace_front(); }
    // The record is built in its place in the table, not moved there.
    template <typename Record>
    void addObject(ObjectId id, Record&& record) {
        graph.objects_.emplace_back(
            std::piecewise_construct, std::forward_as_tuple(id),
            std::forward_as_tuple(std::in_place_type<std::decay_t<Record>>, std::forward<Record>(record)));
    }
    void reserveObjects(std::size_t n) { graph.objects_.reserve(n); }
    // Indexes the objects by id for lookup; returns an id used twice, if any.
    std::optional<ObjectId> index() {
        auto& objects = graph.objects_;
        ObjectId lowest = 0, highest = 0;
        for (const auto& entry : objects) {
            lowest = std::min(lowest, entry.first);
            highest = std::max(highest, entry.first);
        }
        // A table by id when it stays within a few times the object count.
        if (lowest >= 0 && static_cast<std::size_t>(highest) < 4 * objects.size() + 64) {
            auto& dense = graph.dense_;
            dense.assign(static_cast<std::size_t>(highest) + 1, 0);
            for (std::size_t i = 0; i < objects.size(); ++i) {
                auto& slot = dense[static_cast<std::size_t>(objects[i].first)];
                if (slot != 0) return objects[i].first;
                slot = static_cast<std::uint32_t>(i + 1);
            }
            return std::nullopt;
        }
        std::sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 1; i < objects.size(); ++i) {
            if (objects[i - 1].first == objects[i].first) return objects[i].first;
        }
        return std::nullopt;
    }
};

namespace {

// Smallest encoded size of one primitive value, for checking counts against
// the bytes left before reserving room for them. 0 for kinds that cannot be
// stored as a value.
std::size_t minimumSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
    case PrimitiveType::Char:     // UTF-8, 1 to 4 bytes
    case PrimitiveType::Decimal:  // length-prefixed text
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    case PrimitiveType::Null:
    case PrimitiveType::String: break;
    }
    return 0;
}

bool isValueRecordOpening(RecordType type) {
    switch (type) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: return true;
    default: return false;
    }
}

// Values are written straight into their slot of the Graph's pool, by index:
// building a Value aside and copying it in costs more than the parse itself,
// and nested records may grow the pool, so no reference to a slot is held
// across the reading of another record.
using Slot = std::uint32_t;

class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const Limits& limits, bool borrowed) : limits_(limits) {
        // The members are already built when this body runs, so keep() may fill out_. From here on
        // the readers need not know whose bytes they read.
        bytes_ = borrowed ? bytes : out_.keep(bytes);
    }

    ReadResult run() {
        ReadResult result;
        // Most records take a few bytes each; reserving by size avoids regrowth.
        out_.pool().reserve(std::min(bytes_.size() / 4, limits_.maxValues));
        // Starting sizes, not bounds: a 1600-byte stream gets room for 400 values and 100 objects,
        // each capped by its limit.
        out_.reserveObjects(std::min(bytes_.size() / 16, limits_.maxObjects));
        references_.reserve(bytes_.size() / 16);
        layouts_.reserve(8);
        if (stream()) {
            result.graph = std::move(out_.graph);
        } else {
            result.error = {error_.empty() ? "malformed stream" : error_, errorAt_};
        }
        return result;
    }

private:
    // ---- failure and budgets ----
    // Kept out of line and cold so the small readers that call it inline.
    [[gnu::noinline, gnu::cold]] bool fail(std::string reason) {
        // Only the first reason is kept, with pos_ at that moment as its offset. The constant
        // false lets callers write `return fail(...)`.
        if (error_.empty()) {
            error_ = std::move(reason);
            errorAt_ = pos_;
        }
        return false;
    }
    [[gnu::noinline, gnu::cold]] bool endOfStream() { return fail("unexpected end of stream"); }
    // Readers test this before they advance pos_, so pos_ never passes the end and the subtraction
    // cannot wrap.
    std::size_t left() const { return bytes_.size() - pos_; }
    bool spendValues(std::size_t count) {
        // Written as a subtraction because valuesSpent_ + count could overflow. The difference
        // cannot wrap, since valuesSpent_ grows only after passing this test. With the default
        // limit of 262144 and 262000 spent, 144 more are accepted and 145 refused.
        if (count > limits_.maxValues - valuesSpent_) return fail("too many members and elements");
        valuesSpent_ += count;
        return true;
    }
    bool spendText(std::size_t bytes) {
        // Charged when a string record is read and again in stream() for each reference to it: a
        // 1000-byte string referred to three times costs 4000.
        if (bytes > limits_.maxTextBytes - textSpent_) {
            return fail("texts total more than " + std::to_string(limits_.maxTextBytes) + " bytes");
        }
        textSpent_ += bytes;
        return true;
    }
    // Ids used twice are caught once all records are in (see index()).
    bool claimId(ObjectId) {
        // Counts records without looking at the id, and runs before a record's contents are read,
        // so the limit stops the work early.
        if (++objectsClaimed_ > limits_.maxObjects) return fail("too many objects");
        return true;
    }

    // ---- raw values ----
    bool u8(std::uint8_t& out) {
        if (left() < 1) return endOfStream();
        out = bytes_[pos_++];
        return true;
    }
    template <typename T>
    bool little(T& out) {
        if (left() < sizeof(T)) return endOfStream();
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&out, bytes_.data() + pos_, sizeof(T));
        } else {
            std::make_unsigned_t<T> v = 0;
            for (std::size_t i = 0; i < sizeof(T); ++i) {
                v |= static_cast<std::make_unsigned_t<T>>(static_cast<std::make_unsigned_t<T>>(bytes_[pos_ + i])
                                                          << (8 * i));
            }
            out = static_cast<T>(v);
        }
        pos_ += sizeof(T);
        return true;
    }
    bool i32(std::int32_t& out) { return little(out); }
    bool count(std::int32_t& out, const char* what) {
        if (!i32(out)) return false;
        if (out < 0) return fail(std::string("negative ") + what);
        return true;
    }
    bool rawBytes(std::size_t n, std::string_view& out) {
        if (n > left()) return fail("length runs past the end of the stream");
        out = std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return true;
    }
    // A string with its length in 7-bit groups, low group first, at most five.
    // Inlined so the view stays in registers: handed back through memory it
    // is stored in halves and reloaded whole, which stalls.
    [[gnu::always_inline]] bool lengthPrefixed(std::string_view& out) {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b = 0;
            if (!u8(b)) return false;
            if (i == 4 && b > 0x07) return fail("string length out of range");
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        std::string_view raw;
        if (!rawBytes(length, raw)) return false;
        out = out_.text(raw);
        return true;
    }
    bool primitiveType(PrimitiveType& out) {
        std::uint8_t b = 0;
        if (!u8(b)) return false;
        out = static_cast<PrimitiveType>(b);
        if (minimumSize(out) == 0) return fail("bad primitive type " + std::to_string(b));
        return true;
    }
    bool binaryType(BinaryType& out) {
        std::uint8_t b = 0;
        if (!u8(b)) return false;
        if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            return fail("bad binary type " + std::to_string(b));
        out = static_cast<BinaryType>(b);
        return true;
    }

    // ---- values into slots ----
    // A Value holds nothing that needs destroying, so a new one is simply
    // made in the slot's place: a few stores, where assigning would first
    // look at what the slot held.
    static_assert(std::is_trivially_destructible_v<Value>);
    template <typename T>
    void putPrimitive(Slot at, PrimitiveType type, T value) {
        // Braced, not in place from the two members: compilers before C++20's
        // parenthesised aggregate init (clang < 16) have no such constructor.
        std::construct_at(&out_.pool()[at], std::in_place_type<Primitive>,
                          Primitive{type, Primitive::Held(std::in_place_type<T>, value)});
    }
    void putReference(Slot at, ObjectId id) {
        std::construct_at(&out_.pool()[at], std::in_place_type<Reference>, Reference{id});
    }
    template <typename Raw, typename Held>
    bool readPrimitive(Slot at, PrimitiveType type) {
        Raw v{};
        if (!little(v)) return false;
        putPrimitive(at, type, static_cast<Held>(v));
        return true;
    }
    bool primitive(PrimitiveType type, Slot at) {
        switch (type) {
        case PrimitiveType::Boolean: {
            std::uint8_t b = 0;
            if (!u8(b)) return false;
            putPrimitive(at, type, b != 0);
            return true;
        }
        case PrimitiveType::Byte: return readPrimitive<std::uint8_t, std::uint64_t>(at, type);
        case PrimitiveType::UInt16: return readPrimitive<std::uint16_t, std::uint64_t>(at, type);
        case PrimitiveType::UInt32: return readPrimitive<std::uint32_t, std::uint64_t>(at, type);
        case PrimitiveType::UInt64: return readPrimitive<std::uint64_t, std::uint64_t>(at, type);
        case PrimitiveType::SByte: return readPrimitive<std::int8_t, std::int64_t>(at, type);
        case PrimitiveType::Int16: return readPrimitive<std::int16_t, std::int64_t>(at, type);
        case PrimitiveType::Int32: return readPrimitive<std::int32_t, std::int64_t>(at, type);
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return readPrimitive<std::int64_t, std::int64_t>(at, type);
        case PrimitiveType::Single: {
            std::uint32_t bits = 0;
            if (!little(bits)) return false;
            float f = 0;
            std::memcpy(&f, &bits, sizeof f);
            putPrimitive(at, type, static_cast<double>(f));
            return true;
        }
        case PrimitiveType::Double: {
            std::uint64_t bits = 0;
            if (!little(bits)) return false;
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            putPrimitive(at, type, d);
            return true;
        }
        case PrimitiveType::Char: {
            if (left() < 1) return endOfStream();
            std::string_view raw;
            if (!rawBytes(static_cast<std::size_t>(detail::utf8SequenceLength(bytes_[pos_])), raw)) return false;
            putPrimitive(at, type, out_.text(raw));
            return true;
        }
        case PrimitiveType::Decimal: {
            std::string_view text;
            if (!lengthPrefixed(text)) return false;
            putPrimitive(at, type, text);
            return true;
        }
        case PrimitiveType::Null:
        case PrimitiveType::String: break;
        }
        return fail("bad primitive type");
    }
    // Room for `count` values at the end of the pool, all null; the slice
    // stays put while nested records append after it.
    bool reserveSlice(std::size_t count, ValueSlice& slice) {
        if (!spendValues(count)) return false;
        slice.first = static_cast<std::uint32_t>(out_.pool().size());
        slice.count = static_cast<std::uint32_t>(count);
        out_.pool().resize(out_.pool().size() + count);
        return true;
    }
    bool primitives(PrimitiveType type, std::int32_t length, ValueSlice& slice) {
        if (static_cast<std::size_t>(length) > left() / minimumSize(type))
            return fail("array length runs past the end of the stream");
        if (!reserveSlice(static_cast<std::size_t>(length), slice)) return false;
        if (type == PrimitiveType::Int32) {                 // the common case: item arrays of lists
            const std::uint8_t* at = bytes_.data() + pos_;  // the length was checked against the bytes left
            for (std::uint32_t i = 0; i < slice.count; ++i, at += 4) {
                std::int32_t v = 0;
                if constexpr (std::endian::native == std::endian::little) {
                    std::memcpy(&v, at, sizeof v);
                } else {
                    v = static_cast<std::int32_t>(std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 |
                                                  std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24);
                }
                putPrimitive(slice.first + i, type, std::int64_t{v});
            }
            pos_ += std::size_t{4} * slice.count;
            return true;
        }
        for (std::uint32_t i = 0; i < slice.count; ++i) {
            if (!primitive(type, slice.first + i)) return false;
        }
        return true;
    }

    // ---- records ----
    bool library() {
        std::int32_t id = 0;
        std::string_view name;
        if (!i32(id) || !lengthPrefixed(name)) return false;
        if (!out_.addLibrary(id, name)) return fail("library id " + std::to_string(id) + " used twice");
        return true;
    }

    // One record standing where a member value or an array element belongs,
    // read into the (null) slot `at`. `nullRun`, when given, accepts runs of
    // nulls and receives their length.
    bool valueRecord(int depth, Slot at, std::int32_t* nullRun) {
        if (nullRun) *nullRun = 1;
        for (;;) {
            std::uint8_t b = 0;
            if (!u8(b)) return false;
            const auto type = static_cast<RecordType>(b);
            if (type == RecordType::BinaryLibrary) {
                if (!library()) return false;
                continue;  // a library record precedes the value it serves
            }
            if (isValueRecordOpening(type)) {
                ObjectId id = 0;
                if (!object(type, depth, id)) return false;
                putReference(at, id);
                return true;
            }
            switch (type) {
            case RecordType::MemberReference: {
                std::int32_t id = 0;
                if (!i32(id)) return false;
                references_.push_back({id, pos_});
                putReference(at, id);
                return true;
            }
            case RecordType::ObjectNull: return true;  // the slot is null already
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (!nullRun) return fail("run of nulls outside an array");
                std::int32_t n = 0;
                if (type == RecordType::ObjectNullMultiple256) {
                    std::uint8_t small = 0;
                    if (!u8(small)) return false;
                    n = small;
                } else if (!i32(n)) {
                    return false;
                }
                if (n < 1) return fail("empty run of nulls");
                *nullRun = n;
                return true;
            }
            case RecordType::MemberPrimitiveTyped: {
                PrimitiveType pt{};
                return primitiveType(pt) && primitive(pt, at);
            }
            default: return fail("unexpected record type " + std::to_string(b));
            }
        }
    }

    bool object(RecordType type, int depth, ObjectId& id) {
        if (depth > limits_.maxDepth) return fail("records nested too deeply");
        switch (type) {
        case RecordType::BinaryObjectString: {
            std::string_view text;
            if (!i32(id) || !claimId(id) || !lengthPrefixed(text) || !spendText(text.size())) return false;
            out_.addObject(id, StringRecord{text});
            return true;
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: return classRecord(type, depth, id);
        default: return arrayRecord(type, depth, id);
        }
    }

    bool memberInfos(ClassLayout& layout, std::int32_t memberCount) {
        if (static_cast<std::size_t>(memberCount) > left()) return fail("member count runs past the end of the stream");
        layout.members.resize(static_cast<std::size_t>(memberCount));
        for (MemberInfo& m : layout.members) {
            if (!lengthPrefixed(m.name)) return false;
        }
        if (!layout.typed) return true;  // every value then comes as a record of its own
        for (MemberInfo& m : layout.members) {
            if (!binaryType(m.type)) return false;
        }
        for (MemberInfo& m : layout.members) {
            switch (m.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (!primitiveType(m.primitive)) return false;
                break;
            case BinaryType::SystemClass:
                if (!lengthPrefixed(m.className)) return false;
                break;
            case BinaryType::Class:
                if (!lengthPrefixed(m.className) || !i32(m.classLibraryId)) return false;
                break;
            default: break;
            }
        }
        return true;
    }

    bool classRecord(RecordType type, int depth, ObjectId& id) {
        const ClassLayout* layout = nullptr;
        if (!i32(id)) return false;
        if (type == RecordType::ClassWithId) {
            std::int32_t metadataId = 0;
            if (!claimId(id) || !i32(metadataId)) return false;
            for (auto it = layouts_.rbegin(); it != layouts_.rend() && !layout; ++it) {
                if (it->first == metadataId) layout = it->second;
            }
            if (!layout) return fail("class layout " + std::to_string(metadataId) + " not defined before use");
        } else {
            ClassLayout& fresh = out_.newLayout();
            fresh.system =
                type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
            fresh.typed =
                type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
            std::int32_t memberCount = 0;
            if (!claimId(id) || !lengthPrefixed(fresh.name) || !count(memberCount, "member count") ||
                !memberInfos(fresh, memberCount)) {
                return false;
            }
            if (!fresh.system) {
                std::int32_t libraryId = 0;
                if (!i32(libraryId)) return false;
                const auto library = out_.graph.library(libraryId);
                if (!library) return fail("class names unknown library " + std::to_string(libraryId));
                fresh.libraryName = *library;
            }
            layout = &fresh;
            layouts_.emplace_back(id, layout);
        }

        ClassRecord record;
        record.layout = layout;
        if (layout->members.size() > left()) return fail("member values run past the end of the stream");
        if (!reserveSlice(layout->members.size(), record.values)) return false;
        for (std::uint32_t i = 0; i < record.values.count; ++i) {
            const MemberInfo& m = layout->members[i];
            const Slot at = record.values.first + i;
            if (layout->typed && m.type == BinaryType::Primitive) {
                // Int32 and Boolean, nearly every primitive member, without the general switch.
                if (m.primitive == PrimitiveType::Int32 && left() >= 4) {
                    std::int32_t v = 0;
                    little(v);
                    putPrimitive(at, PrimitiveType::Int32, std::int64_t{v});
                } else if (m.primitive == PrimitiveType::Boolean && left() >= 1) {
                    putPrimitive(at, PrimitiveType::Boolean, bytes_[pos_++] != 0);
                } else if (!primitive(m.primitive, at)) {
                    return false;
                }
            } else if (!valueRecord(depth + 1, at, nullptr)) {
                return false;
            }
        }
        out_.addObject(id, record);
        return true;
    }

    bool recordElements(std::int32_t length, int depth, ValueSlice& slice) {
        // Runs of nulls let few bytes stand for many elements, so the value
        // budget, not the bytes left, bounds what a run can make us allocate.
        if (!reserveSlice(static_cast<std::size_t>(length), slice)) return false;
        // For length 5, a reference, a run of three nulls and a string move this from 0 to 1, 4
        // and 5. Were the run five nulls long, it would exceed the 4 slots left and fail.
        std::int32_t filled = 0;
        while (filled < length) {
            std::int32_t run = 1;
            if (!valueRecord(depth + 1, slice.first + static_cast<std::uint32_t>(filled), &run)) return false;
            // The slice starts out all null, so a run only moves us on.
            if (run > length - filled) return fail("run of nulls longer than the array");
            filled += run;
        }
        return true;
    }

    bool arrayRecord(RecordType type, int depth, ObjectId& id) {
        ArrayRecord array;
        array.record = type;
        std::int32_t length = 0;
        if (type == RecordType::BinaryArray) {
            std::uint8_t shape = 0;
            std::int32_t rank = 0;
            if (!i32(id) || !claimId(id) || !u8(shape) || !i32(rank)) return false;
            if (shape > 5) return fail("bad array shape " + std::to_string(shape));
            if (rank != 1) return fail("only single-dimension arrays are supported");
            if (!count(length, "array length")) return false;
            const bool hasLowerBound = shape >= 3;
            if (hasLowerBound) {
                std::int32_t lowerBound = 0;
                if (!i32(lowerBound)) return false;
                if (lowerBound != 0) return fail("only arrays starting at index 0 are supported");
            }
            if (!binaryType(array.elementType)) return false;
            switch (array.elementType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (!primitiveType(array.elementPrimitive)) return false;
                break;
            case BinaryType::SystemClass:
                if (!lengthPrefixed(array.elementClassName)) return false;
                break;
            case BinaryType::Class: {
                std::int32_t libraryId = 0;
                if (!lengthPrefixed(array.elementClassName) || !i32(libraryId)) return false;
                break;
            }
            default: break;
            }
            if (array.elementType == BinaryType::Primitive) {
                if (!primitives(array.elementPrimitive, length, array.elements)) return false;
            } else if (!recordElements(length, depth, array.elements)) {
                return false;
            }
        } else {
            if (!i32(id) || !claimId(id) || !count(length, "array length")) return false;
            if (type == RecordType::ArraySinglePrimitive) {
                array.elementType = BinaryType::Primitive;
                if (!primitiveType(array.elementPrimitive) ||
                    !primitives(array.elementPrimitive, length, array.elements)) {
                    return false;
                }
            } else {
                array.elementType = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
                if (!recordElements(length, depth, array.elements)) return false;
            }
        }
        out_.addObject(id, array);
        return true;
    }

    bool header() {
        std::uint8_t b = 0;
        if (!u8(b)) return false;
        if (b != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            return fail("stream does not begin with a header");
        std::int32_t headerId = 0, major = 0, minor = 0;
        if (!i32(out_.graph.rootId) || !i32(headerId) || !i32(major) || !i32(minor)) return false;
        if (major != 1 || minor != 0) return fail("unsupported format version");
        return true;
    }

    bool stream() {
        if (!header()) return false;
        for (;;) {
            std::uint8_t b = 0;
            if (!u8(b)) return false;
            const auto type = static_cast<RecordType>(b);
            // The one way out of the loop that can lead to success; running out of bytes before it
            // fails in u8().
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                if (!library()) return false;
                continue;
            }
            if (!isValueRecordOpening(type)) return fail("unexpected record type " + std::to_string(b));
            ObjectId id = 0;
            if (!object(type, 0, id)) return false;
        }
        // Has to come before the lookups below, since find() needs the table or the sorted order
        // made here.
        if (auto twice = out_.index()) return fail("object id " + std::to_string(*twice) + " used twice");
        for (const auto& [id, at] : references_) {
            const Object* target = out_.graph.find(id);
            if (!target) {
                // fail() takes its offset from pos_, so this makes the error point at the
                // reference rather than at the end of the stream.
                pos_ = at;
                return fail("reference to missing object " + std::to_string(id));
            }
            // A string used again costs its length again to whoever reads the texts out.
            if (const auto* text = std::get_if<StringRecord>(target); text && !spendText(text->value.size())) {
                pos_ = at;
                return false;
            }
        }
        // Also catches a stream that holds a header and an end record but no objects.
        if (!out_.graph.root()) return fail("root object " + std::to_string(out_.graph.rootId) + " missing");
        return true;
    }

    Limits limits_;
    GraphBuilder out_;
    std::span<const std::uint8_t> bytes_;  // the stream: out_'s copy, or the caller's bytes when borrowed
    std::size_t pos_ = 0;
    // Empty means no fault so far, which is how fail() knows the first one.
    std::string error_;
    std::size_t errorAt_ = 0;
    std::size_t valuesSpent_ = 0;
    std::size_t objectsClaimed_ = 0;
    std::size_t textSpent_ = 0;
    // Streams declare few layouts (one per class), so a list searched from
    // the newest serves better than a hash table.
    std::vector<std::pair<ObjectId, const ClassLayout*>> layouts_;
    // The id of each MemberReference and the offset just past it, kept until all objects can be
    // looked up.
    std::vector<std::pair<ObjectId, std::size_t>> references_;
};

ReadResult parse(std::span<const std::uint8_t> bytes, const Limits& limits, bool borrowed) {
    // Tested before a Parser exists, because its constructor may copy the whole stream. Exactly
    // maxBytes is still accepted.
    if (bytes.size() > limits.maxBytes) {
        ReadResult result;
        result.error = {"stream larger than " + std::to_string(limits.maxBytes) + " bytes", 0};
        return result;
    }
    try {
        return Parser(bytes, limits, borrowed).run();
    } catch (const std::exception& e) {
        // Only allocation can throw here; the caller still gets a reason.
        ReadResult result;
        result.error = {std::string("cannot parse: ") + e.what(), 0};
        return result;
    }
}

}  // namespace

ReadResult read(std::span<const std::uint8_t> bytes, const Limits& limits) { return parse(bytes, limits, false); }

ReadResult readBorrowed(std::span<const std::uint8_t> bytes, const Limits& limits) {
    return parse(bytes, limits, true);
}

}  // namespace nrbf
