// The sound toggle, the click of taps and the one sound object of the run.
#include <algorithm>

#include "BoardSceneFixture.hpp"

namespace board_test {
namespace {

int clicks(const engine_headless::HeadlessPlatform& platform, bool play) {
    const auto& calls = platform.soundCalls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const auto& call) {
        return call.sound == "sounds/click.wav" && call.play == play;
    }));
}

TEST_F(BoardSceneTest, SoundToggleShowsAndStoresTheSetting) {
    enterBoard();
    closeRules();
    EXPECT_TRUE(shown("BottomBar/SoundButton/On")) << "a new game has sound on";
    EXPECT_FALSE(shown("BottomBar/SoundButton/Off"));
    tap("BottomBar/SoundButton");
    EXPECT_FALSE(stored().sound);
    EXPECT_FALSE(shown("BottomBar/SoundButton/On"));
    EXPECT_TRUE(shown("BottomBar/SoundButton/Off"));
    tap("BottomBar/SoundButton");
    EXPECT_TRUE(stored().sound);
    EXPECT_TRUE(shown("BottomBar/SoundButton/On"));
}

TEST_F(BoardSceneTest, TapsClickByTheSettingReadWhenTheSceneStarted) {
    enterBoard();
    closeRules();
    EXPECT_TRUE(Click::souStatus);
    tap(wordTiles(0).front()->gameObject());
    tap(photoOf(1)->gameObject());
    EXPECT_EQ(clicks(*platform_, true), 2);

    // Switched off: the tiles go on clicking until a Click starts again.
    closeBigImage();
    tap("BottomBar/SoundButton");
    tap(wordTiles(2).front()->gameObject());
    EXPECT_EQ(clicks(*platform_, true), 3);
    at("Board")->getComponent<Click>()->ClickSou2();
    EXPECT_EQ(clicks(*platform_, false), 1) << "the save file says off at once";

    reenterBoard();
    EXPECT_FALSE(Click::souStatus);
    closeRules();
    tap(wordTiles(3).front()->gameObject());
    EXPECT_EQ(clicks(*platform_, true), 3);
    EXPECT_EQ(clicks(*platform_, false), 2);
}

TEST_F(BoardSceneTest, OneSoundObjectServesTheWholeRun) {
    enterBoard();
    for (int visit = 0; visit < 3; ++visit) {
        reenterBoard();
        frames(1);
        int copies = 0;
        for (const engine::GameObject* root : engine().scenes().allRoots()) copies += root->name() == "soundgame";
        EXPECT_EQ(copies, 1) << "visit " << visit;
        EXPECT_NE(engine().scenes().keptScene().findByName("soundgame"), nullptr);
    }
}

}  // namespace
}  // namespace board_test
