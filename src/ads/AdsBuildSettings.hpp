#pragma once
// The ad identifiers issued by the two networks: build settings (CMake cache
// values), so a release sets the real ones without touching the code. The
// defaults are placeholders that say so.
#include <string>

namespace ads {

std::string bannerUnitId();
std::string interstitialUnitId();
std::string rewardedVideoUnitId();
// The second network's game identifier.
std::string secondNetworkGameId();

}  // namespace ads
