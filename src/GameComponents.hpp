#pragma once

// Registers every component type of the game with the engine's registry, so
// the scene files can name them. Call once, before the first scene loads.
void registerGameComponents();
