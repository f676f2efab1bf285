#include "menus/MenuComponents.hpp"

void registerMenuComponents() {}
