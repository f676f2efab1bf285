#pragma once
// The second network's SDK, served by the house network: after the first
// initialisation every placement loads (and, when it does not fill, tries
// again later); a shown video placement loads anew; the banner placement
// stays ready once it has filled.
#include <functional>
#include <map>
#include <string>

#include "ads/sdk/VideoAdsSdk.hpp"

namespace ads {

class HouseAdNetwork;

class HouseVideoAds : public VideoAdsSdk {
public:
    static constexpr const char* kPlacements[] = {"video", "rewardedVideo", "BANNER_AD"};

    explicit HouseVideoAds(HouseAdNetwork& network);
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;
    void Show(const std::string& placementId, const ShowOptions& options) override;
    void SetBannerPosition(BannerPosition position) override;
    void ShowBanner(const std::string& placementId) override;
    void HideBanner() override;

    bool bannerShown() const { return bannerShown_; }
    bool initialized() const { return initialized_; }
    // How many times the banner placement was shown (for tests).
    int bannerShows() const { return bannerShows_; }

private:
    void loadPlacement(const std::string& placementId, double afterSeconds);
    // Opens the spot for a ready placement; false when it cannot be shown.
    bool play(const std::string& placementId, std::function<void(ShowResult)> result);

    HouseAdNetwork& network_;
    std::map<std::string, bool, std::less<>> ready_;
    bool initialized_ = false;
    bool bannerShown_ = false;
    int bannerShows_ = 0;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
};

}  // namespace ads
