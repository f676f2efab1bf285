#include <gtest/gtest.h>

#include <sstream>

#include "EngineFixture.hpp"
#include "engine/ScriptRunner.hpp"

using namespace engine;
using engine_test::EngineTest;
using engine_test::journal;

namespace {
using Notes = std::vector<std::string>;

class ScriptTest : public EngineTest {
protected:
    // Runs `script` and returns its exit status; what dump printed is in out_.
    int run(const std::string& script) {
        std::istringstream in(script);
        // A new runner serves each call, so its error is copied out before it goes. error_ is
        // replaced every time, while out_ keeps growing across calls.
        ScriptRunner runner(engine(), out_);
        const int status = runner.run(in, "test.script");
        error_ = runner.error();
        return status;
    }
    std::ostringstream out_;
    std::string error_;
};
}  // namespace

TEST_F(ScriptTest, DumpListsShownObjectsWithEscapedLabels) {
    load("scenes/first.json");
    component<engine_test::Probe>("Sound").Keep();
    GameObject& menu = at("Menu");
    // Dump prints one object per line with a tab before the label, so a real newline or tab inside
    // a label has to come out escaped.
    scene().createObject("Row", &menu).addComponent<Text>()->text = "two\nlines\tand a tab";
    scene().createObject("Row", &menu);
    // Hidden, so dump leaves it out, yet it still takes number 2: the next shown Row is Row#3.
    scene().createObject("Row", &menu).setActive(false);
    scene().createObject("Row", &menu);
    EXPECT_EQ(run("dump\n"), 0);
    // Kept objects come after the scene's, under their own root names.
    EXPECT_EQ(out_.str(),
              "Menu\n"
              "Menu/Row\ttwo\\nlines\\tand a tab\n"
              "Menu/Row#1\n"
              "Menu/Row#3\n"
              "Sound\n");
    EXPECT_EQ(run("expect Menu/Row two\\nlines\\tand a tab\n"), 0);
}

TEST_F(ScriptTest, TapsBackFramesAndWaitDriveTheGame) {
    load("scenes/taps.json");
    journal().clear();
    const std::uint64_t start = engine().frameCount();
    const int status =
        run("# taps through the normal hit-testing\n"
            "   \n"
            "tap Play\n"
            "tap Play/Label\n"  // a label: the button under it receives the tap
            "tap-text words\n"  // the caption catches nothing: the full-screen button gets it
            "back\n"
            "frames 3\n"
            "wait 0.5\n"
            "expect Play/Label PLAY\n");
    EXPECT_EQ(status, 0) << error_;
    EXPECT_EQ(journal(), (Notes{"HitText play log", "HitText play log", "HitText under log", "Key27 log"}));
    EXPECT_EQ(engine().frameCount() - start, 4u + 3u + 25u);
}

TEST_F(ScriptTest, TapScrollsAClippedObjectIntoView) {
    load("scenes/list.json");
    for (int i = 0; i < 15; ++i)
        engine().instantiate(Template{"templates/tile.json"}, &at("List/Content"), InstanceMode::TakeContainerLayout);
    journal().clear();
    // Same-named siblings count from zero, so Tile#14 is the last of the 15.
    EXPECT_EQ(run("tap List/Content/Tile#14\n"), 0) << error_;
    // New tiles start before the frame's input reaches them.
    EXPECT_EQ(notes("Start tile").size(), 15u);
    EXPECT_EQ(journal().back(), "Hit tile");
    EXPECT_FLOAT_EQ(component<ScrollView>("List").scrollOffset(), 100);
}

TEST_F(ScriptTest, FailuresNameTheLine) {
    load("scenes/taps.json");
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"frames 1\njump high\n", "test.script:2: unknown command \"jump\""},
        {"tap Nowhere/Button\n", "test.script:1: tap: no object at Nowhere/Button"},
        {"\n\nexpect Play/Label STOP\n", "test.script:3: expect Play/Label: the label reads \"PLAY\", not \"STOP\""},
        {"expect Play HELLO\n", "test.script:1: expect: Play has no label"},
        {"tap Switch/Check\n", "test.script:1: tap: Switch/Check is not shown"},
        {"tap-text nothing reads this\n", "test.script:1: tap-text: no shown label reads \"nothing reads this\""},
        {"frames many\n", "test.script:1: frames needs a whole number of frames, not \"many\""},
        {"wait -1\n", "test.script:1: wait needs seconds, not \"-1\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), 1) << c.script;
        EXPECT_EQ(error_, c.message);
    }
}

TEST_F(ScriptTest, QuitEndsTheScript) {
    load("scenes/taps.json");
    // jump would fail as an unknown command, so status 0 shows that nothing after quit is run.
    EXPECT_EQ(run("quit\njump\n"), 0);
    EXPECT_TRUE(engine().quitRequested());
    // A shot in a backend without pixels is noted and the script goes on.
    EXPECT_EQ(run("shot /tmp/never.png\nexpect Play/Label PLAY\n"), 0) << error_;
}
