#include "DataFile.hpp"

#include <cmath>
#include <limits>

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

// ---- typed values

namespace {
using nlohmann::json;

float hexByte(const std::string& s, std::size_t at) {
    return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
}

}  // namespace

bool readHAlign(const json& v, HAlign& out) {
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    if (s == "left") out = HAlign::Left;
    else if (s == "center") out = HAlign::Center;
    else if (s == "right") out = HAlign::Right;
    else return false;
    return true;
}

bool readVAlign(const json& v, VAlign& out) {
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    if (s == "top") out = VAlign::Top;
    else if (s == "middle") out = VAlign::Middle;
    else if (s == "bottom") out = VAlign::Bottom;
    else return false;
    return true;
}

bool readInt(const json& v, int& out) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
}
bool readBool(const json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
bool readString(const json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

bool readNumber(const json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // A double past float's range has no float value to become.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    out = static_cast<float>(d);
    return true;
}

bool readColor(const json& value, Color& color) {
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < value.size(); ++i)
            if (!readNumber(value[i], c[i])) return false;
        color = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return false;
        color = {hexByte(s, 1), hexByte(s, 3), hexByte(s, 5), s.size() == 9 ? hexByte(s, 7) : 1.0f};
        return true;
    }
    return false;
}

bool readVec2(const json& value, Vec2& vec) {
    float x = 0, y = 0;
    if (!value.is_array() || value.size() != 2 || !readNumber(value[0], x) || !readNumber(value[1], y)) return false;
    vec = {x, y};
    return true;
}

bool readArg(const json& value, Arg& arg) {
    if (value.is_boolean()) arg = Arg::of(value.get<bool>());
    else if (value.is_number_integer()) {
        int i = 0;
        if (!readInt(value, i)) return false;
        arg = Arg::of(i);
    } else if (value.is_string()) arg = Arg::of(value.get<std::string>());
    else if (value.is_null()) arg = Arg::none();
    else return false;
    return true;
}

}  // namespace engine
