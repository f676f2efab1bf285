// The window keeps its last frame and a frame repaints only the part that
// changed: what changed shows, what went is gone, the rest is untouched, and
// the frame paints about its own area (plus the copy to the window).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlTestSupport.hpp"

namespace {

using namespace sdl_test;
using engine::DrawCommand;

class SdlPartialRepaintTest : public SdlWindowTest {};

// Reference rects in pixels at 540 x 960: half the reference units.
Rgba pixelAt(const Screenshot& shot, float referenceX, float referenceY) {
    return shot.at(static_cast<int>(referenceX / 2), static_cast<int>(referenceY / 2));
}

TEST_F(SdlPartialRepaintTest, AFrameRepaintsWhatChangedAndKeepsTheRest) {
    ASSERT_NO_FATAL_FAILURE(open());
    const DrawCommand background = plate({0, 0, 1080, 1920}, {0.2f, 0.2f, 0.8f, 1});
    const DrawCommand left = plate({100, 200, 200, 200}, {1, 0, 0, 1});
    const DrawCommand right = plate({700, 1400, 200, 200}, {0, 1, 0, 1}, 40);
    DrawCommand leftYellow = left;
    leftYellow.color = {1, 1, 0, 1};
    const Rgba blue{51, 51, 204}, red{255, 0, 0}, green{0, 255, 0}, yellow{255, 255, 0};

    auto first = drawAndShoot({background, left, right}, "repaint-first");
    EXPECT_TRUE(near(pixelAt(*first, 200, 300), red));
    EXPECT_GT(engine_sdl::paintedArea(*platform).lastFrame, 2.0) << "the first frame is drawn whole";

    struct Step {
        const char* what;
        std::vector<DrawCommand> commands;
        Rgba atLeft, atRight;
    } steps[] = {
        {"a plate changes colour", {background, leftYellow, right}, yellow, green},
        {"a plate goes", {background, right}, blue, green},
        {"the plate comes back", {background, left, right}, red, green},
    };
    for (const Step& step : steps) {
        auto shot = drawAndShoot(step.commands, std::string("repaint-") + step.what);
        EXPECT_TRUE(near(pixelAt(*shot, 200, 300), step.atLeft))
            << step.what << ": " << describe(pixelAt(*shot, 200, 300));
        EXPECT_TRUE(near(pixelAt(*shot, 800, 1500), step.atRight)) << step.what;
        EXPECT_TRUE(near(pixelAt(*shot, 540, 960), blue)) << step.what;
        EXPECT_TRUE(near(pixelAt(*shot, 90, 190), blue)) << step.what << ": the edge of the part";
        EXPECT_LT(engine_sdl::paintedArea(*platform).lastFrame, 1.2) << step.what;
    }
}

TEST_F(SdlPartialRepaintTest, WithoutABackgroundThePartIsClearedFirst) {
    ASSERT_NO_FATAL_FAILURE(open());
    const DrawCommand square = plate({100, 200, 200, 200}, {1, 0, 0, 1});
    const DrawCommand other = plate({700, 1400, 200, 200}, {0, 1, 0, 1});
    drawAndShoot({square, other}, "repaint-clear-first");
    auto shot = drawAndShoot({other}, "repaint-clear-after");
    EXPECT_TRUE(near(pixelAt(*shot, 200, 300), {0, 0, 0})) << describe(pixelAt(*shot, 200, 300));
    EXPECT_TRUE(near(pixelAt(*shot, 800, 1500), {0, 255, 0}));
}

TEST_F(SdlPartialRepaintTest, AnUnchangedFrameRepaintsNothingButTheCopy) {
    ASSERT_NO_FATAL_FAILURE(open());
    const std::vector<DrawCommand> frame{plate({0, 0, 1080, 1920}, {0.2f, 0.2f, 0.8f, 1}),
                                         plate({100, 200, 200, 200}, {1, 0, 0, 1})};
    drawAndShoot(frame, "repaint-same-first");
    auto shot = drawAndShoot(frame, "repaint-same-again");
    EXPECT_DOUBLE_EQ(engine_sdl::paintedArea(*platform).lastFrame, 1.0);
    EXPECT_TRUE(near(pixelAt(*shot, 200, 300), {255, 0, 0}));
}

}  // namespace
