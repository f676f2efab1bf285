#include "GameComponents.hpp"

#include "ads/AdsComponents.hpp"
#include "board/BoardComponents.hpp"
#include "engine/Registry.hpp"
#include "menus/MenuComponents.hpp"
#include "state/SaveManagement.hpp"

void registerGameComponents() {
    registerBoardComponents();
    registerMenuComponents();
    registerAdsComponents();
    engine::Registry::global().add<SaveManagement>("SaveManagement");
}
