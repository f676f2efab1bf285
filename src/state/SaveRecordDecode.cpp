// Reading the save record from any stream .NET may write for it.
#include "state/SaveRecordFormat.hpp"

#include <utility>

#include "nrbf/Reader.hpp"

namespace save_format {
namespace {

using IntLists = std::array<std::vector<std::int32_t>, 7>;
using StringLists = std::array<std::vector<std::string>, 7>;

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
        SavesValuesData r;
        if (int32Array(*root, "progress_ended_levels", r.progress_ended_levels) &&
            intLists(*root, "indexTakeHintSmall", r.indexTakeHintSmall) &&
            intLists(*root, "indexSolvedWords", r.indexSolvedWords) &&
            intLists(*root, "indexTakeHint", r.indexTakeHint) && intLists(*root, "iTHS", r.iTHS) &&
            stringLists(*root, "falseName", r.falseName) && int32(*root, "languageCount", r.languageCount) &&
            int32(*root, "sizeTiles", r.sizeTiles) && boolean(*root, "sound", r.sound) &&
            boolean(*root, "rate", r.rate) && int32(*root, "coins", r.coins)) {
            out.record = std::move(r);
        } else {
            out.error = error_;
        }
        return out;
    }

private:
    static bool isRecordClass(std::string_view name) {
        // A namespaced class of the same name is the same record to .NET's binder.
        if (name == kRecordClassName) return true;
        return name.size() > kRecordClassName.size() && name.ends_with(kRecordClassName) &&
               name[name.size() - kRecordClassName.size() - 1] == '.';
    }

    bool fail(std::string reason) {
        error_ = std::move(reason);
        return false;
    }

    const nrbf::Value* member(const nrbf::ClassRecord& c, std::string_view name) {
        const nrbf::Value* v = graph_.member(c, name);
        if (!v) fail("member " + std::string(name) + " missing");
        return v;
    }

    static bool isNull(const nrbf::Value& v) { return std::holds_alternative<nrbf::Null>(v); }

    bool int32(const nrbf::ClassRecord& c, std::string_view name, std::int32_t& out) {
        const nrbf::Value* v = member(c, name);
        if (!v) return false;
        const auto* p = std::get_if<nrbf::Primitive>(v);
        const auto value = p ? p->asInt32() : std::nullopt;
        if (!value) return fail(std::string(name) + " is not an Int32");
        out = *value;
        return true;
    }

    bool boolean(const nrbf::ClassRecord& c, std::string_view name, bool& out) {
        const nrbf::Value* v = member(c, name);
        if (!v) return false;
        const auto* p = std::get_if<nrbf::Primitive>(v);
        const auto value = p ? p->asBool() : std::nullopt;
        if (!value) return fail(std::string(name) + " is not a Boolean");
        out = *value;
        return true;
    }

    // The seven elements of a per-language array; nullptr with an error when
    // the value is not such an array. A null array stands for seven nulls.
    bool sevenSlots(const nrbf::Value& v, std::string_view name, const nrbf::ArrayRecord*& out) {
        out = nullptr;
        if (isNull(v)) return true;
        out = graph_.arrayAt(v);
        if (!out) return fail(std::string(name) + " is not an array");
        if (graph_.elements(*out).size() != 7) return fail(std::string(name) + " does not have 7 elements");
        return true;
    }

    bool int32Array(const nrbf::ClassRecord& c, std::string_view name, std::array<std::int32_t, 7>& out) {
        const nrbf::Value* v = member(c, name);
        const nrbf::ArrayRecord* array = nullptr;
        if (!v || !sevenSlots(*v, name, array)) return false;
        out.fill(0);
        if (!array) return true;
        for (std::size_t i = 0; i < 7; ++i) {
            const auto* p = std::get_if<nrbf::Primitive>(&graph_.elements(*array)[i]);
            const auto value = p ? p->asInt32() : std::nullopt;
            if (!value) return fail(std::string(name) + " holds a value that is not an Int32");
            out[i] = *value;
        }
        return true;
    }

    // The counted items of one list object: `_items` cut to `_size`.
    bool listItems(const nrbf::Value& v, std::string_view name, const nrbf::ArrayRecord*& items, std::size_t& count) {
        items = nullptr;
        count = 0;
        if (isNull(v)) return true;
        const nrbf::ClassRecord* list = graph_.classAt(v);
        if (!list) return fail(std::string(name) + " holds something that is not a list");
        const nrbf::Value* itemsValue = graph_.member(*list, "_items");
        const nrbf::Value* sizeValue = graph_.member(*list, "_size");
        if (!itemsValue || !sizeValue) return fail(std::string(name) + " holds a list without _items or _size");
        const auto* sizePrimitive = std::get_if<nrbf::Primitive>(sizeValue);
        const auto size = sizePrimitive ? sizePrimitive->asInt32() : std::nullopt;
        if (!size || *size < 0) return fail(std::string(name) + " holds a list with a bad _size");
        if (!isNull(*itemsValue)) {
            items = graph_.arrayAt(*itemsValue);
            if (!items) return fail(std::string(name) + " holds a list whose _items is not an array");
        }
        const std::size_t capacity = items ? graph_.elements(*items).size() : 0;
        if (static_cast<std::size_t>(*size) > capacity) return fail(std::string(name) + " holds a list with _size past its items");
        count = static_cast<std::size_t>(*size);
        return true;
    }

    bool intLists(const nrbf::ClassRecord& c, std::string_view name, IntLists& out) {
        const nrbf::Value* v = member(c, name);
        const nrbf::ArrayRecord* array = nullptr;
        if (!v || !sevenSlots(*v, name, array)) return false;
        for (std::size_t i = 0; i < 7; ++i) {
            out[i].clear();
            if (!array) continue;
            const nrbf::ArrayRecord* items = nullptr;
            std::size_t count = 0;
            if (!listItems(graph_.elements(*array)[i], name, items, count)) return false;
            out[i].reserve(count);
            for (std::size_t k = 0; k < count; ++k) {
                const auto* p = std::get_if<nrbf::Primitive>(&graph_.elements(*items)[k]);
                const auto value = p ? p->asInt32() : std::nullopt;
                if (!value) return fail(std::string(name) + " holds a list item that is not an Int32");
                out[i].push_back(*value);
            }
        }
        return true;
    }

    bool stringLists(const nrbf::ClassRecord& c, std::string_view name, StringLists& out) {
        const nrbf::Value* v = member(c, name);
        const nrbf::ArrayRecord* array = nullptr;
        if (!v || !sevenSlots(*v, name, array)) return false;
        for (std::size_t i = 0; i < 7; ++i) {
            out[i].clear();
            if (!array) continue;
            const nrbf::ArrayRecord* items = nullptr;
            std::size_t count = 0;
            if (!listItems(graph_.elements(*array)[i], name, items, count)) return false;
            out[i].reserve(count);
            for (std::size_t k = 0; k < count; ++k) {
                const nrbf::Value& item = graph_.elements(*items)[k];
                if (isNull(item)) {
                    out[i].emplace_back();
                    continue;
                }
                const nrbf::StringRecord* s = graph_.stringAt(item);
                if (!s) return fail(std::string(name) + " holds a list item that is not a string");
                out[i].emplace_back(s->value);
            }
        }
        return true;
    }

    const nrbf::Graph& graph_;
    std::string error_;
};

}  // namespace

Decoded decode(std::span<const std::uint8_t> bytes) {
    nrbf::ReadResult parsed = nrbf::read(bytes);
    if (!parsed) {
        Decoded out;
        out.error = parsed.error.reason + " at byte " + std::to_string(parsed.error.offset);
        return out;
    }
    return Decoder(*parsed.graph).run();
}

}  // namespace save_format
