/*
 * Ties each menu component class to a string name in one shared registry. It only fills the
 * registry: no component is created here, and each class describes its own fields and operations
 * in its bind.
 */
#include "menus/MenuComponents.hpp"

#include "engine/Registry.hpp"
#include "localisation/LangList.hpp"
#include "localisation/LanguageButton.hpp"
#include "localisation/LoadScene.hpp"
#include "menus/AndroidBackButton.hpp"
#include "menus/LampLight.hpp"
#include "menus/LampManager.hpp"
#include "menus/LevelBulding.hpp"
#include "menus/LevelContent.hpp"
#include "menus/PlayScene.hpp"
#include "menus/PleaseWaitAnim.hpp"
#include "menus/RateWindow.hpp"
#include "menus/ReglamentWindow.hpp"
#include "menus/TextVictory.hpp"
#include "state/ResetProgress.hpp"

void registerMenuComponents() {
    // Held by reference, so the additions land in the global registry; a copy would lose them on
    // return.
    auto& registry = engine::Registry::global();
    // Language scene and scene changes.
    registry.add<LangList>("LangList");
    registry.add<LanguageButton>("LanguageButton");
    registry.add<LoadScene>("LoadScene");
    registry.add<AndroidBackButton>("AndroidBackButton");
    // Start screen and level list.
    registry.add<PlayScene>("PlayScene");
    registry.add<LevelBulding>("LevelBulding");
    registry.add<LevelContent>("LevelContent");
    // Belongs with the level list, because erasing progress leaves that list out of date until
    // LevelBulding::RebuildList runs.
    registry.add<ResetProgress>("ResetProgress");
    // Windows.
    registry.add<RateWindow>("RateWindow");
    registry.add<ReglamentWindow>("ReglamentWindow");
    registry.add<TextVictory>("TextVictory");
    registry.add<PleaseWaitAnim>("PleaseWaitAnim");
    // Lamp show.
    registry.add<LampManager>("LampManager");
    registry.add<LampLight>("LampLight");
}
