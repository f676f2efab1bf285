// The known-layout reader: the save record read straight from the stream.
//
// It follows the general reader's rules for everything it accepts (ids used
// once, every reference resolved, the same limits, the same UTF-8 rule) and
// gives up, rather than fails, at the first thing outside the layout below,
// leaving the stream to the general reader:
//
//   header, one library, the SavesValuesData class record with its eleven
//   members exactly as .NET declares them and its six arrays as references,
//   then in any order: Int32 arrays, string arrays (strings inline or by
//   reference, nulls singly or in runs), arrays of list references, and
//   lists (a layout record per element type, later lists reusing it by id),
//   then the end record.
#include "state/SaveRecordDirect.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>
#include <vector>

#include "localisation/Languages.hpp"
#include "nrbf/Reader.hpp"
#include "nrbf/Records.hpp"
#include "nrbf/Utf8.hpp"
#include "state/SaveRecordMembers.hpp"

namespace save_format {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// The byte a record, binary or primitive type is written as.
template <typename Enum>
constexpr std::uint8_t byteOf(Enum value) {
    return static_cast<std::uint8_t>(value);
}
constexpr std::uint8_t kInt32 = byteOf(PrimitiveType::Int32), kBoolean = byteOf(PrimitiveType::Boolean);
// A BinaryArray's shape byte for a plain single-dimension array.
constexpr std::uint8_t kSingleDimension = 0;
// How .NET declares each kind of member in the root's layout: its binary
// type (primitive array, system class, primitive) and, for a primitive or a
// primitive array, the primitive type.
constexpr std::uint8_t binaryType(const Int32Array&) { return byteOf(BinaryType::PrimitiveArray); }
constexpr std::uint8_t binaryType(const IntLists&) { return byteOf(BinaryType::SystemClass); }
constexpr std::uint8_t binaryType(const StringLists&) { return byteOf(BinaryType::SystemClass); }
constexpr std::uint8_t binaryType(const std::int32_t&) { return byteOf(BinaryType::Primitive); }
constexpr std::uint8_t binaryType(const bool&) { return byteOf(BinaryType::Primitive); }
constexpr std::array<std::string_view, 3> kListMembers = {"_items", "_size", "_version"};

enum class Kind : std::uint8_t { None, Root, IntArray, StringArray, ListArray, IntList, StringList, String };

// One object by id. What `a` and `b` hold depends on the kind: for arrays of
// Int32 the byte offset of the first item and the length; for the other
// arrays the first element in refs_ and the length; for lists the id of the
// item array (0: null) and the count; for strings the byte offset and length.
// Plain data, all zero for an id not taken, so the table is cleared with one memset.
struct Entry {
    Kind kind;
    std::uint32_t a;
    std::uint32_t b;
};
static_assert(std::is_trivial_v<Entry> && Kind::None == Kind{});

// The reader's working arrays. They are kept from one read to the next on
// each thread: a save is read several times per solved word, and getting
// them from the heap (and giving them back) anew each time was a measurable
// part of reading one.
struct Scratch {
    std::vector<Entry> objects;
    std::vector<std::uint32_t> refs;
    std::vector<std::uint32_t> references;

    // What a hostile stream made them grow to is not kept past a read: a
    // usual save needs a few kilobytes.
    static constexpr std::size_t kKeptBytes = 64 * 1024;
    void trim() {
        if (objects.capacity() * sizeof(Entry) > kKeptBytes) std::vector<Entry>().swap(objects);
        if (refs.capacity() * sizeof(std::uint32_t) > kKeptBytes) std::vector<std::uint32_t>().swap(refs);
        if (references.capacity() * sizeof(std::uint32_t) > kKeptBytes) std::vector<std::uint32_t>().swap(references);
    }
};

class KnownLayoutReader {
public:
    KnownLayoutReader(std::span<const std::uint8_t> bytes, Scratch& scratch, SavesValuesData& record)
        : begin_(bytes.data()),
          p_(bytes.data()),
          end_(bytes.data() + bytes.size()),
          // Every id .NET hands out stands for a record or a reference of at
          // least five bytes, so no id in a stream we accept is larger.
          maxId_(static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size() / 4 + 16, kLimits.maxObjects * 4))),
          objects_(std::move(scratch.objects)),
          refs_(std::move(scratch.refs)),
          references_(std::move(scratch.references)),
          scratch_(scratch),
          record_(record) {
        // Room for a typical save's ids at once, none of them taken.
        objects_.resize(std::min<std::size_t>(bytes.size() / 24 + 16, maxId_ + 1));
        std::memset(objects_.data(), 0, objects_.size() * sizeof(Entry));
        references_.clear();
    }
    // The working arrays go back for the next read.
    ~KnownLayoutReader() {
        scratch_.objects = std::move(objects_);
        scratch_.refs = std::move(refs_);
        scratch_.references = std::move(references_);
    }
    KnownLayoutReader(const KnownLayoutReader&) = delete;
    KnownLayoutReader& operator=(const KnownLayoutReader&) = delete;

    // Whether the stream is in the known layout; the record is filled in when it is.
    bool run() {
        if (!header()) return false;
        for (;;) {
            std::uint8_t type = 0;
            if (!u8(type)) return false;
            bool ok = false;
            switch (static_cast<RecordType>(type)) {
            case RecordType::MessageEnd: return finish();
            case RecordType::BinaryLibrary: ok = library(); break;
            case RecordType::ClassWithMembersAndTypes: ok = root(); break;
            case RecordType::SystemClassWithMembersAndTypes: ok = listLayout(); break;
            case RecordType::ClassWithId: ok = listWithLayoutId(); break;
            case RecordType::ArraySinglePrimitive: ok = intArray(); break;
            case RecordType::ArraySingleString: ok = stringArray(); break;
            case RecordType::BinaryArray: ok = listArray(); break;
            case RecordType::BinaryObjectString: ok = string(); break;
            default: break;
            }
            if (!ok) return false;
        }
    }

private:
    static constexpr std::size_t kMaxLayouts = 16;  // .NET writes two; more is left to the general reader

    // ---- raw values ----
    std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
    bool u8(std::uint8_t& out) {
        if (p_ == end_) return false;
        out = *p_++;
        return true;
    }
    // `count` little-endian Int32 from `from` into `to`: one copy on a
    // little-endian machine, where an item at a time costs many times more.
    static void loadInts(const std::uint8_t* from, std::size_t count, std::int32_t* to) {
        if constexpr (std::endian::native == std::endian::little) {
            if (count > 0) std::memcpy(to, from, 4 * count);
        } else {
            for (std::size_t k = 0; k < count; ++k) to[k] = load32(from + 4 * k);
        }
    }
    static std::int32_t load32(const std::uint8_t* at) {
        std::uint32_t v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, at, sizeof v);
        } else {
            v = std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
                std::uint32_t{at[3]} << 24;
        }
        return static_cast<std::int32_t>(v);
    }
    bool i32(std::int32_t& out) {
        if (left() < 4) return false;
        out = load32(p_);
        p_ += 4;
        return true;
    }
    bool expect(std::uint8_t wanted) {
        std::uint8_t b = 0;
        return u8(b) && b == wanted;
    }
    bool expect32(std::int32_t wanted) {
        std::int32_t v = 0;
        return i32(v) && v == wanted;
    }
    bool text(std::string_view& out) {
        std::uint32_t length = 0;
        if (p_ != end_ && *p_ < 0x80) {
            length = *p_++;  // under 128 bytes, as nearly every text is
        } else {
            for (int i = 0;; ++i) {
                std::uint8_t b = 0;
                if (!u8(b) || (i == 4 && b > 0x07)) return false;
                length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
                if ((b & 0x80) == 0) break;
            }
        }
        if (length > left()) return false;
        out = std::string_view(reinterpret_cast<const char*>(p_), length);
        p_ += length;
        return true;
    }
    bool expectText(std::string_view wanted) {
        std::string_view t;
        return text(t) && t == wanted;
    }
    bool skipText() {
        std::string_view ignored;
        return text(ignored);
    }

    // ---- budgets and ids, as the general reader keeps them ----
    bool spendValues(std::size_t n) {
        if (n > kLimits.maxValues - values_) return false;
        values_ += n;
        return true;
    }
    // Texts as the general reader counts them: once where written, again per reference.
    bool spendText(std::size_t n) {
        if (n > kLimits.maxTextBytes - text_) return false;
        text_ += n;
        return true;
    }
    // A new object under `id`; false for an id out of range or used before.
    bool claim(std::int32_t id, Entry entry) {
        if (id <= 0 || static_cast<std::uint32_t>(id) > maxId_ || ++objectCount_ > kLimits.maxObjects) return false;
        const auto at = static_cast<std::size_t>(id);
        if (at >= objects_.size())
            objects_.resize(std::min<std::size_t>(std::max(at + 1, 2 * objects_.size()), maxId_ + 1));
        if (objects_[at].kind != Kind::None) return false;
        objects_[at] = entry;
        return true;
    }
    // A reference to be resolved at the end; ids out of range are never defined.
    bool reference(std::uint32_t& out) {
        std::int32_t id = 0;
        if (!i32(id) || id <= 0 || static_cast<std::uint32_t>(id) > maxId_) return false;
        out = static_cast<std::uint32_t>(id);
        return true;
    }

    // ---- records ----
    bool header() {
        std::int32_t headerId = 0;
        return expect(byteOf(RecordType::SerializedStreamHeader)) && i32(rootId_) && i32(headerId) && expect32(1) &&
               expect32(0);
    }

    bool library() {
        std::string_view name;
        if (haveLibrary_) return false;
        haveLibrary_ = true;
        return i32(libraryId_) && text(name);
    }

    bool root() {
        std::int32_t id = 0;
        std::string_view name;
        if (!i32(id) || id != rootId_ || !text(name) || !nrbf::isWellFormedUtf8(name) || !isRecordClass(name) ||
            !expect32(static_cast<std::int32_t>(kMemberCount))) {
            return false;
        }
        for (std::string_view member : kMemberNames) {
            if (!expectText(member)) return false;
        }
        if (!forEachMember(
                record_, [&](std::size_t, std::string_view, const auto& field) { return expect(binaryType(field)); })) {
            return false;
        }
        const bool typesRead = forEachMember(record_, [&](std::size_t, std::string_view, const auto& field) {
            using Field = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, IntLists> || std::is_same_v<Field, StringLists>) {
                return skipText();  // the list array types: any name will do, as for the general reader
            } else if constexpr (std::is_same_v<Field, bool>) {
                return expect(kBoolean);
            } else {
                return expect(kInt32);  // an Int32, or the Int32 items of progress_ended_levels
            }
        });
        if (!typesRead) return false;
        std::int32_t libraryId = 0;
        if (!i32(libraryId) || !haveLibrary_ || libraryId != libraryId_) return false;
        if (!spendValues(kMemberCount) || !claim(id, {Kind::Root, 0, 0})) return false;
        std::size_t array = 0;
        const bool valuesRead = forEachMember(record_, [&](std::size_t, std::string_view, auto& field) {
            using Field = std::decay_t<decltype(field)>;
            if constexpr (isArrayMember<Field>) {
                return expect(byteOf(RecordType::MemberReference)) && reference(rootArrays_[array++]);
            } else if constexpr (std::is_same_v<Field, bool>) {
                std::uint8_t b = 0;
                if (!u8(b)) return false;
                field = b != 0;
                return true;
            } else {
                return i32(field);
            }
        });
        if (!valuesRead) return false;
        haveRoot_ = true;
        return true;
    }

    // A list's three member values: _items by reference or null, _size, _version.
    bool listValues(std::int32_t id, bool ofStrings) {
        std::uint8_t type = 0;
        std::uint32_t items = 0;
        std::int32_t size = 0, version = 0;
        if (!u8(type)) return false;
        if (type == byteOf(RecordType::MemberReference)) {
            if (!reference(items)) return false;
            references_.push_back(items);
        } else if (type != byteOf(RecordType::ObjectNull)) {
            return false;
        }
        if (!i32(size) || size < 0 || !i32(version) || !spendValues(kListMembers.size())) return false;
        return claim(id, {ofStrings ? Kind::StringList : Kind::IntList, items, static_cast<std::uint32_t>(size)});
    }

    bool listLayout() {
        std::int32_t id = 0;
        if (!i32(id) || !skipText() || !expect32(static_cast<std::int32_t>(kListMembers.size()))) return false;
        for (std::string_view member : kListMembers) {
            if (!expectText(member)) return false;
        }
        std::uint8_t itemsType = 0;
        // _items an array of Int32 or of strings, then _size and _version primitives.
        const std::uint8_t primitive = byteOf(BinaryType::Primitive);
        if (!u8(itemsType) ||
            (itemsType != byteOf(BinaryType::PrimitiveArray) && itemsType != byteOf(BinaryType::StringArray)) ||
            !expect(primitive) || !expect(primitive))
            return false;
        const bool ofStrings = itemsType == byteOf(BinaryType::StringArray);
        if (!ofStrings && !expect(kInt32)) return false;
        if (!expect(kInt32) || !expect(kInt32)) return false;
        if (layoutCount_ >= kMaxLayouts) return false;
        layouts_[layoutCount_++] = {id, ofStrings};
        return listValues(id, ofStrings);
    }

    bool listWithLayoutId() {
        std::int32_t id = 0, layoutId = 0;
        if (!i32(id) || !i32(layoutId)) return false;
        // The newest layout of that id, as the general reader looks it up.
        for (std::size_t k = layoutCount_; k-- > 0;) {
            if (layouts_[k].id == layoutId) return listValues(id, layouts_[k].ofStrings);
        }
        return false;
    }

    bool intArray() {
        std::int32_t id = 0, length = 0;
        if (!i32(id) || !i32(length) || length < 0 || !expect(kInt32)) return false;
        const auto n = static_cast<std::size_t>(length);
        if (n > left() / 4 || !spendValues(n)) return false;
        if (!claim(id, {Kind::IntArray, static_cast<std::uint32_t>(p_ - begin_), static_cast<std::uint32_t>(n)}))
            return false;
        p_ += 4 * n;
        return true;
    }

    bool string(std::uint32_t* idOut = nullptr) {
        std::int32_t id = 0;
        std::string_view value;
        if (!i32(id) || !text(value) || !nrbf::isWellFormedUtf8(value) || !spendText(value.size())) return false;
        if (!claim(id, {Kind::String, static_cast<std::uint32_t>(value.data() - reinterpret_cast<const char*>(begin_)),
                        static_cast<std::uint32_t>(value.size())})) {
            return false;
        }
        if (idOut) *idOut = static_cast<std::uint32_t>(id);
        return true;
    }

    // The elements of an array of references: each a reference, a null or a
    // run of nulls, and with `stringsInline` also a string record in place.
    bool elements(std::int32_t length, bool stringsInline, std::uint32_t& first) {
        if (length < 0 || !spendValues(static_cast<std::size_t>(length))) return false;
        first = refCount_;
        // refs_ is kept from earlier reads: it only grows, and every slot of
        // this array is written below, nulls included.
        if (refs_.size() < std::size_t{refCount_} + static_cast<std::size_t>(length)) {
            refs_.resize(std::max(std::size_t{refCount_} + static_cast<std::size_t>(length), 2 * refs_.size()));
        }
        std::uint32_t* const slots = refs_.data() + first;
        refCount_ += static_cast<std::uint32_t>(length);
        std::int32_t filled = 0;
        while (filled < length) {
            std::uint8_t type = 0;
            if (!u8(type)) return false;
            // The items of a list of strings are string records in place.
            if (type == byteOf(RecordType::BinaryObjectString) && stringsInline) {
                if (!string(&slots[filled])) return false;
                ++filled;
                continue;
            }
            std::int32_t run = 1;
            switch (static_cast<RecordType>(type)) {
            case RecordType::MemberReference:
                if (!reference(slots[filled])) return false;
                references_.push_back(slots[filled]);
                ++filled;
                continue;
            case RecordType::ObjectNull: break;
            case RecordType::ObjectNullMultiple256: {
                std::uint8_t n = 0;
                if (!u8(n)) return false;
                run = n;
                break;
            }
            case RecordType::ObjectNullMultiple:
                if (!i32(run)) return false;
                break;
            default: return false;
            }
            if (run < 1 || run > length - filled) return false;
            std::fill_n(slots + filled, run, 0u);
            filled += run;
        }
        return true;
    }

    bool stringArray() {
        std::int32_t id = 0, length = 0;
        std::uint32_t first = 0;
        if (!i32(id) || !i32(length) || !elements(length, true, first)) return false;
        return claim(id, {Kind::StringArray, first, static_cast<std::uint32_t>(length)});
    }

    bool listArray() {
        std::int32_t id = 0, length = 0;
        std::uint32_t first = 0;
        if (!i32(id) || !expect(kSingleDimension) || !expect32(1) || !i32(length) ||
            !expect(byteOf(BinaryType::SystemClass)) || !skipText() || !elements(length, false, first)) {
            return false;
        }
        return claim(id, {Kind::ListArray, first, static_cast<std::uint32_t>(length)});
    }

    // ---- the record ----
    const Entry* entry(std::uint32_t id, Kind kind) const {
        return id < objects_.size() && objects_[id].kind == kind ? &objects_[id] : nullptr;
    }
    bool defined(std::uint32_t id) const { return id < objects_.size() && objects_[id].kind != Kind::None; }

    // The counted items of a list: the item array's entry (none for a null
    // one) and the count, which must lie within the array.
    bool listItems(std::uint32_t listId, Kind listKind, Kind itemsKind, const Entry*& items,
                   std::uint32_t& count) const {
        items = nullptr;
        count = 0;
        if (listId == 0) return true;  // a null list reads as an empty one
        const Entry* list = entry(listId, listKind);
        if (!list) return false;
        if (list->a != 0 && !(items = entry(list->a, itemsKind))) return false;
        count = list->b;
        return count <= (items ? items->b : 0);
    }

    std::span<const std::uint32_t> sevenLists(std::uint32_t arrayId) const {
        const Entry* array = entry(arrayId, Kind::ListArray);
        if (!array || array->b != languages::kLanguageCount) return {};
        return {refs_.data() + array->a, languages::kLanguageCount};
    }

    bool intLists(std::uint32_t arrayId, IntLists& out) const {
        const auto lists = sevenLists(arrayId);
        if (lists.empty()) return false;
        for (std::size_t i = 0; i < languages::kLanguageCount; ++i) {
            const Entry* items = nullptr;
            std::uint32_t count = 0;
            if (!listItems(lists[i], Kind::IntList, Kind::IntArray, items, count)) return false;
            out[i].resize(count);
            loadInts(items ? begin_ + items->a : begin_, count, out[i].data());
        }
        return true;
    }

    bool stringLists(std::uint32_t arrayId, StringLists& out) const {
        const auto lists = sevenLists(arrayId);
        if (lists.empty()) return false;
        for (std::size_t i = 0; i < languages::kLanguageCount; ++i) {
            const Entry* items = nullptr;
            std::uint32_t count = 0;
            if (!listItems(lists[i], Kind::StringList, Kind::StringArray, items, count)) return false;
            // Locals: the stores of the texts' bytes would otherwise make
            // the compiler load the tables anew for every item.
            std::vector<std::string>& list = out[i];
            const std::uint32_t* const slots = refs_.data() + (items ? items->a : 0);
            const Entry* const objects = objects_.data();
            const std::size_t known = objects_.size();
            const char* const stream = reinterpret_cast<const char*>(begin_);
            list.reserve(count);
            for (std::uint32_t k = 0; k < count; ++k) {
                const std::uint32_t id = slots[k];
                if (id == 0) {
                    list.emplace_back();  // a null string reads as ""
                    continue;
                }
                if (id >= known || objects[id].kind != Kind::String) return false;
                list.emplace_back(stream + objects[id].a, objects[id].b);
            }
        }
        return true;
    }

    bool finish() {
        if (!haveRoot_) return false;
        for (std::uint32_t id : rootArrays_) {
            if (!defined(id)) return false;
        }
        for (std::uint32_t id : references_) {
            if (!defined(id)) return false;
            if (const Entry* s = entry(id, Kind::String); s && !spendText(s->b)) return false;
        }
        std::size_t array = 0;
        return forEachMember(record_, [&](std::size_t, std::string_view, auto& field) {
            using Field = std::decay_t<decltype(field)>;
            if constexpr (isArrayMember<Field>) {
                return readArray(rootArrays_[array++], field);
            } else {
                return true;  // read with the root
            }
        });
    }

    bool readArray(std::uint32_t id, Int32Array& out) const {
        const Entry* progress = entry(id, Kind::IntArray);
        if (!progress || progress->b != out.size()) return false;
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = load32(begin_ + progress->a + 4 * i);
        return true;
    }
    bool readArray(std::uint32_t id, IntLists& out) const { return intLists(id, out); }
    bool readArray(std::uint32_t id, StringLists& out) const { return stringLists(id, out); }

    struct Layout {
        std::int32_t id;
        bool ofStrings;
    };

    const std::uint8_t* begin_;
    const std::uint8_t* p_;
    const std::uint8_t* end_;
    std::uint32_t maxId_;
    std::int32_t rootId_ = 0;
    std::int32_t libraryId_ = 0;
    bool haveLibrary_ = false;
    bool haveRoot_ = false;
    std::size_t values_ = 0;
    std::size_t objectCount_ = 0;
    std::size_t text_ = 0;
    std::uint32_t refCount_ = 0;  // slots of refs_ in use
    std::array<std::uint32_t, 6> rootArrays_{};
    // The working arrays, held here while reading (see Scratch).
    std::vector<Entry> objects_;             // by id
    std::vector<std::uint32_t> refs_;        // elements of the arrays of references, 0 for null (see refCount_)
    std::vector<std::uint32_t> references_;  // every reference outside the root, resolved at the end
    Scratch& scratch_;
    std::array<Layout, kMaxLayouts> layouts_;
    std::size_t layoutCount_ = 0;
    SavesValuesData& record_;
};

}  // namespace

bool decodeKnownLayout(std::span<const std::uint8_t> bytes, SavesValuesData& record) {
    // Offsets are kept in 32 bits, which a stream within the limits never passes.
    static_assert(kLimits.maxBytes <= std::numeric_limits<std::uint32_t>::max());
    if (bytes.size() > kLimits.maxBytes) return false;  // the general reader says why
    thread_local Scratch scratch;
    bool read = false;
    try {
        read = KnownLayoutReader(bytes, scratch, record).run();
    } catch (const std::exception&) {
        // out of memory: the general reader will say so
    }
    scratch.trim();
    return read;
}

std::optional<SavesValuesData> decodeKnownLayout(std::span<const std::uint8_t> bytes) {
    std::optional<SavesValuesData> record(std::in_place);
    if (!decodeKnownLayout(bytes, *record)) record.reset();
    return record;
}

}  // namespace save_format
