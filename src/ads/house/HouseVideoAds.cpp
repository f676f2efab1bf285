#include "ads/house/HouseVideoAds.hpp"

#include "ads/house/HouseAdNetwork.hpp"
#include "engine/Log.hpp"

namespace ads {

namespace {
constexpr std::string_view kBannerPlacement = "BANNER_AD";
}

HouseVideoAds::HouseVideoAds(HouseAdNetwork& network) : network_(network) {
    for (const char* placement : kPlacements) ready_[placement] = false;
}

void HouseVideoAds::Initialize(const std::string& gameId, bool testMode) {
    // Only the first initialisation of a run counts, as on the phone.
    if (initialized_) return;
    initialized_ = true;
    engine::Log::info("house ads: second network for game " + gameId + (testMode ? " in test mode" : ""));
    for (const char* placement : kPlacements) loadPlacement(placement, network_.delaySeconds());
}

bool HouseVideoAds::IsReady(const std::string& placementId) const {
    // Looked up with find, so an unknown placement answers false and adds no entry to the map.
    const auto found = ready_.find(placementId);
    return found != ready_.end() && found->second;
}

// Calls itself again after each load that does not fill, with no limit on the tries; the retry
// delay replaces the network's usual one.
void HouseVideoAds::loadPlacement(const std::string& placementId, double afterSeconds) {
    network_.loadAfter(afterSeconds, [this, placementId](bool filled) {
        if (filled) ready_[placementId] = true;
        else loadPlacement(placementId, HouseAdNetwork::kPlacementRetrySeconds);
    });
}

bool HouseVideoAds::play(const std::string& placementId, std::function<void(ShowResult)> result) {
    if (!IsReady(placementId) || placementId == kBannerPlacement) return false;
    const bool opened = network_.openSpot([this, placementId, result = std::move(result)](bool watchedToEnd) {
        loadPlacement(placementId, network_.delaySeconds());
        if (result)
            network_.post(
                [result, watchedToEnd] { result(watchedToEnd ? ShowResult::Finished : ShowResult::Skipped); });
    });
    if (opened) ready_[placementId] = false;
    return opened;
}

void HouseVideoAds::Show(const std::string& placementId) { play(placementId, nullptr); }

void HouseVideoAds::Show(const std::string& placementId, const ShowOptions& options) {
    if (play(placementId, options.resultCallback)) return;
    if (options.resultCallback) network_.post([callback = options.resultCallback] { callback(ShowResult::Failed); });
}

void HouseVideoAds::SetBannerPosition(BannerPosition position) { bannerPosition_ = position; }

void HouseVideoAds::ShowBanner(const std::string& placementId) {
    // A refused call is not remembered: the caller has to ask again once the placement is ready.
    if (placementId != kBannerPlacement || !IsReady(placementId)) return;
    bannerShown_ = true;
    ++bannerShows_;
    network_.refreshBanner();
}

void HouseVideoAds::HideBanner() {
    bannerShown_ = false;
    network_.refreshBanner();
}

}  // namespace ads
