/*
 * Adds the component types of the board's scene to the one global registry, each under a string
 * equal to its class name. The string is separate from the C++ name, so renaming a class does not
 * change the name it is registered under.
 */
#include "board/BoardComponents.hpp"

#include "board/BoardFeedback.hpp"
#include "board/CreateImageTile.hpp"
#include "board/CreateTextTile.hpp"
#include "board/GetHints.hpp"
#include "board/HintsTranslate.hpp"
#include "board/ImageSizeAnim.hpp"
#include "board/LevelRecap.hpp"
#include "board/MAINCreatorTiles.hpp"
#include "board/PrefabComponentTiles.hpp"
#include "board/WindowsPrefab.hpp"
#include "engine/Registry.hpp"
#include "menus/ButtonSoundLogic.hpp"
#include "menus/Click.hpp"
#include "menus/DontDestroySound.hpp"
#include "menus/ExitWindows.hpp"
#include "menus/SoundClass.hpp"

void registerBoardComponents() {
    engine::Registry& registry = engine::Registry::global();
    registry.add<MAINCreatorTiles>("MAINCreatorTiles");
    registry.add<PrefabComponentTiles>("PrefabComponentTiles");
    registry.add<WindowsPrefab>("WindowsPrefab");
    registry.add<CreateTextTile>("CreateTextTile");
    registry.add<CreateImageTile>("CreateImageTile");
    registry.add<ImageSizeAnim>("ImageSizeAnim");
    registry.add<GetHints>("GetHints");
    registry.add<HintsTranslate>("HintsTranslate");
    // Finds CreateTextTile, GetHints and CreateImageTile through getComponent and fills a
    // LevelRecap, so it depends on those types as well.
    registry.add<BoardFeedback>("BoardFeedback");
    registry.add<LevelRecap>("LevelRecap");
    // The sounds and the window control the board's scene uses.
    registry.add<ButtonSoundLogic>("ButtonSoundLogic");
    registry.add<Click>("Click");
    registry.add<SoundClass>("SoundClass");
    registry.add<DontDestroySound>("DontDestroySound");
    registry.add<ExitWindows>("ExitWindows");
}
