#pragma once
// A slider for display: its fill object is cut to the share of value between
// minValue and maxValue (of the width its own placement gives it).
#include "engine/Registry.hpp"
#include "engine/Widget.hpp"

namespace engine {

class Slider : public Widget {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    ObjectRef fill;

    static void bind(TypeBinder<Slider>& b);
    // value clamped to [minValue, maxValue], as a share from 0 to 1.
    float normalizedValue() const;

    void Awake() override;
    void OnDestroy() override;
    void driveRect(const GameObject& target, Rect& rect) const override;
    bool catchesTaps() const override { return true; }
};

}  // namespace engine
