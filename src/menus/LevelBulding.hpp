#pragma once
#include <cstdint>
#include <string>

// The level list's component. For now it carries only the level that was
// chosen, which the play board reads; the list itself joins it later.
class LevelBulding {
public:
    // Current level index, from 0.
    static inline std::int32_t indexT = 0;
    // Title of the current level, as its button showed it ("level 1").
    static inline std::string translateTextLevel;
};
