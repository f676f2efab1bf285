#include "Letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace engine_sdl {

Letterbox::Letterbox(int outputWidth, int outputHeight) : outputWidth_(outputWidth), outputHeight_(outputHeight) {
    float width = static_cast<float>(std::max(outputWidth, 1));
    float height = static_cast<float>(std::max(outputHeight, 1));
    const float columnHeight =
        std::clamp(engine::kReferenceWidth * height / width, engine::kMinReferenceHeight, engine::kMaxReferenceHeight);
    scale_ = std::min(width / engine::kReferenceWidth, height / columnHeight);
    content_.w = engine::kReferenceWidth * scale_;
    content_.h = columnHeight * scale_;
    content_.x = (width - content_.w) / 2;
    content_.y = (height - content_.h) / 2;
}

engine::ScreenShape Letterbox::shape() const {
    engine::ScreenShape shape;
    shape.height = content_.h / scale_;
    // The window starts at or before the column's origin: a 100-pixel left bar at scale 2 gives x
    // = -50.
    shape.window = {-content_.x / scale_, -content_.y / scale_, static_cast<float>(std::max(outputWidth_, 1)) / scale_,
                    static_cast<float>(std::max(outputHeight_, 1)) / scale_};
    return shape;
}

PixelPoint Letterbox::toPixels(float referenceX, float referenceY) const {
    return {content_.x + referenceX * scale_, content_.y + referenceY * scale_};
}

engine::Rect Letterbox::toPixels(const engine::Rect& reference) const {
    PixelPoint origin = toPixels(reference.x, reference.y);
    return {origin.x, origin.y, reference.w * scale_, reference.h * scale_};
}

engine::Rect Letterbox::contentPixels() const {
    // Edges are rounded, not the width: x = 10.4 and w = 20.2 cover 10 to 31, so 21 pixels.
    float x0 = std::round(content_.x), y0 = std::round(content_.y);
    float x1 = std::round(content_.x + content_.w), y1 = std::round(content_.y + content_.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelPoint Letterbox::toReference(float pixelX, float pixelY) const {
    return {(pixelX - content_.x) / scale_, (pixelY - content_.y) / scale_};
}

}  // namespace engine_sdl
