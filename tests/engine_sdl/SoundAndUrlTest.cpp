// Sounds on SDL's dummy audio driver (real mixing, no speaker), the silent
// mode without a sound device, and web addresses without a browser.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "SdlTestSupport.hpp"
#include "engine/Log.hpp"

namespace {

using namespace sdl_test;

// Each test opens the window through the fixture and then drives the platform directly, writing
// sound files into the temporary assets folder before loading them. Playback is checked from
// outside by asking SDL_mixer how many channels are busy, and failures by a LogCapture created
// before the call it watches. The failure cases are set up through environment variables, which
// are process-wide, so each is set back before the checks that follow.
class SdlSoundTest : public SdlWindowTest {};

TEST_F(SdlSoundTest, LoadedSoundsPlayFromTheStartAndStop) {
    ASSERT_NO_FATAL_FAILURE(open());
    assets.writeTone("sounds/click.wav", 2.0);
    engine::SoundId click = platform->loadSound("sounds/click.wav");
    ASSERT_NE(click, 0u);
    EXPECT_EQ(platform->loadSound("sounds/click.wav"), click) << "one chunk per path";
    EXPECT_EQ(platform->loadSound("sounds/click"), platform->loadSound("sounds/click")) << "found without extension";
    EXPECT_NE(platform->loadSound("sounds/click"), 0u);

    // Loading alone starts nothing. Channel -1 asks about all channels, so a replay that took a
    // second channel would show as 2.
    EXPECT_EQ(Mix_Playing(-1), 0);
    platform->playSound(click);
    EXPECT_EQ(Mix_Playing(-1), 1);
    platform->playSound(click);  // again: restarts rather than doubling
    EXPECT_EQ(Mix_Playing(-1), 1);
    platform->stopSound(click);
    EXPECT_EQ(Mix_Playing(-1), 0);
    platform->stopSound(click);  // stopping a stopped sound is harmless
    // Zero is what a failed load returns, so playing it must start no channel.
    platform->playSound(0);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlSoundTest, MissingOrBrokenSoundsAreLoggedAsZero) {
    ASSERT_NO_FATAL_FAILURE(open());
    engine::LogCapture log;
    std::filesystem::create_directories(assets.root() / "sounds");
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the load.
    std::ofstream(assets.root() / "sounds/broken.wav") << "not a wave file";
    EXPECT_EQ(platform->loadSound("sounds/none-such.wav"), 0u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no sound file sounds/none-such.wav"));
    EXPECT_EQ(platform->loadSound("sounds/broken.wav"), 0u);
    // One line for each failed load, so neither is silent or reported twice.
    EXPECT_EQ(log.lines().size(), 2u);
    platform->playSound(0);
    platform->stopSound(12345);
}

TEST_F(SdlSoundTest, WithoutASoundDeviceTheGameGoesOnSilently) {
    engine::LogCapture log;
    // Must come before open(), because SDL reads the driver name when audio is initialised.
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    open();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_NE(platform, nullptr);
    int deviceLines = 0;
    for (const engine::LogLine& line : log.lines()) {
        if (line.text.find("no sound device") != std::string::npos) ++deviceLines;
    }
    EXPECT_EQ(deviceLines, 1);
    assets.writeTone("sounds/click.wav", 0.1);
    engine::SoundId click = platform->loadSound("sounds/click.wav");
    EXPECT_NE(click, 0u) << "a sound that exists is still known";
    platform->playSound(click);
    platform->stopSound(click);
    EXPECT_EQ(platform->loadSound("sounds/none-such.wav"), 0u) << "missing files are still reported";
}

class SdlUrlTest : public SdlWindowTest {};

TEST_F(SdlUrlTest, WithoutABrowserTheAddressIsLogged) {
    ASSERT_NO_FATAL_FAILURE(open());
    const char* oldPath = std::getenv("PATH");
    // Copied, because the pointer from getenv may not survive the setenv below.
    std::string saved = oldPath ? oldPath : "";
    setenv("PATH", assets.root().c_str(), 1);  // nothing to launch a browser with
    engine::LogCapture log;
    platform->openUrl("https://example.org/store/apps/details?id=x");
    setenv("PATH", saved.c_str(), 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "no browser to open https://example.org/store/apps/details?id=x"));
}

}  // namespace
