// A modal overlay that captures input: taps reach only it and what lies
// below it, keys only its components, until it is hidden, gone or released.
#include <gtest/gtest.h>

#include "EngineFixture.hpp"

using namespace engine;
using engine_test::EngineTest;
using engine_test::journal;

namespace {
using Notes = std::vector<std::string>;

class CaptureTest : public EngineTest {
protected:
    void SetUp() override {
        load("scenes/taps.json");
        // The overlay: the "Play" button with a key listener of its own.
        at("Play").addComponent<engine_test::Probe>()->tag = "modal";
        frames(1);
        journal().clear();
    }
    void pressBack() {
        platform_.push({InputEvent::Kind::Key, 0, 0, 27});
        frames(1);
    }
};

TEST_F(CaptureTest, OnlyTheModalTakesTapsAndKeysWhileItCaptures) {
    engine().captureInput(&at("Play"));
    tapAt(100, 100);  // elsewhere: the catcher under everything is not reached
    tapAt(870, 960);
    EXPECT_EQ(journal(), Notes{});
    tapAt(540, 660);
    EXPECT_EQ(journal(), Notes{"HitText play log"});
    journal().clear();
    pressBack();
    EXPECT_EQ(journal(), Notes{"Key27 modal"}) << "the scene's other components hear nothing";
    EXPECT_FALSE(engine().keyDown(27)) << "nor does a frame check see the key";
}

TEST_F(CaptureTest, InputComesBackWhenTheModalIsReleasedHiddenOrGone) {
    const auto backToEveryone = [this](const char* how, Notes expected) {
        journal().clear();
        tapAt(100, 100);
        pressBack();
        EXPECT_EQ(journal(), expected) << how;
        EXPECT_TRUE(engine().keyDown(27)) << how;
    };
    engine().captureInput(&at("Play"));
    engine().captureInput(nullptr);
    backToEveryone("released", {"HitText under log", "Key27 log", "Key27 modal"});

    engine().captureInput(&at("Play"));
    at("Play").setActive(false);
    EXPECT_EQ(engine().inputCapture(), nullptr);
    backToEveryone("hidden", {"HitText under log", "Key27 log"});

    at("Play").setActive(true);
    engine().captureInput(&at("Play"));
    at("Play").destroy();
    frames(1);
    backToEveryone("destroyed", {"HitText under log", "Key27 log"});
}

}  // namespace
