// The start screen's PLAY pulse and the level list's current-level pulse
// move for a few seconds after the screen opens and after the player's last
// input, then rest: nothing moves until the next input (a real window then
// draws nothing; the loop's sleeping is the engine's own test).
#include "MenuSceneTest.hpp"
#include "engine/Animation.hpp"

namespace {

using menus_test::MenuSceneTest;

class StillScreensRestTest : public MenuSceneTest {
protected:
    // Clips playing on the active scene's shown objects.
    int moving() {
        int count = 0;
        engine::Scene* scene = engine().scenes().activeScene();
        for (engine::Animation* a : scene->rootObject().getComponentsInChildren<engine::Animation>(false))
            if (a->isPlaying() && a->gameObject().activeInHierarchy()) ++count;
        return count;
    }
    void seconds(double s) { frames(static_cast<int>(s * 1e6 / kFrameMicros)); }
};

TEST_F(StillScreensRestTest, TheCuesMoveAtMostThreeSecondsAfterTheScreenOpensOrTheLastInput) {
    for (const int scene : {kStartScreen, kLevelList}) {
        SCOPED_TRACE(scene == kStartScreen ? "start screen" : "level list");
        SaveValue state;
        if (scene == kStartScreen) {
            state.languageCount = 0;
            store(state);
            launch();
        } else {
            openList(0, state);
        }
        ASSERT_EQ(sceneIndex(), scene);
        frames(2);
        EXPECT_GT(moving(), 0) << "the cue plays as the screen opens";
        seconds(3.0);
        EXPECT_EQ(moving(), 0) << "and rests within three seconds";
        seconds(20);
        EXPECT_EQ(moving(), 0);

        // A turn of the wheel in a corner: the player is back.
        platform().push({engine::InputEvent::Kind::Wheel, 5, 5, 0, -40});
        frames(1);
        EXPECT_GT(moving(), 0);
        seconds(1.0);
        platform().push({engine::InputEvent::Kind::Wheel, 5, 5, 0, 40});
        seconds(1.0);
        EXPECT_GT(moving(), 0) << "input while it plays lets it run on";
        seconds(1.1);
        EXPECT_EQ(moving(), 0) << "three seconds after it started it rests again";
    }
}

}  // namespace
