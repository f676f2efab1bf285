// The video ads manager in the real play scene, against the house network.
#include "AdsSceneFixture.hpp"
#include "ads/AdNetworks.hpp"
#include "ads/house/HouseVideoAds.hpp"

namespace ads_test {
namespace {

// Exercises the second ad manager: its reward button, rewarded and plain videos, and banner.
// Methods without a button in the test are called by name through invoke. Its clock differs from
// the first manager's: one look at readiness 15 seconds after the start, and the button's return
// 10 seconds after a finished video. Both managers share the ad layer, the banner strip and the
// coin save, so banner tests hide the primary banner first to see this one's effect alone.
constexpr const char* kFinished = "The ad was successfully shown.";
constexpr const char* kSkipped = "The ad was skipped before reaching the end.";
constexpr const char* kFailed = "The ad failed to be shown.";

// Counts shows inside the network, because two shows of the same strip look alike on the screen.
int bannerShows(ads::HouseAdNetwork& network) { return network.houseVideoAds().bannerShows(); }

TEST_F(AdsSceneTest, TheRewardButtonComesFifteenSecondsAfterTheStartWhenTheVideoIsReady) {
    enterPlaying();
    EXPECT_FALSE(secondButtonShown()) << "hidden when the scene starts";
    waitSeconds(14.5);
    EXPECT_FALSE(secondButtonShown());
    waitSeconds(1);
    EXPECT_TRUE(secondButtonShown());
    EXPECT_EQ(label("VideoRow/RewardButton/Label"), "watch a video: +10 coins");
}

struct NotReadyCase {
    const char* name;
    double fill;
    double delay;
};

class NotReadyAtFifteen : public AdsSceneTest, public ::testing::WithParamInterface<NotReadyCase> {};

TEST_P(NotReadyAtFifteen, TheManagerNeverShowsTheButtonByItself) {
    useAds(GetParam().fill, GetParam().delay);
    enterPlaying();
    waitSeconds(16);
    EXPECT_FALSE(secondButtonShown());
    // At 36 seconds in all, the video with the 20-second delay has been ready for about 16. The
    // button still stays away, since the look at 15 is not repeated.
    waitSeconds(20);
    EXPECT_FALSE(secondButtonShown()) << "the start-up look runs once";
}

INSTANTIATE_TEST_SUITE_P(Placements, NotReadyAtFifteen,
                         ::testing::Values(NotReadyCase{"NeverFills", 0.0, 1.0},
                                           NotReadyCase{"ReadyOnlyAfterTwentySeconds", 1.0, 20.0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdsSceneTest, AFinishedVideoPaysTenAndTheButtonComesBackTenSecondsLaterEvenWithNothingReady) {
    storeCoins(5);
    enterPlaying();
    waitSeconds(15.5);
    ASSERT_TRUE(secondButtonShown());
    setFill(0.0);  // the next video never arrives
    tap("VideoRow/RewardButton");
    ASSERT_TRUE(spotShown());
    waitSeconds(15.2);
    EXPECT_FALSE(spotShown());
    EXPECT_TRUE(logged(kFinished));
    EXPECT_EQ(storedCoins(), 15);
    EXPECT_EQ(coinsLabel(), "15");
    EXPECT_FALSE(secondButtonShown());
    // The video ended about 0.2 seconds before this wait, so the two checks fall near 9.7 and 10.7
    // seconds after it, either side of ten.
    waitSeconds(9.5);
    EXPECT_FALSE(secondButtonShown());
    waitSeconds(1);
    EXPECT_TRUE(secondButtonShown());
    // Unlike the first appearance, the return of the button does not depend on a ready video.
    EXPECT_FALSE(ads::videoAds()->IsReady("rewardedVideo"));

    // Nothing is ready: the press does nothing and says nothing.
    const int lines = static_cast<int>(log_.lines().size());
    tap("VideoRow/RewardButton");
    frames(2);
    EXPECT_FALSE(spotShown());
    EXPECT_EQ(static_cast<int>(log_.lines().size()), lines);
    EXPECT_EQ(storedCoins(), 15);
}

TEST_F(AdsSceneTest, ASkippedVideoLogsItsLineAndPaysNothing) {
    storeCoins(5);
    enterPlaying();
    waitSeconds(15.5);
    tap("VideoRow/RewardButton");
    waitSeconds(3);
    tap("AdLayer/Spot/Close");
    frames(2);
    EXPECT_TRUE(logged(kSkipped));
    EXPECT_FALSE(logged(kFinished));
    EXPECT_EQ(storedCoins(), 5);
    // Only a finished video takes the button away; after a skip it can be pressed again.
    EXPECT_TRUE(secondButtonShown()) << "unchanged";
}

TEST_F(AdsSceneTest, AVideoThatCannotBeShownLogsTheErrorLineAndPaysNothing) {
    storeCoins(5);
    enterPlaying();
    waitSeconds(1.5);
    primary().ShowFullScreen();
    waitSeconds(ads::HouseAdNetwork::kInterstitialOpenSeconds + 0.05);  // the interstitial is up
    ASSERT_TRUE(interstitialShown());
    ASSERT_TRUE(ads::videoAds()->IsReady("rewardedVideo"));
    second().invoke("ShowRewartAd");
    frames(2);
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, kFailed));
    EXPECT_FALSE(spotShown());
    EXPECT_EQ(storedCoins(), 5);
}

TEST_F(AdsSceneTest, ThePlainVideoPaysNothing) {
    storeCoins(5);
    enterPlaying();
    waitSeconds(1.5);
    second().invoke("ShowVideoAd");
    ASSERT_TRUE(spotShown());
    waitSeconds(15.5);
    EXPECT_FALSE(spotShown());
    EXPECT_EQ(storedCoins(), 5);
    // The missing line shows that a plain video does not go through the reward's result handling.
    EXPECT_FALSE(logged(kFinished));
}

TEST_F(AdsSceneTest, TwoBannerPressesBeforeThePlacementIsReadyEachShowItOnceReady) {
    // Ready at 3 seconds: both presses come earlier, and the checks fall at 2.5 and 3.5.
    useAds(1.0, 3.0);
    enterPlaying();
    primary().HideBanner();  // the strip shows the second network's banner alone
    second().invoke("ShowBanner");
    second().invoke("ShowBanner");
    waitSeconds(2.5);
    EXPECT_FALSE(bannerShown());
    EXPECT_EQ(bannerShows(network()), 0);
    waitSeconds(1);
    EXPECT_TRUE(bannerShown());
    // Two and not one, because each press waits on its own. The five seconds that follow would
    // reveal a wait that went on showing.
    EXPECT_EQ(bannerShows(network()), 2);
    waitSeconds(5);
    EXPECT_EQ(bannerShows(network()), 2) << "both sequences ended";
}

TEST_F(AdsSceneTest, HidingTheSecondBannerKeepsItForTheNextShow) {
    enterPlaying();
    // With the primary banner up, bannerShown() would be true whatever the second manager did.
    primary().HideBanner();
    waitSeconds(1.5);
    second().invoke("ShowBanner");
    frames(1);
    ASSERT_TRUE(bannerShown());
    second().invoke("HideBanner");
    EXPECT_FALSE(bannerShown());
    // One frame is enough here, with no time for a new load, so the hidden banner must have been
    // kept.
    second().invoke("ShowBanner");
    frames(1);
    EXPECT_TRUE(bannerShown());
    EXPECT_EQ(bannerShows(network()), 2);
}

TEST_F(AdsSceneTest, ASecondVideoAdsManagerRemovesItself) {
    enterPlaying();
    VideoAdsManager* first = VideoAdsManager::instance.get();
    ASSERT_EQ(first, &second());
    engine::GameObject& extra = engine().scenes().activeScene()->createObject("Extra");
    extra.addComponent<VideoAdsManager>();
    frames(1);
    EXPECT_EQ(extra.getComponent<VideoAdsManager>(), nullptr);
    EXPECT_EQ(VideoAdsManager::instance.get(), first);
    // The first manager's start-up wait has to survive the removal of the second.
    waitSeconds(15.5);
    EXPECT_TRUE(secondButtonShown());
}

TEST_F(AdsSceneTest, BothManagersPayTheirOwnVideoIntoTheOneSave) {
    storeCoins(0);
    enterPlaying();
    waitSeconds(15.5);
    tap("VideoRow/RewardButton");
    waitSeconds(15.5);
    EXPECT_EQ(coinsLabel(), "10");
    // The primary manager's wait ran on during the other video: 15.5 + 15.5 + 1 makes 32 seconds,
    // past the 31 it needs.
    waitSeconds(1);
    ASSERT_TRUE(primaryButtonShown());
    tap("VideoRow/VideoButton");
    waitSeconds(15.5);
    EXPECT_EQ(coinsLabel(), "20");
    // The second payment must add to the stored 10; paying from an older copy of the save would
    // leave 10.
    EXPECT_EQ(storedCoins(), 20);
}

// A player sees one video button at a time: both lie in one place, and a tap
// there reaches the one on top, whose manager alone shows and pays its video.
TEST_F(AdsSceneTest, TheTwoVideoButtonsShareOnePlaceAndATapReachesOnlyTheOneOnTop) {
    storeCoins(0);
    enterPlaying();
    waitSeconds(31.5);
    ASSERT_TRUE(primaryButtonShown());
    ASSERT_TRUE(secondButtonShown());
    EXPECT_EQ(at("VideoRow/VideoButton")->worldRect(), at("VideoRow/RewardButton")->worldRect());
    tap("VideoRow/VideoButton");  // the place, where the second manager's button lies on top
    ASSERT_TRUE(spotShown());
    frames(1);
    EXPECT_FALSE(logged("HandleRewardBasedVideoOpened event received")) << "the primary manager was not asked";
    waitSeconds(15.5);
    EXPECT_TRUE(logged(kFinished));
    EXPECT_EQ(storedCoins(), 10);
    EXPECT_FALSE(secondButtonShown());
    ASSERT_TRUE(primaryButtonShown()) << "the primary's button, under it, is now the one seen";
    tap("VideoRow/VideoButton");
    ASSERT_TRUE(spotShown());
    frames(1);
    EXPECT_TRUE(logged("HandleRewardBasedVideoOpened event received"));
    waitSeconds(15.5);
    EXPECT_EQ(storedCoins(), 20);
}

}  // namespace
}  // namespace ads_test
