#pragma once
// The board's shuffle of a container's children, shared by the build and the
// free shuffle: each position in turn, from the first, has its current child
// moved to a random position 0..n-2 (n children), the others shifting to make
// room. The top bound n-2 is the game's own rule; with fewer than two
// children there is nothing to move.
#include "engine/GameObject.hpp"

void shuffleChildren(engine::GameObject& container);
