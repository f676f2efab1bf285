// The real-time loop that draws only what changes: run() over a backend whose
// clock the test moves. Sleeping moves the clock by the time asked for, or to
// the moment of the next input the test scheduled; a sleep without a limit
// with no input left ends the run with a quit event.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "TestComponents.hpp"
#include "engine/Animation.hpp"
#include "engine/DrawList.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"
#include "engine_headless/HeadlessPlatform.hpp"

using namespace engine;

namespace {

constexpr std::int64_t kFrame = 20000;  // nominal frame, microseconds

std::filesystem::path testData() { return std::filesystem::path(LUMORRA_SOURCE_DIR) / "tests/engine/data"; }

class SteppedClock final : public engine_headless::HeadlessPlatform {
public:
    SteppedClock() : HeadlessPlatform(testData(), kFrame) {}

    struct Scheduled {
        double at;
        InputEvent event;
        bool pictureLost;  // the backend asks for a redraw as the event arrives
    };
    void schedule(double at, InputEvent event, bool pictureLost = false) {
        scheduled_.push_back({at, event, pictureLost});
    }

    double seconds() override { return clock_; }
    bool realTime() const override { return true; }
    void drawFrame(std::span<const DrawCommand> commands) override {
        HeadlessPlatform::drawFrame(commands);
        drawnAt.push_back(clock_);
        clock_ += workSeconds;  // drawing takes a little time
    }
    void waitForEvents(double seconds) override {
        sleeps.push_back(seconds);
        if (!scheduled_.empty() && (seconds < 0 || clock_ + seconds >= scheduled_.front().at)) {
            clock_ = std::max(clock_, scheduled_.front().at);
            push(scheduled_.front().event);
            redrawRequested = redrawRequested || scheduled_.front().pictureLost;
            scheduled_.pop_front();
            return;
        }
        if (seconds < 0) {
            unlimitedSleeps++;
            push({InputEvent::Kind::Quit, 0, 0, 0});
            return;
        }
        clock_ += seconds;
    }
    bool takeRedrawRequest() override { return std::exchange(redrawRequested, false); }

    double clock_ = 0;
    double workSeconds = 0.002;
    bool redrawRequested = false;
    std::vector<double> drawnAt;
    std::vector<double> sleeps;
    int unlimitedSleeps = 0;

private:
    std::deque<Scheduled> scheduled_;
};

// Draws one command the test sets, field by field.
class RawCommand final : public Widget {
public:
    void draw(DrawList& list, const ObjectGeometry& /*geometry*/, float /*alpha*/) const override {
        list.add(command.kind) = command;
    }
    DrawCommand command;
};

const std::string kFirstText = "rim", kSecondText = "rib";

DrawCommand someText() {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.rect = {100, 100, 300, 80};
    c.color = {1, 1, 1, 1};
    c.resource = &kFirstText;
    return c;
}

// One change to each field of DrawCommand (DrawList.cpp stops the build when
// a field is added without joining the fingerprint; add its change here).
const std::vector<std::pair<const char*, std::function<void(DrawCommand&)>>> fieldChanges = {
    {"kind", [](DrawCommand& c) { c.kind = DrawCommand::Kind::Plate; }},
    {"rect", [](DrawCommand& c) { c.rect.h += 1; }},
    {"rotationDegrees", [](DrawCommand& c) { c.rotationDegrees = 5; }},
    {"color", [](DrawCommand& c) { c.color.g = 0.5f; }},
    {"cornerRadius", [](DrawCommand& c) { c.cornerRadius = 4; }},
    {"borderWidth", [](DrawCommand& c) { c.borderWidth = 2; }},
    {"borderColor", [](DrawCommand& c) { c.borderColor.b = 0.5f; }},
    {"preserveAspect", [](DrawCommand& c) { c.preserveAspect = true; }},
    {"resource", [](DrawCommand& c) { c.resource = &kSecondText; }},
    {"fontSize", [](DrawCommand& c) { c.fontSize = 41; }},
    {"hAlign", [](DrawCommand& c) { c.hAlign = HAlign::Left; }},
    {"vAlign", [](DrawCommand& c) { c.vAlign = VAlign::Top; }},
    {"wrap", [](DrawCommand& c) { c.wrap = false; }},
    {"maxLines", [](DrawCommand& c) { c.maxLines = 2; }},
    {"bold", [](DrawCommand& c) { c.bold = true; }},
    {"outlineColor", [](DrawCommand& c) { c.outlineColor.r = 0.5f; }},
    {"outlineWidth", [](DrawCommand& c) { c.outlineWidth = 2; }},
};

class StillLoopTest : public ::testing::Test {
protected:
    StillLoopTest() {
        engine_test::registerTestComponents();
        engine_test::journal().clear();
        Log::setStderr(false);
        EngineOptions options;
        options.assetsRoot = testData();
        options.frameMicros = kFrame;
        options.measureFrameTime = true;
        options.waitWhenStill = true;
        options.seed = 7;
        engine_ = std::make_unique<Engine>(platform_, options);
        engine_->scenes().loadSceneList("scenes/scenes.json");
        EXPECT_TRUE(engine_->scenes().loadSceneFile("scenes/list.json"));
    }
    ~StillLoopTest() override {
        engine_.reset();
        Log::setStderr(true);
    }
    GameObject& at(const std::string& path) { return *engine_->scenes().findPath(path); }

    SteppedClock platform_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace

TEST_F(StillLoopTest, AStillSceneIsDrawnOnceAndThenSleepsWithoutALimit) {
    engine_->run();
    EXPECT_EQ(platform_.framesDrawn(), 1u);
    EXPECT_EQ(platform_.unlimitedSleeps, 1);
    // The frame after the first drawn one found nothing changed; the quit frame drew nothing either.
    EXPECT_EQ(engine_->frameCount(), 3u);
}

TEST_F(StillLoopTest, ALongWaitEndsOnTimeAndItsFrameReportsOneFrame) {
    auto* probe = at("Log").getComponent<engine_test::Probe>();
    std::int64_t wokeAt = -1;
    float wakingDelta = -1;
    auto* bar = at("Bar").getComponent<Slider>();
    probe->startSequence([](std::int64_t& woke, float& delta, Slider* slider) -> Sequence {
        co_await wait(30.0);
        woke = Time::micros();
        delta = Time::deltaTime();
        slider->value = 9;  // shows: the frame differs
    }(wokeAt, wakingDelta, bar));
    engine_->run();
    EXPECT_GE(wokeAt, 30'000'000);
    EXPECT_LT(wokeAt, 30'000'000 + kFrame);
    EXPECT_LE(wakingDelta * 1e6f, static_cast<float>(kFrame) + 1);
    // Asleep in between: a handful of frames, not thirty seconds of them.
    EXPECT_LT(engine_->frameCount(), 10u);
    EXPECT_EQ(platform_.framesDrawn(), 2u);
    ASSERT_EQ(platform_.drawnAt.size(), 2u);
    EXPECT_NEAR(platform_.drawnAt[1], 30.0, 0.021);
}

TEST_F(StillLoopTest, TheFrameATapWakesReportsAtMostOneNominalFrame) {
    for (int i = 0; i < 3; ++i)
        engine_->instantiate(Template{"templates/tile.json"}, &at("List/Content"), InstanceMode::TakeContainerLayout);
    auto* tile = at("List/Content").child(0);
    auto* player = tile->getComponent<Animation>();
    ASSERT_NE(player, nullptr);
    // A press and release on the first tile ten seconds in: its button plays a clip.
    tile->getComponent<Button>()->onClick.addListener([player] { player->Play("grow"); });
    engine_->runFrame();  // lays the tiles out
    const Vec2 c = tile->geometry().worldCenter();
    platform_.schedule(10.0, {InputEvent::Kind::PointerDown, c.x, c.y, 0});
    platform_.schedule(10.0, {InputEvent::Kind::PointerUp, c.x, c.y, 0});
    engine_->run();
    // The clip of 0.2 s ran from the tap to its end over frames of at most
    // one nominal frame each, paced to the nominal frame rate, then the loop slept.
    const auto& drawn = platform_.drawnAt;
    ASSERT_GE(drawn.size(), 2u);
    const auto firstAfterTap = std::find_if(drawn.begin(), drawn.end(), [](double t) { return t >= 10.0; });
    ASSERT_NE(firstAfterTap, drawn.end());
    const auto framesAfterTap = drawn.end() - firstAfterTap;
    EXPECT_GE(framesAfterTap, 10);  // 0.2 s in 20 ms frames, not one jump to the end
    EXPECT_LE(framesAfterTap, 13);
    for (auto it = firstAfterTap + 1; it != drawn.end(); ++it) EXPECT_GE(*it - *(it - 1), 0.0199);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(tile->activeInHierarchy());  // the clip's last event hides it
    EXPECT_GE(engine_->nowMicros(), 10'200'000);
    EXPECT_EQ(platform_.unlimitedSleeps, 1);
}

TEST_F(StillLoopTest, ALostPictureIsDrawnAgainThoughNothingChanged) {
    // Both wake the loop and change nothing; the second comes with the window's picture lost.
    platform_.schedule(5.0, {InputEvent::Kind::PointerMove, 1, 1, 0});
    platform_.schedule(10.0, {InputEvent::Kind::PointerMove, 1, 1, 0}, true);
    engine_->run();
    ASSERT_EQ(platform_.framesDrawn(), 2u);
    EXPECT_GE(platform_.drawnAt[1], 10.0);
}

TEST_F(StillLoopTest, AWakeUpAskedForEndsTheSleepOnTime) {
    engine_->wakeAt(2'500'000);
    engine_->run();
    // One sleep until the wake-up (the engine clock runs a frame ahead of
    // the backend's), one without a limit after it.
    ASSERT_EQ(platform_.sleeps.size(), 3u);
    EXPECT_NEAR(platform_.sleeps[1], 2.46, 1e-6);
    EXPECT_EQ(platform_.unlimitedSleeps, 1);
    EXPECT_GE(engine_->nowMicros(), 2'500'000);
}

TEST_F(StillLoopTest, EveryDrawCommandFieldChangesTheFingerprintAndRedrawsAStillWindow) {
    for (const auto& [field, change] : fieldChanges) {
        DrawList before, after;
        before.add(DrawCommand::Kind::Text) = someText();
        DrawCommand& changed = after.add(DrawCommand::Kind::Text);
        changed = someText();
        change(changed);
        EXPECT_NE(before.fingerprint(), after.fingerprint()) << field;
    }
    // The same changes made to a window otherwise still, each undone a second
    // later: both frames differ from the one before, so both are drawn.
    auto* raw = at("Log").addComponent<RawCommand>();
    raw->command = someText();
    auto* probe = at("Log").getComponent<engine_test::Probe>();
    probe->startSequence([](RawCommand* widget) -> Sequence {
        for (const auto& [field, change] : fieldChanges) {
            co_await wait(1.0);
            change(widget->command);
            co_await wait(1.0);
            widget->command = someText();
        }
    }(raw));
    engine_->run();
    EXPECT_EQ(platform_.framesDrawn(), 1 + 2 * fieldChanges.size());
}

TEST_F(StillLoopTest, AnAttentionCueMovesAfterTheStartAndAfterInputOnlyThenRests) {
    const EngineOptions options = engine_->options();
    engine_.reset();
    for (const bool replay : {true, false}) {
        SCOPED_TRACE(replay ? "replayed on input" : "played on start only");
        SteppedClock platform;
        engine_ = std::make_unique<Engine>(platform, options);
        engine_->scenes().loadSceneList("scenes/scenes.json");
        ASSERT_TRUE(engine_->scenes().loadSceneFile("scenes/list.json"));
        GameObject* tile = engine_->instantiate(Template{"templates/tile.json"}, &at("List/Content"),
                                                InstanceMode::TakeContainerLayout);
        auto* cue = tile->getComponent<Animation>();
        cue->playOnStart = "move";  // 0.2 s
        cue->replayOnInput = replay;
        // A tap on nothing ten seconds in.
        platform.schedule(10.0, {InputEvent::Kind::PointerDown, 1, 1, 0});
        platform.schedule(10.0, {InputEvent::Kind::PointerUp, 1, 1, 0});
        engine_->run();
        const auto& drawn = platform.drawnAt;
        const auto during = [&](double from, double to) {
            return std::count_if(drawn.begin(), drawn.end(), [&](double t) { return t >= from && t < to; });
        };
        EXPECT_GE(during(0, 0.3), 10) << "the cue plays as the scene opens";
        EXPECT_EQ(during(0.3, 10), 0) << "then the screen rests";
        if (replay) {
            EXPECT_GE(during(10, 10.3), 10) << "the tap brings it back";
        } else {
            EXPECT_LE(during(10, 10.3), 1);
        }
        EXPECT_EQ(during(10.3, 1e9), 0);
        EXPECT_FALSE(cue->isPlaying());
        EXPECT_EQ(platform.unlimitedSleeps, 1);
        engine_.reset();  // before its platform goes
    }
}
