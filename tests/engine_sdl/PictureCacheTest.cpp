// The picture cache over a software renderer drawing into memory: pictures
// are decoded at the size they are drawn, refused when too large or not a
// picture, and kept within their budget of bytes; decoding in the
// background, a picture is drawn once its decode has landed.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PictureCache.hpp"
#include "SdlTestSupport.hpp"
#include "engine/Log.hpp"

namespace {

using namespace sdl_test;
using engine_sdl::Picture;
using engine_sdl::PictureCache;

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        cache_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (target_) SDL_FreeSurface(target_);
    }
    PictureCache& cache(std::size_t budget = std::size_t{64} << 20,
                        PictureCache::Decoding decoding = PictureCache::Decoding::Inline) {
        cache_ = std::make_unique<PictureCache>(renderer_, assets.root(), budget, decoding);
        return *cache_;
    }
    static SDL_Point textureSize(const Picture& p) {
        SDL_Point size{0, 0};
        if (p.texture) SDL_QueryTexture(p.texture, nullptr, nullptr, &size.x, &size.y);
        return size;
    }
    static std::pair<int, int> sides(const Picture& p) {
        const SDL_Point size = textureSize(p);
        return {size.x, size.y};
    }
    static int mentions(const engine::LogCapture& log, const std::string& text) {
        int n = 0;
        for (const engine::LogLine& line : log.lines()) n += line.text.find(text) != std::string::npos;
        return n;
    }

    TempAssets assets;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<PictureCache> cache_;
};

TEST_F(PictureCacheTest, APictureIsDecodedAtTheLargestSizeItIsDrawnAt) {
    assets.writePicture("photo.png", 512, 256, {255, 0, 0}, {0, 0, 255});
    const std::string photo = "photo";
    PictureCache& pictures = cache();
    struct Case {
        const char* what;
        engine::Rect box;
        bool fitted;
        int width, height;  // of the texture
    };
    // Each decode is the smallest step of halves and three-quarters of the
    // own size that covers the box, and a smaller box later keeps the larger texture.
    const Case cases[] = {
        {"a thumbnail", {0, 0, 100, 40}, false, 128, 64},                    // 100/512 -> 1/4
        {"smaller again", {0, 0, 20, 10}, false, 128, 64},                   // kept
        {"fitted, the wide side sets it", {0, 0, 150, 400}, true, 192, 96},  // 150/512 -> 3/8
        {"stretched tall", {0, 0, 100, 200}, false, 512, 256},               // 200/256 -> 1
        {"larger than its own size", {0, 0, 2000, 2000}, false, 512, 256},
    };
    std::uint64_t frame = 1;
    for (const Case& c : cases) {
        const Picture& p = pictures.get(photo, c.box, c.fitted, frame++);
        EXPECT_EQ(p.width, 512) << c.what;
        EXPECT_EQ(p.height, 256) << c.what;
        const SDL_Point size = textureSize(p);
        EXPECT_EQ(size.x, c.width) << c.what;
        EXPECT_EQ(size.y, c.height) << c.what;
    }
    EXPECT_EQ(pictures.bytes(), std::size_t{512} * 256 * 4);
}

TEST_F(PictureCacheTest, AShrunkPictureKeepsItsColours) {
    assets.writePicture("split.png", 400, 400, {250, 200, 0}, {0, 100, 250});
    const std::string split = "split";
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* soft = SDL_CreateSoftwareRenderer(pixels);
    {
        // The inner scope ends the cache, and with it its textures, before the renderer is
        // destroyed below.
        PictureCache pictures(soft, assets.root(), std::size_t{1} << 20);
        const Picture& p = pictures.get(split, {0, 0, 64, 64}, false, 1);
        ASSERT_NE(p.texture, nullptr);
        // 64/400 is 0.16: 3/16 of 400 gives 75, while the next step down, 1/8, would give 50 and
        // no longer cover the box.
        EXPECT_EQ(textureSize(p).x, 75);  // 64/400 -> 3/16
        // Without rectangles the whole texture fills the whole 64 x 64 target, so x 10 falls in
        // the left colour and x 54 in the right one.
        SDL_RenderCopy(soft, p.texture, nullptr, nullptr);
        // Makes sure the queued copy has reached the surface before its pixels are read.
        SDL_RenderPresent(soft);
    }
    auto at = [&](int x, int y) {
        Uint8 r, g, b;
        // The pitch is in bytes but the pixels are indexed as 32-bit values, hence the division by
        // 4.
        SDL_GetRGB(static_cast<Uint32*>(pixels->pixels)[y * pixels->pitch / 4 + x], pixels->format, &r, &g, &b);
        return Rgba{r, g, b};
    };
    EXPECT_TRUE(near(at(10, 32), {250, 200, 0}, 4)) << describe(at(10, 32));
    EXPECT_TRUE(near(at(54, 32), {0, 100, 250}, 4)) << describe(at(54, 32));
    SDL_DestroyRenderer(soft);
    SDL_FreeSurface(pixels);
}

TEST_F(PictureCacheTest, PicturesThatCannotBeUsedAreRefusedBeforeDecodingAndLoggedOnce) {
    assets.writePicture("wide.png", PictureCache::kLargestSide + 1, 2, {255, 0, 0}, {255, 0, 0});
    assets.writePicture("tall.png", 2, PictureCache::kLargestSide + 1, {255, 0, 0}, {255, 0, 0});
    assets.writePicture("edge.png", PictureCache::kLargestSide, 2, {255, 0, 0}, {255, 0, 0});
    {
        std::FILE* f = std::fopen((assets.root() / "words.png").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("not a picture at all", f);
        std::fclose(f);
    }
    // A valid header, then a chunk announcing more bytes than the file
    // holds: SDL_image's PNG reader spun on the short read for ever.
    for (const char* chunk : {"tEXt", "gAMA", "bKGD"}) {
        std::string bytes("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\0\0\0\0", 33);
        bytes += std::string("\0\0\x10\0", 4) + chunk + std::string(16, '\0');
        std::FILE* f = std::fopen((assets.root() / (std::string("past-end-") + chunk + ".png")).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // Opening a named pipe for reading would wait for a writer forever.
    ASSERT_EQ(::mkfifo((assets.root() / "pipe.png").c_str(), 0600), 0);
    struct Case {
        std::string resource;
        bool drawn;
        const char* logged;  // part of the one log line, when refused
    };
    const Case cases[] = {
        {"wide", false, "4097x2 pixels, more than 4096 a side"},
        {"tall", false, "2x4097 pixels"},
        {"edge", true, nullptr},
        {"words", false, "not a PNG or JPEG picture"},
        {"pipe", false, "no such file"},
        {"past-end-tEXt", false, "PNG chunk tEXt at byte 33 runs past the end of the file"},
        {"past-end-gAMA", false, "PNG chunk gAMA at byte 33 runs past the end of the file"},
        {"past-end-bKGD", false, "PNG chunk bKGD at byte 33 runs past the end of the file"},
        {"absent", false, "no such file"},
    };
    PictureCache& pictures = cache();
    for (const Case& c : cases) {
        engine::LogCapture log;
        for (std::uint64_t frame = 1; frame <= 3; ++frame) {
            const Picture& p = pictures.get(c.resource, {0, 0, 100, 100}, false, frame);
            EXPECT_EQ(p.texture != nullptr, c.drawn) << c.resource;
        }
        if (c.logged) {
            EXPECT_EQ(log.lines().size(), 1u) << c.resource;
            EXPECT_EQ(mentions(log, "cannot load picture " + c.resource + ": "), 1) << c.resource;
            EXPECT_EQ(mentions(log, c.logged), 1) << c.resource;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.resource;
        }
    }
}

TEST_F(PictureCacheTest, PastItsBudgetTheLeastRecentlyDrawnGoFirst) {
    const std::size_t each = 64 * 64 * 4;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        assets.writePicture(name, 64, 64, {9, 9, 9}, {9, 9, 9});
    const std::string a = "a", b = "b", c = "c", d = "d";
    PictureCache& pictures = cache(3 * each);
    const engine::Rect box{0, 0, 64, 64};
    pictures.get(a, box, false, 1);
    pictures.get(b, box, false, 2);
    pictures.get(c, box, false, 3);
    pictures.get(a, box, false, 4);  // a is drawn again: b is now the oldest
    EXPECT_EQ(pictures.bytes(), 3 * each);
    const Picture& dPicture = pictures.get(d, box, false, 5);
    EXPECT_NE(dPicture.texture, nullptr);
    EXPECT_EQ(pictures.bytes(), 3 * each);

    // b was released: drawing it again decodes it again and releases c.
    engine::LogCapture log;
    EXPECT_NE(pictures.get(b, box, false, 6).texture, nullptr);
    EXPECT_EQ(pictures.bytes(), 3 * each);
    EXPECT_TRUE(log.lines().empty());

    // One frame drawing more than the budget keeps all it draws.
    for (const std::string* name : {&a, &b, &c, &d}) EXPECT_NE(pictures.get(*name, box, false, 7).texture, nullptr);
    EXPECT_EQ(pictures.bytes(), 4 * each);
}

TEST_F(PictureCacheTest, InTheBackgroundAPictureShowsOnceItsDecodeIsCollected) {
    assets.writePicture("photo.png", 512, 256, {255, 0, 0}, {0, 0, 255});
    const std::string photo = "photo", missing = "missing";
    engine::LogCapture log;
    PictureCache& pictures = cache(std::size_t{64} << 20, PictureCache::Decoding::Background);

    // The frame that first draws it does not wait: nothing to draw yet.
    EXPECT_EQ(pictures.get(photo, {0, 0, 100, 40}, false, 1).texture, nullptr);
    EXPECT_EQ(pictures.get(missing, {0, 0, 100, 40}, false, 1).texture, nullptr);
    EXPECT_EQ(pictures.get(photo, {0, 0, 100, 40}, false, 2).texture, nullptr) << "drawn again, queued once";
    EXPECT_TRUE(pictures.finishDecodes(3));
    EXPECT_EQ(pictures.decodesPending(), 0u);
    EXPECT_EQ(sides(pictures.get(photo, {0, 0, 100, 40}, false, 3)), std::make_pair(128, 64));
    EXPECT_EQ(pictures.get(missing, {0, 0, 100, 40}, false, 3).texture, nullptr);
    EXPECT_EQ(mentions(log, "cannot load picture missing"), 1);

    // Drawn larger, it keeps its smaller texture until the larger one lands.
    const Picture& enlarged = pictures.get(photo, {0, 0, 512, 256}, false, 4);
    EXPECT_EQ(sides(enlarged), std::make_pair(128, 64));
    EXPECT_TRUE(pictures.finishDecodes(5));
    EXPECT_EQ(sides(pictures.get(photo, {0, 0, 512, 256}, false, 5)), std::make_pair(512, 256));
    EXPECT_EQ(pictures.bytes(), std::size_t{512} * 256 * 4);
    EXPECT_FALSE(pictures.finishDecodes(6)) << "nothing more to collect";
    EXPECT_EQ(mentions(log, "cannot load picture missing"), 1) << "a missing picture is not tried again";
}

TEST_F(PictureCacheTest, ACacheLetGoWhileDecodesRunEndsThem) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        names.push_back("p" + std::to_string(i));
        assets.writePicture(names.back() + ".png", 1024, 1024, {255, 0, 0}, {0, 0, 255});
    }
    PictureCache& pictures = cache(std::size_t{64} << 20, PictureCache::Decoding::Background);
    for (const std::string& name : names) pictures.get(name, {0, 0, 1024, 1024}, false, 1);
    EXPECT_EQ(pictures.decodesPending(), names.size()) << "queued, not started before the frame is shown";
    pictures.startDecodes();
    EXPECT_GT(pictures.decodesPending(), 0u);
    cache_.reset();  // joins the threads and frees what they decoded
}

}  // namespace
