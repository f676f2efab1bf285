#pragma once
#include <cstdint>

// The language scene's component. For now it carries only the current
// language index that every other part of the game reads; the scene logic
// joins it when the engine's scenes exist.
class LangList {
public:
    // Current language index, 0 English ... 6 Italian; set by the language choice.
    static inline std::int32_t translate = 0;
};
