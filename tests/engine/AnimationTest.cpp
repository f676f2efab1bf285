#include <gtest/gtest.h>

#include "EngineFixture.hpp"

using namespace engine;
using engine_test::EngineTest;
using engine_test::journal;

namespace {

class ClipTest : public EngineTest {
protected:
    void SetUp() override {
        load("scenes/list.json");
        tile_ = engine().instantiate(Template{"templates/tile.json"}, &at("Bar"));
        ASSERT_NE(tile_, nullptr);
        player_ = tile_->getComponent<Animation>();
        // The new tile lives through one frame before the journal is cleared, so entries from the
        // set-up do not count in a test.
        frames(1);
        journal().clear();
    }
    GameObject* tile_ = nullptr;
    Animation* player_ = nullptr;
};

}  // namespace

TEST(Easing, EndsAndMidpoints) {
    struct Case {
        Ease ease;
        float mid;
    };
    const Case cases[] = {{Ease::Linear, 0.5f},    {Ease::OutQuad, 0.75f},   {Ease::InQuad, 0.25f},
                          {Ease::InOutQuad, 0.5f}, {Ease::OutCubic, 0.875f}, {Ease::InCubic, 0.125f},
                          {Ease::Step, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(applyEase(c.ease, 0), 0) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(applyEase(c.ease, 1), 1) << static_cast<int>(c.ease);
        EXPECT_NEAR(applyEase(c.ease, 0.5f), c.mid, 1e-6) << static_cast<int>(c.ease);
    }
    // Back overshoots below 0 on the way in; elastic swings past 1 on the way out.
    EXPECT_LT(applyEase(Ease::InBack, 0.3f), 0);
    EXPECT_GT(applyEase(Ease::OutBack, 0.7f), 1);
    EXPECT_GT(applyEase(Ease::OutElastic, 0.1f), 1);
    EXPECT_EQ(easeFromName("quadOut"), Ease::OutQuad);
}

TEST_F(ClipTest, KeyframesEventsAndTheEnd) {
    player_->Play("grow");
    EXPECT_EQ(tile_->placement().scale, (Vec2{0, 0}));  // the first key applies at once
    frames(4);                                          // 0.08 s
    EXPECT_NEAR(tile_->placement().scale.x, 0.4f, 1e-5);
    EXPECT_TRUE(journal().empty());
    frames(1);  // 0.1 s: the event at 0.1 fires in this frame
    EXPECT_EQ(journal(), (std::vector<std::string>{"HitInt 1 tile"}));
    frames(5);  // 0.2 s: the end; its event hides the tile
    EXPECT_EQ(tile_->placement().scale, (Vec2{1, 1}));
    EXPECT_FALSE(tile_->activeSelf());
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_EQ(player_->clipName(), "grow");
}

TEST_F(ClipTest, AskingAgainWhileRunningRunsOnAndAfterTheEndRestarts) {
    // Asked every frame, it still plays through in 10 frames.
    int frame = 0;
    // The bound of 30 ends the loop if the tile never hides. Were each Play a restart, the clip
    // would stay near its first key and the count would reach 30.
    while (tile_->activeSelf() && frame < 30) {
        player_->Play("grow");
        frames(1);
        ++frame;
    }
    EXPECT_EQ(frame, 10);
    EXPECT_EQ(journal().size(), 1u);  // the 0.1 event fired once
    // The clip's end hid the tile, and a hidden player does not start.
    tile_->setActive(true);
    player_->Play("grow");
    EXPECT_EQ(tile_->placement().scale, (Vec2{0, 0}));
    EXPECT_TRUE(player_->isPlaying("grow"));
}

TEST_F(ClipTest, PositionRotationAlphaAndColourOfAChild) {
    player_->Play("move");
    frames(5);  // half way, 0.1 s
    const Placement& p = tile_->placement();
    EXPECT_NEAR(p.animationOffset.x, 75, 1e-3);  // quadOut at half way: 0.75
    EXPECT_NEAR(p.animationOffset.y, -30, 1e-3);
    EXPECT_NEAR(p.rotation, 45, 1e-3);
    EXPECT_NEAR(p.alpha, 0.5f, 1e-6);  // the step key holds 0.5 from 0.1 on
    // Now at 0.18 s, one frame before the end: the step key still holds while the child's colour
    // has got to 0.9.
    frames(4);
    EXPECT_NEAR(tile_->placement().alpha, 0.5f, 1e-6);
    const Text& caption = *tile_->find("Caption")->getComponent<Text>();
    EXPECT_NEAR(caption.color.r, 0.9f, 1e-5);
    frames(1);
    EXPECT_EQ(tile_->placement().alpha, 0.0f);
    // A fully transparent object draws nothing.
    EXPECT_TRUE(std::none_of(platform_.lastFrame().begin(), platform_.lastFrame().end(), [](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::Text && c.resource && *c.resource == "A";
    }));
}

// "retire" promises its end (Hide fires when cut), "grow" does not.
TEST_F(ClipTest, ACutClipFiresOnlyTheEventsMarkedToFireWhenCut) {
    struct Case {
        const char* first;
        int framesBeforeCut;  // 20 ms each
        const char* cutBy;    // nullptr: Stop
        std::vector<std::string> journal;
        bool shownAfter;
        bool nextRuns;
    };
    const Case cases[] = {
        // Before any event: only the marked end fires, it hides the tile, and the next clip has nothing to play.
        {"retire", 2, "move", {}, false, false},
        // After the unmarked event: it does not fire twice.
        {"retire", 7, "move", {"HitInt 2 tile"}, false, false},
        // Stop fires nothing.
        {"retire", 2, nullptr, {}, true, false},
        // Unmarked events are dropped by a cut, and the next clip plays.
        {"grow", 2, "move", {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " cut by " + (c.cutBy ? c.cutBy : "Stop") + " after " +
                     std::to_string(c.framesBeforeCut));
        tile_->setActive(true);
        player_->Stop();
        player_->Play(c.first);
        frames(c.framesBeforeCut);
        if (c.cutBy) player_->Play(c.cutBy);
        else player_->Stop();
        EXPECT_EQ(journal(), c.journal);
        EXPECT_EQ(tile_->activeSelf(), c.shownAfter);
        EXPECT_EQ(player_->isPlaying(), c.nextRuns);
        // Nothing more fires later: the cut clip is over.
        tile_->setActive(true);
        frames(15);
        EXPECT_EQ(journal(), c.journal);
        journal().clear();
    }
}

TEST_F(ClipTest, LoopingClipFiresItsEventEveryRound) {
    player_->Play("pulse");
    frames(30);  // 0.6 s: events at 0.2 and 0.6
    EXPECT_EQ(journal().size(), 2u);
    EXPECT_TRUE(player_->isPlaying());
    EXPECT_NEAR(tile_->placement().scale.x, 1.2f, 1e-5);
    player_->Stop();
    // Twenty frames are 0.4 s, one full round, so a player still running would have fired again at
    // 1.0 s.
    frames(20);
    EXPECT_EQ(journal().size(), 2u);
}

TEST_F(ClipTest, HiddenPlayersNeitherStartNorAdvance) {
    tile_->setActive(false);
    player_->Play("grow");
    EXPECT_FALSE(player_->isPlaying());
    tile_->setActive(true);
    player_->Play("grow");
    tile_->setActive(false);
    // Twice the clip's length passes while the tile is hidden, yet the clip still stands at its
    // first key afterwards.
    frames(20);
    tile_->setActive(true);
    EXPECT_TRUE(player_->isPlaying("grow"));
    EXPECT_EQ(tile_->placement().scale, (Vec2{0, 0}));
}

TEST_F(ClipTest, MissingOrBrokenClipsAreLogged) {
    LogCapture log;
    player_->Play("nothing-here");
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_TRUE(log.contains(LogLevel::Error, "clips/nothing-here"));
    std::string error;
    EXPECT_EQ(ClipLibrary::parse(R"({"tracks": [{"property": "size", "keys": []}]})", "x", error), nullptr);
    EXPECT_NE(error.find("size"), std::string::npos);
    // An event that gives a time but nothing to call is refused as well.
    EXPECT_EQ(ClipLibrary::parse(R"({"events": [{"time": 1}]})", "x", error), nullptr);
}
