#pragma once
// Anti-aliased masks of rounded rectangles (filled, or a border band) in the
// atlas, one per corner radius and band width. A plate of any size is then
// drawn as nine slices of its mask: the corners copied, the sides and the
// middle stretched, so a plate costs 18 triangles whatever its radius, and
// rotated plates keep soft edges through the mask's transparent margin.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "Atlas.hpp"

namespace engine_sdl {

struct ShapeMask {
    SDL_Rect region;      // in the atlas: a square of 2 * slice + 2 texels
    int slice = 0;        // texels of each corner slice, margin included
    bool hollow = false;  // a border band: the middle slice is transparent
};

class ShapeMasks {
public:
    static constexpr int kMargin = 1;  // transparent texels around the shape

    explicit ShapeMasks(Atlas& atlas);

    // `radius` and `band` in pixels; band 0 is a filled shape. Nullopt when the
    // mask would be too large for the atlas to be worth it.
    std::optional<ShapeMask> get(float radius, float band);

private:
    struct Entry {
        std::uint32_t key;  // radius and band in quarter pixels
        ShapeMask mask;
        std::uint32_t generation = 0;
    };
    std::optional<ShapeMask> make(int radiusQuarters, int bandQuarters);

    Atlas& atlas_;
    // By key, in a vector with room kept: a new radius (a plate a clip
    // scales) takes no allocation until there are kEntriesReserved.
    static constexpr std::size_t kEntriesReserved = 512;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace engine_sdl
