#pragma once
// The level list's component: one button per level, each completed, current
// or locked by the current language's progress. Levels are played strictly
// in order, so only the current level's button enters its level.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"
#include "state/SaveValue.hpp"

class LevelContent;

class LevelBulding : public engine::Component {
public:
    // Build index of the play board.
    static constexpr int kPlayScene = 2;

    engine::ObjectRef LContent;    // the list's content; buttons go under it
    engine::Template LPrefs;       // the level button template
    engine::ObjectRef pleasewait;  // the waiting overlay, shown on a tap
    engine::Ref<engine::Text> chooselevel;
    int NumberLevels = 0;
    // Current level index, from 0.
    static inline std::int32_t indexT = 0;
    // Title of the current level, as its button showed it ("level 1").
    static inline std::string translateTextLevel;
    SaveValue newsaves;
    std::vector<engine::Color> color;        // plate colour by level index
    std::vector<std::string> childrenimage;  // picture by level index (resource paths)

    static void bind(engine::TypeBinder<LevelBulding>& b);

    void Start() override;
    // Builds the buttons again from the save file, as the scene's start does:
    // bound to the end of the progress reset, so the list shows what was erased.
    void RebuildList();

private:
    void buildButtons();
    void InstantiateLevel(int a);
    // Opens the list with the current level's button in view.
    void scrollToCurrentLevel();
    // The tap handler of a level button.
    void EnterLevel(LevelContent& button);
};
