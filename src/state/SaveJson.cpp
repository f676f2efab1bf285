#include "state/SaveJson.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace save_json {
namespace {

using ordered = nlohmann::ordered_json;

constexpr std::array<const char*, 11> kKeys = {
    "progress_ended_levels", "indexTakeHintSmall", "indexSolvedWords", "indexTakeHint", "iTHS", "falseName",
    "languageCount",         "sizeTiles",          "sound",            "rate",          "coins"};

class Shape {
public:
    explicit Shape(std::string& error) : error_(error) {}

    bool int32(const nlohmann::json& j, const std::string& where, std::int32_t& out) {
        if (j.is_number_integer()) {
            // Unsigned values above INT64_MAX come back wrapped from get<int64_t>.
            if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                return fail(where + " is outside the 32-bit range");
            }
            const auto v = j.get<std::int64_t>();
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
                return fail(where + " is outside the 32-bit range");
            }
            out = static_cast<std::int32_t>(v);
            return true;
        }
        return fail(where + " must be an integer");
    }

    bool boolean(const nlohmann::json& j, const std::string& where, bool& out) {
        if (!j.is_boolean()) return fail(where + " must be true or false");
        out = j.get<bool>();
        return true;
    }

    bool text(const nlohmann::json& j, const std::string& where, std::string& out) {
        if (!j.is_string()) return fail(where + " must be a string");
        out = j.get<std::string>();
        return true;
    }

    const nlohmann::json* seven(const nlohmann::json& j, const std::string& where) {
        if (!j.is_array() || j.size() != 7) {
            fail(where + " must be an array of 7 elements");
            return nullptr;
        }
        return &j;
    }

    template <typename T, typename Read>
    bool lists(const nlohmann::json& j, const std::string& where, std::array<std::vector<T>, 7>& out, Read read) {
        const nlohmann::json* a = seven(j, where);
        if (!a) return false;
        for (std::size_t i = 0; i < 7; ++i) {
            const nlohmann::json& list = (*a)[i];
            const std::string at = where + "[" + std::to_string(i) + "]";
            if (!list.is_array()) return fail(at + " must be an array");
            out[i].clear();
            out[i].reserve(list.size());
            for (std::size_t k = 0; k < list.size(); ++k) {
                T item{};
                if (!(this->*read)(list[k], at + "[" + std::to_string(k) + "]", item)) return false;
                out[i].push_back(std::move(item));
            }
        }
        return true;
    }

private:
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }
    std::string& error_;
};

}  // namespace

std::string toJson(const SavesValuesData& r) {
    ordered j;
    j["progress_ended_levels"] = r.progress_ended_levels;
    j["indexTakeHintSmall"] = r.indexTakeHintSmall;
    j["indexSolvedWords"] = r.indexSolvedWords;
    j["indexTakeHint"] = r.indexTakeHint;
    j["iTHS"] = r.iTHS;
    j["falseName"] = r.falseName;
    j["languageCount"] = r.languageCount;
    j["sizeTiles"] = r.sizeTiles;
    j["sound"] = r.sound;
    j["rate"] = r.rate;
    j["coins"] = r.coins;
    // Strings from the reader are valid UTF-8; replace rather than throw if
    // a caller hands us something that is not.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<SavesValuesData> fromJson(std::string_view text, std::string& error) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "the JSON must be one object";
        return std::nullopt;
    }
    for (const char* key : kKeys) {
        if (!j.contains(key)) {
            error = std::string("missing key ") + key;
            return std::nullopt;
        }
    }
    for (const auto& item : j.items()) {
        bool known = false;
        for (const char* key : kKeys) known = known || item.key() == key;
        if (!known) {
            error = "unknown key " + item.key();
            return std::nullopt;
        }
    }

    SavesValuesData r;
    Shape shape(error);
    const nlohmann::json* progress = shape.seven(j["progress_ended_levels"], "progress_ended_levels");
    if (!progress) return std::nullopt;
    for (std::size_t i = 0; i < 7; ++i) {
        if (!shape.int32((*progress)[i], "progress_ended_levels[" + std::to_string(i) + "]", r.progress_ended_levels[i])) {
            return std::nullopt;
        }
    }
    const bool ok = shape.lists(j["indexTakeHintSmall"], "indexTakeHintSmall", r.indexTakeHintSmall, &Shape::int32) &&
                    shape.lists(j["indexSolvedWords"], "indexSolvedWords", r.indexSolvedWords, &Shape::int32) &&
                    shape.lists(j["indexTakeHint"], "indexTakeHint", r.indexTakeHint, &Shape::int32) &&
                    shape.lists(j["iTHS"], "iTHS", r.iTHS, &Shape::int32) &&
                    shape.lists(j["falseName"], "falseName", r.falseName, &Shape::text) &&
                    shape.int32(j["languageCount"], "languageCount", r.languageCount) &&
                    shape.int32(j["sizeTiles"], "sizeTiles", r.sizeTiles) &&
                    shape.boolean(j["sound"], "sound", r.sound) && shape.boolean(j["rate"], "rate", r.rate) &&
                    shape.int32(j["coins"], "coins", r.coins);
    if (!ok) return std::nullopt;
    return r;
}

}  // namespace save_json
