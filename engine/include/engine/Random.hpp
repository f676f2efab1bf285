#pragma once
// Uniform random numbers for the game. One generator for the whole run,
// seeded once (the --seed option makes a whole run repeatable).
#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(std::uint64_t seed);
    // Uniform integer in [a, b); a when the range is empty (b <= a).
    static int range(int a, int b);
    // Uniform float in [a, b).
    static float range(float a, float b);
};

}  // namespace engine
