/*
 * Chooses the ad network anew on each call: an installed one wins, and otherwise the running
 * engine's house network answers. The choice is not cached, so an install takes effect from the
 * next call.
 */
#include "ads/AdNetworks.hpp"

#include "ads/house/HouseAdNetwork.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace ads {

namespace {
MobileAdsSdk* installedMobile = nullptr;
VideoAdsSdk* installedVideo = nullptr;

HouseAdNetwork* houseNetwork() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    if (!engine) {
        engine::Log::error("ads: no engine runs, so no ad network serves");
        return nullptr;
    }
    return HouseAdNetwork::of(*engine);
}
}  // namespace

MobileAdsSdk* mobileAds() {
    if (installedMobile) return installedMobile;
    HouseAdNetwork* house = houseNetwork();
    return house ? &house->mobileAds() : nullptr;
}

VideoAdsSdk* videoAds() {
    if (installedVideo) return installedVideo;
    HouseAdNetwork* house = houseNetwork();
    return house ? &house->videoAds() : nullptr;
}

// The two are independent: a network for one and nullptr for the other leaves that other on the
// house network.
void installNetworks(MobileAdsSdk* mobile, VideoAdsSdk* video) {
    installedMobile = mobile;
    installedVideo = video;
}

}  // namespace ads
