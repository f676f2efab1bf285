#pragma once
// The language scene's component: makes sure the save file exists, then
// either shows the list of the seven languages or, when one was chosen
// before, goes straight on to the start screen.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"
#include "localisation/Languages.hpp"
#include "state/SaveValue.hpp"

class LangList : public engine::Component {
public:
    // Build index of the start screen, where a chosen language leads.
    static constexpr int kStartScreenScene = 3;

    engine::ObjectRef LangContent;  // the buttons go under it, in language order
    engine::Template LangPrefs;     // one language button, carrying a LanguageButton
    engine::ObjectRef WindowLang;   // shown only while no language is chosen
    SaveValue newsaves;
    std::vector<engine::Color> collang;  // each button's colour, by language index
    // Current language index, 0 English ... 6 Italian; set by the language choice.
    // Read it through language() wherever it indexes a table.
    static inline std::int32_t translate = 0;
    // `translate` as an index into the seven-language tables: a value outside
    // 0..6 (a stale save, a test) is logged and English used.
    static std::size_t language();
    // True when `translate` names one of the seven languages.
    static bool languageKnown();
    // Each language in its own name, so a player finds theirs whatever the current one.
    std::vector<std::string> langTranslate = ownNames();

    static void bind(engine::TypeBinder<LangList>& b);

    void Start() override;
    void InstantiateLanguageList(int indexbut);

private:
    static std::vector<std::string> ownNames();
    // The click action of the button for language k.
    void ChooseLanguage(int k);
};
