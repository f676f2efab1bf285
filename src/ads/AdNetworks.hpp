#pragma once
// The two ad networks the managers speak to. On the desktop both are the
// house network of the running engine; a platform with the real SDKs (the
// phone bridge) installs its own in their place before the first scene.
#include "ads/sdk/MobileAdsSdk.hpp"
#include "ads/sdk/VideoAdsSdk.hpp"

namespace ads {

// nullptr (logged) when no network can serve, for example without an engine.
MobileAdsSdk* mobileAds();
VideoAdsSdk* videoAds();

// Networks of another platform, used instead of the house network while set
// (nullptr gives the house network back). They must outlive their use.
void installNetworks(MobileAdsSdk* mobile, VideoAdsSdk* video);

}  // namespace ads
