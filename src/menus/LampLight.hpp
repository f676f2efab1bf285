#pragma once
// One lamp of the lamp window: when lit, it runs through the palette `one`,
// a colour every tenth of a second for 20 steps, from the position the lamp
// manager gave it.
#include <vector>

#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"

class LampLight : public engine::Component {
public:
    static constexpr int kColourSteps = 20;
    static constexpr double kStepSeconds = 0.1;
    static constexpr double kLightDelaySeconds = 1.5;

    engine::ObjectRef LampWindow;
    engine::ObjectRef lamp;  // its first shown image takes the colours
    std::vector<engine::ObjectRef> lampChildren;
    std::vector<engine::Color> one = defaultPalette();
    int num = 0;
    int colorIndex = 0;  // position in the palette, advanced by each step

    static std::vector<engine::Color> defaultPalette();

    static void bind(engine::TypeBinder<LampLight>& b);

    void OnLight();
    engine::Sequence TimeWait();
    engine::Sequence Colors();

private:
    // Start positions 1..9 six times over, as the lamp manager hands them out.
    std::vector<int> mix1 = startPositions();
    static std::vector<int> startPositions();
};
