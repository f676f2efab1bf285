// What a later opaque plate hides never reaches the backend; what may still
// show through or beside it stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "engine/DrawList.hpp"

using namespace engine;
using engine_test::EngineTest;

namespace {

const Rect kWindow{0, 0, 1080, 1920};
const std::string kLabel = "label";

struct Under {
    const char* what;
    DrawCommand::Kind kind;
    Rect rect;
};

struct Over {
    const char* what;
    Rect rect;
    float alpha = 1, cornerRadius = 0, rotation = 0;
    DrawCommand::Kind kind = DrawCommand::Kind::Plate;
};

DrawList frame(const Under& under, const Over& over, const Rect* clipOver = nullptr) {
    DrawList list;
    DrawCommand& u = list.add(under.kind);
    u.rect = under.rect;
    u.resource = &kLabel;
    if (clipOver) list.pushClip(*clipOver);
    DrawCommand& o = list.add(over.kind);
    o.rect = over.rect;
    o.color.a = over.alpha;
    o.cornerRadius = over.cornerRadius;
    o.rotationDegrees = over.rotation;
    o.resource = &kLabel;
    if (clipOver) list.popClip();
    return list;
}

}  // namespace

TEST(DrawHiddenTest, APlateHidesWhatLiesWhollyUnderItsOpaquePart) {
    const Over screen{"full-screen layer", kWindow};
    struct Case {
        Under under;
        Over over;
        bool hidden;
    } cases[] = {
        {{"board plate", DrawCommand::Kind::Plate, {100, 500, 300, 300}}, screen, true},
        {{"photo", DrawCommand::Kind::Picture, {0, 0, 1080, 1920}}, screen, true},
        // A line that does not wrap may run sideways out of its box, but not out of the window.
        {{"label", DrawCommand::Kind::Text, {100, 100, 400, 80}}, screen, true},
        {{"plate", DrawCommand::Kind::Plate, {100, 500, 300, 300}}, {"translucent layer", kWindow, 0.69f}, false},
        {{"plate", DrawCommand::Kind::Plate, {100, 500, 300, 300}},
         {"picture layer", kWindow, 1, 0, 0, DrawCommand::Kind::Picture},
         false},
        {{"plate", DrawCommand::Kind::Plate, {100, 500, 300, 300}}, {"turned layer", kWindow, 1, 0, 5}, false},
        {{"plate", DrawCommand::Kind::Plate, {110, 510, 280, 280}}, {"larger panel", {100, 500, 300, 300}}, true},
        {{"plate", DrawCommand::Kind::Plate, {100, 500, 300, 300}},
         {"panel of the same size", {100, 500, 300, 300}},
         false},
        {{"plate", DrawCommand::Kind::Plate, {200, 600, 100, 100}},
         {"round panel", {100, 500, 300, 300}, 1, 150},
         true},
        {{"corner", DrawCommand::Kind::Plate, {100, 500, 40, 40}},
         {"round panel", {100, 500, 300, 300}, 1, 150},
         false},
        {{"plate beside it", DrawCommand::Kind::Plate, {500, 500, 100, 100}}, {"panel", {100, 500, 300, 300}}, false},
    };
    for (const Case& c : cases) {
        DrawList list = frame(c.under, c.over);
        list.dropHidden(kWindow);
        EXPECT_EQ(list.size(), c.hidden ? 1u : 2u) << c.under.what << " under " << c.over.what;
        EXPECT_EQ(list.commands().back().rect, c.over.rect) << "the covering command stays";
    }
}

TEST(DrawHiddenTest, ACoverInsideAClipHidesOnlyWithinTheClip) {
    const Under plate{"plate", DrawCommand::Kind::Plate, {100, 500, 300, 300}};
    const Rect top{0, 0, 1080, 600}, all = kWindow;
    DrawList clipped = frame(plate, {"layer", kWindow}, &top);
    clipped.dropHidden(kWindow);
    EXPECT_EQ(clipped.size(), 4u);  // the plate, the clip, the layer, the clip's end
    DrawList whole = frame(plate, {"layer", kWindow}, &all);
    whole.dropHidden(kWindow);
    EXPECT_EQ(whole.size(), 3u);
}

TEST(DrawHiddenTest, AClipLeftEmptyGoesAndNothingOutsideTheWindowStays) {
    DrawList list;
    list.pushClip({0, 0, 500, 500});
    list.add(DrawCommand::Kind::Plate).rect = {10, 10, 100, 100};
    list.popClip();
    list.add(DrawCommand::Kind::Plate).rect = {2000, 0, 100, 100};  // off the window
    list.add(DrawCommand::Kind::Plate).rect = kWindow;
    list.dropHidden(kWindow);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.commands()[0].rect, kWindow);
}

// In the engine: a full-screen layer above a scene leaves only itself to draw.
TEST_F(EngineTest, AnOpaqueLayerOverTheSceneLeavesNothingUnderItToDraw) {
    load("scenes/list.json");
    frames(1);
    const std::size_t before = platform_.lastFrame().size();
    ASSERT_GT(before, 1u);
    GameObject& layer = scene().createObject("Layer");
    Placement p;
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 1};
    layer.setPlacement(p);
    layer.addComponent<Image>()->color = Color{0, 0, 0, 1};
    frames(1);
    ASSERT_EQ(platform_.lastFrame().size(), 1u);
    EXPECT_EQ(platform_.lastFrame()[0].kind, DrawCommand::Kind::Plate);
}
