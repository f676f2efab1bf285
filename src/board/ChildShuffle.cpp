/*
 * Permutes a container's children in place; since positions shift while the loop runs, one child
 * can be moved repeatedly and another not at all.
 */
#include "board/ChildShuffle.hpp"

#include "engine/Random.hpp"

void shuffleChildren(engine::GameObject& container) {
    const std::size_t n = container.childCount();
    if (n < 2) return;
    for (std::size_t position = 0; position < n; ++position) {
        engine::GameObject* child = container.child(position);
        if (!child) continue;
        child->setSiblingIndex(static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(n) - 1)));
    }
}
