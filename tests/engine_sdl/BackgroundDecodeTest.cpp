// In a real window a picture that takes long to decode holds up no frame:
// frames keep coming while it decodes, the loop is told to redraw once it
// has, and the next frame shows it. A screenshot waits for the pictures the
// frame draws, so it shows them however fast the decode was.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "SdlTestSupport.hpp"

namespace {

using namespace sdl_test;
using engine::DrawCommand;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class SdlBackgroundDecodeTest : public SdlWindowTest {};

TEST_F(SdlBackgroundDecodeTest, FramesKeepComingWhileAPictureDecodesAndItShowsOnceDecoded) {
    ASSERT_NO_FATAL_FAILURE(open());
    // The largest picture a level may bring, drawn over the whole window.
    assets.writePicture("large.png", 4096, 4096, {250, 200, 0}, {0, 100, 250});
    const std::string large = "large";
    const DrawCommand background = plate({0, 0, 1080, 1920}, {0.2f, 0.2f, 0.2f, 1});
    const DrawCommand photo = picture({0, 0, 1080, 1920}, &large);
    // A plate that moves every frame: each frame has something to paint.
    auto frameWith = [&](int n) {
        return std::vector<DrawCommand>{background, photo,
                                        plate({static_cast<float>(n % 800), 1700, 100, 100}, {1, 0, 0, 1})};
    };

    std::vector<engine::InputEvent> events;
    platform->pollEvents(events);
    platform->takeRedrawRequest();  // the window's first showing
    const Clock::time_point start = Clock::now();
    platform->drawFrame(frameWith(0));
    const double firstFrameMs = msSince(start);

    // Frames go on while the decode runs; the loop waits for events between
    // them, as a still screen does, and the finished decode is one.
    int framesWhileDecoding = 0;
    bool shown = false;
    while (!shown && msSince(start) < 20000) {
        platform->waitForEvents(0.002);
        platform->pollEvents(events);
        shown = platform->takeRedrawRequest();
        platform->drawFrame(frameWith(++framesWhileDecoding));
    }
    const double decodedAfterMs = msSince(start);
    ASSERT_TRUE(shown) << "the decode never woke the loop";
    std::printf("first frame %.1f ms; picture decoded after %.1f ms, %d frames drawn meanwhile\n", firstFrameMs,
                decodedAfterMs, framesWhileDecoding - 1);
    EXPECT_GT(framesWhileDecoding, 1) << "frames waited for the decode";
    EXPECT_LT(firstFrameMs, decodedAfterMs);

    auto shot = drawAndShoot(frameWith(0), "background-decode-shown");
    EXPECT_TRUE(near(shot->at(100, 300), {250, 200, 0}, 6)) << describe(shot->at(100, 300));
    EXPECT_TRUE(near(shot->at(440, 300), {0, 100, 250}, 6)) << describe(shot->at(440, 300));
}

TEST_F(SdlBackgroundDecodeTest, AScreenshotWaitsForThePicturesItsFrameDraws) {
    ASSERT_NO_FATAL_FAILURE(open());
    std::vector<std::string> names;
    names.reserve(6);
    for (int i = 0; i < 6; ++i) {
        names.push_back("photo" + std::to_string(i));
        assets.writePicture(names.back() + ".png", 1024, 1024, {0, 200, 0}, {200, 0, 200});
    }
    std::vector<DrawCommand> commands{plate({0, 0, 1080, 1920}, {0.2f, 0.2f, 0.2f, 1})};
    for (int i = 0; i < 6; ++i)
        commands.push_back(
            picture({static_cast<float>(i % 3) * 360, static_cast<float>(i / 3) * 960, 360, 960}, &names[i]));
    // Straight after the frame that first draws them.
    auto shot = drawAndShoot(commands, "background-decode-screenshot");
    for (int i = 0; i < 6; ++i) {
        const int x = (i % 3) * 180, y = (i / 3) * 480 + 240;
        EXPECT_TRUE(near(shot->at(x + 40, y), {0, 200, 0}, 6)) << names[i] << ": " << describe(shot->at(x + 40, y));
        EXPECT_TRUE(near(shot->at(x + 140, y), {200, 0, 200}, 6)) << names[i] << ": " << describe(shot->at(x + 140, y));
    }
}

}  // namespace
