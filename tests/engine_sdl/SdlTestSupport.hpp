#pragma once
// Shared by the window tests: a temporary assets folder, a platform opened on
// it, and screenshots read back as pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Platform.hpp"
#include "engine_sdl/SdlPlatform.hpp"

namespace sdl_test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
};

// Within `tolerance` in every colour channel.
bool near(const Rgba& actual, const Rgba& expected, int tolerance = 12);
std::string describe(const Rgba& c);

class Screenshot {
public:
    explicit Screenshot(const std::filesystem::path& file);
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    int width() const;
    int height() const;
    Rgba at(int x, int y) const;

private:
    SDL_Surface* surface_ = nullptr;
};

// A temporary assets folder removed at the end of the test.
class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    const std::filesystem::path& root() const { return root_; }

    // A picture split in a left and a right colour.
    void writePicture(const std::string& name, int width, int height, Rgba left, Rgba right) const;
    // A mono 16-bit WAV of a sine tone.
    void writeTone(const std::string& name, double seconds) const;

private:
    std::filesystem::path root_;
};

engine_sdl::WindowOptions windowOptions(const std::filesystem::path& assetsRoot, int width = 540, int height = 960);

// Screenshots land in the build folder, to be looked at when a test fails.
std::filesystem::path shotPath(const std::string& name);

// True when an X server is reachable (the test environment starts one).
bool haveDisplay();

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Opens the window; use under ASSERT_NO_FATAL_FAILURE.
    void open(int width = 540, int height = 960);
    std::unique_ptr<Screenshot> drawAndShoot(const std::vector<engine::DrawCommand>& commands, const std::string& name);

    TempAssets assets;
    std::unique_ptr<engine::Platform> platform;
};

engine::DrawCommand plate(engine::Rect rect, engine::Color color, float radius = 0);
engine::DrawCommand picture(engine::Rect rect, const std::string* resource, engine::Color tint = {});
engine::DrawCommand text(engine::Rect rect, const std::string* value, float size, engine::Color color);
engine::DrawCommand clip(engine::Rect rect);
engine::DrawCommand unclip();

}  // namespace sdl_test
