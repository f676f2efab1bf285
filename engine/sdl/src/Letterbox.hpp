#pragma once
// Maps the portrait reference space onto the renderer's pixels: one uniform
// scale, the picture centred, the rest of the window left to bars.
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
