// Writing the save record: the stream .NET would write for it.
#include "state/SaveRecordFormat.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <utility>

#include "nrbf/Writer.hpp"

namespace save_format {
namespace {

using nrbf::BinaryType;
using nrbf::MemberInfo;
using nrbf::ObjectId;
using nrbf::PrimitiveType;

using IntLists = std::array<std::vector<std::int32_t>, 7>;

// .NET grows a list from empty to 4 slots, then doubles; a list built by adding
// its items one by one has this capacity and a change counter equal to its
// count, so laying ours out the same way gives the bytes .NET would write.
std::size_t listCapacity(std::size_t count) { return count == 0 ? 0 : std::max<std::size_t>(4, std::bit_ceil(count)); }

constexpr std::size_t kMaxItems = std::size_t{1} << 30;

MemberInfo member(std::string_view name, BinaryType type, PrimitiveType primitive = PrimitiveType::Int32,
                  std::string_view className = {}) {
    MemberInfo m;
    m.name = name;
    m.type = type;
    m.primitive = primitive;
    m.className = className;
    return m;
}

const std::vector<MemberInfo>& rootMembers() {
    // The array types' names outlive the member table that views them.
    static const std::string intListArray = std::string(kIntListType) + "[]";
    static const std::string stringListArray = std::string(kStringListType) + "[]";
    static const std::vector<MemberInfo> members = [] {
        return std::vector<MemberInfo>{
            member("progress_ended_levels", BinaryType::PrimitiveArray),
            member("indexTakeHintSmall", BinaryType::SystemClass, PrimitiveType::Int32, intListArray),
            member("indexSolvedWords", BinaryType::SystemClass, PrimitiveType::Int32, intListArray),
            member("indexTakeHint", BinaryType::SystemClass, PrimitiveType::Int32, intListArray),
            member("iTHS", BinaryType::SystemClass, PrimitiveType::Int32, intListArray),
            member("falseName", BinaryType::SystemClass, PrimitiveType::Int32, stringListArray),
            member("languageCount", BinaryType::Primitive),
            member("sizeTiles", BinaryType::Primitive),
            member("sound", BinaryType::Primitive, PrimitiveType::Boolean),
            member("rate", BinaryType::Primitive, PrimitiveType::Boolean),
            member("coins", BinaryType::Primitive),
        };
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

    std::optional<std::vector<std::uint8_t>> run() {
        if (!fits()) return std::nullopt;
        const ObjectId root = nextId();
        const ObjectId library = nextId();
        const ObjectId progress = nextId();
        const std::array<const IntLists*, 4> intLists{&record_.indexTakeHintSmall, &record_.indexSolvedWords,
                                                      &record_.indexTakeHint, &record_.iTHS};
        std::array<ObjectId, 4> intArrays{};
        for (ObjectId& id : intArrays) id = nextId();
        const ObjectId decoyArray = nextId();

        prelude(root, library);
        w_.reference(progress);
        for (ObjectId id : intArrays) w_.reference(id);
        w_.reference(decoyArray);
        w_.int32(record_.languageCount);
        w_.int32(record_.sizeTiles);
        w_.boolean(record_.sound);
        w_.boolean(record_.rate);
        w_.int32(record_.coins);

        w_.arrayOfInt32(progress, record_.progress_ended_levels);
        for (std::size_t a = 0; a < intLists.size(); ++a) {
            w_.arrayOfSystemClass(intArrays[a], 7, kIntListType);
            for (const auto& list : *intLists[a]) listElement(&list, nullptr);
        }
        w_.arrayOfSystemClass(decoyArray, 7, kStringListType);
        for (const auto& list : record_.falseName) listElement(nullptr, &list);

        for (const Pending& list : lists_) writeList(list);
        for (const Pending& items : items_) writeItems(items);
        w_.messageEnd();
        return w_.take();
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
    ObjectId sharedId(int which) {
        if (previousShared_ == which) return shared_[which];
        if (shared_[which] == 0) shared_[which] = counter_;
        ++counter_;
        previousShared_ = which;
        return shared_[which];
    }

    bool fits() const {
        auto small = [](const auto& lists) {
            for (const auto& list : lists) {
                if (list.size() > kMaxItems) return false;
            }
            return true;
        };
        for (const auto& list : record_.falseName) {
            for (const std::string& s : list) {
                if (s.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
            }
        }
        return small(record_.indexTakeHintSmall) && small(record_.indexSolvedWords) && small(record_.indexTakeHint) &&
               small(record_.iTHS) && small(record_.falseName);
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
            w_.systemClassWithMembersAndTypes(list.id, ofStrings ? kStringListType : kIntListType, listMembers(ofStrings));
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
        w_.int32(static_cast<std::int32_t>(count));
        w_.int32(static_cast<std::int32_t>(count));  // change counter: one per item added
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
        for (const std::string& s : strings) w_.string(nextId(), s);
        w_.nulls(static_cast<std::int32_t>(capacity - strings.size()));
    }

    const SavesValuesData& record_;
    nrbf::Writer w_;
    ObjectId counter_ = 1;
    int previousShared_ = kNone;
    std::array<ObjectId, 2> shared_{};  // the empty Int32 and String item arrays
    ObjectId intLayout_ = 0, stringLayout_ = 0;
    // The queue holds at most the 35 lists and an item array for each, plus
    // the two shared empty ones: room on the stack rather than on the heap.
    template <std::size_t N>
    struct Queue {
        std::array<Pending, N> slots{};
        std::size_t size = 0;
        void push_back(const Pending& p) { slots[size++] = p; }
        const Pending* begin() const { return slots.data(); }
        const Pending* end() const { return slots.data() + size; }
    };
    static constexpr std::size_t kLists = 5 * 7;
    Queue<kLists> lists_;
    Queue<kLists + 2> items_;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> encode(const SavesValuesData& record) { return Encoder(record).run(); }

}  // namespace save_format
