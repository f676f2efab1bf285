// The sound toggle, the click of taps and the one sound object of the run.
#include <algorithm>

#include "BoardSceneFixture.hpp"

namespace board_test {
namespace {

// These tests read the platform's record of sound calls, where a click appears with play set to
// true or false according to the sound setting. They follow that setting from the toggle button to
// the save file and the static Click flag, then check that scene changes never duplicate the sound
// object.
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

TEST_F(BoardSceneTest, TapsClickByTheSettingFromTheMomentThePlayerChangesIt) {
    enterBoard();
    closeRules();
    EXPECT_TRUE(Click::souStatus);
    tap(wordTiles(0).front()->gameObject());
    tap(photoOf(1)->gameObject());
    EXPECT_EQ(clicks(*platform_, true), 2);

    // Switched off on the board: the very next tap is silent, letter and photo alike.
    closeBigImage();
    tap("BottomBar/SoundButton");
    EXPECT_FALSE(Click::souStatus);
    tap(wordTiles(2).front()->gameObject());
    tap(photoOf(3)->gameObject());
    EXPECT_EQ(clicks(*platform_, true), 2);
    // The letter and the photo are both recorded as muted clicks, which proves the taps arrived.
    // Toggling the sound and closing the picture add none to either count.
    EXPECT_EQ(clicks(*platform_, false), 2);
    closeBigImage();

    // And on again, before any scene change.
    tap("BottomBar/SoundButton");
    tap(wordTiles(4).front()->gameObject());
    EXPECT_EQ(clicks(*platform_, true), 3);

    reenterBoard();
    EXPECT_TRUE(Click::souStatus) << "a starting Click reads the same stored setting";
}

TEST_F(BoardSceneTest, OneSoundObjectServesTheWholeRun) {
    enterBoard();
    for (int visit = 0; visit < 3; ++visit) {
        reenterBoard();
        frames(1);
        int copies = 0;
        for (const engine::GameObject* root : engine().scenes().allRoots()) copies += root->name() == "soundgame";
        EXPECT_EQ(copies, 1) << "visit " << visit;
        // The kept scene outlives scene changes, which is how one object lasts through every
        // visit.
        EXPECT_NE(engine().scenes().keptScene().findByName("soundgame"), nullptr);
    }
}

}  // namespace
}  // namespace board_test
