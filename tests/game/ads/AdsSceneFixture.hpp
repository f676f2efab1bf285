#pragma once
// The real play scene headless with the house ad network set as the command
// line would set it (--ads-fill, --ads-delay), both managers as the scene
// holds them, and helpers for the ad layer above the scene.
#include <algorithm>
#include <optional>
#include <vector>

#include "../board/BoardSceneFixture.hpp"
#include "ads/AdMAnager.hpp"
#include "ads/VideoAdsManager.hpp"
#include "ads/house/HouseAdNetwork.hpp"
#include "ads/house/HouseAdsOptions.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Toggle.hpp"

namespace ads_test {

// Where a control can be tapped: its rectangle inside every scroll view that clips it.
inline std::optional<engine::Rect> tappableRect(const engine::GameObject& control) {
    engine::Rect r = control.worldRect();
    for (const engine::GameObject* o = control.parent(); o; o = o->parent()) {
        const auto* view = o->getComponent<engine::ScrollView>();
        if (!view) continue;
        const engine::Rect v = view->viewportRect();
        const float x0 = std::max(r.x, v.x), y0 = std::max(r.y, v.y);
        const float x1 = std::min(r.x + r.w, v.x + v.w), y1 = std::min(r.y + r.h, v.y + v.h);
        if (x1 <= x0 || y1 <= y0) return std::nullopt;
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    return r;
}

// The buttons and toggles shown at or below `object`, in hierarchy order.
inline void collectShownControls(const engine::GameObject& object, std::vector<const engine::GameObject*>& out) {
    if (!object.activeInHierarchy()) return;
    if (object.getComponent<engine::Button>() || object.getComponent<engine::Toggle>()) out.push_back(&object);
    for (const auto& child : object.children()) collectShownControls(*child, out);
}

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
    // The two video buttons share one place, the second manager's over the
    // primary's; with it down the primary's is the one a player sees and taps.
    void lowerSecondButton() { at("VideoRow/RewardButton")->setActive(false); }

    void pressBack() { EXPECT_TRUE(runner_->runLine("back", 1)) << runner_->error(); }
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
