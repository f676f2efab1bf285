/*
 * Adds the game's component types to the engine's registry, one function per area, with
 * SaveManagement added here directly under its own name.
 */
#include "GameComponents.hpp"

#include "ads/AdsComponents.hpp"
#include "board/BoardComponents.hpp"
#include "engine/Registry.hpp"
#include "menus/MenuComponents.hpp"
#include "state/SaveManagement.hpp"
#include "tools/ToolComponents.hpp"

void registerGameComponents() {
    registerBoardComponents();
    registerMenuComponents();
    registerAdsComponents();
    registerToolComponents();
    engine::Registry::global().add<SaveManagement>("SaveManagement");
}
