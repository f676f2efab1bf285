#include "ShapeMasks.hpp"

#include <algorithm>
#include <cmath>

namespace engine_sdl {

namespace {

constexpr int kMaxMask = 256;  // texels; larger shapes are drawn as plain geometry

// Signed distance (positive inside) from a texel centre to the edge of a
// rounded square whose edge lies at `edge` texels in from the mask's border,
// in coordinates already folded into the top left quadrant.
float insideDistance(float x, float y, float edge, float radius) {
    float centre = edge + radius;
    if (radius > 0 && x < centre && y < centre) return radius - std::hypot(centre - x, centre - y);
    return std::min(x - edge, y - edge);
}

float coverage(float distance) { return std::clamp(distance + 0.5f, 0.0f, 1.0f); }

}  // namespace

ShapeMasks::ShapeMasks(Atlas& atlas) : atlas_(atlas) { entries_.reserve(kEntriesReserved); }

std::optional<ShapeMask> ShapeMasks::get(float radius, float band) {
    // Quarter pixels keep thin borders and small radii true without making
    // a mask for every float.
    int radiusQuarters = static_cast<int>(std::lround(std::max(radius, 0.0f) * 4));
    int bandQuarters = static_cast<int>(std::lround(std::max(band, 0.0f) * 4));
    if (radiusQuarters >= 1 << 15 || bandQuarters >= 1 << 15) return std::nullopt;
    std::uint32_t key = static_cast<std::uint32_t>(radiusQuarters) << 16 | static_cast<std::uint32_t>(bandQuarters);
    auto found = std::lower_bound(entries_.begin(), entries_.end(), key,
                                  [](const Entry& e, std::uint32_t k) { return e.key < k; });
    const bool known = found != entries_.end() && found->key == key;
    if (known && found->generation == atlas_.generation()) return found->mask;
    std::optional<ShapeMask> mask = make(radiusQuarters, bandQuarters);
    if (!mask) return std::nullopt;
    if (known) {
        *found = Entry{key, *mask, atlas_.generation()};
    } else {
        entries_.insert(found, Entry{key, *mask, atlas_.generation()});
    }
    return mask;
}

std::optional<ShapeMask> ShapeMasks::make(int radiusQuarters, int bandQuarters) {
    const float radius = static_cast<float>(radiusQuarters) / 4;
    const float band = static_cast<float>(bandQuarters) / 4;
    // One flat texel past the corner arc and the band, so the middle slices
    // sample a straight profile.
    const int slice = kMargin + static_cast<int>(std::ceil(std::max(radius, band))) + 1;
    // Two flat texels between the corner slices give the stretched middle a
    // source of its own (renderers that blit quads cannot stretch a zero-wide one).
    const int size = 2 * slice + 2;
    if (size > kMaxMask || !atlas_.valid()) return std::nullopt;

    pixels_.resize(static_cast<std::size_t>(size * size));
    const float edge = kMargin;
    const float innerRadius = std::max(radius - band, 0.0f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float fx = std::min(static_cast<float>(x) + 0.5f, static_cast<float>(size - x) - 0.5f);
            float fy = std::min(static_cast<float>(y) + 0.5f, static_cast<float>(size - y) - 0.5f);
            float alpha = coverage(insideDistance(fx, fy, edge, radius));
            if (band > 0) alpha = std::max(0.0f, alpha - coverage(insideDistance(fx, fy, edge + band, innerRadius)));
            auto a = static_cast<std::uint32_t>(std::lround(alpha * 255));
            pixels_[static_cast<std::size_t>(y * size + x)] = a << 24 | 0xFFFFFFu;
        }
    }
    std::optional<SDL_Rect> region = atlas_.add(size, size, pixels_.data());
    if (!region) return std::nullopt;
    return ShapeMask{*region, slice, band > 0};
}

}  // namespace engine_sdl
