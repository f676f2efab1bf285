#pragma once
// Scene changes that leave the play board hide its banner; this is the one
// place the menus reach the primary ad manager for it.
namespace menus {

// Hides the banner of the live primary ad manager; does nothing while there
// is none (before the play board has been entered in this run).
void hideBanner();

}  // namespace menus
