/*
 * Offers the erase button when enough levels are done, opens the confirmation window, and erases
 * the current language's progress on confirmation. Start decides on the button once, from the save
 * record; ClearProgress rewrites that record and plays the button's closing clip. The level list
 * is not touched here and needs its own rebuild.
 */
#include "state/ResetProgress.hpp"

#include "engine/Animation.hpp"
#include "localisation/LangList.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "state/SavesXMLLogic.hpp"

namespace {
// Does nothing when the object is unset or has no animation player, so callers need no checks.
void playOn(const engine::ObjectRef& object, const std::string& clip) {
    if (auto* o = object.get())
        if (auto* player = o->getComponentInChildren<engine::Animation>(true)) player->Play(clip);
}
}  // namespace

void ResetProgress::bind(engine::TypeBinder<ResetProgress>& b) {
    b.field("ResetButton", &ResetProgress::ResetButton);
    b.field("ResetWindow", &ResetProgress::ResetWindow);
    b.field("textReset", &ResetProgress::textReset);
    b.field("reglament", &ResetProgress::reglament);
    b.field("uppanel", &ResetProgress::uppanel);
    b.field("ok", &ResetProgress::ok);
    b.field("value", &ResetProgress::value);
    b.op("Show", &ResetProgress::Show);
    b.op("ClearProgress", &ResetProgress::ClearProgress);
}

void ResetProgress::Start() {
    using T = TranslateVariableText;
    const auto lang = LangList::language();
    if (auto* l = textReset.get()) l->text = T::m_reset[lang];
    if (auto* l = uppanel.get()) l->text = T::m_reset[lang];
    if (auto* l = reglament.get()) l->text = T::m_eraseWarning[lang];
    if (auto* l = ok.get()) l->text = T::m_ok[lang];

    newsaves.LoadSave();
    // The threshold itself counts: with value 3, two completed levels keep the button hidden and
    // three show it. With value 0 it shows from the start.
    if (newsaves.progress_ended_levels[lang] >= value) {
        if (auto* button = ResetButton.get()) button->setActive(true);
        playOn(ResetButton, "ResetButtonStart");
    }
}

void ResetProgress::Show() {
    if (auto* window = ResetWindow.get()) window->setActive(true);
    playOn(ResetWindow, "problempurchase_anim");
}

void ResetProgress::ClearProgress() {
    const auto lang = LangList::language();
    // Start's copy may be old by now; saving it would undo changes made since, including those of
    // other languages.
    newsaves.LoadSave();
    // Progress is also the index of the current level, so 0 reopens the first. Only this
    // language's entry changes.
    newsaves.progress_ended_levels[lang] = 0;
    // The stored decoys stay: the first level shows them again until it is completed.
    newsaves.indexTakeHintSmall[lang].clear();
    // Solved words belong to the current level; left in place, they would count towards the first
    // level's slider.
    newsaves.indexSolvedWords[lang].clear();
    newsaves.indexTakeHint[lang].clear();
    newsaves.iTHS[lang].clear();
    SavesXMLLogic::SavesValues(newsaves);
    playOn(ResetButton, "ResetButtonStop");
}
