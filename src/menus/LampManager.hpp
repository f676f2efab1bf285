#pragma once
// The lamp window's light show: 43 lamps flash white, run through their
// palettes a step apart, flash white again, fade out one by one, and the
// window closes seven seconds after it opened.
#include <vector>

#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"

class LampManager : public engine::Component {
public:
    static constexpr int kLamps = 43;

    engine::ObjectRef lampWindow;

    static void bind(engine::TypeBinder<LampManager>& b);

    void OnLamp();
    // The white sweep: one image a frame, each through every alpha step.
    engine::Sequence Color();
    engine::Sequence ActiveLamp();
    engine::Sequence ActiveLamp2();
    engine::Sequence HideWindow();

    // For tests: the alpha steps as they stand and the images of the last show.
    const std::vector<float>& alphaSteps() const { return colVisible; }
    const std::vector<engine::Ref<engine::Image>>& images() const { return im; }

private:
    // Carried for the show's data layout though no step reads it.
    [[maybe_unused]] int start = 0;
    std::vector<engine::Ref<engine::Image>> im;
    std::vector<float> colVisible{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    std::vector<int> mix1 = startPositions();
    static std::vector<int> startPositions();
};
