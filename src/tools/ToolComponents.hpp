#pragma once

// Registers the development tools' components (the level text authoring tool
// and its scene's label).
void registerToolComponents();
