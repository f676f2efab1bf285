/*
 * Parses hand-written JSON and reads typed members from it. Readers call parseDataText first, then
 * ask DataMembers for values, which replaces missing or wrongly typed ones by a fallback.
 */
#include "DataFile.hpp"

#include "engine/Log.hpp"

namespace engine {

using nlohmann::json;

std::unique_ptr<json> parseDataText(std::string_view text, std::string& error) {
    bool tooDeep = false;
    // The parser itself keeps its nesting on the heap; the callback drops
    // anything past the bound as soon as it opens, so a hostile file costs
    // no more than its own size.
    const json::parser_callback_t bound = [&tooDeep](int depth, json::parse_event_t event, json&) {
        // The outermost value opens at depth 0, so 64 nested levels use depths 0 to 63 and the
        // 65th is dropped.
        if (depth >= kMaxDataNesting &&
            (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start)) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    // The flags turn exceptions off, so bad text yields a discarded value, and allow comments.
    auto parsed = std::make_unique<json>(json::parse(text, bound, false, true));
    if (parsed->is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    // Dropping the deep part leaves a document that parsed but is incomplete, so it is refused as
    // a whole.
    if (tooDeep) {
        error = "nested deeper than " + std::to_string(kMaxDataNesting) + " levels";
        return nullptr;
    }
    return parsed;
}

// The pointer leads into `object` and lives no longer than it. A member that is JSON null counts
// as present, so the typed readers log it as a wrong type.
const json* DataMembers::member(const json& object, std::string_view key) const {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void DataMembers::wrongType(std::string_view key, std::string_view wanted, const json& found) const {
    Log::error(source_ + ": \"" + std::string(key) + "\" must be " + std::string(wanted) + ", not " +
               found.type_name() + "; the default is used");
}

// Numbers are not converted: 1 is logged and gives the fallback.
bool DataMembers::boolean(const json& object, std::string_view key, bool fallback) const {
    const json* v = member(object, key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    wrongType(key, "true or false", *v);
    return fallback;
}

std::string DataMembers::text(const json& object, std::string_view key, std::string fallback) const {
    const json* v = member(object, key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    wrongType(key, "text", *v);
    return fallback;
}

double DataMembers::number(const json& object, std::string_view key, double fallback) const {
    const json* v = member(object, key);
    if (!v) return fallback;
    if (v->is_number()) return v->get<double>();
    wrongType(key, "a number", *v);
    return fallback;
}

const json& DataMembers::array(const json& object, std::string_view key) const {
    // Static, because the caller gets a reference that must outlive this call.
    static const json empty = json::array();
    const json* v = member(object, key);
    if (!v) return empty;
    if (v->is_array()) return *v;
    wrongType(key, "an array", *v);
    return empty;
}

}  // namespace engine
