/*
 * OnLamp opens the window, collects its images and starts all the timed sequences at once; they
 * then run side by side on their own delays. They share im and colVisible: Color leaves each image
 * at the last alpha in the list, so the order of the list decides whether a sweep shows or hides
 * the lamps. The lamps' own colour runs, set off from here, make their last change about 3.4
 * seconds in, before the second sweep at 4.0.
 */
#include "menus/LampManager.hpp"

#include <algorithm>

#include "engine/Log.hpp"
#include "menus/LampLight.hpp"

void LampManager::bind(engine::TypeBinder<LampManager>& b) {
    b.field("lampWindow", &LampManager::lampWindow);
    b.op("OnLamp", &LampManager::OnLamp);
    b.sequence("Color", &LampManager::Color);
    b.sequence("ActiveLamp", &LampManager::ActiveLamp);
    b.sequence("ActiveLamp2", &LampManager::ActiveLamp2);
    b.sequence("HideWindow", &LampManager::HideWindow);
}

std::vector<int> LampManager::startPositions() {
    std::vector<int> positions;
    // Six rounds of nine give 54 positions, enough to index one for each of the 43 lamps.
    for (int round = 0; round < 6; ++round)
        for (int p = 1; p <= 9; ++p) positions.push_back(p);
    return positions;
}

void LampManager::OnLamp() {
    engine::GameObject* window = lampWindow.get();
    if (!window) {
        engine::Log::error("LampManager: no lamp window");
        return;
    }
    window->setActive(true);
    im.clear();
    for (engine::Image* image : window->getComponentsInChildren<engine::Image>()) im.emplace_back(image);
    // mix1 is reversed in place and stays so, which makes the shows alternate: the first lamp gets
    // position 9 in the first show and 1 in the second. im is rebuilt each time, so its order is
    // the same in every show.
    std::reverse(mix1.begin(), mix1.end());
    std::reverse(im.begin(), im.end());
    startSequence(Color());

    // The reversed list begins with the lamps; anything after them (the
    // window's own plate, first in hierarchy order) is left alone.
    const int lamps = std::min<int>(kLamps, static_cast<int>(im.size()));
    if (lamps < kLamps)
        engine::Log::error("LampManager: the lamp window holds " + std::to_string(im.size()) + " images, not " +
                           std::to_string(kLamps) + " lamps");
    std::vector<LampLight*> lights;
    for (int i = 0; i < lamps; ++i) {
        engine::Image* image = im[static_cast<std::size_t>(i)].get();
        LampLight* light = image ? image->gameObject().getComponentInChildren<LampLight>() : nullptr;
        if (light) light->colorIndex = mix1[static_cast<std::size_t>(i)];
        // A null is stored for an image without a LampLight and skipped when the lamps are lit.
        lights.push_back(light);
    }
    for (LampLight* light : lights)
        if (light) light->OnLight();

    startSequence(ActiveLamp());
    startSequence(ActiveLamp2());
    startSequence(HideWindow());
}

engine::Sequence LampManager::Color() {
    for (int a = 0; a <= kLamps; ++a) {
        if (a < kLamps && a < static_cast<int>(im.size())) {
            // Every step lands in this one frame; the image keeps the last.
            if (engine::Image* image = im[static_cast<std::size_t>(a)].get())
                for (float v : colVisible) image->color = {1, 1, 1, v};
        }
        co_await engine::wait(0);
    }
}

engine::Sequence LampManager::ActiveLamp() {
    co_await engine::wait(4.0);
    startSequence(Color());
}

engine::Sequence LampManager::ActiveLamp2() {
    co_await engine::wait(5.5);
    // The list now ends in 0.0, so this sweep leaves the lamps transparent.
    std::reverse(colVisible.begin(), colVisible.end());
    startSequence(Color());
}

engine::Sequence LampManager::HideWindow() {
    co_await engine::wait(7.0);
    if (auto* window = lampWindow.get()) window->setActive(false);
    // Puts 1.0 last again for the next show, whether or not the window still exists. Without this
    // the next opening sweep would hide the lamps.
    std::reverse(colVisible.begin(), colVisible.end());
}
