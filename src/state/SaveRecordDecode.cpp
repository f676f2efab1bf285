// Reading the save record from any stream .NET may write for it: through the
// known-layout reader when it can, else through the general graph reader.
#include "state/SaveRecordDirect.hpp"
#include "state/SaveRecordFormat.hpp"

#include <array>
#include <utility>

#include "localisation/Languages.hpp"
#include "nrbf/Reader.hpp"
#include "state/SaveRecordMembers.hpp"

namespace save_format {
namespace {

class Decoder {
public:
    explicit Decoder(const nrbf::Graph& graph) : graph_(graph) {}

    Decoded run() {
        Decoded out;
        const auto* root = std::get_if<nrbf::ClassRecord>(graph_.root());
        if (!root || !isRecordClass(root->name())) {
            out.error = "the stream holds no SavesValuesData";
            return out;
        }
        findMembers(*root);
        SavesValuesData& r = out.record.emplace();
        const bool read =
            forEachMember(r, [&](std::size_t k, std::string_view, auto& field) { return take(k, field); });
        if (!read) {
            out.record.reset();
            out.error = error_;
        }
        return out;
    }

private:
    // One pass over the root's layout; a name given twice counts where it first stands.
    void findMembers(const nrbf::ClassRecord& root) {
        const auto& members = root.layout->members;
        const auto values = graph_.values(root);
        for (std::size_t i = 0; i < members.size() && i < values.size(); ++i) {
            // .NET writes them in this order, so the name at i is tried first.
            std::size_t k = i < kMemberCount && members[i].name == kMemberNames[i] ? i : kMemberCount;
            // kMemberCount stands for "not found yet" and also ends the search. If the name at 3
            // is kMemberNames[5], the quick test above fails, j runs up to 5, k becomes 5 and the
            // loop stops. A name that matches nothing leaves k at kMemberCount, and the member is
            // ignored.
            for (std::size_t j = 0; k == kMemberCount && j < kMemberCount; ++j) {
                if (members[i].name == kMemberNames[j]) k = j;
            }
            if (k < kMemberCount && !members_[k]) members_[k] = &values[i];
        }
    }

    bool fail(std::string reason) {
        error_ = std::move(reason);
        return false;
    }

    // A null return has already set the error, so callers just return false.
    const nrbf::Value* member(std::size_t k) {
        const nrbf::Value* v = members_[k];
        if (!v) fail("member " + std::string(kMemberNames[k]) + " missing");
        return v;
    }

    static bool isNull(const nrbf::Value& v) { return std::holds_alternative<nrbf::Null>(v); }

    // A value that is not a primitive and a primitive that is not an Int32 both end as nullopt, so
    // one test covers them. `out` is written only on success.
    bool take(std::size_t k, std::int32_t& out) {
        const nrbf::Value* v = member(k);
        if (!v) return false;
        const auto* p = std::get_if<nrbf::Primitive>(v);
        const auto value = p ? p->asInt32() : std::nullopt;
        if (!value) return fail(std::string(kMemberNames[k]) + " is not an Int32");
        out = *value;
        return true;
    }

    bool take(std::size_t k, bool& out) {
        const nrbf::Value* v = member(k);
        if (!v) return false;
        const auto* p = std::get_if<nrbf::Primitive>(v);
        const auto value = p ? p->asBool() : std::nullopt;
        if (!value) return fail(std::string(kMemberNames[k]) + " is not a Boolean");
        out = *value;
        return true;
    }

    // The seven elements of a per-language array; null with no error when
    // the value is null, which stands for seven nulls.
    bool sevenSlots(std::size_t k, std::span<const nrbf::Value>& out) {
        out = {};
        const nrbf::Value* v = member(k);
        if (!v) return false;
        if (isNull(*v)) return true;
        const nrbf::ArrayRecord* array = graph_.arrayAt(*v);
        if (!array) return fail(std::string(kMemberNames[k]) + " is not an array");
        out = graph_.elements(*array);
        if (out.size() != languages::kLanguageCount)
            return fail(std::string(kMemberNames[k]) + " does not have " + std::to_string(languages::kLanguageCount) +
                        " elements");
        return true;
    }

    bool take(std::size_t k, Int32Array& out) {
        std::span<const nrbf::Value> slots;
        if (!sevenSlots(k, slots)) return false;
        // Needed for a null array, which fills no slot below and so reads as seven zeros.
        out.fill(0);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const auto* p = std::get_if<nrbf::Primitive>(&slots[i]);
            const auto value = p ? p->asInt32() : std::nullopt;
            if (!value) return fail(std::string(kMemberNames[k]) + " holds a value that is not an Int32");
            out[i] = *value;
        }
        return true;
    }

    // Where _items and _size stand in a list's layout. Every list of a type
    // shares one layout, so the last one looked up nearly always serves.
    bool listMembers(const nrbf::ClassRecord& list, std::size_t& itemsAt, std::size_t& sizeAt) {
        if (list.layout != listLayout_) {
            listLayout_ = list.layout;
            // Forget the previous layout's positions, or a layout lacking one of the names would
            // inherit them.
            itemsAt_ = sizeAt_ = kAbsent;
            const auto& members = list.layout->members;
            for (std::size_t i = members.size(); i-- > 0;) {  // backwards, so the first of a repeated name wins
                if (members[i].name == "_items") itemsAt_ = i;
                if (members[i].name == "_size") sizeAt_ = i;
            }
        }
        itemsAt = itemsAt_;
        sizeAt = sizeAt_;
        const std::size_t valueCount = graph_.values(list).size();
        // kAbsent is the largest size_t, so this one comparison refuses both a name that was not
        // found and a position beyond the values present.
        return itemsAt < valueCount && sizeAt < valueCount;
    }

    // The counted items of one list object: `_items` cut to `_size`.
    bool listItems(const nrbf::Value& v, std::size_t k, std::span<const nrbf::Value>& items) {
        items = {};
        if (isNull(v)) return true;
        const nrbf::ClassRecord* list = graph_.classAt(v);
        if (!list) return fail(std::string(kMemberNames[k]) + " holds something that is not a list");
        std::size_t itemsAt = 0, sizeAt = 0;
        if (!listMembers(*list, itemsAt, sizeAt))
            return fail(std::string(kMemberNames[k]) + " holds a list without _items or _size");
        const auto values = graph_.values(*list);
        const auto* sizePrimitive = std::get_if<nrbf::Primitive>(&values[sizeAt]);
        const auto size = sizePrimitive ? sizePrimitive->asInt32() : std::nullopt;
        if (!size || *size < 0) return fail(std::string(kMemberNames[k]) + " holds a list with a bad _size");
        if (!isNull(values[itemsAt])) {
            const nrbf::ArrayRecord* array = graph_.arrayAt(values[itemsAt]);
            if (!array) return fail(std::string(kMemberNames[k]) + " holds a list whose _items is not an array");
            items = graph_.elements(*array);
        }
        if (static_cast<std::size_t>(*size) > items.size())
            return fail(std::string(kMemberNames[k]) + " holds a list with _size past its items");
        items = items.first(static_cast<std::size_t>(*size));
        return true;
    }

    // A null array or a null list leaves the lists concerned empty, as they were in the new
    // record.
    bool take(std::size_t k, IntLists& out) {
        std::span<const nrbf::Value> slots;
        if (!sevenSlots(k, slots)) return false;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            std::span<const nrbf::Value> items;
            if (!listItems(slots[i], k, items)) return false;
            auto& list = out[i];
            list.resize(items.size());
            for (std::size_t n = 0; n < items.size(); ++n) {
                const auto* p = std::get_if<nrbf::Primitive>(&items[n]);
                const auto value = p ? p->asInt32() : std::nullopt;
                if (!value) return fail(std::string(kMemberNames[k]) + " holds a list item that is not an Int32");
                list[n] = *value;
            }
        }
        return true;
    }

    bool take(std::size_t k, StringLists& out) {
        std::span<const nrbf::Value> slots;
        if (!sevenSlots(k, slots)) return false;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            std::span<const nrbf::Value> items;
            if (!listItems(slots[i], k, items)) return false;
            auto& list = out[i];
            list.reserve(items.size());
            for (const nrbf::Value& item : items) {
                if (isNull(item)) {
                    // A null string becomes an empty one, so it still takes its place and later
                    // items keep their index.
                    list.emplace_back();
                    continue;
                }
                const nrbf::StringRecord* s = graph_.stringAt(item);
                if (!s) return fail(std::string(kMemberNames[k]) + " holds a list item that is not a string");
                // The list makes its own string, because the graph is gone once decodeAnyLayout
                // returns.
                list.emplace_back(s->value);
            }
        }
        return true;
    }

    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

    const nrbf::Graph& graph_;
    // Indexed like kMemberNames; null means the stream has no such member, which member() reports
    // when the field is taken.
    std::array<const nrbf::Value*, kMemberCount> members_{};
    // The layout that itemsAt_ and sizeAt_ were looked up for, compared by address.
    const nrbf::ClassLayout* listLayout_ = nullptr;
    std::size_t itemsAt_ = kAbsent, sizeAt_ = kAbsent;
    std::string error_;
};

}  // namespace

Decoded decodeAnyLayout(std::span<const std::uint8_t> bytes) {
    // The graph lives only within this call, so it may view the caller's bytes.
    nrbf::ReadResult parsed = nrbf::readBorrowed(bytes, kLimits);
    // Here the stream itself could not be parsed, so the error carries a byte offset; errors from
    // Decoder name a member instead.
    if (!parsed) {
        Decoded out;
        out.error = parsed.error.reason + " at byte " + std::to_string(parsed.error.offset);
        return out;
    }
    return Decoder(*parsed.graph).run();
}

Decoded decode(std::span<const std::uint8_t> bytes) {
    // Read in place, and one object returned: the record is moved nowhere on the way out.
    Decoded out;
    if (!decodeKnownLayout(bytes, out.record.emplace())) out = decodeAnyLayout(bytes);
    return out;
}

}  // namespace save_format
