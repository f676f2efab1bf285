// The lamp show on the headless clock (20 ms frames): the white sweep, the
// colour cycles a palette entry apart, the second sweep, the fade and the
// window closing at 7 s, with the real lamp window of the play scene.
#include <algorithm>
#include <string>
#include <vector>

#include "MenuSceneTest.hpp"
#include "menus/LampLight.hpp"
#include "menus/LampManager.hpp"

namespace {

using menus_test::MenuSceneTest;

constexpr int kLamps = 43;
constexpr int kPalette = 9;
const engine::Color kOpaqueWhite{1, 1, 1, 1};
const engine::Color kClearWhite{1, 1, 1, 0};

class LampShowTest : public MenuSceneTest {
protected:
    void SetUp() override {
        openStage("WindowStage.json");
        palette_ = LampLight::defaultPalette();
    }
    LampManager& manager() { return component<LampManager>("Lamps"); }
    // Starts a show now and returns its start on the clock.
    std::int64_t startShow() {
        manager().OnLamp();
        return engine().nowMicros();
    }
    void runTo(std::int64_t showStart, std::int64_t micros) {
        while (engine().nowMicros() < showStart + micros) engine().runFrame();
    }
    engine::Color colourOf(int i) { return manager().images()[static_cast<std::size_t>(i)]->color; }
    // What the lamp at `i` (in the show's order) shows at colour step k, when
    // it started at palette position c.
    engine::Color cycleColour(int c, int k) const {
        return palette_[static_cast<std::size_t>((c + k + kPalette - 1) % kPalette)];
    }
    std::vector<engine::Color> palette_;
};

TEST_F(LampShowTest, TheLampWindowHoldsFortyThreeLampsOfOneTemplateBeforeItsOwnImage) {
    startShow();
    const auto& images = manager().images();
    ASSERT_EQ(images.size(), static_cast<std::size_t>(kLamps + 1));
    for (int i = 0; i < kLamps; ++i) {
        engine::Image* image = images[static_cast<std::size_t>(i)].get();
        ASSERT_NE(image, nullptr);
        LampLight* light = image->gameObject().getComponent<LampLight>();
        ASSERT_NE(light, nullptr) << i;
        EXPECT_EQ(light->lamp.get(), &image->gameObject()) << "each lamp colours its own image";
        EXPECT_EQ(light->LampWindow.get(), &at("LampWindow")) << "each lamp knows its window";
    }
    EXPECT_EQ(&images.back()->gameObject(), &at("LampWindow"));
}

TEST_F(LampShowTest, TheFirstShowsTimeline) {
    const engine::Color windowOwn = component<engine::Image>("LampWindow").color;
    const std::int64_t t0 = startShow();
    EXPECT_TRUE(shown("LampWindow"));

    // 0 s: the sweep turns one image a frame opaque white.
    EXPECT_EQ(colourOf(0), kOpaqueWhite);
    EXPECT_NE(colourOf(1), kOpaqueWhite);
    for (int f = 1; f <= 10; ++f) engine().runFrame();
    EXPECT_EQ(colourOf(10), kOpaqueWhite);
    EXPECT_NE(colourOf(11), kOpaqueWhite);
    runTo(t0, 1'000'000);
    for (int i = 0; i < kLamps; ++i) EXPECT_EQ(colourOf(i), kOpaqueWhite) << i;
    runTo(t0, 1'480'000);
    EXPECT_EQ(colourOf(20), kOpaqueWhite) << "no colour before 1.5 s";

    // 1.5 s to 3.5 s: each lamp steps through the palette every 0.1 s, the
    // first show starting lamp i at position 9 - (i mod 9).
    for (int k = 0; k < 20; ++k) {
        runTo(t0, 1'500'000 + 100'000 * k + 40'000);
        for (int i = 0; i < kLamps; ++i)
            ASSERT_EQ(colourOf(i), cycleColour(kPalette - i % kPalette, k)) << "lamp " << i << " step " << k;
    }
    // The palette entry each lamp starts on: 8, 7, ... 0, again every nine lamps.
    runTo(t0, 3'600'000);
    for (int i = 0; i < kLamps; ++i) EXPECT_EQ(colourOf(i), cycleColour(kPalette - i % kPalette, 19)) << i;
    runTo(t0, 3'990'000);
    EXPECT_EQ(colourOf(5), cycleColour(kPalette - 5, 19)) << "the last colour holds until the next sweep";

    // 4 s: opaque white again, one image a frame.
    runTo(t0, 4'000'000 + 10 * 20'000);
    EXPECT_EQ(colourOf(10), kOpaqueWhite);
    EXPECT_NE(colourOf(20), kOpaqueWhite);
    runTo(t0, 5'000'000);
    for (int i = 0; i < kLamps; ++i) EXPECT_EQ(colourOf(i), kOpaqueWhite) << i;

    // 5.5 s: the alpha steps turn round and the sweep clears every image.
    runTo(t0, 5'500'000 + 5 * 20'000);
    EXPECT_EQ(manager().alphaSteps().front(), 1.0f);
    EXPECT_EQ(colourOf(5), kClearWhite);
    EXPECT_EQ(colourOf(30), kOpaqueWhite);
    runTo(t0, 6'900'000);
    for (int i = 0; i < kLamps; ++i) EXPECT_EQ(colourOf(i), kClearWhite) << i;
    EXPECT_TRUE(shown("LampWindow"));

    // 7 s: the window closes and the steps are back in ascending order.
    runTo(t0, 7'000'000);
    EXPECT_FALSE(shown("LampWindow"));
    EXPECT_TRUE(std::is_sorted(manager().alphaSteps().begin(), manager().alphaSteps().end()));
    EXPECT_EQ(component<engine::Image>("LampWindow").color, windowOwn) << "the window's own image is never touched";
}

TEST_F(LampShowTest, TheSecondShowStartsEachLampAtTheOtherEndOfThePalette) {
    const std::int64_t first = startShow();
    runTo(first, 7'500'000);
    const std::int64_t t0 = startShow();
    runTo(t0, 1'540'000);
    for (int i = 0; i < kLamps; ++i) EXPECT_EQ(colourOf(i), cycleColour(i % kPalette + 1, 0)) << i;
    EXPECT_EQ(colourOf(0), palette_[0]);
    EXPECT_EQ(colourOf(1), palette_[1]);
    runTo(t0, 7'000'000);
    EXPECT_FALSE(shown("LampWindow"));
}

TEST_F(LampShowTest, ALampNeverGivenAPositionStartsAtThePalettesLastEntry) {
    LampLight& light = component<LampLight>("LampWindow/Lamp");
    at("LampWindow").setActive(true);
    engine().runFrame();
    ASSERT_EQ(light.colorIndex, 0);
    light.OnLight();
    const std::int64_t t0 = engine().nowMicros();
    runTo(t0, 1'540'000);
    EXPECT_EQ(component<engine::Image>("LampWindow/Lamp").color, palette_.back());
    runTo(t0, 1'640'000);
    EXPECT_EQ(component<engine::Image>("LampWindow/Lamp").color, palette_[0]);
}

TEST_F(LampShowTest, ASecondShowWithinSevenSecondsRunsOverTheFirst) {
    const std::int64_t t0 = startShow();
    runTo(t0, 2'000'000);
    const std::int64_t t1 = startShow();
    // The first show's fade reverses the steps for both, and its closing hides
    // the window while the second still runs.
    runTo(t0, 7'000'000);
    EXPECT_FALSE(shown("LampWindow"));
    EXPECT_LT(engine().nowMicros(), t1 + 7'000'000);
    runTo(t1, 7'000'000);
    EXPECT_FALSE(shown("LampWindow"));
    EXPECT_TRUE(std::is_sorted(manager().alphaSteps().begin(), manager().alphaSteps().end()));
}

}  // namespace
