/*
 * Lets a fill object show where a value lies in its range: Awake makes this slider the fill's rect
 * driver, and driveRect scales the width.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>

namespace engine {

void Slider::bind(TypeBinder<Slider>& b) {
    b.field("minValue", &Slider::minValue);
    b.field("maxValue", &Slider::maxValue);
    b.field("value", &Slider::value);
    b.field("fill", &Slider::fill);
}

float Slider::normalizedValue() const {
    // An empty or reversed range would otherwise divide by zero.
    if (maxValue <= minValue) return 0;
    return (std::clamp(value, minValue, maxValue) - minValue) / (maxValue - minValue);
}

void Slider::Awake() {
    if (GameObject* f = fill.get()) f->setRectDriver(this);
}

void Slider::OnDestroy() {
    // Another driver may have taken over.
    if (GameObject* f = fill.get(); f && f->rectDriver() == this) f->setRectDriver(nullptr);
}

void Slider::driveRect(const GameObject& /*target*/, Rect& rect) const { rect.w *= normalizedValue(); }

}  // namespace engine
