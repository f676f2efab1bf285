#pragma once
// The real play scene headless with the house ad network set as the command
// line would set it (--ads-fill, --ads-delay), both managers as the scene
// holds them, and helpers for the ad layer above the scene.
#include "../board/BoardSceneFixture.hpp"
#include "ads/AdMAnager.hpp"
#include "ads/VideoAdsManager.hpp"
#include "ads/house/HouseAdNetwork.hpp"
#include "ads/house/HouseAdsOptions.hpp"

namespace ads_test {

class AdsSceneTest : public board_test::BoardSceneTest {
protected:
    static constexpr int kLevelList = 1;

    AdsSceneTest() { useAds(1.0, 1.0); }

    // The house network's options for the next engine: fill chance and load delay.
    static void useAds(double fill, double delaySeconds) {
        ads::HouseAdsOptions& o = ads::HouseAdsOptions::current();
        o = {};
        o.fill = fill;
        o.delaySeconds = delaySeconds;
    }
    // Changes the fill chance of the running network from now on.
    static void setFill(double fill) { ads::HouseAdsOptions::current().fill = fill; }

    ads::HouseAdNetwork& network() { return *ads::HouseAdNetwork::of(engine()); }
    AdMAnager& primary() const { return *at("Board")->getComponent<AdMAnager>(); }
    VideoAdsManager& second() const { return *at("Board")->getComponent<VideoAdsManager>(); }

    bool bannerShown() const { return shown("AdLayer/Banner"); }
    bool interstitialShown() const { return shown("AdLayer/Interstitial"); }
    bool spotShown() const { return shown("AdLayer/Spot"); }
    bool primaryButtonShown() const { return shown("VideoRow/VideoButton"); }
    bool secondButtonShown() const { return shown("VideoRow/RewardButton"); }

    void pressBack() {
        EXPECT_TRUE(runner_->runLine("back", 1)) << runner_->error();
    }
    int sceneIndex() const { return engine_->scenes().activeBuildIndex(); }
    std::string coinsLabel() const { return label("TopBar/CoinPlate/CoinsCount"); }
    static std::int32_t storedCoins() { return stored().coins; }
    // A save of a new game with `coins` coins and the first level's rules already seen.
    static void storeCoins(std::int32_t coins) {
        SaveValue state;
        state.coins = coins;
        store(state);
    }
    // Enters the first level and closes its rules window.
    void enterPlaying() {
        enterBoard();
        closeRules();
    }
};

}  // namespace ads_test
