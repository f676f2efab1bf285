#pragma once

// Registers the component types of the menus, windows, sounds and effects.
void registerMenuComponents();
