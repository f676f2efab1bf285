/*
 * Hands out the ad identifiers compiled in as build settings, as a new string on each call.
 */
#include "ads/AdsBuildSettings.hpp"

namespace ads {

std::string bannerUnitId() { return LUMORRA_AD_BANNER_ID; }
std::string interstitialUnitId() { return LUMORRA_AD_INTERSTITIAL_ID; }
std::string rewardedVideoUnitId() { return LUMORRA_AD_REWARDED_ID; }
std::string secondNetworkGameId() { return LUMORRA_ADS_ANDROID_ID; }

}  // namespace ads
