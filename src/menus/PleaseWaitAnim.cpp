/*
 * Puts the waiting text on its label at start and shows the overlay on request. The language comes
 * straight from the save record, not from LangList, so the text does not depend on that static
 * being set.
 */
#include "menus/PleaseWaitAnim.hpp"

#include "localisation/TranslateVariableText.hpp"
#include "state/SavesXMLLogic.hpp"

void PleaseWaitAnim::bind(engine::TypeBinder<PleaseWaitAnim>& b) {
    b.field("objectwait", &PleaseWaitAnim::objectwait);
    b.field("pleasewaittext", &PleaseWaitAnim::pleasewaittext);
    b.op("ShowPleaseWait", &PleaseWaitAnim::ShowPleaseWait);
}

void PleaseWaitAnim::Start() {
    // Without a readable record or a chosen language the label keeps the
    // scene's text.
    const std::optional<SavesValuesData> stored = SavesXMLLogic::LoadSave();
    if (!stored) return;
    const std::int32_t lang = stored->languageCount;
    // The range is checked before the cast to an unsigned index: -1, the value for no chosen
    // language, would otherwise become a huge one.
    if (lang < 0 || lang >= static_cast<std::int32_t>(TranslateVariableText::kLanguageCount)) return;
    if (auto* l = pleasewaittext.get()) l->text = TranslateVariableText::pleasewait[static_cast<std::size_t>(lang)];
}

void PleaseWaitAnim::ShowPleaseWait() {
    if (auto* o = objectwait.get()) o->setActive(true);
}
