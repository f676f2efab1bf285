#include "GameComponents.hpp"

#include "board/BoardComponents.hpp"
#include "menus/MenuComponents.hpp"

void registerGameComponents() {
    registerBoardComponents();
    registerMenuComponents();
}
