#pragma once
// The list of draw commands of one frame, rebuilt each frame into the same
// storage so that a steady frame allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/Platform.hpp"

namespace engine {

class DrawList {
public:
    void clear() {
        commands_.clear();
        clips_.clear();
    }
    DrawCommand& add(DrawCommand::Kind kind) {
        DrawCommand& c = commands_.emplace_back();
        c.kind = kind;
        return c;
    }
    void pushClip(const Rect& rect);
    void popClip();
    // True when everything drawn now is clipped away (the clips in force
    // have no area in common).
    bool clippedAway() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }
    // Drops the commands from index `first` on that lie wholly outside the
    // clip in force, so the backend never sees what cannot show.
    void cullFrom(std::size_t first);
    // Drops the drawing commands that a later opaque plate hides wholly,
    // within `window` (the screen in reference units): what a full-screen
    // layer covers, a plate under a larger one. Clips that are left with
    // nothing to clip go too.
    void dropHidden(const Rect& window);
    std::size_t size() const { return commands_.size(); }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    // A digest of everything the commands show, texts and picture names by
    // their contents: two frames with the same fingerprint look the same.
    std::uint64_t fingerprint() const;

private:
    std::vector<DrawCommand> commands_;
    std::vector<Rect> clips_;  // intersected, innermost last
    // dropHidden's working storage, kept so that a steady frame allocates nothing.
    std::vector<Rect> shown_;  // where each command can show: its reach within its clips and the window
    std::vector<Rect> cores_;  // each opaque plate's surely covered part within its clips
    std::vector<std::uint8_t> keep_;
};

}  // namespace engine
