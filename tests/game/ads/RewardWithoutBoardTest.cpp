// A rewarded video that ends after the board it was started from has gone:
// another scene loaded while the video is up, or in the very frame it ends.
// No tap reaches this (the video takes every tap and the back key), but
// code that changes scenes, or a phone SDK that reports late, does; the
// reward earned is paid once all the same, through the save.
#include "AdsSceneFixture.hpp"

namespace ads_test {
namespace {

// The scenes' build indexes, as the fixture names them.
constexpr int kList = 1, kBoard = 2;

struct RewardCase {
    const char* name;
    bool primaryNetwork;  // else the second network's video
    bool atTheLastFrame;  // else five seconds into the video
    int nextScene;        // what shows when the reward arrives
    friend void PrintTo(const RewardCase& c, std::ostream* out) { *out << c.name; }
};

class RewardWithoutBoard : public AdsSceneTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardWithoutBoard, IsPaidOnceThroughTheSave) {
    const RewardCase& c = GetParam();
    storeCoins(4);
    enterPlaying();
    const char* button = c.primaryNetwork ? "VideoRow/VideoButton" : "VideoRow/RewardButton";
    waitSeconds(31.5);
    ASSERT_TRUE(shown(button));
    tap(button);
    ASSERT_TRUE(spotShown());
    if (c.atTheLastFrame) {
        // The frame in which the video ends posts its events for the next
        // frame's delivery; the scene changes between the two.
        for (int frame = 0; frame < 2000 && spotShown(); ++frame) frames(1);
        ASSERT_FALSE(spotShown());
        ASSERT_EQ(storedCoins(), 4) << "nothing is delivered in the frame the video ends";
    } else {
        waitSeconds(5);
    }
    ASSERT_TRUE(engine().scenes().loadScene(c.nextScene));  // outside a frame: at once
    EXPECT_EQ(sceneIndex(), c.nextScene);
    waitSeconds(12);
    EXPECT_FALSE(spotShown());
    EXPECT_EQ(storedCoins(), 14);
    if (c.nextScene == kPlayScene) {
        EXPECT_EQ(coinsLabel(), "14") << "the board showing then shows the new balance";
    }
    if (!c.primaryNetwork) {
        EXPECT_EQ(loggedCount("The ad was successfully shown."), 1);
    }

    // Paid once: nothing more comes later, nor on the next visit of the board.
    waitSeconds(40);
    EXPECT_EQ(storedCoins(), 14);
    if (c.nextScene != kPlayScene) {
        engine().scenes().loadScene(kPlayScene);
        frames(2);
    }
    EXPECT_EQ(coinsLabel(), "14");
    waitSeconds(40);
    EXPECT_EQ(storedCoins(), 14);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardWithoutBoard,
                         ::testing::Values(RewardCase{"PrimaryLevelListFiveSecondsIn", true, false, kList},
                                           RewardCase{"PrimaryLevelListAtTheLastFrame", true, true, kList},
                                           RewardCase{"PrimaryNewBoardAtTheLastFrame", true, true, kBoard},
                                           RewardCase{"PrimaryNewBoardFiveSecondsIn", true, false, kBoard},
                                           RewardCase{"SecondLevelListFiveSecondsIn", false, false, kList},
                                           RewardCase{"SecondLevelListAtTheLastFrame", false, true, kList},
                                           RewardCase{"SecondNewBoardAtTheLastFrame", false, true, kBoard},
                                           RewardCase{"SecondNewBoardFiveSecondsIn", false, false, kBoard}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ads_test
