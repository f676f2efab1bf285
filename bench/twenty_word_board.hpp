#pragma once
// The state the menus leave before the 20-word level (level 3, English,
// standard tiles) is entered, with a save file that has it open, in a fresh
// data folder `data`.
#include <filesystem>

#include "GameComponents.hpp"
#include "engine/DataFolder.hpp"
#include "engine/Log.hpp"
#include "localisation/LangList.hpp"
#include "menus/LevelBulding.hpp"
#include "menus/PlayScene.hpp"
#include "state/SaveValue.hpp"
#include "state/SavesXMLLogic.hpp"

namespace bench {

inline void chooseTwentyWordBoard(const std::filesystem::path& data) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::setDataFolder(data);
    engine::Log::setStderr(false);
    registerGameComponents();
    LangList::translate = 0;
    LevelBulding::indexT = 2;
    LevelBulding::translateTextLevel = "level 3";
    PlayScene::sizeTiles = 0;
    SaveValue state;
    state.languageCount = 0;
    state.progress_ended_levels[0] = 2;
    SavesXMLLogic::SavesValues(state, false);
}

}  // namespace bench
