#include <gtest/gtest.h>

#include "EngineFixture.hpp"

using namespace engine;
using engine_test::EngineTest;

namespace {
// Rotation is not a parameter and keeps the default of Placement.
Placement placed(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size, Vec2 scale = {1, 1}) {
    Placement p;
    p.anchorMin = anchorMin;
    p.anchorMax = anchorMax;
    p.pivot = pivot;
    p.position = pos;
    p.size = size;
    p.scale = scale;
    return p;
}
}  // namespace

TEST_F(EngineTest, PlacementsInReferenceUnits) {
    load("scenes/lifecycle.json");
    struct Case {
        const char* what;
        Placement placement;
        Rect expected;
    };
    const Case cases[] = {
        {"fills its parent by default", Placement{}, {0, 0, 1080, 1920}},
        {"centred box", placed({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}), {440, 910, 200, 100}},
        {"top strip", placed({0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}), {0, 30, 1080, 120}},
        {"bottom right corner", placed({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}), {970, 1860, 100, 50}},
        {"margins", placed({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}), {20, 20, 1040, 1880}},
        {"scaled about its pivot",
         placed({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {2, 2}),
         {440, 860, 200, 200}},
    };
    for (const Case& c : cases) {
        GameObject& o = scene().createObject(c.what);
        o.setPlacement(c.placement);
        EXPECT_EQ(o.worldRect(), c.expected) << c.what;
    }
}

TEST_F(EngineTest, ChildrenFollowTheirParentsScaleAndWorldPositionRoundTrips) {
    load("scenes/lifecycle.json");
    GameObject& parent = scene().createObject("Parent");
    parent.setPlacement(placed({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {2, 2}));
    GameObject& child = scene().createObject("Child", &parent);
    child.setPlacement(placed({0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}));
    // Scaled by 2 about its centre at 540, 960, the parent covers 400 x 200 from 340, 860. The
    // child sits in that corner, and its 10 x 10 doubles as well.
    EXPECT_EQ(child.worldRect(), (Rect{340, 860, 20, 20}));

    parent.setRotation(90);
    // The parent is now both turned and scaled, so the child's local position has to undo both for
    // the world position to read back unchanged.
    child.setWorldPosition({3, 4, 0});
    EXPECT_EQ(child.worldPosition(), (Vec3{3, 4, 0}));
    // One world unit is 192 reference units: the pivot is at 576, 768 on screen.
    const ObjectGeometry& g = child.geometry();
    // The child's pivot is 0, 0, so the corner of its layout rect is the pivot itself.
    const Vec2 pivot = g.transform.apply({g.layoutRect.x, g.layoutRect.y});
    EXPECT_NEAR(pivot.x, 576, 1e-3);
    EXPECT_NEAR(pivot.y, 768, 1e-3);
    // Moving toward a target ends exactly on it.
    const Vec3 target{3.1f, 4.0f, 0};
    // The target is 0.1 away and the step is 0.2: the move stops at the target and does not
    // overshoot.
    EXPECT_EQ(moveTowards(child.worldPosition(), target, 0.2f), target);
    // The distance is 5, so a step of 1 covers a fifth of the way: 3 / 5 = 0.6 along x.
    EXPECT_NEAR(moveTowards({0, 0, 0}, {3, 4, 0}, 1.0f).x, 0.6f, 1e-6);
}

TEST_F(EngineTest, GridSkipsHiddenChildrenAndSizesItsScrollContent) {
    load("scenes/list.json");
    GameObject& content = at("List/Content");
    for (int i = 0; i < 7; ++i)
        engine().instantiate(Template{"templates/tile.json"}, &content, InstanceMode::TakeContainerLayout);
    EXPECT_EQ(content.worldRect().h, 300);  // 3 rows
    // Six shown tiles need two rows instead of three, so the content shrinks from 300 to 200.
    content.child(1)->setActive(false);
    EXPECT_EQ(content.child(2)->worldRect(), (Rect{440, 200, 200, 100}));  // moved into the free cell
    EXPECT_EQ(content.worldRect().h, 200);

    GridLayout& grid = *content.getComponent<GridLayout>();
    grid.setColumns(2);
    grid.setCellSize({240, 240});
    // Shown child 5 of 6 (child 1 is hidden): the second cell of the third row.
    EXPECT_EQ(content.child(6)->worldRect(), (Rect{240 + 240, 200 + 2 * 240, 240, 240}));
    // Six shown tiles in two columns make three rows of 240.
    EXPECT_EQ(content.worldRect().h, 720);
    grid.alignment = HAlign::Center;
    // Two cells of 240 fill 480 of the 600 wide content; half of the remaining 120 goes to the
    // left, so x is 300.
    grid.setColumns(2);
    EXPECT_FLOAT_EQ(content.child(0)->worldRect().x, 240 + (600 - 480) / 2.0f);
}

TEST_F(EngineTest, SliderCutsItsFill) {
    load("scenes/list.json");
    EXPECT_EQ(at("Bar/Fill").worldRect(), (Rect{290, 1540, 200, 40}));
    Slider& slider = component<Slider>("Bar");
    slider.value = 25;  // clamped to the maximum
    // The value was written straight into the field, so the layout is marked dirty by hand before
    // the fill is read again.
    at("Bar").markLayoutDirty();
    EXPECT_FLOAT_EQ(at("Bar/Fill").worldRect().w, 500);
}

TEST_F(EngineTest, DrawListFollowsTheShownTreeInOrder) {
    load("scenes/list.json");
    engine().instantiate(Template{"templates/tile.json"}, &at("List/Content"), InstanceMode::TakeContainerLayout);
    at("Bar").setAlpha(0.5f);
    frames(1);
    const std::vector<DrawCommand>& list = platform_.lastFrame();
    using K = DrawCommand::Kind;
    std::vector<K> kinds;
    for (const DrawCommand& c : list) kinds.push_back(c.kind);
    // List's plate, its clip around the tile (plate, then its label), the slider's fill.
    EXPECT_EQ(kinds, (std::vector<K>{K::Plate, K::PushClip, K::Plate, K::Text, K::PopClip, K::Plate}));
    EXPECT_EQ(list[1].rect, (Rect{240, 200, 600, 400}));
    EXPECT_EQ(list[2].rect, (Rect{240, 200, 200, 100}));
    EXPECT_FLOAT_EQ(list[2].cornerRadius, 12);
    ASSERT_NE(list[3].resource, nullptr);
    EXPECT_EQ(*list[3].resource, "A");
    EXPECT_TRUE(list[3].bold);
    EXPECT_FLOAT_EQ(list[5].color.a, 0.5f);  // the bar's alpha reaches its child

    // Hidden objects draw nothing.
    at("List").setActive(false);
    frames(1);
    // With the list hidden, its plate, clip and tile are gone and only the slider's fill is left.
    EXPECT_EQ(platform_.lastFrame().size(), 1u);
}

TEST_F(EngineTest, TheLayoutTakesTheScreensHeightAndBleedingObjectsTheWholeWindow) {
    struct Case {
        const char* what;
        engine::ScreenShape shape;
    };
    const Case cases[] = {
        {"portrait reference", {}},
        {"tall phone", {2340, {0, 0, 1080, 2340}}},
        {"landscape", {1920, {-1380, 0, 3840, 1920}}},
    };
    load("scenes/shapes.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform_.setScreenShape(c.shape);
        frames(1);
        const float h = c.shape.height;
        EXPECT_EQ(at("Top").worldRect(), (engine::Rect{0, 0, 1080, 200}));
        EXPECT_EQ(at("Bottom").worldRect(), (engine::Rect{0, h - 200, 1080, 200})) << "anchored to the bottom edge";
        EXPECT_EQ(at("Middle").worldRect(), (engine::Rect{0, 200, 1080, h - 400})) << "the middle takes the height";
        EXPECT_EQ(at("Back").worldRect(), c.shape.window);
    }
}
