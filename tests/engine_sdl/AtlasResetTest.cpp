// Text and plate masks share one atlas texture that is started over when
// full. A frame that overflows it must still show what it drew before the
// reset and what it draws after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlTestSupport.hpp"
#include "engine/Log.hpp"

namespace {

using namespace sdl_test;
using engine::DrawCommand;

int inkCount(const Screenshot& shot, int top, int bottom, Rgba colour) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < shot.width(); ++x) count += near(shot.at(x, y), colour, 60) ? 1 : 0;
    }
    return count;
}

class SdlAtlasResetTest : public SdlWindowTest {};

TEST_F(SdlAtlasResetTest, AFrameThatFillsTheAtlasStillDrawsEverything) {
    ASSERT_NO_FATAL_FAILURE(open());
    const std::string first = "Первый";
    const std::string last = "Last one";
    const Rgba orange{255, 128, 0};
    DrawCommand top = text({0, 100, 1080, 300}, &first, 120, {1, 0.5f, 0, 1});
    DrawCommand bottom = text({0, 1500, 1080, 300}, &last, 120, {1, 0.5f, 0, 1});
    DrawCommand roundPlate = plate({340, 800, 400, 400}, {0, 1, 0, 1}, 120);

    // Reference: the two labels and the plate on their own.
    auto alone = drawAndShoot({top, roundPlate, bottom}, "atlas-alone");
    int topInk = inkCount(*alone, 50, 200, orange);
    int bottomInk = inkCount(*alone, 750, 900, orange);
    ASSERT_GT(topInk, 200);
    ASSERT_GT(bottomInk, 200);

    // Between them, invisible labels large enough to overflow the atlas.
    std::vector<std::string> filler;
    for (int i = 0; i < 120; ++i) filler.push_back("Заполнитель " + std::to_string(i));
    std::vector<DrawCommand> commands{top};
    for (const std::string& value : filler) commands.push_back(text({0, 900, 1080, 300}, &value, 200, {1, 1, 1, 0}));
    commands.push_back(roundPlate);
    commands.push_back(bottom);

    engine::LogCapture log;
    auto crowded = drawAndShoot(commands, "atlas-crowded");
    ASSERT_TRUE(log.contains(engine::LogLevel::Info, "atlas full")) << "the test must overflow the atlas";
    // It starts small and grows once before it starts over at its largest.
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "atlas full, starting it over at 2048 texels"));
    EXPECT_NEAR(inkCount(*crowded, 50, 200, orange), topInk, topInk / 20);
    EXPECT_NEAR(inkCount(*crowded, 750, 900, orange), bottomInk, bottomInk / 20);
    EXPECT_TRUE(near(crowded->at(270, 500), {0, 255, 0})) << describe(crowded->at(270, 500));
    EXPECT_TRUE(near(crowded->at(172, 402), {0, 0, 0})) << "the plate's corner stays round";
}

}  // namespace
