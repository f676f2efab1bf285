// What lies wholly outside a clip never reaches the backend.
#include <gtest/gtest.h>

#include "EngineFixture.hpp"

using namespace engine;
using engine_test::EngineTest;

namespace {

class DrawCullingTest : public EngineTest {
protected:
    void SetUp() override {
        load("scenes/list.json");
        // 30 cells of 200 x 100 in three columns: ten rows in a view 400 high.
        for (int i = 0; i < 30; ++i)
            engine().instantiate(Template{"templates/cell.json"}, &at("List/Content"),
                                 InstanceMode::TakeContainerLayout);
        frames(1);
    }
    // The cells' plates (the only ones with a border) drawn in the last frame.
    int cellPlates() const {
        int n = 0;
        for (const DrawCommand& c : platform_.lastFrame())
            if (c.kind == DrawCommand::Kind::Plate && c.borderWidth > 0) ++n;
        return n;
    }
};

}  // namespace

TEST_F(DrawCullingTest, OnlyRowsInsideTheScrollViewAreDrawn) {
    EXPECT_EQ(cellPlates(), 12);  // rows 0 to 3
    component<ScrollView>("List").scrollBy(250);
    frames(1);
    EXPECT_EQ(cellPlates(), 15);  // rows 2 to 6, the first and last in part
}

TEST_F(DrawCullingTest, TextNearTheEdgeIsKeptForWhatMayOverhang) {
    int labels = 0;
    for (const DrawCommand& c : platform_.lastFrame())
        if (c.kind == DrawCommand::Kind::Text && c.resource && *c.resource == "ЖЁ") ++labels;
    // Row 4 starts at the view's lower edge: its labels are kept for the
    // glyphs that may overhang their box; row 5 and below are gone.
    EXPECT_EQ(labels, 15);
}

TEST_F(DrawCullingTest, AViewWithNoAreaDrawsNothingBelowIt) {
    Placement p = at("List").placement();
    p.size = {600, 0};
    at("List").setPlacement(p);
    frames(1);
    EXPECT_EQ(cellPlates(), 0);
    for (const DrawCommand& c : platform_.lastFrame())
        EXPECT_FALSE(c.kind == DrawCommand::Kind::Text && c.resource && *c.resource == "ЖЁ");
}
