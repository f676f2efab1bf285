#include "menus/LampLight.hpp"

void LampLight::bind(engine::TypeBinder<LampLight>& b) {
    b.field("LampWindow", &LampLight::LampWindow);
    b.field("lamp", &LampLight::lamp);
    b.field("lampChildren", &LampLight::lampChildren);
    b.field("one", &LampLight::one);
    b.field("num", &LampLight::num);
    b.field("colorIndex", &LampLight::colorIndex);
    b.op("OnLight", &LampLight::OnLight);
    b.sequence("TimeWait", &LampLight::TimeWait);
    b.sequence("Colors", &LampLight::Colors);
}

std::vector<engine::Color> LampLight::defaultPalette() {
    return {
        {0.81f, 0.79f, 0.79f, 0.78f}, {1.0f, 0.0f, 0.0f, 0.78f},  {0.00784313f, 0.0f, 1.0f, 0.78f},
        {1.0f, 0.61f, 0.0f, 0.78f},   {0.94f, 1.0f, 0.0f, 0.78f}, {0.23f, 1.0f, 0.0f, 0.78f},
        {0.0f, 0.81f, 1.0f, 0.78f},   {1.0f, 0.0f, 0.72f, 0.78f}, {0.47f, 0.0f, 1.0f, 0.78f},
    };
}

std::vector<int> LampLight::startPositions() {
    std::vector<int> positions;
    for (int round = 0; round < 6; ++round)
        for (int p = 1; p <= 9; ++p) positions.push_back(p);
    return positions;
}

void LampLight::OnLight() { startSequence(TimeWait()); }

engine::Sequence LampLight::TimeWait() {
    co_await engine::wait(kLightDelaySeconds);
    startSequence(Colors());
}

engine::Sequence LampLight::Colors() {
    for (int step = 0; step < kColourSteps; ++step) {
        const int entries = static_cast<int>(one.size());
        if (colorIndex >= entries) colorIndex = 0;
        // The colour shown is the entry just before the position, wrapping to the last.
        if (entries > 0) {
            const int shown = colorIndex == 0 ? entries - 1 : colorIndex - 1;
            if (auto* o = lamp.get())
                if (auto* image = o->getComponentInChildren<engine::Image>())
                    image->color = one[static_cast<std::size_t>(shown)];
        }
        ++colorIndex;
        co_await engine::wait(kStepSeconds);
    }
}
