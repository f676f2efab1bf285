// Text drawn through SDL_ttf: pixels of the text's colour appear inside its
// rectangle and nowhere else; wrapping, line breaks, alignment and weight
// change where they appear.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SdlTestSupport.hpp"
#include "TextFit.hpp"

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

TEST_F(SdlTextTest, ATextTooWideForItsBoxShrinksThenTakesTheLinesItMay) {
    ASSERT_NO_FATAL_FAILURE(open());
    const std::string word = "SONNENUNTERGANG";
    const std::string longer = "SONNENUNTERGANGSSTIMMUNG";
    const std::string sentence = "Löse jedes Rätsel und sammle Münzen für Hinweise";
    struct Case {
        const char* what;
        const std::string* text;
        Rect box;
        bool wrap;
        int maxLines;
        bool twoLines;  // the ink spans more than one line
    };
    // The screen shows reference units at half size; 120 units are 60 pixels.
    const Case cases[] = {
        {"one line, smaller", &word, {140, 700, 800, 300}, false, 0, false},
        {"smaller still on one line, though it may wrap", &word, {140, 700, 800, 300}, true, 2, false},
        {"past 60%: a second line, broken inside the word", &longer, {190, 600, 700, 500}, true, 2, true},
        {"a paragraph wraps at its size", &sentence, {240, 600, 600, 500}, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawCommand label = text(c.box, c.text, 120, {1, 0.5f, 0, 1});
        label.bold = true;
        label.wrap = c.wrap;
        label.maxLines = static_cast<std::uint8_t>(c.maxLines);
        const Ink ink = drawText(label, std::string("text-fit-") + std::to_string(&c - cases));
        ASSERT_GT(ink.count, 300);
        EXPECT_GE(ink.left, c.box.x / 2);
        EXPECT_LE(ink.right, (c.box.x + c.box.w) / 2);
        EXPECT_GE(ink.top, c.box.y / 2);
        EXPECT_LE(ink.bottom, (c.box.y + c.box.h) / 2);
        // Capitals of one line are at most 0.72 of the full 60 pixels high;
        // two lines at 60% or more are over 70.
        if (c.twoLines) EXPECT_GT(ink.height(), 60);
        else EXPECT_LE(ink.height(), 45);
        EXPECT_GE(ink.height(), 0.6 * 0.7 * 60) << "never below 60% of its size";
    }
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

namespace {

// The fitter alone, by the shipped fonts (no window: SDL_ttf only).
class TextFitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        const std::filesystem::path fonts = std::filesystem::path(LUMORRA_SOURCE_DIR) / "assets/fonts";
        files = std::make_unique<engine_sdl::Fonts>(fonts / "NotoSans-Regular.ttf", fonts / "NotoSans-Bold.ttf");
        fitter = std::make_unique<engine_sdl::TextFitter>(*files);
        ASSERT_TRUE(fitter->loaded());
    }
    void TearDown() override {
        fitter.reset();
        files.reset();
        TTF_Quit();
    }
    std::unique_ptr<engine_sdl::Fonts> files;
    std::unique_ptr<engine_sdl::TextFitter> fitter;
};

TEST_F(TextFitterTest, SizeAndLinesFollowTheBoxAndTheRenderedImageHasTheMeasuredSize) {
    struct Case {
        const char* what;
        std::string text;
        int width, height;
        bool wrap;
        int maxLines;
        bool fits;
        int lines;
        int smallest, largest;  // pixel size
    };
    const Case cases[] = {
        {"fits as it is", "KATZE", 600, 200, false, 0, true, 1, 100, 100},
        {"shrinks on one line", "SONNENUNTERGANG", 700, 200, false, 0, true, 1, 60, 99},
        {"may wrap, still shrinks first", "SONNENUNTERGANG", 700, 200, true, 2, true, 1, 60, 99},
        {"two lines once 60% is not enough", "SONNENUNTERGANGSSTIMMUNG", 560, 300, true, 2, true, 2, 60, 100},
        {"a paragraph wraps at its own size", "one two three four five six", 400, 800, true, 0, true, 5, 100, 100},
        {"a paragraph too tall shrinks", "one two three four five six seven eight", 400, 400, true, 0, true, 4, 60, 99},
        {"no room even at 60%: not fitted", "SONNENUNTERGANGSSTIMMUNG", 300, 100, false, 0, false, 1, 60, 60},
        {"too low for its own glyphs", "KATZE", 600, 30, false, 0, false, 1, 60, 60},
        {"explicit breaks stay", "one\ntwo", 600, 400, false, 0, true, 2, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine_sdl::TextBox box;
        box.width = c.width;
        box.height = c.height;
        box.pixelSize = 100;
        box.bold = true;
        box.wrap = c.wrap;
        box.maxLines = c.maxLines;
        const engine_sdl::FittedText& fitted = fitter->fit(c.text, box, 1);
        EXPECT_EQ(fitted.fits, c.fits);
        EXPECT_EQ(fitted.lineCount, c.lines) << fitted.lines;
        EXPECT_GE(fitted.pixelSize, c.smallest);
        EXPECT_LE(fitted.pixelSize, c.largest);
        if (c.fits) {
            EXPECT_LE(fitted.width, c.width);
            EXPECT_GE(fitted.inkTop, 0);
            EXPECT_LE(fitted.inkBottom, c.height);
        }
        if (c.lines == 2 && c.text.find(' ') == std::string::npos && c.text.find('\n') == std::string::npos) {
            // A word broken in two, near its middle.
            const std::size_t cut = fitted.lines.find('\n');
            ASSERT_NE(cut, std::string::npos);
            const long first = static_cast<long>(cut), second = static_cast<long>(fitted.lines.size() - cut - 1);
            EXPECT_LE(std::labs(first - second), 2) << fitted.lines;
        }
        // What the renderer makes of the lines is the size measured.
        TTF_Font* font = TTF_OpenFont((std::string(LUMORRA_SOURCE_DIR) + "/assets/fonts/NotoSans-Bold.ttf").c_str(),
                                      fitted.pixelSize);
        ASSERT_NE(font, nullptr);
        SDL_Surface* image =
            TTF_RenderUTF8_Blended_Wrapped(font, fitted.lines.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->w, fitted.width);
        EXPECT_EQ(image->h, fitted.height);
        SDL_FreeSurface(image);
        TTF_CloseFont(font);
    }
}

// Entries unused for a while are evicted and their places hold the next new
// texts: a text fitted where another was (more lines, a smaller size, a
// broken word) comes out as it does in a fitter that never held anything.
TEST_F(TextFitterTest, ATextFittedInAnEvictedTextsPlaceComesOutAsInANewFitter) {
    auto boxOf = [](int width, int height, bool wrap, int maxLines) {
        engine_sdl::TextBox box;
        box.width = width;
        box.height = height;
        box.pixelSize = 100;
        box.wrap = wrap;
        box.maxLines = maxLines;
        return box;
    };
    const std::vector<std::pair<std::string, engine_sdl::TextBox>> texts = {
        {"one two three four five six seven eight", boxOf(400, 400, true, 0)},
        {"KATZE", boxOf(600, 200, false, 0)},
        {"SONNENUNTERGANGSSTIMMUNG", boxOf(560, 300, true, 2)},
        {"one\ntwo", boxOf(600, 400, false, 0)},
        {"SONNENUNTERGANG", boxOf(700, 200, false, 0)},
        {"", boxOf(600, 200, false, 0)},
    };
    for (const auto& [text, box] : texts) fitter->fit(text, box, 1);
    fitter->evictUnusedSince(2);
    engine_sdl::TextFitter fresh(*files);
    // The other way round, so that each takes the place of another.
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        SCOPED_TRACE(it->first);
        const engine_sdl::FittedText& reused = fitter->fit(it->first, it->second, 2);
        const engine_sdl::FittedText& expected = fresh.fit(it->first, it->second, 2);
        EXPECT_EQ(reused.lines, expected.lines);
        EXPECT_EQ(reused.pixelSize, expected.pixelSize);
        EXPECT_EQ(reused.lineCount, expected.lineCount);
        EXPECT_EQ(reused.width, expected.width);
        EXPECT_EQ(reused.height, expected.height);
        EXPECT_EQ(reused.inkTop, expected.inkTop);
        EXPECT_EQ(reused.inkBottom, expected.inkBottom);
        EXPECT_EQ(reused.fits, expected.fits);
    }
}

}  // namespace
