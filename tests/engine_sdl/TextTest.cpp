// Text drawn through SDL_ttf: pixels of the text's colour appear inside its
// rectangle and nowhere else; wrapping, line breaks, alignment and weight
// change where they appear.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SdlTestSupport.hpp"

namespace {

using namespace sdl_test;
using engine::DrawCommand;
using engine::HAlign;
using engine::Rect;

// Where pixels close to a colour lie on a screenshot, in screenshot pixels.
struct Ink {
    int count = 0;
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    int height() const { return count ? bottom - top + 1 : 0; }
};

Ink inkOf(const Screenshot& shot, Rgba colour, int tolerance = 60) {
    Ink ink;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (!near(shot.at(x, y), colour, tolerance)) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

class SdlTextTest : public SdlWindowTest {
protected:
    Ink drawText(const DrawCommand& command, const std::string& name) {
        auto shot = drawAndShoot({command}, name);
        return inkOf(*shot, kOrange);
    }
    const Rgba kOrange{255, 128, 0};
};

TEST_F(SdlTextTest, LatinAndCyrillicTextDrawsInItsColourInsideItsRect) {
    ASSERT_NO_FATAL_FAILURE(open());
    const std::string value = "Привет, Zoë! Ёлка";
    DrawCommand label = text({100, 1000, 880, 150}, &value, 80, {1, 0.5f, 0, 1});
    Ink ink = drawText(label, "text");
    ASSERT_GT(ink.count, 300) << "hardly any text pixels";
    EXPECT_GE(ink.left, 50);
    EXPECT_LE(ink.right, 490);
    EXPECT_GE(ink.top, 500);
    EXPECT_LE(ink.bottom, 575);
    // Centred both ways by default.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 270, 12);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 537, 12);
}

TEST_F(SdlTextTest, WrappingAndLineBreaksMakeMoreLines) {
    ASSERT_NO_FATAL_FAILURE(open());
    const std::string sentence = "один два три четыре пять шесть";
    const std::string broken = "one\ntwo";
    const std::string single = "one";
    DrawCommand oneLine = text({0, 800, 1080, 400}, &single, 60, {1, 0.5f, 0, 1});
    DrawCommand wrapped = text({340, 600, 400, 800}, &sentence, 60, {1, 0.5f, 0, 1});
    DrawCommand unwrappedBreak = text({0, 800, 1080, 400}, &broken, 60, {1, 0.5f, 0, 1});
    unwrappedBreak.wrap = false;
    DrawCommand unwrappedLong = text({340, 800, 400, 400}, &sentence, 60, {1, 0.5f, 0, 1});
    unwrappedLong.wrap = false;

    int lineHeight = drawText(oneLine, "text-one-line").height();
    ASSERT_GT(lineHeight, 10);
    Ink wrappedInk = drawText(wrapped, "text-wrapped");
    EXPECT_GT(wrappedInk.height(), 3 * lineHeight) << "six words at a width of about two";
    EXPECT_LE(wrappedInk.right - wrappedInk.left, 200 + 2);
    EXPECT_GT(drawText(unwrappedBreak, "text-line-break").height(), 2 * lineHeight);
    Ink longInk = drawText(unwrappedLong, "text-no-wrap");
    EXPECT_LT(longInk.height(), 2 * lineHeight);
    EXPECT_GT(longInk.right - longInk.left, 200) << "without wrapping the line runs past the rect";
}

TEST_F(SdlTextTest, AlignmentMovesTextToTheSidesOfItsRect) {
    ASSERT_NO_FATAL_FAILURE(open());
    const std::string value = "Слово";
    struct Case {
        HAlign h;
        engine::VAlign v;
        int expectLeft, expectRight, expectTop, expectBottom;  // -1: not checked
    };
    // Rect in pixels: x 100..440, y 300..600.
    const Case cases[] = {
        {HAlign::Left, engine::VAlign::Top, 100, -1, 300, -1},
        {HAlign::Right, engine::VAlign::Bottom, -1, 440, -1, 600},
    };
    for (const Case& c : cases) {
        DrawCommand label = text({200, 600, 680, 600}, &value, 80, {1, 0.5f, 0, 1});
        label.hAlign = c.h;
        label.vAlign = c.v;
        Ink ink = drawText(label, "text-align");
        ASSERT_GT(ink.count, 100);
        // Glyphs keep a little side bearing and line spacing from the box edge.
        if (c.expectLeft >= 0) {
            EXPECT_NEAR(ink.left, c.expectLeft, 8);
        }
        if (c.expectRight >= 0) {
            EXPECT_NEAR(ink.right, c.expectRight, 8);
        }
        if (c.expectTop >= 0) {
            EXPECT_NEAR(ink.top, c.expectTop, 20);
        }
        if (c.expectBottom >= 0) {
            EXPECT_NEAR(ink.bottom, c.expectBottom, 20);
        }
    }
}

TEST_F(SdlTextTest, BoldTextUsesTheHeavierFont) {
    ASSERT_NO_FATAL_FAILURE(open());
    const std::string value = "Жирный bold";
    DrawCommand regular = text({0, 800, 1080, 300}, &value, 80, {1, 0.5f, 0, 1});
    DrawCommand bold = regular;
    bold.bold = true;
    int regularInk = drawText(regular, "text-regular").count;
    int boldInk = drawText(bold, "text-bold").count;
    EXPECT_GT(boldInk, regularInk * 6 / 5);
}

TEST_F(SdlTextTest, TextAlphaFadesItsColour) {
    ASSERT_NO_FATAL_FAILURE(open());
    const std::string value = "MMMM";
    std::vector<DrawCommand> commands{plate({0, 0, 1080, 1920}, {1, 1, 1, 1}),
                                      text({0, 800, 1080, 300}, &value, 200, {0, 0, 0, 0.5f})};
    auto shot = drawAndShoot(commands, "text-alpha");
    Ink half = inkOf(*shot, {128, 128, 128}, 8);
    Ink full = inkOf(*shot, {0, 0, 0}, 30);
    EXPECT_GT(half.count, 1000);
    EXPECT_EQ(full.count, 0);
}

// A clip that scales a label changes its size every frame: each of those
// frames borrows the label's last image, scaled, and asks for one more frame,
// in which the label, now still, gets an image of its own size.
TEST_F(SdlTextTest, ALabelWhoseSizeChangesBorrowsItsLastImageUntilItHoldsStill) {
    ASSERT_NO_FATAL_FAILURE(open());
    const std::string value = "Grow";
    const std::string other = "Other";
    auto frame = [&](const std::string& what, float size) {
        platform->drawFrame(std::vector<DrawCommand>{text({100, 800, 880, 300}, &what, size, {1, 0.5f, 0, 1})});
        return platform->takeRedrawRequest();
    };
    EXPECT_FALSE(frame(value, 60));
    EXPECT_TRUE(frame(value, 66)) << "drawn from the 60 px image";
    EXPECT_FALSE(platform->takeRedrawRequest()) << "asked once";
    EXPECT_TRUE(frame(value, 70));
    EXPECT_FALSE(frame(value, 70)) << "still: rendered at its own size";
    EXPECT_FALSE(frame(value, 70));
    // Another text at the same place is no size change of this one.
    EXPECT_FALSE(frame(other, 40));
    // Back to a size it had: its image is there, nothing is borrowed.
    EXPECT_FALSE(frame(value, 60));
}

}  // namespace
