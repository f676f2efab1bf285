#include "state/SaveJson.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "localisation/Languages.hpp"
#include "state/SaveRecordMembers.hpp"

namespace save_json {
namespace {

using ordered = nlohmann::ordered_json;

using save_format::kMemberNames;

class Shape {
public:
    explicit Shape(std::string& error) : error_(error) {}

    bool int32(const nlohmann::json& j, const std::string& where, std::int32_t& out) {
        if (j.is_number_integer()) {
            // Unsigned values above INT64_MAX come back wrapped from get<int64_t>.
            if (j.is_number_unsigned() &&
                j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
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
        if (!j.is_array() || j.size() != languages::kLanguageCount) {
            fail(where + " must be an array of " + std::to_string(languages::kLanguageCount) + " elements");
            return nullptr;
        }
        return &j;
    }

    // The overloads of member let the generic lambda in fromJson make one call for every field; a
    // field of a new type needs an overload here.
    bool member(const nlohmann::json& j, const std::string& where, std::int32_t& out) { return int32(j, where, out); }
    bool member(const nlohmann::json& j, const std::string& where, bool& out) { return boolean(j, where, out); }
    bool member(const nlohmann::json& j, const std::string& where, save_format::Int32Array& out) {
        const nlohmann::json* a = seven(j, where);
        if (!a) return false;
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (!int32((*a)[i], where + "[" + std::to_string(i) + "]", out[i])) return false;
        }
        return true;
    }
    bool member(const nlohmann::json& j, const std::string& where, save_format::IntLists& out) {
        return lists(j, where, out, &Shape::int32);
    }
    bool member(const nlohmann::json& j, const std::string& where, save_format::StringLists& out) {
        return lists(j, where, out, &Shape::text);
    }

private:
    template <typename T, typename Read>
    bool lists(const nlohmann::json& j, const std::string& where,
               std::array<std::vector<T>, languages::kLanguageCount>& out, Read read) {
        const nlohmann::json* a = seven(j, where);
        if (!a) return false;
        for (std::size_t i = 0; i < languages::kLanguageCount; ++i) {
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

    // Returns false so that a check can report and leave in one statement.
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }
    std::string& error_;
};

}  // namespace

std::string toJson(const SavesValuesData& r) {
    // The ordered variant keeps keys as inserted; plain nlohmann::json would sort them by name.
    ordered j;
    save_format::forEachMember(r, [&](std::size_t, std::string_view name, const auto& field) {
        j[std::string(name)] = field;
        return true;
    });
    // Strings from the reader are valid UTF-8; replace rather than throw if
    // a caller hands us something that is not.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<SavesValuesData> fromJson(std::string_view text, std::string& error) {
    // With exceptions turned off, bad syntax gives a discarded value instead of a throw.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "the JSON must be one object";
        return std::nullopt;
    }
    // This must come before the fields are read: operator[] on a const JSON object is undefined
    // for an absent key. A misspelled key is reported here as missing, before the loop below could
    // call it unknown.
    for (std::string_view key : kMemberNames) {
        if (!j.contains(std::string(key))) {
            error = "missing key " + std::string(key);
            return std::nullopt;
        }
    }
    for (const auto& item : j.items()) {
        if (std::find(kMemberNames.begin(), kMemberNames.end(), item.key()) == kMemberNames.end()) {
            error = "unknown key " + item.key();
            return std::nullopt;
        }
    }

    SavesValuesData r;
    Shape shape(error);
    const bool ok = save_format::forEachMember(r, [&](std::size_t, std::string_view name, auto& field) {
        const std::string key(name);
        return shape.member(j[key], key, field);
    });
    if (!ok) return std::nullopt;
    return r;
}

}  // namespace save_json
