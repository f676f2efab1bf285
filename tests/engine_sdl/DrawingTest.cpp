// Draws known command lists into a real window and reads the pixels back.
// The default window (540 x 960) shows the reference space at half scale,
// so a reference point (x, y) lands on pixel (x / 2, y / 2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlTestSupport.hpp"
#include "engine/Log.hpp"

namespace {

using namespace sdl_test;
using engine::Color;
using engine::DrawCommand;
using engine::Rect;

// Black is also what the tables expect wherever no command draws or a clip hides the drawing.
const Rgba kBlack{0, 0, 0};
const Rgba kRed{255, 0, 0};
const Rgba kGreen{0, 255, 0};
const Rgba kBlue{0, 0, 255};
const Rgba kWhite{255, 255, 255};
const Rgba kYellow{255, 255, 0};
const Rgba kMagenta{255, 0, 255};
const Rgba kCyan{0, 255, 255};
// The rotated plate's colour {0.5, 0, 1} in bytes: 0.5 * 255 = 127.5, so 128.
const Rgba kPurple{128, 0, 255};

struct PixelCheck {
    const char* what;
    float x, y;  // reference units
    Rgba expected;
};

// Turns each reference point into a pixel by scaling and truncating: at scale 0.5, (404, 250)
// reads pixel (202, 125). EXPECT rather than ASSERT lets one run report every wrong point. A point
// outside the shot comes back as -1000 per channel, far from any real colour, so it fails instead
// of reading stray memory.
void expectPixels(const Screenshot& shot, float scale, const std::vector<PixelCheck>& checks) {
    for (const PixelCheck& check : checks) {
        Rgba actual = shot.at(static_cast<int>(check.x * scale), static_cast<int>(check.y * scale));
        EXPECT_TRUE(near(actual, check.expected))
            << check.what << " at (" << check.x << ", " << check.y << "): " << describe(actual) << ", expected "
            << describe(check.expected);
    }
}

class SdlDrawingTest : public SdlWindowTest {};

TEST_F(SdlDrawingTest, PlatesPicturesClipsAndRotationLandWhereTheCommandsSay) {
    ASSERT_NO_FATAL_FAILURE(open());
    assets.writePicture("pictures/split.png", 64, 64, kYellow, kMagenta);
    const std::string split = "pictures/split";  // no extension: the file is found as .png

    std::vector<DrawCommand> commands;
    commands.push_back(plate({100, 100, 200, 200}, {1, 0, 0, 1}));
    commands.push_back(plate({400, 100, 300, 300}, {0, 1, 0, 1}, 100));
    DrawCommand bordered = plate({750, 100, 300, 300}, {0, 0, 1, 1}, 40);
    bordered.borderWidth = 20;
    bordered.borderColor = {1, 1, 1, 1};
    commands.push_back(bordered);

    commands.push_back(picture({100, 500, 400, 200}, &split));
    commands.push_back(picture({100, 750, 400, 100}, &split, {0, 1, 1, 1}));
    DrawCommand fitted = picture({600, 500, 400, 200}, &split);
    fitted.preserveAspect = true;
    commands.push_back(fitted);
    DrawCommand round = picture({600, 750, 200, 200}, &split);
    round.cornerRadius = 100;
    commands.push_back(round);

    commands.push_back(clip({100, 1200, 300, 200}));
    commands.push_back(plate({0, 1150, 1080, 300}, {0, 1, 1, 1}));
    commands.push_back(unclip());
    // Nested clips intersect; disjoint ones hide everything.
    commands.push_back(clip({100, 1450, 300, 100}));
    commands.push_back(clip({250, 1450, 300, 100}));
    commands.push_back(plate({0, 1450, 600, 100}, {1, 1, 0, 1}));
    commands.push_back(unclip());
    commands.push_back(unclip());
    commands.push_back(clip({600, 1450, 200, 100}));
    commands.push_back(clip({850, 1450, 100, 100}));
    commands.push_back(plate({500, 1450, 580, 100}, {1, 1, 1, 1}));
    commands.push_back(unclip());
    commands.push_back(unclip());

    DrawCommand rotated = plate({600, 1700, 300, 100}, {0.5f, 0, 1, 1});
    rotated.rotationDegrees = 90;
    commands.push_back(rotated);

    auto shot = drawAndShoot(commands, "drawing");
    ASSERT_TRUE(shot->loaded());
    ASSERT_EQ(shot->width(), 540);
    ASSERT_EQ(shot->height(), 960);
    expectPixels(*shot, 0.5f,
                 {
                     {"plate", 200, 200, kRed},
                     {"left of plate", 80, 200, kBlack},
                     {"rounded plate centre", 550, 250, kGreen},
                     {"rounded plate edge middle", 404, 250, kGreen},
                     {"rounded plate's very corner", 402, 102, kBlack},
                     {"inside the corner arc", 440, 140, kGreen},
                     {"border", 760, 250, kWhite},
                     {"border top", 900, 108, kWhite},
                     {"fill inside border", 900, 250, kBlue},
                     {"bordered plate's very corner", 752, 102, kBlack},
                     {"stretched picture left half", 150, 600, kYellow},
                     {"stretched picture right half", 450, 600, kMagenta},
                     {"tinted picture left", 150, 800, kGreen},
                     {"tinted picture right", 450, 800, kBlue},
                     {"fitted picture leaves its box's sides empty", 620, 600, kBlack},
                     {"fitted picture left", 720, 600, kYellow},
                     {"fitted picture right", 880, 600, kMagenta},
                     {"fitted picture's other side", 980, 600, kBlack},
                     {"round picture corner", 606, 756, kBlack},
                     {"round picture left", 640, 850, kYellow},
                     {"round picture right", 760, 850, kMagenta},
                     {"inside clip", 250, 1300, kCyan},
                     {"left of clip", 50, 1300, kBlack},
                     {"right of clip", 500, 1300, kBlack},
                     {"above clip, inside plate", 250, 1170, kBlack},
                     {"nested clips' intersection", 320, 1500, kYellow},
                     {"outer clip only", 150, 1500, kBlack},
                     {"inner clip only", 480, 1500, kBlack},
                     {"disjoint clips, first", 700, 1500, kBlack},
                     {"disjoint clips, second", 900, 1500, kBlack},
                     {"rotated plate, beyond its unrotated top", 750, 1620, kPurple},
                     {"rotated plate, beyond its unrotated bottom", 750, 1880, kPurple},
                     {"where the plate was before rotation", 620, 1750, kBlack},
                 });
}

TEST_F(SdlDrawingTest, RoundedCornersFadeInsteadOfStepping) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Circles: a small one drawn from a mask in the atlas, a large one from geometry.
    for (float diameter : {200.0f, 800.0f}) {
        SCOPED_TRACE(diameter);
        // Centred in the 1080 x 1920 reference space: diameter 200 gives a box from (440, 860),
        // diameter 800 one from (140, 560).
        engine::Rect box{540 - diameter / 2, 960 - diameter / 2, diameter, diameter};
        auto shot = drawAndShoot({plate(box, {1, 1, 1, 1}, diameter / 2)}, "antialias");
        int partial = 0;
        // Scans the box in window pixels with a margin of 2, so that rim pixels falling just
        // outside it are counted too.
        for (int y = static_cast<int>(box.y / 2) - 2; y < static_cast<int>((box.y + box.h) / 2) + 2; ++y) {
            for (int x = static_cast<int>(box.x / 2) - 2; x < static_cast<int>((box.x + box.w) / 2) + 2; ++x) {
                Rgba p = shot->at(x, y);
                // White on black gives greys only at the rim; values near either end count as
                // plain fill or background.
                if (p.r > 40 && p.r < 215) ++partial;
            }
        }
        // Pixels straddling the rim mix white and black along most of its length.
        const float rimPixels = 3.14159f * diameter / 2;
        // The rim's length is counted in pixels: diameter 200 is 100 pixels across, about 314
        // around, so between 126 and 785 greys pass. A hard, stepped edge would give almost none.
        EXPECT_GT(partial, rimPixels * 0.4f);
        EXPECT_LT(partial, rimPixels * 2.5f) << "a soft edge, not a blur";
    }
}

TEST_F(SdlDrawingTest, TransparentColoursBlendOverWhatIsBelow) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Order matters: the white sheet has to be down before the half-transparent red can blend with
    // it.
    std::vector<DrawCommand> commands{plate({0, 0, 1080, 1920}, {1, 1, 1, 1}),
                                      plate({200, 200, 400, 400}, {1, 0, 0, 0.5f})};
    auto shot = drawAndShoot(commands, "alpha");
    // Pixel (200, 200) is reference (400, 400), the middle of the red plate. Half red over white
    // keeps red at 255 and halves green and blue to about 128.
    EXPECT_TRUE(near(shot->at(200, 200), {255, 128, 128}, 6)) << describe(shot->at(200, 200));
    EXPECT_TRUE(near(shot->at(50, 50), kWhite)) << describe(shot->at(50, 50));
}

TEST_F(SdlDrawingTest, MissingPictureIsLoggedOnceAndTheRestIsDrawn) {
    ASSERT_NO_FATAL_FAILURE(open());
    engine::LogCapture log;
    const std::string missing = "pictures/none-such";
    std::vector<DrawCommand> commands{picture({0, 0, 400, 400}, &missing), plate({500, 500, 200, 200}, {1, 0, 0, 1})};
    // An extra frame, so the missing picture is asked for twice before the mentions are counted.
    platform->drawFrame(commands);
    auto shot = drawAndShoot(commands, "missing-picture");
    // Reference (600, 600), inside the plate that comes after the missing picture in the list.
    EXPECT_TRUE(near(shot->at(300, 300), kRed));
    int mentions = 0;
    for (const engine::LogLine& line : log.lines()) {
        if (line.text.find("pictures/none-such") != std::string::npos) {
            ++mentions;
            EXPECT_EQ(line.level, engine::LogLevel::Error);
        }
    }
    EXPECT_EQ(mentions, 1);
}

// A level brings all its photos in one frame: they are decoded together
// (on several threads) and each lands in its own place; a missing one among
// them is still logged once.
TEST_F(SdlDrawingTest, AFrameOfManyNewPicturesDrawsEachAndLogsAMissingOneOnce) {
    ASSERT_NO_FATAL_FAILURE(open());
    engine::LogCapture log;
    const Rgba colours[] = {kRed, kGreen, kBlue, kYellow, kMagenta, kWhite};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < std::size(colours); ++i) {
        names.push_back("pictures/photo" + std::to_string(i));
        // Both halves get the same colour, so one sample in the middle identifies the picture.
        assets.writePicture(names.back() + ".png", 32, 32, colours[i], colours[i]);
    }
    names.push_back("pictures/none-such");
    std::vector<DrawCommand> commands;
    // Pointers into names are taken only now that it is complete; a later push_back could move the
    // strings and leave them dangling.
    for (std::size_t i = 0; i < names.size(); ++i)
        commands.push_back(picture({static_cast<float>(i) * 150.0f, 100, 140, 140}, &names[i]));
    platform->drawFrame(commands);
    auto shot = drawAndShoot(commands, "many-pictures");
    for (std::size_t i = 0; i < std::size(colours); ++i) {
        // In pixels, picture i starts at x = 75 * i and y = 50 and is 70 wide and high, so this is
        // its centre: picture 2 is read at (185, 85).
        const Rgba got = shot->at(static_cast<int>(i) * 75 + 35, 85);
        EXPECT_TRUE(near(got, colours[i])) << "picture " << i << ": " << describe(got);
    }
    int mentions = 0;
    for (const engine::LogLine& line : log.lines())
        if (line.text.find("pictures/none-such") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 1);
}

TEST_F(SdlDrawingTest, ScreenshotBeforeAnyFrameFailsWithALogLine) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Starts after open(), so the line expected below has to come from the screenshot call and not
    // from opening the window.
    engine::LogCapture log;
    EXPECT_FALSE(platform->screenshot(shotPath("never")));
    EXPECT_FALSE(log.lines().empty());
}

}  // namespace
