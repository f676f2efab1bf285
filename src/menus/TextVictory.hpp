#pragma once
// The victory window's texts: a praise drawn at random from the current
// language's row, and the caption of the next button.
#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"

class TextVictory : public engine::Component {
public:
    engine::Ref<engine::Text> victorytext;
    engine::Ref<engine::Text> nexttext;

    static void bind(engine::TypeBinder<TextVictory>& b);
    void Start() override;
};
