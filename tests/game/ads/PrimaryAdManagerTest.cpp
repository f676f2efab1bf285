// The primary ad manager in the real play scene, against the house network.
#include "AdsSceneFixture.hpp"
#include "localisation/LoadScene.hpp"

namespace ads_test {
namespace {

// Follows the first ad manager through its life in the play scene: start, video, reward,
// interstitial, scene change and removal. A test enters the scene, moves time on, acts by taps or
// the back key, then compares log, labels and save. The waits share one timeline: by default a
// load answers after about a second, the video button follows 30 seconds later, and a spot pays
// after 15. Figures such as 31.5 or 14.9 sit just past or just short of those moments.
constexpr const char* kLoaded = "HandleRewardBasedVideoLoaded event received";
constexpr const char* kClosed = "HandleRewardBasedVideoClosed event received";
// The amount and unit follow this prefix, so a test can match one exact reward or count rewards of
// whatever size.
constexpr const char* kRewardedPrefix = "HandleRewardBasedVideoRewarded event received for ";

TEST_F(AdsSceneTest, APlayerWithNoCoinsWatchesAVideoToTheEndAndIsPaidTenCoinsOnce) {
    storeCoins(0);
    enterPlaying();
    EXPECT_EQ(coinsLabel(), "0");
    EXPECT_FALSE(primaryButtonShown()) << "hidden when the scene starts";
    waitSeconds(30);
    EXPECT_FALSE(primaryButtonShown()) << "the video loaded after a second; the button waits 30 more";
    waitSeconds(1.5);
    ASSERT_TRUE(primaryButtonShown());
    EXPECT_EQ(label("VideoRow/VideoButton/Label"), "watch a video: +10 coins");

    lowerSecondButton();
    tap("VideoRow/VideoButton");
    ASSERT_TRUE(spotShown());
    frames(1);
    EXPECT_TRUE(logged("HandleRewardBasedVideoOpened event received"));
    EXPECT_TRUE(logged("HandleRewardBasedVideoStarted event received"));
    EXPECT_EQ(label("AdLayer/Spot/Countdown"), "reward in 15");
    waitSeconds(14.1);
    EXPECT_EQ(label("AdLayer/Spot/Countdown"), "reward in 1");
    EXPECT_EQ(storedCoins(), 0) << "nothing is paid before the end";
    waitSeconds(1);
    EXPECT_FALSE(spotShown());
    EXPECT_TRUE(logged(std::string(kRewardedPrefix) + "10 coins"));
    EXPECT_TRUE(logged(kClosed));
    EXPECT_EQ(coinsLabel(), "10");
    EXPECT_EQ(storedCoins(), 10);
    EXPECT_FALSE(primaryButtonShown());

    // The closed event asked for the next video; it comes back later and pays nothing by itself.
    waitSeconds(32);
    EXPECT_TRUE(primaryButtonShown());
    EXPECT_EQ(loggedCount(kRewardedPrefix), 1);
    EXPECT_EQ(storedCoins(), 10);
    EXPECT_EQ(coinsLabel(), "10");
}

TEST_F(AdsSceneTest, AReportedRewardOfFiveUnitsPaysExactlyTenAndIsLoggedAsReported) {
    storeCoins(7);
    enterPlaying();
    network().reportedReward = {"gems", 5};
    waitSeconds(31.5);
    lowerSecondButton();
    tap("VideoRow/VideoButton");
    waitSeconds(15.5);
    EXPECT_TRUE(logged(std::string(kRewardedPrefix) + "5 gems"));
    EXPECT_EQ(storedCoins(), 17);
    EXPECT_EQ(coinsLabel(), "17");
}

TEST_F(AdsSceneTest, AVideoClosedEarlyRaisesOnlyClosedAndPaysNothing) {
    storeCoins(3);
    enterPlaying();
    waitSeconds(31.5);
    lowerSecondButton();
    tap("VideoRow/VideoButton");
    waitSeconds(14.9);
    ASSERT_TRUE(spotShown());
    tap("AdLayer/Spot/Close");
    EXPECT_FALSE(spotShown());
    waitSeconds(1);
    EXPECT_TRUE(logged(kClosed));
    EXPECT_EQ(loggedCount(kRewardedPrefix), 0);
    EXPECT_EQ(storedCoins(), 3);
    EXPECT_TRUE(primaryButtonShown()) << "nothing hid it";
    waitSeconds(16);
    EXPECT_EQ(storedCoins(), 3) << "a closed spot never pays later";
}

TEST_F(AdsSceneTest, TheBackKeyClosesTheSpotAndStaysOnTheBoard) {
    enterPlaying();
    waitSeconds(31.5);
    lowerSecondButton();
    tap("VideoRow/VideoButton");
    waitSeconds(2);
    pressBack();
    frames(2);
    EXPECT_FALSE(spotShown());
    EXPECT_EQ(sceneIndex(), kPlayScene);
    EXPECT_TRUE(logged(kClosed));
    EXPECT_EQ(loggedCount(kRewardedPrefix), 0);
}

TEST_F(AdsSceneTest, AVideoLoadedWhenTheManagerAsksAgainStartsTwoWaitsAndTheButtonIsShownTwice) {
    enterPlaying();
    waitSeconds(2);
    ASSERT_TRUE(primary().video()->IsLoaded());
    // The next visit's manager finds the app's one video already loaded, and
    // its load reports loaded again a second later: two waits.
    reenterBoard();
    closeRules();
    // The first wait began at once and ends near 30 seconds; the second began with the repeated
    // report and ends near 31. The button is hidden by hand between the two, at 30.2, so that its
    // return by 31.4 can only come from the second wait.
    waitSeconds(30.2);
    ASSERT_TRUE(primaryButtonShown());
    at("VideoRow/VideoButton")->setActive(false);
    waitSeconds(1.2);
    EXPECT_TRUE(primaryButtonShown()) << "the second wait shows it again";
}

TEST_F(AdsSceneTest, ASecondPrimaryManagerRemovesOnlyItself) {
    enterPlaying();
    AdMAnager* first = AdMAnager::instance.get();
    ASSERT_EQ(first, &primary());
    engine::GameObject& extra = engine().scenes().activeScene()->createObject("Extra");
    extra.addComponent<AdMAnager>();
    // The frame gives the extra component time to remove itself.
    frames(1);
    EXPECT_EQ(extra.getComponent<AdMAnager>(), nullptr) << "the component went, its object stays";
    EXPECT_NE(at("Extra"), nullptr);
    EXPECT_EQ(AdMAnager::instance.get(), first);
    const auto& video = *first->video();
    // One handler each means the extra manager left none behind; a leftover would be called for a
    // component that no longer exists.
    EXPECT_EQ(video.OnAdLoaded.handlerCount(), 1u);
    EXPECT_EQ(video.OnAdClosed.handlerCount(), 1u);
    EXPECT_TRUE(video.OnAdRewarded.hasHandlerOf(first));
    waitSeconds(31.5);
    // Two listening managers would log the one load twice.
    EXPECT_EQ(loggedCount(kLoaded), 1);
    EXPECT_TRUE(primaryButtonShown()) << "the live manager still hears its events";
}

TEST_F(AdsSceneTest, LeavingTheSceneRemovesTheManagersHandlers) {
    enterPlaying();
    // The shared pointer keeps the video alive across the scene change. The raw manager pointer
    // serves only as an address to look up and must not be followed after reenterBoard().
    std::shared_ptr<ads::RewardBasedVideoAd> video = primary().video();
    AdMAnager* before = &primary();
    reenterBoard();
    EXPECT_FALSE(video->OnAdLoaded.hasHandlerOf(before));
    EXPECT_EQ(video->OnAdLoaded.handlerCount(), 1u) << "only the new manager's";
    EXPECT_EQ(video->OnAdLeavingApplication.handlerCount(), 1u);
}

// A level of 20 words; the network never fills.
TEST_F(AdsSceneTest, TheEighthAndEighteenthWordWithNoInterstitialLoadedLogTwiceAndShowNothing) {
    useAds(0.0, 1.0);
    choose(0, 2, 1);
    enterBoard();
    // Words are numbered from zero, so the eighth and eighteenth are w = 7 and w = 17. Stopping at
    // 18 of 20 keeps the level's end out of the test.
    for (int w = 0; w < 18; ++w) {
        spell(w);
        EXPECT_FALSE(interstitialShown());
    }
    EXPECT_EQ(loggedCount(AdMAnager::kInterstitialNotLoaded), 2);
}

TEST_F(AdsSceneTest, TheInterstitialAfterTheEighthWordTakesAllInputAndClosesAfterFiveSeconds) {
    enterPlaying();
    waitSeconds(1.5);
    for (int w = 0; w < 8; ++w) spell(w);
    // The solved word's overlay has its moment first (spell waited 0.6 s).
    EXPECT_FALSE(interstitialShown());
    EXPECT_TRUE(shown("SolvedBanner"));
    waitSeconds(0.52);
    ASSERT_TRUE(interstitialShown());
    EXPECT_FALSE(shown("SolvedBanner"));
    EXPECT_EQ(loggedCount(AdMAnager::kInterstitialNotLoaded), 0);

    // Only the card takes taps: the board's tiles and its hint button do nothing.
    const std::string field = label("AnswerPlate/Field");
    tap(wordTiles(8).front()->gameObject());
    tap("BottomBar/HintButton");
    EXPECT_EQ(label("AnswerPlate/Field"), field);
    EXPECT_FALSE(shown("HintWindow"));

    // The close control and the back key do nothing in the first five seconds.
    tap("AdLayer/Interstitial/Close");
    pressBack();
    frames(2);
    EXPECT_TRUE(interstitialShown());
    EXPECT_EQ(sceneIndex(), kPlayScene) << "the back key did not leave the board";
    EXPECT_EQ(label("AdLayer/Interstitial/Countdown").rfind("close in ", 0), 0u);

    waitSeconds(5);
    pressBack();
    frames(2);
    EXPECT_FALSE(interstitialShown());
    EXPECT_EQ(sceneIndex(), kPlayScene) << "the back key closed the card only";

    // The board plays on; the level's end hides the banner.
    EXPECT_TRUE(bannerShown());
    spell(8);
    spell(9);
    EXPECT_TRUE(shown("VictoryWindow"));
    EXPECT_FALSE(bannerShown());
}

TEST_F(AdsSceneTest, AFailedVideoLoadLeavesTheButtonHiddenWhenItWasHidden) {
    useAds(0.0, 1.0);
    enterPlaying();
    // Covers the load and the 30-second wait, so a wait started in spite of the failure would show
    // the button here.
    waitSeconds(35);
    EXPECT_TRUE(logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    EXPECT_FALSE(primaryButtonShown());
    EXPECT_EQ(loggedCount("HandleRewardBasedVideoFailedToLoad"), 1) << "no retry";
}

TEST_F(AdsSceneTest, AFailedVideoLoadLeavesTheButtonShownWhenItWasShownAndAPressThenLogs) {
    enterPlaying();
    waitSeconds(31.5);
    ASSERT_TRUE(primaryButtonShown());
    setFill(0.0);
    lowerSecondButton();
    tap("VideoRow/VideoButton");
    waitSeconds(1);
    tap("AdLayer/Spot/Close");
    waitSeconds(1.5);
    EXPECT_TRUE(logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    EXPECT_TRUE(primaryButtonShown());

    lowerSecondButton();
    tap("VideoRow/VideoButton");
    EXPECT_TRUE(logged(AdMAnager::kVideoNotAvailable));
    EXPECT_FALSE(spotShown());
}

TEST_F(AdsSceneTest, TheBackKeyAndTheBackControlLeaveTheBoardAndHideTheBanner) {
    // Each pass enters the scene again, because the one before ended on the level list.
    for (const bool control : {false, true}) {
        SCOPED_TRACE(control ? "the top bar's back control" : "the back key");
        enterPlaying();
        waitSeconds(1.5);
        ASSERT_TRUE(bannerShown());
        if (control) tap("TopBar/BackButton");
        else pressBack();
        frames(2);
        EXPECT_EQ(sceneIndex(), kLevelList);
        EXPECT_FALSE(bannerShown());
    }
}

TEST_F(AdsSceneTest, TheBannerIsHiddenThroughInstanceAfterItsSceneHasGone) {
    enterPlaying();
    waitSeconds(1.5);
    // Changing scene directly goes around the board's own way out, which would hide the banner.
    // That sets up the state needed below: a banner on screen and no manager in instance.
    ASSERT_TRUE(engine().scenes().loadScene(kLevelList));
    frames(2);
    ASSERT_EQ(sceneIndex(), kLevelList);
    EXPECT_TRUE(bannerShown()) << "a plain scene change leaves the banner up, as on the phone";
    EXPECT_EQ(AdMAnager::instance.get(), nullptr) << "its manager went with the play scene";

    auto* menu = at("Menu")->getComponent<LoadScene>();
    ASSERT_NE(menu, nullptr);
    // The handler has to hide the banner although instance holds no manager any more, and then
    // open the scene given as its argument.
    menu->invoke("AdLoadingnext", engine::Arg::of(3));
    frames(2);
    EXPECT_FALSE(bannerShown());
    EXPECT_EQ(sceneIndex(), 3);
}

TEST_F(AdsSceneTest, BeforeAnyPlaySceneInstanceIsEmptyAndTheSceneChangesStillHappen) {
    enterScene(kLevelList);
    EXPECT_FALSE(AdMAnager::instance);
    auto* menu = at("Menu")->getComponent<LoadScene>();
    ASSERT_NE(menu, nullptr);
    // No manager has existed yet, so the ad part has nothing to act on, and the scene must open
    // all the same.
    menu->invoke("AdLoadingnext", engine::Arg::of(3));
    frames(2);
    EXPECT_EQ(sceneIndex(), 3);
    EXPECT_EQ(at("AdLayer"), nullptr) << "nothing asked for an ad";
}

}  // namespace
}  // namespace ads_test
