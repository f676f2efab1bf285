/*
 * Registers the button's fields by name; clicks use the index captured by LangList, not
 * numberButton.
 */
#include "localisation/LanguageButton.hpp"

void LanguageButton::bind(engine::TypeBinder<LanguageButton>& b) {
    b.field("languageButton", &LanguageButton::languageButton);
    b.field("textLang", &LanguageButton::textLang);
    b.field("numberButton", &LanguageButton::numberButton);
}
