// Writing the save record: the stream .NET would write for it.
#include "state/SaveRecordFormat.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <type_traits>
#include <utility>
#include <variant>

#include "localisation/Languages.hpp"
#include "nrbf/Writer.hpp"
#include "state/SaveRecordMembers.hpp"

namespace save_format {
namespace {

using nrbf::BinaryType;
using nrbf::MemberInfo;
using nrbf::ObjectId;
using nrbf::PrimitiveType;

// .NET grows a list from empty to 4 slots, then doubles; a list built by adding
// its items one by one has this capacity and a change counter equal to its
// count, so laying ours out the same way gives the bytes .NET would write.
std::size_t listCapacity(std::size_t count) { return count == 0 ? 0 : std::max<std::size_t>(4, std::bit_ceil(count)); }

MemberInfo member(std::string_view name, BinaryType type, PrimitiveType primitive = PrimitiveType::Int32,
                  std::string_view className = {}) {
    MemberInfo m;
    m.name = name;
    m.type = type;
    m.primitive = primitive;
    m.className = className;
    return m;
}

// How each kind of member is declared in the root's layout.
MemberInfo declared(std::string_view name, const Int32Array&) { return member(name, BinaryType::PrimitiveArray); }
MemberInfo declared(std::string_view name, const IntLists&) {
    static const std::string intListArray = std::string(kIntListType) + "[]";  // outlives the views of it
    return member(name, BinaryType::SystemClass, PrimitiveType::Int32, intListArray);
}
MemberInfo declared(std::string_view name, const StringLists&) {
    static const std::string stringListArray = std::string(kStringListType) + "[]";
    return member(name, BinaryType::SystemClass, PrimitiveType::Int32, stringListArray);
}
MemberInfo declared(std::string_view name, const std::int32_t&) { return member(name, BinaryType::Primitive); }
MemberInfo declared(std::string_view name, const bool&) {
    return member(name, BinaryType::Primitive, PrimitiveType::Boolean);
}

const std::vector<MemberInfo>& rootMembers() {
    static const std::vector<MemberInfo> members = [] {
        std::vector<MemberInfo> out;
        const SavesValuesData shape;
        forEachMember(shape, [&](std::size_t, std::string_view name, const auto& field) {
            out.push_back(declared(name, field));
            return true;
        });
        return out;
    }();
    return members;
}

const std::vector<MemberInfo>& listMembers(bool ofStrings) {
    static const std::vector<MemberInfo> ints = {member("_items", BinaryType::PrimitiveArray),
                                                 member("_size", BinaryType::Primitive),
                                                 member("_version", BinaryType::Primitive)};
    static const std::vector<MemberInfo> strings = {member("_items", BinaryType::StringArray),
                                                    member("_size", BinaryType::Primitive),
                                                    member("_version", BinaryType::Primitive)};
    return ofStrings ? strings : ints;
}

// Lays the record out the way .NET's BinaryFormatter does: objects written
// breadth first from a queue, strings inline where they are met, one layout
// per list type reused by id, one shared empty item array for all empty lists
// of a type, and ids handed out as .NET's writer hands them out (see nextId).
class Encoder {
public:
    explicit Encoder(const SavesValuesData& record) : record_(record) {}

    std::optional<std::vector<std::uint8_t>> run(std::string* whyNot) {
        const Counts counts = count();
        if (auto over = pastLimits(counts)) {
            if (whyNot) *whyNot = *over;
            return std::nullopt;
        }
        // Room for the whole stream at once: a few bytes per value and per
        // object, the texts, and the fixed layouts. Growing on the way would
        // clear and copy the buffer more than once.
        w_.reserve(2048 + 4 * counts.values + 10 * counts.objects + counts.text);
        const ObjectId root = nextId();
        const ObjectId library = nextId();
        // The arrays get their ids in member order, as .NET meets them.
        forEachMember(record_, [&](std::size_t, std::string_view, const auto& field) {
            if constexpr (isArrayMember<decltype(field)>) arrays_.push_back({nextId(), &field});
            return true;
        });

        prelude(root, library);
        std::size_t nextArray = 0;
        forEachMember(record_, [&](std::size_t, std::string_view, const auto& field) {
            using Field = std::decay_t<decltype(field)>;
            if constexpr (isArrayMember<Field>) {
                w_.reference(arrays_[nextArray++].id);
            } else if constexpr (std::is_same_v<Field, bool>) {
                w_.boolean(field);
            } else {
                w_.int32(field);
            }
            return true;
        });
        for (const ArrayMember& array : arrays_)
            std::visit([&](const auto* field) { writeArray(array.id, *field); }, array.field);

        for (const Pending& list : lists_) writeList(list);
        for (const Pending& items : items_) writeItems(items);
        w_.messageEnd();
        std::vector<std::uint8_t> bytes = w_.take();
        if (bytes.size() > kLimits.maxBytes) {
            if (whyNot)
                *whyNot = "the record takes " + std::to_string(bytes.size()) + " bytes, more than the " +
                          std::to_string(kLimits.maxBytes) + " a save file may have";
            return std::nullopt;
        }
        return bytes;
    }

private:
    // A list (or its item array) waiting in the queue, and the id it got.
    struct Pending {
        ObjectId id;
        const std::vector<std::int32_t>* ints;
        const std::vector<std::string>* strings;
    };

    // Header, library and the root's layout: the same bytes in every save
    // (the root and the library always take the first two ids), so they are
    // laid out once and copied.
    static void writePrelude(nrbf::Writer& w, ObjectId root, ObjectId library) {
        w.header(root);
        w.library(library, kLibraryName);
        w.classWithMembersAndTypes(root, kRecordClassName, rootMembers(), library);
    }
    void prelude(ObjectId root, ObjectId library) {
        static const std::vector<std::uint8_t> usual = [] {
            nrbf::Writer w(1024);
            writePrelude(w, 1, 2);
            return w.take();
        }();
        if (root == 1 && library == 2) {
            w_.raw(usual);
        } else {
            writePrelude(w_, root, library);
        }
    }

    // .NET's writer numbers objects as it looks them up, with a one-entry
    // cache of the object looked up last: a lookup that hits the cache costs
    // nothing, every other lookup uses up the next number, even for an object
    // that already has one (and keeps it). Every object here is met once,
    // except the two shared empty item arrays.
    static constexpr int kNone = -1;
    ObjectId nextId() {
        previousShared_ = kNone;
        return counter_++;
    }
    // The first of `n` new ids in a row, as as many nextId() calls would hand them out.
    ObjectId nextIds(std::size_t n) {
        const ObjectId first = nextId();
        counter_ += static_cast<ObjectId>(n - 1);
        return first;
    }
    ObjectId sharedId(int which) {
        if (previousShared_ == which) return shared_[which];
        if (shared_[which] == 0) shared_[which] = counter_;
        ++counter_;
        previousShared_ = which;
        return shared_[which];
    }

    // The reader's counts for the stream this record makes (see nrbf::Limits).
    struct Counts {
        std::size_t values = 0, objects = 0, text = 0;
    };
    Counts count() const {
        std::size_t values = kMemberCount, objects = 1, text = 0;  // the root
        bool emptyInts = false, emptyStrings = false;
        auto lists = [&](const auto& perLanguage, bool& anyEmpty) {
            ++objects;                     // the array of seven lists
            values += perLanguage.size();  // its elements
            for (const auto& list : perLanguage) {
                ++objects;    // the list
                values += 3;  // _items, _size, _version
                if (list.empty()) {
                    anyEmpty = true;
                } else {
                    ++objects;  // its item array
                    values += listCapacity(list.size());
                }
            }
        };
        forEachMember(record_, [&](std::size_t, std::string_view, const auto& field) {
            using Field = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, Int32Array>) {
                ++objects;
                values += field.size();
            } else if constexpr (std::is_same_v<Field, IntLists>) {
                lists(field, emptyInts);
            } else if constexpr (std::is_same_v<Field, StringLists>) {
                lists(field, emptyStrings);
                for (const auto& list : field) {
                    objects += list.size();  // every string a record of its own, written once
                    for (const std::string& s : list) text += s.size();
                }
            }
            return true;
        });
        objects += (emptyInts ? 1 : 0) + (emptyStrings ? 1 : 0);  // the shared empty item arrays
        return {values, objects, text};
    }

    // Checked before anything is written; the size in bytes is checked after.
    static std::optional<std::string> pastLimits(const Counts& counts) {
        auto over = [](std::size_t count, std::size_t limit, const char* what) -> std::optional<std::string> {
            if (count <= limit) return std::nullopt;
            return "the record needs " + std::to_string(count) + " " + what + ", more than the " +
                   std::to_string(limit) + " a save file may hold";
        };
        if (auto o = over(counts.values, kLimits.maxValues, "members and elements")) return o;
        if (auto o = over(counts.objects, kLimits.maxObjects, "objects")) return o;
        return over(counts.text, kLimits.maxTextBytes, "bytes of text");
    }

    void writeArray(ObjectId id, const Int32Array& values) { w_.arrayOfInt32(id, values); }
    void writeArray(ObjectId id, const IntLists& lists) {
        w_.arrayOfSystemClass(id, languages::kLanguageCount, kIntListType);
        for (const auto& list : lists) listElement(&list, nullptr);
    }
    void writeArray(ObjectId id, const StringLists& lists) {
        w_.arrayOfSystemClass(id, languages::kLanguageCount, kStringListType);
        for (const auto& list : lists) listElement(nullptr, &list);
    }

    void listElement(const std::vector<std::int32_t>* ints, const std::vector<std::string>* strings) {
        const ObjectId id = nextId();
        w_.reference(id);
        lists_.push_back({id, ints, strings});
    }

    void writeList(const Pending& list) {
        const bool ofStrings = list.strings != nullptr;
        const std::size_t count = ofStrings ? list.strings->size() : list.ints->size();
        ObjectId& layout = ofStrings ? stringLayout_ : intLayout_;
        if (layout == 0) {
            layout = list.id;
            w_.systemClassWithMembersAndTypes(list.id, ofStrings ? kStringListType : kIntListType,
                                              listMembers(ofStrings));
        } else {
            w_.classWithId(list.id, layout);
        }
        ObjectId items = 0;
        if (count > 0) {
            items = nextId();
            items_.push_back({items, list.ints, list.strings});
        } else {
            // Every empty list of a type shares one empty item array, as .NET's do.
            const int which = ofStrings ? 1 : 0;
            const bool first = shared_[which] == 0;
            items = sharedId(which);
            if (first) items_.push_back({items, list.ints, list.strings});
        }
        w_.reference(items);
        // _size, and _version: one change per item added.
        w_.int32s(static_cast<std::int32_t>(count), static_cast<std::int32_t>(count));
    }

    void writeItems(const Pending& items) {
        if (items.ints) {
            const auto& ints = *items.ints;
            w_.arrayOfInt32(items.id, ints, static_cast<std::int32_t>(listCapacity(ints.size()) - ints.size()));
            return;
        }
        const auto& strings = *items.strings;
        const std::size_t capacity = listCapacity(strings.size());
        w_.arrayOfStrings(items.id, static_cast<std::int32_t>(capacity));
        if (!strings.empty()) w_.strings(nextIds(strings.size()), strings);
        w_.nulls(static_cast<std::int32_t>(capacity - strings.size()));
    }

    // A member held in an array record of its own, and the id it got.
    struct ArrayMember {
        ObjectId id;
        std::variant<const Int32Array*, const IntLists*, const StringLists*> field;
    };

    const SavesValuesData& record_;
    nrbf::Writer w_{0};  // sized in run(), once the record is counted
    ObjectId counter_ = 1;
    int previousShared_ = kNone;
    std::array<ObjectId, 2> shared_{};  // the empty Int32 and String item arrays
    ObjectId intLayout_ = 0, stringLayout_ = 0;
    // The queue holds at most the 35 lists and an item array for each, plus
    // the two shared empty ones: room on the stack rather than on the heap.
    template <typename T, std::size_t N>
    struct Queue {
        std::array<T, N> slots;  // filled as pushed, never cleared up front
        std::size_t size = 0;
        void push_back(const T& p) { slots[size++] = p; }
        const T* begin() const { return slots.data(); }
        const T* end() const { return slots.data() + size; }
        const T& operator[](std::size_t i) const { return slots[i]; }
    };
    static constexpr std::size_t kLists = 5 * languages::kLanguageCount;
    Queue<ArrayMember, 6> arrays_;  // progress_ended_levels and the five arrays of lists
    Queue<Pending, kLists> lists_;
    Queue<Pending, kLists + 2> items_;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> encode(const SavesValuesData& record, std::string* whyNot) {
    return Encoder(record).run(whyNot);
}

}  // namespace save_format
