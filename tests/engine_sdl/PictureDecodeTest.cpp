// Pictures decoded to the size they are drawn: every kind of PNG the game
// may be given comes out at the asked size with the colours SDL_image's
// whole decode gives, and a file that changes after its check is refused,
// never read past its end.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "PictureDecode.hpp"
#include "SdlTestSupport.hpp"

namespace {

using namespace sdl_test;

const std::filesystem::path kKinds = std::filesystem::path(LUMORRA_SOURCE_DIR) / "tests/engine_sdl/data/png-kinds";

Rgba pixelAt(SDL_Surface* surface, int x, int y) {
    Uint32 pixel = 0;
    SDL_LockSurface(surface);
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_UnlockSurface(surface);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
    return Rgba{r, g, b, a};
}

// 256 x 256, the left half one colour and the right half another.
TEST(PictureDecode, EveryKindOfPngShrinksToTheSizeAskedWithTheColoursOfTheWholeDecode) {
    for (const char* kind : {"rgb", "rgb16", "palette", "gray", "interlaced"}) {
        SCOPED_TRACE(kind);
        const std::filesystem::path file = kKinds / (std::string(kind) + ".png");
        SDL_Surface* whole = IMG_Load(file.c_str());
        ASSERT_NE(whole, nullptr) << IMG_GetError();
        const Rgba left = pixelAt(whole, 10, 10), right = pixelAt(whole, 245, 10);
        SDL_FreeSurface(whole);
        for (const float scale : {0.25f, 0.1875f, 0.5f, 1.0f}) {
            engine_sdl::DecodedPicture d = engine_sdl::decodePictureFile(file, [&](int, int) { return scale; });
            ASSERT_NE(d.surface, nullptr) << d.error;
            EXPECT_EQ(d.width, 256);
            EXPECT_EQ(d.height, 256);
            const int side = static_cast<int>(256 * scale);
            EXPECT_EQ(d.surface->w, side);
            EXPECT_EQ(d.surface->h, side);
            EXPECT_TRUE(near(pixelAt(d.surface, 1, side / 2), left, 3)) << describe(pixelAt(d.surface, 1, side / 2));
            EXPECT_TRUE(near(pixelAt(d.surface, side - 2, side / 2), right, 3))
                << describe(pixelAt(d.surface, side - 2, side / 2));
            SDL_FreeSurface(d.surface);
        }
    }
}

// The file was checked at its full length and cut short before the decoder
// read it: the decoder's reader fails on the short read.
TEST(PictureDecode, AFileCutShortAfterItsCheckIsRefused) {
    TempAssets assets;
    const std::filesystem::path file = assets.root() / "cut.png";
    std::filesystem::copy_file(kKinds / "rgb.png", file);
    std::uintmax_t bytes = 0;
    std::string error;
    const std::optional<engine::PictureSize> size = engine::checkPictureFile(file, bytes, error);
    ASSERT_TRUE(size) << error;
    std::filesystem::resize_file(file, bytes - 40);
    for (const float scale : {0.25f, 1.0f}) {
        engine_sdl::DecodedPicture d = engine_sdl::decodeCheckedFile(file, bytes, *size, scale);
        EXPECT_EQ(d.surface, nullptr);
        EXPECT_FALSE(d.error.empty());
        if (d.surface) SDL_FreeSurface(d.surface);
    }
}

}  // namespace
