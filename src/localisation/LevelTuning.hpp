#pragma once
// The per-level tuning rules: coins per solved word, hint prices and words per
// level, each a function of the level index (0 = the first level). The tables
// of TranslateVariableText are these rules written out for every level.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace levelTuning {

// The tables cover this many levels; the level list offers no more.
inline constexpr std::size_t kLevelCount = 50;

using LevelTable = std::array<std::int32_t, kLevelCount>;

// Coins paid for each solved word rise over the first ten levels, then stay.
constexpr std::int32_t coinsPerWord(std::int32_t level) {
    if (level == 0) return 3;
    if (level <= 2) return 4;
    if (level <= 5) return 5;
    if (level <= 9) return 6;
    return 7;
}

// Hint prices rise by a fixed step per level up to the sixteenth level
// (index 15) and stay at that price afterwards.
inline constexpr std::int32_t kLastRisingPriceLevel = 15;

constexpr std::int32_t smallHintPrice(std::int32_t level) { return 60 + 10 * std::min(level, kLastRisingPriceLevel); }

constexpr std::int32_t bigHintPrice(std::int32_t level) { return 180 + 30 * std::min(level, kLastRisingPriceLevel); }

// Every third level (indexes 2, 5, 8, ...) is a long one.
constexpr std::int32_t wordsOfLevel(std::int32_t level) { return level % 3 == 2 ? 20 : 10; }

// One rule written out for every level index.
constexpr LevelTable tabulate(std::int32_t (*rule)(std::int32_t)) {
    LevelTable table{};
    for (std::size_t level = 0; level < kLevelCount; ++level) table[level] = rule(static_cast<std::int32_t>(level));
    return table;
}

}  // namespace levelTuning
