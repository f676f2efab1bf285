#pragma once
// One button of the language list: the language it stands for and the parts
// the list fills in when it makes the button.
#include <cstdint>

#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"

class LanguageButton : public engine::Component {
public:
    engine::Ref<engine::Button> languageButton;
    engine::Ref<engine::Text> textLang;
    int numberButton = 0;  // the language index

    static void bind(engine::TypeBinder<LanguageButton>& b);
};
