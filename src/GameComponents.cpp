#include "GameComponents.hpp"

#include "board/BoardComponents.hpp"
#include "engine/Registry.hpp"
#include "menus/MenuComponents.hpp"
#include "state/SaveManagement.hpp"

void registerGameComponents() {
    registerBoardComponents();
    registerMenuComponents();
    engine::Registry::global().add<SaveManagement>("SaveManagement");
}
