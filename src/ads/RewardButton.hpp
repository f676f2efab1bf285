#pragma once
// Both ad managers show and hide only element 0 of their VIDEOButtons list:
// the rewarded-video button the scene gives them.
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Ref.hpp"

namespace ads {

inline void setRewardButtonShown(const std::vector<engine::ObjectRef>& buttons, bool shown) {
    if (buttons.empty()) return;
    if (engine::GameObject* button = buttons[0].get()) button->setActive(shown);
}

inline bool rewardButtonShown(const std::vector<engine::ObjectRef>& buttons) {
    const engine::GameObject* button = buttons.empty() ? nullptr : buttons[0].get();
    return button && button->activeInHierarchy();
}

}  // namespace ads
