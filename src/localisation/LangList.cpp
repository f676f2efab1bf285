#include "localisation/LangList.hpp"

#include <filesystem>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "localisation/LanguageButton.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "menus/Click.hpp"
#include "state/SavesXMLLogic.hpp"

bool LangList::languageKnown() {
    return translate >= 0 && translate < static_cast<std::int32_t>(TranslateVariableText::kLanguageCount);
}

std::vector<std::string> LangList::ownNames() {
    std::vector<std::string> names;
    for (const languages::Language& l : languages::kLanguages) names.emplace_back(l.ownName);
    return names;
}

// The fallback leaves translate as it is, so each call logs again for as long as the value stays
// out of range.
std::size_t LangList::language() {
    if (!languageKnown()) {
        engine::Log::error("language index " + std::to_string(translate) + " is outside 0..6; English is used");
        return 0;
    }
    return static_cast<std::size_t>(translate);
}

void LangList::bind(engine::TypeBinder<LangList>& b) {
    b.field("LangContent", &LangList::LangContent);
    b.field("LangPrefs", &LangList::LangPrefs);
    b.field("WindowLang", &LangList::WindowLang);
    b.field("collang", &LangList::collang);
    b.field("langTranslate", &LangList::langTranslate);
    b.op("InstantiateLanguageList", &LangList::InstantiateLanguageList);
}

void LangList::Start() {
    // First run: a fresh state with sound on becomes the save file, so every
    // later reader finds one.
    std::error_code error;
    // The error_code form returns false when the check itself fails, instead of throwing.
    if (!std::filesystem::exists(SavesXMLLogic::savePath(), error)) {
        newsaves.sound = true;
        SavesXMLLogic::SavesValues(newsaves);
    }
    newsaves.LoadSave();

    // A stored choice outside the language columns would index past every
    // text row; it counts as no choice, so the player simply picks again.
    const std::int32_t stored = newsaves.languageCount;
    const bool valid = stored >= 0 && stored < static_cast<std::int32_t>(TranslateVariableText::kLanguageCount);
    // -1 is the regular "no choice" value, which LoadScene::LoadingLangScene also stores, so it
    // opens the list silently; a 7 opens it too, but is logged first.
    if (!valid && stored != -1) {
        engine::Log::error("stored languageCount " + std::to_string(stored) +
                           " is no language index: showing the language list");
    }
    if (!valid) {
        if (auto* window = WindowLang.get()) window->setActive(true);
    } else {
        if (auto* window = WindowLang.get()) window->setActive(false);
        // Set before the scene change, so the start screen already finds the chosen language.
        translate = stored;
        engine().scenes().loadScene(kStartScreenScene);
    }

    for (int i = 0; i < static_cast<int>(langTranslate.size()); ++i) InstantiateLanguageList(i);
}

// One index serves the caption, the colour and the stored choice, so langTranslate and collang
// must keep the column order of the text tables.
void LangList::InstantiateLanguageList(int indexbut) {
    if (indexbut < 0 || indexbut >= static_cast<int>(langTranslate.size())) {
        engine::Log::error("InstantiateLanguageList: no language " + std::to_string(indexbut));
        return;
    }
    engine::GameObject* button = engine().instantiate(LangPrefs, LangContent.get());
    if (!button) return;

    auto* entry = button->getComponentInChildren<LanguageButton>(true);
    if (!entry) {
        engine::Log::error("the language button template carries no LanguageButton");
        return;
    }
    entry->numberButton = indexbut;
    if (auto* label = entry->textLang.get()) label->text = langTranslate[static_cast<std::size_t>(indexbut)];

    // A colour list shorter than the language list is allowed: with five colours, buttons 5 and 6
    // keep the template's own.
    if (auto* image = button->getComponentInChildren<engine::Image>(true);
        image && indexbut < static_cast<int>(collang.size())) {
        image->color = collang[static_cast<std::size_t>(indexbut)];
    }

    if (auto* control = entry->languageButton.get()) {
        // The listener keeps a Ref and asks it at click time, so a click does nothing once the
        // list is no longer there. indexbut is captured by value, which gives each button its own
        // number.
        engine::Ref<LangList> self(this);
        control->onClick.addListener([self, indexbut] {
            if (LangList* list = self.get()) list->ChooseLanguage(indexbut);
        });
    }
}

// The whole of newsaves is saved, so the values read in Start go back along with the new index.
void LangList::ChooseLanguage(int k) {
    Click::ClickSou();
    newsaves.languageCount = k;
    SavesXMLLogic::SavesValues(newsaves);
    translate = k;
    engine().scenes().loadScene(kStartScreenScene);
}
