#pragma once
// Which part of the window a frame changes against the frame before it, so
// that a window kept between frames repaints only that part: the frames of a
// pulsing button or a ticking countdown cost their own area, not the whole
// screen's stack of backgrounds, bands and plates. Each command is known by
// a digest of what it shows and the clip it is drawn in; the commands the two
// frames share at their start and at their end are left alone, and the rest,
// old and new, bound the part to repaint. The vectors are kept between frames.
#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "Letterbox.hpp"
#include "engine/Platform.hpp"

namespace engine_sdl {

class Damage {
public:
    // The pixels of this frame that may differ from the last one given:
    // empty when none do; the whole output when `whole` is set or when the
    // part would be most of it anyway.
    SDL_Rect next(std::span<const engine::DrawCommand> commands, const Letterbox& letterbox, bool whole);

private:
    std::vector<std::uint64_t> lastDigests_, digests_;
    std::vector<SDL_Rect> lastBounds_, bounds_;
    std::vector<SDL_Rect> clips_;
};

}  // namespace engine_sdl
