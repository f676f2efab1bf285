#pragma once
// The engine's data files (scenes, templates, clips, the scene list) are
// written by hand, so every reader of them answers bad input the same way:
// text that is not JSON or nests too deep is refused with one log line, and a
// member of the wrong type is one log line naming the file and the key, after
// which the member's default stands.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Event.hpp"
#include "engine/Math.hpp"
#include "engine/Platform.hpp"

namespace engine {

// Deeper nesting than any real data file needs; it keeps every reader that
// walks a document (and nlohmann's own copies) far from the stack's end.
constexpr int kMaxDataNesting = 64;

// The parsed text; nullptr with `error` set when it is not JSON (comments
// allowed) or nests deeper than kMaxDataNesting.
std::unique_ptr<nlohmann::json> parseDataText(std::string_view text, std::string& error);

// Typed members of objects in one data file; `source` names the file in log lines.
class DataMembers {
public:
    explicit DataMembers(std::string source) : source_(std::move(source)) {}

    const std::string& source() const { return source_; }

    // The member `key` of `object` (which must be a JSON object), or
    // `fallback` when it is missing or (logged) of another type.
    bool boolean(const nlohmann::json& object, std::string_view key, bool fallback) const;
    std::string text(const nlohmann::json& object, std::string_view key, std::string fallback = {}) const;
    // Any JSON number.
    double number(const nlohmann::json& object, std::string_view key, double fallback) const;
    // The array member, or an empty array when it is missing or (logged) not one.
    const nlohmann::json& array(const nlohmann::json& object, std::string_view key) const;

    // One log line: `key` of this file holds `found` where `wanted` belongs.
    void wrongType(std::string_view key, std::string_view wanted, const nlohmann::json& found) const;

private:
    const nlohmann::json* member(const nlohmann::json& object, std::string_view key) const;

    std::string source_;
};

// Typed values of data files: true and the value in `out` when `value` is
// one, false (and `out` untouched) otherwise; the callers log.
bool readInt(const nlohmann::json& value, int& out);  // an integer within int's range
bool readBool(const nlohmann::json& value, bool& out);
bool readString(const nlohmann::json& value, std::string& out);
bool readNumber(const nlohmann::json& value, float& out);   // a JSON number that fits in a float
bool readColor(const nlohmann::json& value, Color& color);  // [r, g, b(, a)] or "#rrggbb(aa)"
bool readVec2(const nlohmann::json& value, Vec2& vec);      // [x, y]
bool readHAlign(const nlohmann::json& value, HAlign& out);  // "left", "center", "right"
bool readVAlign(const nlohmann::json& value, VAlign& out);  // "top", "middle", "bottom"
bool readArg(const nlohmann::json& value, Arg& arg);        // a listener's argument: bool, int, string or null

// An array whose every item `read` takes; `out` is replaced only when all are.
template <class T, class Read>
bool readList(const nlohmann::json& v, std::vector<T>& out, Read read) {
    if (!v.is_array()) return false;
    std::vector<T> items(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        T item{};
        if (!read(v[i], item)) return false;
        items[i] = item;
    }
    out = std::move(items);
    return true;
}

}  // namespace engine
