#pragma once
// Fills the hint window's labels in the current language when it starts:
// heading, the captions of the three buttons and the prices of this level.
#include <vector>

#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"

class HintsTranslate : public engine::Component {
public:
    engine::Ref<engine::Text> hinttext;
    std::vector<engine::Ref<engine::Text>> bigtext;
    std::vector<engine::Ref<engine::Text>> smalltext;
    std::vector<engine::Ref<engine::Text>> count;
    engine::Ref<engine::Text> freetext;

    static void bind(engine::TypeBinder<HintsTranslate>& b);
    void Start() override;
};
