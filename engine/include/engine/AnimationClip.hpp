#pragma once
// Animation clips, read from JSON data files: keyframe tracks for scale,
// position offset, rotation, alpha and colour, with easing, and events at
// given times that call an operation of a component on the animated object.
// The file format is described in engine/README.md.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Event.hpp"
#include "engine/Resources.hpp"

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    Step,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
};
// The eased share of a segment at t in [0, 1].
float applyEase(Ease ease, float t);
// "linear", "quadOut", ...; Linear (logged) for an unknown name.
Ease easeFromName(std::string_view name);

enum class ClipProperty : std::uint8_t { Scale, Position, Rotation, Alpha, Color };

struct Keyframe {
    std::int64_t micros = 0;
    std::array<float, 4> value{};
    Ease ease = Ease::Linear;  // shapes the segment from this key to the next
};

struct ClipTrack {
    std::string target;  // path below the animated object; empty: the object itself
    ClipProperty property = ClipProperty::Scale;
    std::vector<Keyframe> keys;  // in time order
    // The value at `micros` (held before the first and after the last key).
    std::array<float, 4> sample(std::int64_t micros) const;
};

struct ClipEvent {
    std::int64_t micros = 0;
    std::string operation;
    Arg arg;
    // The clip's end state depends on it (a solved tile ends hidden): when
    // another clip cuts this one short before its time, it fires at the cut.
    // Without it a cut drops the event, as a window's closing clip cut by its
    // opening clip must not close the window.
    bool firesWhenCut = false;
};

struct AnimationClip {
    std::string name;
    std::int64_t lengthMicros = 0;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // in time order
};

// Clips by name from the clips folder, each read once.
class ClipLibrary {
public:
    ClipLibrary(const Resources& resources, std::string folder);
    // nullptr (logged once per name) when the clip cannot be read.
    const AnimationClip* get(std::string_view name);
    // Parses a clip file's text; nullptr with `error` set when it is not a
    // clip. A member of the wrong type is logged (naming `source`, by default
    // the clip's name) and its default used.
    static std::unique_ptr<AnimationClip> parse(std::string_view text, std::string name, std::string& error,
                                                const std::string& source = {});

private:
    const Resources& resources_;
    std::string folder_;
    std::unordered_map<std::string, std::unique_ptr<AnimationClip>> clips_;
};

}  // namespace engine
