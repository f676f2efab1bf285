#pragma once
#include <cstdint>

// The start screen's component. For now it carries only the tile size the
// board reads; the start screen itself joins it later.
class PlayScene {
public:
    // Tile size: 0 standard, 1 big.
    static inline std::int32_t sizeTiles = 1;
};
