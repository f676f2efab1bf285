#include "menus/StartupState.hpp"

#include <algorithm>
#include <string>

#include "engine/Log.hpp"
#include "localisation/LangList.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "menus/LevelBulding.hpp"
#include "menus/PlayScene.hpp"
#include "state/SaveValue.hpp"

void applyStoredStartupState() {
    SaveValue state;
    state.LoadSave();

    std::int32_t lang = state.languageCount;
    if (lang == -1) {
        lang = 0;
    } else if (lang < 0 || lang >= static_cast<std::int32_t>(TranslateVariableText::kLanguageCount)) {
        engine::Log::error("stored language index " + std::to_string(lang) + " is outside 0..6; English is used");
        lang = 0;
    }
    LangList::translate = lang;

    const auto lastLevel = static_cast<std::int32_t>(TranslateVariableText::kLevelCount) - 1;
    LevelBulding::indexT = std::clamp(state.progress_ended_levels[static_cast<std::size_t>(lang)], 0, lastLevel);
    LevelBulding::translateTextLevel =
        TranslateVariableText::m_level[static_cast<std::size_t>(lang)] + " " + std::to_string(LevelBulding::indexT + 1);
    PlayScene::sizeTiles = state.sizeTiles;
}
