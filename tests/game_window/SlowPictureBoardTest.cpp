// A level whose photos take long to decode, played in a real window: the
// board keeps drawing frames and answering taps while the decodes run, and
// the photos show once they have landed. Each photo is the largest a level
// may bring, 4096 x 4096 pixels of noise, which no decoder can skim.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GameComponents.hpp"
#include "SdlTestSupport.hpp"
#include "engine/DataFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Widgets.hpp"
#include "engine/ui/Image.hpp"
#include "engine_sdl/SdlPlatform.hpp"
#include "localisation/LangList.hpp"
#include "menus/LevelBulding.hpp"
#include "menus/PlayScene.hpp"
#include "state/SaveValue.hpp"
#include "state/SavesXMLLogic.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSide = 4096;

// A PNG of random pixels: it compresses to nothing, so its decode inflates
// every one of its 64 MiB.
void writeNoisePicture(const fs::path& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr);
    std::mt19937 random(5);
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kSide; ++x) row[x] = random() | 0xff000000u;  // opaque
    }
    EXPECT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

// The first shown object inside the window that draws a picture starting
// with `prefix`, or null.
engine::GameObject* drawing(engine::GameObject& object, const std::string& prefix) {
    if (object.isDestroyed() || !object.activeInHierarchy()) return nullptr;
    if (const auto* image = object.getComponent<engine::Image>(); image && image->picture.starts_with(prefix)) {
        const engine::Rect r = object.worldRect();
        if (r.w > 20 && r.h > 20 && r.x >= 0 && r.y >= 0 && r.x + r.w <= 1080 && r.y + r.h <= 1920) return &object;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (engine::GameObject* found = drawing(*object.child(i), prefix)) return found;
    return nullptr;
}

class SlowPictureBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sdl_test::haveDisplay()) GTEST_SKIP() << "no X server: install xvfb";
        std::random_device seed;
        folder_ =
            fs::temp_directory_path() / ("lumorra-slow-picture-" + std::to_string(seed()) + std::to_string(seed()));
        assets_ = folder_ / "assets";
        // The shipped assets with level 2 alone, every photo of it a slow one
        // (one file under each name).
        const fs::path shipped = fs::path(LUMORRA_SOURCE_DIR) / "assets";
        fs::create_directories(assets_ / "content");
        for (const char* part : {"clips", "fonts", "scenes", "sounds", "templates"})
            fs::copy(shipped / part, assets_ / part, fs::copy_options::recursive);
        fs::copy(shipped / "content/level_1", assets_ / "content/level_1", fs::copy_options::recursive);
        const fs::path images = assets_ / "content/level_1/image";
        ASSERT_NO_FATAL_FAILURE(writeNoisePicture(folder_ / "noise.png"));
        std::vector<fs::path> photos;
        for (const fs::directory_entry& photo : fs::directory_iterator(images)) photos.push_back(photo.path());
        ASSERT_FALSE(photos.empty());
        for (const fs::path& photo : photos) {
            fs::remove(photo);
            fs::create_hard_link(folder_ / "noise.png", photo);
        }

        fs::create_directories(folder_ / "data");
        engine::setDataFolder(folder_ / "data");
        engine::Log::setStderr(false);
        registerGameComponents();
        SaveValue state;
        state.languageCount = 0;
        state.progress_ended_levels[0] = 1;
        SavesXMLLogic::SavesValues(state);
        LangList::translate = 0;
        LevelBulding::indexT = 1;  // level 2: no rules window over the board
        LevelBulding::translateTextLevel = "level 2";
        PlayScene::sizeTiles = 0;

        platform_ = engine_sdl::createSdlPlatform(sdl_test::windowOptions(assets_));
        ASSERT_NE(platform_, nullptr);
        engine::EngineOptions options;
        options.assetsRoot = assets_;
        options.frameMicros = 20000;
        options.seed = 7;
        engine_ = std::make_unique<engine::Engine>(*platform_, options);
        ASSERT_TRUE(engine_->scenes().loadSceneList());
    }
    void TearDown() override {
        engine_.reset();
        platform_.reset();
        engine::Log::setStderr(true);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    engine::GameObject* find(const std::string& path) { return engine_->scenes().findPath(path); }
    engine::GameObject* drawingPhoto() {
        for (engine::GameObject* root : engine_->scenes().allRoots())
            if (engine::GameObject* found = drawing(*root, "content/level_1/image/")) return found;
        return nullptr;
    }
    // A click at a point of the reference layout, as the window system sends
    // it: the 540 x 960 window shows the 1080 x 1920 layout at half size.
    void click(engine::Vec2 at) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<Sint32>(at.x / 2);
            e.button.y = static_cast<Sint32>(at.y / 2);
            SDL_PushEvent(&e);
        }
    }

    fs::path folder_;
    fs::path assets_;
    std::unique_ptr<engine::Platform> platform_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(SlowPictureBoardTest, TheBoardAnswersTapsWhileItsPhotosDecodeAndShowsThemOnceDecoded) {
    ASSERT_TRUE(engine_->scenes().loadScene(2));
    // The first frames: they ask for the photos and draw what is ready.
    for (int i = 0; i < 3; ++i) engine_->runFrame();
    ASSERT_GT(engine_sdl::picturesDecoding(*platform_), 0u) << "the frames waited for the photos' decodes";

    // Four letter tiles in view tapped in turn, by the window's own events,
    // each in its frame: the answer field takes each letter meanwhile.
    engine::GameObject* grid = find("Grid/Content");
    engine::GameObject* fieldObject = find("AnswerPlate/Field");
    ASSERT_TRUE(grid && fieldObject);
    const engine::Text* field = fieldObject->getComponent<engine::Text>();
    ASSERT_NE(field, nullptr);
    const engine::Rect view = find("Grid")->worldRect();
    int taps = 0, answered = 0;
    for (std::size_t i = 0; i < grid->childCount() && taps < 4; ++i) {
        engine::GameObject* tile = grid->child(i);
        const engine::Rect r = tile->worldRect();
        if (tile->name().rfind("LetterTile", 0) != 0 || r.y < view.y || r.y + r.h > view.y + view.h) continue;
        const std::string before = field->text;
        click({r.x + r.w / 2, r.y + r.h / 2});
        engine_->runFrame();
        ++taps;
        answered += field->text != before;
    }
    EXPECT_EQ(taps, 4);
    EXPECT_EQ(answered, taps) << "field reads \"" << field->text << "\"";
    EXPECT_GT(engine_sdl::picturesDecoding(*platform_), 0u)
        << "the photos decoded before the taps were answered: too fast to show anything";

    // Then left alone, the board sleeps between frames as the game's loop
    // does; the finished decode wakes it. A hang would end at the limit.
    const Clock::time_point start = Clock::now();
    int frames = 0;
    while (engine_sdl::picturesDecoding(*platform_) > 0 && Clock::now() - start < std::chrono::seconds(60)) {
        platform_->waitForEvents(1.0);
        engine_->runFrame();
        ++frames;
    }
    ASSERT_EQ(engine_sdl::picturesDecoding(*platform_), 0u) << "the photos never finished decoding";
    std::printf("photos decoded %.0f ms after the taps, %d frames drawn meanwhile\n",
                std::chrono::duration<double, std::milli>(Clock::now() - start).count(), frames);
    engine_->runFrame();  // takes the last decoded photo in and draws it

    // A photo's tile shows noise: many colours, where a tile without its
    // photo shows one.
    engine::GameObject* photo = drawingPhoto();
    ASSERT_NE(photo, nullptr) << "no tile in the window draws a photo of the level";
    const fs::path file = sdl_test::shotPath("slow-picture-board");
    ASSERT_TRUE(platform_->screenshot(file));
    sdl_test::Screenshot shot(file);
    ASSERT_TRUE(shot.loaded());
    const engine::Rect r = photo->worldRect();
    std::set<int> colours;
    for (int y = static_cast<int>(r.y / 2) + 4; y < static_cast<int>((r.y + r.h) / 2) - 4; y += 3)
        for (int x = static_cast<int>(r.x / 2) + 4; x < static_cast<int>((r.x + r.w) / 2) - 4; x += 3) {
            const sdl_test::Rgba c = shot.at(std::clamp(x, 0, shot.width() - 1), std::clamp(y, 0, shot.height() - 1));
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 50u) << "the photo's tile shows " << colours.size() << " colours";
}

}  // namespace
