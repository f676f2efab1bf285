/*
 * Fills the rules window's title, help text and button caption once, at start; a language change
 * after that shows only when Start runs again.
 */
#include "menus/ReglamentWindow.hpp"

#include "localisation/LangList.hpp"
#include "localisation/TranslateVariableText.hpp"

void ReglamentWindow::bind(engine::TypeBinder<ReglamentWindow>& b) {
    b.field("uppanel", &ReglamentWindow::uppanel);
    b.field("reglament", &ReglamentWindow::reglament);
    b.field("ok", &ReglamentWindow::ok);
}

// Labels left unset are skipped one by one.
void ReglamentWindow::Start() {
    using T = TranslateVariableText;
    const auto lang = LangList::language();
    if (auto* l = uppanel.get()) l->text = T::m_rules[lang];
    if (auto* l = reglament.get()) l->text = T::m_helpText[lang];
    if (auto* l = ok.get()) l->text = T::m_ok[lang];
}
