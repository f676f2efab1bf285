#include "GameComponents.hpp"

#include "board/BoardComponents.hpp"
#include "engine/Registry.hpp"
#include "menus/MenuComponents.hpp"
#include "state/SaveManagement.hpp"
#include "tools/ToolComponents.hpp"

void registerGameComponents() {
    registerBoardComponents();
    registerMenuComponents();
    registerToolComponents();
    engine::Registry::global().add<SaveManagement>("SaveManagement");
}
