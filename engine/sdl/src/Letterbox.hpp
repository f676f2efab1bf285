#pragma once
// Maps the reference space onto the renderer's pixels: the layout column is
// the reference width and as tall as the window's portrait shape allows
// (9:16 to 9:21), at one uniform scale, centred; what the column leaves of a
// wider or taller window is bars, which backgrounds that bleed paint over.
#include "engine/Platform.hpp"

namespace engine_sdl {

struct PixelPoint {
    float x = 0, y = 0;
};

class Letterbox {
public:
    Letterbox() = default;
    Letterbox(int outputWidth, int outputHeight);

    float scale() const { return scale_; }
    // The column's height and the whole window, in reference units.
    engine::ScreenShape shape() const;
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }

    PixelPoint toPixels(float referenceX, float referenceY) const;
    engine::Rect toPixels(const engine::Rect& reference) const;
    PixelPoint toReference(float pixelX, float pixelY) const;

    // The part of the output that shows the reference space, in pixels.
    engine::Rect content() const { return content_; }
    // The same, widened or narrowed to whole pixels: what the scene may paint.
    engine::Rect contentPixels() const;

private:
    int outputWidth_ = 0, outputHeight_ = 0;
    float scale_ = 1;
    engine::Rect content_;
};

}  // namespace engine_sdl
