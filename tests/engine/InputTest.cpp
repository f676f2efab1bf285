#include <gtest/gtest.h>

#include <optional>

#include "EngineFixture.hpp"

using namespace engine;
using engine_test::EngineTest;
using engine_test::journal;

namespace {
using Notes = std::vector<std::string>;

class TapTest : public EngineTest {
protected:
    void SetUp() override {
        load("scenes/taps.json");
        frames(1);
        journal().clear();
    }
};

class ListTest : public EngineTest {
protected:
    void SetUp() override {
        load("scenes/list.json");
        for (int i = 0; i < 15; ++i)
            engine().instantiate(Template{"templates/tile.json"}, &at("List/Content"),
                                 InstanceMode::TakeContainerLayout);
        frames(1);
        journal().clear();
    }
    void drag(float fromY, float toY) {
        platform_.push({InputEvent::Kind::PointerDown, 540, fromY, 0});
        platform_.push({InputEvent::Kind::PointerMove, 540, (fromY + toY) / 2, 0});
        platform_.push({InputEvent::Kind::PointerMove, 540, toY, 0});
        platform_.push({InputEvent::Kind::PointerUp, 540, toY, 0});
        frames(1);
    }
    ScrollView& view() { return component<ScrollView>("List"); }
};
}  // namespace

TEST_F(TapTest, TapGoesToTheTopmostCatcher) {
    struct Case {
        const char* what;
        float x, y;
        Notes expected;
    };
    // An empty list means that something took the tap and did nothing: had the tap passed through,
    // the catcher under everything would have noted "HitText under log".
    const Case cases[] = {
        {"enabled button", 540, 660, {"HitText play log"}},
        {"image on a button reaches the button", 470, 660, {"HitText play log"}},
        {"disabled button swallows", 540, 860, {}},
        {"plain image swallows", 540, 1060, {}},
        {"a label does not catch", 540, 1260, {"HitText under log"}},
        {"an image that does not catch", 540, 1460, {"HitText under log"}},
        {"later sibling is on top", 870, 960, {"HitText top log"}},
        {"the lower one where only it lies", 760, 960, {"HitText bottom log"}},
        {"nothing else there", 100, 100, {"HitText under log"}},
    };
    for (const Case& c : cases) {
        journal().clear();
        tapAt(c.x, c.y);
        EXPECT_EQ(journal(), c.expected) << c.what;
    }
}

// The press lands on Play and the release on the catcher underneath, and neither of them acts.
TEST_F(TapTest, PressAndReleaseMustMeetOnOneControl) {
    platform_.push({InputEvent::Kind::PointerDown, 540, 660, 0});
    platform_.push({InputEvent::Kind::PointerUp, 100, 100, 0});
    frames(1);
    EXPECT_TRUE(journal().empty());
    // A button disabled from code swallows, enabled again it acts.
    component<Button>("Play").interactable = false;
    tapOn("Play");
    EXPECT_TRUE(journal().empty());
    component<Button>("Play").interactable = true;
    tapOn("Play");
    EXPECT_EQ(journal(), (Notes{"HitText play log"}));
}

TEST_F(TapTest, ToggleFiresOnTapsButNotWhenSetFromCode) {
    Toggle& toggle = component<Toggle>("Switch");
    GameObject& check = *at("Switch").find("Check");
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.activeSelf());
    // Setting the state from code shows the check mark at once but calls no listener, not even in
    // the two frames that follow.
    toggle.setIsOn(true);
    EXPECT_TRUE(check.activeSelf());
    frames(2);
    EXPECT_TRUE(journal().empty());
    tapOn("Switch");
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.activeSelf());
    tapOn("Switch");
    // The code left the toggle on, so the first tap turns it off and the second on again, each
    // with one note.
    EXPECT_EQ(journal(), (Notes{"HitBool false log", "HitBool true log"}));
}

TEST_F(TapTest, BackKeyReachesComponentsForOneFrame) {
    platform_.push({InputEvent::Kind::Key, 0, 0, 27});
    frames(1);
    EXPECT_EQ(journal(), (Notes{"Key27 log"}));
    // The key still reads as down after the frame that took it in; the next frame clears it.
    EXPECT_TRUE(engine().keyDown(27));
    frames(1);
    EXPECT_FALSE(engine().keyDown(27));
    platform_.push({InputEvent::Kind::Quit, 0, 0, 0});
    frames(1);
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(ListTest, DragScrollsWithinTheContentAndTapsNothing) {
    EXPECT_FLOAT_EQ(view().maxScrollOffset(), 100);  // 5 rows of 100 in a viewport of 400
    drag(450, 400);
    EXPECT_FLOAT_EQ(view().scrollOffset(), 50);
    // 50 + 250 would be 300, but the offset stops at the maximum of 100.
    drag(450, 200);
    EXPECT_FLOAT_EQ(view().scrollOffset(), 100);  // clamped
    EXPECT_TRUE(journal().empty());
    // Tile#3 is the fourth tile, first in the second row: 300 unscrolled, less the offset of 100,
    // puts it at 200, the top of the view.
    EXPECT_EQ(at("List/Content/Tile#3").worldRect(), (Rect{240, 200, 200, 100}));
    // The first row is scrolled out of the viewport: clipped, it catches no tap.
    tapAt(340, 150);
    EXPECT_TRUE(journal().empty());
    tapAt(340, 250);
    EXPECT_EQ(journal(), (Notes{"Hit tile"}));
    drag(300, 900);
    EXPECT_FLOAT_EQ(view().scrollOffset(), 0);
}

TEST_F(ListTest, TheWheelScrollsTheViewUnderThePointerWithinItsContent) {
    struct Case {
        const char* what;
        float x, y, scroll;
        float offset;  // afterwards
    };
    const Case cases[] = {
        {"down the list", 340, 350, 30, 30},
        {"a trackpad's fine step", 340, 250, 2.5f, 32.5f},
        {"over a tile: the view round it", 340, 205, 40, 72.5f},
        {"past the end: clamped", 700, 550, 500, 100},
        {"outside the view: nothing", 540, 1200, -60, 100},
        {"back up", 340, 350, -60, 40},
        {"past the top: clamped", 340, 350, -500, 0},
    };
    for (const Case& c : cases) {
        platform_.push({InputEvent::Kind::Wheel, c.x, c.y, 0, c.scroll});
        frames(1);
        EXPECT_FLOAT_EQ(view().scrollOffset(), c.offset) << c.what;
    }
    EXPECT_TRUE(journal().empty()) << "a wheel taps nothing";
}

TEST_F(ListTest, AListThatFitsItsViewIsNoScrollToTheFinger) {
    // Three rows of 100 in the view of 400: nothing to scroll.
    for (int i = 0; i < 6; ++i) at("List/Content/Tile#" + std::to_string(14 - i)).destroy();
    frames(1);
    ASSERT_FLOAT_EQ(view().maxScrollOffset(), 0);
    journal().clear();
    // A press on a tile that slides 60 units down the tile and is released
    // on it taps it, as on any button, instead of dragging a list that cannot move.
    platform_.push({InputEvent::Kind::PointerDown, 340, 210, 0});
    platform_.push({InputEvent::Kind::PointerMove, 340, 270, 0});
    platform_.push({InputEvent::Kind::PointerUp, 340, 280, 0});
    frames(1);
    EXPECT_EQ(journal(), (Notes{"Hit tile"}));
    EXPECT_FLOAT_EQ(view().scrollOffset(), 0);
}

TEST_F(ListTest, ScrollIntoViewBringsAClippedObjectIn) {
    GameObject& last = at("List/Content/Tile#13");
    // Tile#13 is in the fifth row, second column: x is 240 + 200 and y is 200 + 4 * 100. Its lower
    // edge at 700 is 100 below the view's, which is the offset needed.
    EXPECT_FLOAT_EQ(last.worldRect().y, 600);  // just below the viewport
    engine().scrollIntoView(last);
    EXPECT_FLOAT_EQ(view().scrollOffset(), 100);
    EXPECT_EQ(last.worldRect(), (Rect{440, 500, 200, 100}));
}

namespace {
// The scroll bar's plate: the one command drawn at the view's right edge.
std::optional<Rect> scrollBar(const Engine& engine, Color color) {
    for (const DrawCommand& c : engine.drawList())
        if (c.kind == DrawCommand::Kind::Plate && c.color == color) return c.rect;
    return std::nullopt;
}
}  // namespace

TEST_F(ListTest, ABarShowsWhereTheViewIsOnlyWhileTheContentIsTallerThanIt) {
    // scrollBar() finds the bar by this colour alone, so it has to differ from that of the plates
    // drawn before it.
    const Color color{0.2f, 0.3f, 0.4f, 0.6f};
    view().scrollBarColor = color;
    frames(1);
    // View 400 of content 500: the bar is 320 long, at the top, in the right edge.
    std::optional<Rect> bar = scrollBar(engine(), color);
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->x, 240 + 600 - 22);
    EXPECT_FLOAT_EQ(bar->y, 210);
    // The length is the view's share of the content: 400 * 400 / 500.
    EXPECT_FLOAT_EQ(bar->h, 320);
    drag(450, 350);
    bar = scrollBar(engine(), color);
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->y + bar->h, 590) << "scrolled to the end, the bar sits at the bottom";

    // Nothing to scroll, no bar.
    for (int i = 0; i < 4; ++i) at("List/Content/Tile#" + std::to_string(14 - i)).destroy();
    // Eleven tiles are left, which still take four rows: 400 of content in a view of 400. The loop
    // removes from the end, so the indices in the remaining paths stay right.
    frames(1);
    EXPECT_FLOAT_EQ(view().maxScrollOffset(), 0);
    EXPECT_FALSE(scrollBar(engine(), color));
}
