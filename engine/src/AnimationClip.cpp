#include "engine/AnimationClip.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "DataFile.hpp"
#include "engine/Log.hpp"
#include "engine/Numbers.hpp"
#include "engine/Sequence.hpp"

namespace engine {

namespace {
using nlohmann::json;

struct EaseName {
    std::string_view name;
    Ease ease;
};
constexpr EaseName kEaseNames[] = {
    {"linear", Ease::Linear},         {"step", Ease::Step},
    {"quadIn", Ease::InQuad},         {"quadOut", Ease::OutQuad},
    {"quadInOut", Ease::InOutQuad},   {"cubicIn", Ease::InCubic},
    {"cubicOut", Ease::OutCubic},     {"cubicInOut", Ease::InOutCubic},
    {"backIn", Ease::InBack},         {"backOut", Ease::OutBack},
    {"backInOut", Ease::InOutBack},   {"elasticIn", Ease::InElastic},
    {"elasticOut", Ease::OutElastic},
};

struct PropertyName {
    std::string_view name;
    ClipProperty property;
    std::size_t components;  // how many numbers a key's value has
};
constexpr PropertyName kProperties[] = {
    {"scale", ClipProperty::Scale, 2}, {"position", ClipProperty::Position, 2}, {"rotation", ClipProperty::Rotation, 1},
    {"alpha", ClipProperty::Alpha, 1}, {"color", ClipProperty::Color, 4},
};

// Reads a key's value into the first slots of `out`. On false `out` may be partly written, so the
// caller must drop it.
bool readValue(const json& v, const PropertyName& property, std::array<float, 4>& out) {
    if (v.is_number()) {
        float f = 0;
        if (!readNumber(v, f)) return false;
        // A single number scales both ways.
        out = {f, f, 0, 0};
        // Rotation and alpha use just the first slot. Colour has four components, so a lone number
        // is refused for it.
        return property.components <= 2;
    }
    if (property.property == ClipProperty::Color) {
        Color c;
        if (!readColor(v, c)) return false;
        out = {c.r, c.g, c.b, c.a};
        return true;
    }
    // The count must fit exactly: [1, 2] suits scale or position, but rotation takes [90] or plain
    // 90.
    if (!v.is_array() || v.size() != property.components) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!readNumber(v[i], out[i])) return false;
    }
    return true;
}
}  // namespace

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
    constexpr float c4 = 2.0f * std::numbers::pi_v<float> / 3.0f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::Step: return t < 1.0f ? 0.0f : 1.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InElastic:
        if (t == 0 || t == 1) return t;
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    case Ease::OutElastic:
        if (t == 0 || t == 1) return t;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
    return t;
}

// A misspelt easing costs one log line and a linear blend, not the clip.
Ease easeFromName(std::string_view name) {
    for (const EaseName& e : kEaseNames)
        if (e.name == name) return e.ease;
    Log::error("unknown easing " + std::string(name));
    return Ease::Linear;
}

// Times outside the keys hold the first or last value, and a track without keys gives zeros. Past
// these checks there is a key on either side of `micros`.
std::array<float, 4> ClipTrack::sample(std::int64_t micros) const {
    if (keys.empty()) return {};
    if (micros <= keys.front().micros) return keys.front().value;
    if (micros >= keys.back().micros) return keys.back().value;
    // Finds the first key strictly later than `micros`. The key before it is not later, so
    // b.micros - a.micros is above zero even when keys share a time.
    auto next = std::upper_bound(keys.begin(), keys.end(), micros,
                                 [](std::int64_t t, const Keyframe& k) { return t < k.micros; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float u = static_cast<float>(micros - a.micros) / static_cast<float>(b.micros - a.micros);
    // The earlier key's easing shapes the stretch up to the next key. From value 0 at time 0 to 10
    // at 1000 with quadIn, time 250 gives u = 0.25, e = 0.0625 and the value 0.625.
    const float e = applyEase(a.ease, u);
    std::array<float, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * e;
    return out;
}

namespace {

// No clip runs longer: a time past it (1e308 seconds) would overflow the
// clock's microseconds, and is a typing slip in any case.
constexpr double kLongestClipSeconds = 24 * 60 * 60;

// True when `seconds` fits a clip; else `error` names `what`.
bool withinADay(double seconds, const char* what, std::string& error) {
    if (std::isfinite(seconds) && seconds <= kLongestClipSeconds) return true;
    error = std::string(what) + " " + shortestDecimal(seconds) + " s is past a day (" +
            shortestDecimal(kLongestClipSeconds) + " s)";
    return false;
}

}  // namespace

std::unique_ptr<AnimationClip> ClipLibrary::parse(std::string_view text, std::string name, std::string& error,
                                                  const std::string& source) {
    const std::unique_ptr<json> parsed = parseDataText(text, error);
    if (!parsed) return nullptr;
    const json& doc = *parsed;
    if (!doc.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    const DataMembers members(source.empty() ? "clip " + name : source);
    auto clip = std::make_unique<AnimationClip>();
    clip->name = std::move(name);
    clip->loop = members.boolean(doc, "loop", false);
    std::int64_t last = 0;
    for (const json& t : members.array(doc, "tracks")) {
        if (!t.is_object()) {
            error = "a track is an object";
            return nullptr;
        }
        if (t.contains("property") && !t["property"].is_string()) {
            // No property to animate: the track is left out.
            members.wrongType("property", "a property name", t["property"]);
            continue;
        }
        const std::string property = members.text(t, "property");
        const PropertyName* known = nullptr;
        for (const PropertyName& p : kProperties)
            if (p.name == property) known = &p;
        if (!known) {
            error = "unknown track property \"" + property + "\"";
            return nullptr;
        }
        ClipTrack track;
        track.property = known->property;
        track.target = members.text(t, "target");
        for (const json& k : members.array(t, "keys")) {
            Keyframe key;
            if (!k.is_object() || !k.contains("time") || !k["time"].is_number() || !k.contains("value") ||
                !readValue(k["value"], *known, key.value)) {
                error = "a " + property + " key needs \"time\" and a fitting \"value\"";
                return nullptr;
            }
            if (!withinADay(k["time"].get<double>(), "a key time of", error)) return nullptr;
            key.micros = toMicros(k["time"].get<double>());
            if (k.contains("ease")) {
                if (k["ease"].is_string()) key.ease = easeFromName(k["ease"].get<std::string>());
                else members.wrongType("ease", "an easing name", k["ease"]);
            }
            track.keys.push_back(key);
        }
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.micros < b.micros; });
        if (!track.keys.empty()) last = std::max(last, track.keys.back().micros);
        clip->tracks.push_back(std::move(track));
    }
    for (const json& e : members.array(doc, "events")) {
        ClipEvent event;
        if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("operation") ||
            !e["operation"].is_string()) {
            error = "an event needs \"time\" and \"operation\"";
            return nullptr;
        }
        if (!withinADay(e["time"].get<double>(), "an event time of", error)) return nullptr;
        event.micros = toMicros(e["time"].get<double>());
        event.operation = e["operation"].get<std::string>();
        if (e.contains("arg") && !readArg(e["arg"], event.arg)) {
            error = "an event's \"arg\" must be an integer, true/false or text";
            return nullptr;
        }
        event.firesWhenCut = members.boolean(e, "firesWhenCut", false);
        last = std::max(last, event.micros);
        clip->events.push_back(std::move(event));
    }
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.micros < b.micros; });
    // Without a (valid) length the clip ends with its last key or event.
    const double length = members.number(doc, "length", std::nan(""));
    if (!std::isnan(length) && !withinADay(length, "a length of", error)) return nullptr;
    clip->lengthMicros = std::isnan(length) ? last : toMicros(length);
    return clip;
}

ClipLibrary::ClipLibrary(const Resources& resources, std::string folder)
    : resources_(resources), folder_(std::move(folder)) {}

// A failed load is kept as a null entry, so a bad clip is parsed and logged once and later calls
// return nullptr at once. The library owns the clips; callers get a bare pointer, which stays
// valid when the map grows.
const AnimationClip* ClipLibrary::get(std::string_view name) {
    if (auto it = clips_.find(std::string(name)); it != clips_.end()) return it->second.get();
    std::unique_ptr<AnimationClip> clip;
    const std::string path = folder_ + "/" + std::string(name);
    if (auto text = resources_.loadText(path)) {
        std::string error;
        clip = parse(*text, std::string(name), error, "clip " + path);
        if (!clip) Log::error("clip " + path + ": " + error);
    }
    // Taken before the clip is moved into the map, which leaves `clip` empty.
    const AnimationClip* result = clip.get();
    clips_.emplace(std::string(name), std::move(clip));
    return result;
}

}  // namespace engine
