#include "engine/Random.hpp"

#include <random>

namespace engine {

namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 g(0x5eed);
    return g;
}
}  // namespace

void Random::seed(std::uint64_t seed) { generator().seed(seed); }

// Written by hand instead of std::uniform_int_distribution, whose results
// differ between standard libraries: a seed must give the same run anywhere.
int Random::range(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do draw = generator()();
    while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(draw % span));
}

float Random::range(float a, float b) {
    if (b <= a) return a;
    const double unit = static_cast<double>(generator()() >> 11) * 0x1.0p-53;
    const float value = static_cast<float>(a + (static_cast<double>(b) - a) * unit);
    return value < b ? value : a;
}

}  // namespace engine
