#include "SdlTestSupport.hpp"

#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <random>

namespace sdl_test {

// The tolerance holds for each channel by itself and alpha is ignored. With tolerance 6, a green
// of 122 still matches 128, but 121 does not, however well the others fit.
bool near(const Rgba& actual, const Rgba& expected, int tolerance) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

std::string describe(const Rgba& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A file that cannot be loaded leaves surface_ null; the other methods check for that, giving a
// size of 0 x 0.
Screenshot::Screenshot(const std::filesystem::path& file) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return;
    // Whatever pixel format the PNG loads as, at() can then count on four bytes a pixel in a known
    // order. The conversion makes a new surface, so the loaded one is freed.
    surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
}

Screenshot::~Screenshot() {
    if (surface_) SDL_FreeSurface(surface_);
}

int Screenshot::width() const { return surface_ ? surface_->w : 0; }
int Screenshot::height() const { return surface_ ? surface_->h : 0; }

Rgba Screenshot::at(int x, int y) const {
    // No real channel can be -1000, so a read outside the picture fails its comparison instead of
    // passing as black.
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {-1000, -1000, -1000, 0};
    // Rows are stepped by the pitch, since a surface may pad them beyond width * 4 bytes.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const std::uint8_t* p = row + x * 4;  // ABGR8888 is R, G, B, A in memory order
    return {p[0], p[1], p[2], p[3]};
}

TempAssets::TempAssets() {
    std::random_device random;
    // The random number keeps test programs running at the same time out of each other's folders.
    root_ = std::filesystem::temp_directory_path() / ("lumorra-sdl-test-" + std::to_string(random()));
    std::filesystem::create_directories(root_);
}

TempAssets::~TempAssets() {
    // With an error code remove_all reports failure without throwing; an exception leaving a
    // destructor would end the program.
    std::error_code error;
    std::filesystem::remove_all(root_, error);
}

void TempAssets::writePicture(const std::string& name, int width, int height, Rgba left, Rgba right) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr);
    SDL_Rect half{0, 0, width / 2, height};
    SDL_FillRect(surface, &half,
                 SDL_MapRGBA(surface->format, static_cast<Uint8>(left.r), static_cast<Uint8>(left.g),
                             static_cast<Uint8>(left.b), static_cast<Uint8>(left.a)));
    half.x = width / 2;
    half.w = width - width / 2;
    SDL_FillRect(surface, &half,
                 SDL_MapRGBA(surface->format, static_cast<Uint8>(right.r), static_cast<Uint8>(right.g),
                             static_cast<Uint8>(right.b), static_cast<Uint8>(right.a)));
    std::filesystem::path file = root_ / name;
    std::filesystem::create_directories(file.parent_path());
    EXPECT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

void TempAssets::writeTone(const std::string& name, double seconds) const {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::filesystem::path file = root_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);  // bytes per second
    u16(2);         // bytes per frame
    u16(16);        // bits per sample
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        auto value = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * i / rate));
        u16(static_cast<std::uint16_t>(value));
    }
}

engine_sdl::WindowOptions windowOptions(const std::filesystem::path& assetsRoot, int width, int height) {
    engine_sdl::WindowOptions options;
    options.width = width;
    options.height = height;
    options.assetsRoot = assetsRoot;
    // Fonts come from the source tree, not from assetsRoot, so a temporary assets folder needs
    // none of its own.
    options.regularFont = std::filesystem::path(LUMORRA_SOURCE_DIR) / "assets/fonts/NotoSans-Regular.ttf";
    options.boldFont = std::filesystem::path(LUMORRA_SOURCE_DIR) / "assets/fonts/NotoSans-Bold.ttf";
    return options;
}

// Shots go to the build folder and are not removed here, so they can be looked at after a failure.
// A later shot of the same name takes the same path.
std::filesystem::path shotPath(const std::string& name) {
    std::filesystem::path folder = std::filesystem::path(LUMORRA_BINARY_DIR) / "engine_sdl_shots";
    std::filesystem::create_directories(folder);
    return folder / (name + ".png");
}

bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none, just like an unset one.
    return display && *display;
}

void SdlWindowTest::SetUp() {
    // Skipping in SetUp keeps the test body from running, so open() is not tried without a
    // display.
    if (!haveDisplay()) GTEST_SKIP() << "no X server: install xvfb";
}

void SdlWindowTest::open(int width, int height) {
    platform = engine_sdl::createSdlPlatform(windowOptions(assets.root(), width, height));
    ASSERT_NE(platform, nullptr);
}

std::unique_ptr<Screenshot> SdlWindowTest::drawAndShoot(const std::vector<engine::DrawCommand>& commands,
                                                        const std::string& name) {
    platform->drawFrame(commands);
    std::filesystem::path file = shotPath(name);
    // EXPECT, because ASSERT needs a function returning void. The caller therefore gets a non-null
    // Screenshot even on failure, and its loaded() tells whether it holds a picture.
    EXPECT_TRUE(platform->screenshot(file));
    auto shot = std::make_unique<Screenshot>(file);
    EXPECT_TRUE(shot->loaded()) << file;
    return shot;
}

engine::DrawCommand plate(engine::Rect rect, engine::Color color, float radius) {
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Plate;
    c.rect = rect;
    c.color = color;
    c.cornerRadius = radius;
    return c;
}

// Only the pointer is stored: the string must outlive the command.
engine::DrawCommand picture(engine::Rect rect, const std::string* resource, engine::Color tint) {
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Picture;
    c.rect = rect;
    c.resource = resource;
    c.color = tint;
    return c;
}

// Text travels in the same resource pointer that pictures use for their name, so its string must
// outlive the command too.
engine::DrawCommand text(engine::Rect rect, const std::string* value, float size, engine::Color color) {
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Text;
    c.rect = rect;
    c.resource = value;
    c.fontSize = size;
    c.color = color;
    return c;
}

// Stays in force for the commands after it until the matching unclip().
engine::DrawCommand clip(engine::Rect rect) {
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::PushClip;
    c.rect = rect;
    return c;
}

engine::DrawCommand unclip() {
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::PopClip;
    return c;
}

}  // namespace sdl_test
