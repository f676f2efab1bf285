#pragma once
// How the desktop house network behaves in this run: whether it serves at
// all, the chance that a load fills, how long a load takes, and the seed of
// its own random generator (so it never shifts the board's shuffles).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ads {

struct HouseAdsOptions {
    bool serve = true;          // --ads house; --ads off never fills
    double fill = 1.0;          // --ads-fill, 0 to 1
    double delaySeconds = 1.0;  // --ads-delay, 0 to kLongestDelay
    std::optional<std::uint64_t> seed;

    static constexpr double kLongestDelay = 600.0;

    // The chance that one load fills, with `serve` applied.
    double fillChance() const { return serve ? fill : 0.0; }

    // The options of this run; the program sets them before its first scene.
    static HouseAdsOptions& current();
};

// True for the command-line options this file reads.
bool isHouseAdsOption(std::string_view name);
// Applies `--ads`, `--ads-fill` or `--ads-delay` with its value; the message
// for the player when the value is refused, nothing when it is taken.
std::optional<std::string> applyHouseAdsOption(std::string_view name, const std::string& value,
                                               HouseAdsOptions& options);

}  // namespace ads
