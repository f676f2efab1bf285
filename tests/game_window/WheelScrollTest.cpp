// The mouse wheel scrolls the level list in a real window: SDL's wheel
// events, a wheel's notches and a trackpad's finer steps, reach the list
// under the pointer and nothing else.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GameComponents.hpp"
#include "SdlTestSupport.hpp"
#include "engine/DataFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Widgets.hpp"
#include "engine_sdl/SdlPlatform.hpp"
#include "localisation/LangList.hpp"
#include "state/SaveValue.hpp"
#include "state/SavesXMLLogic.hpp"

namespace {

namespace fs = std::filesystem;

class WheelScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sdl_test::haveDisplay()) GTEST_SKIP() << "no X server: install xvfb";
        std::random_device seed;
        folder_ = fs::temp_directory_path() / ("lumorra-wheel-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(folder_);
        engine::setDataFolder(folder_);
        engine::Log::setStderr(false);
        registerGameComponents();
        SaveValue state;
        state.languageCount = 0;
        SavesXMLLogic::SavesValues(state);
        LangList::translate = 0;
        const fs::path assets = fs::path(LUMORRA_SOURCE_DIR) / "assets";
        platform_ = engine_sdl::createSdlPlatform(sdl_test::windowOptions(assets, 540, 960));
        ASSERT_NE(platform_, nullptr);
        engine::EngineOptions options;
        options.assetsRoot = assets;
        options.frameMicros = 20000;
        engine_ = std::make_unique<engine::Engine>(*platform_, options);
        ASSERT_TRUE(engine_->scenes().loadSceneList());
        ASSERT_TRUE(engine_->scenes().loadScene(1));
        frames(5);
    }
    void TearDown() override {
        engine_.reset();
        platform_.reset();
        engine::Log::setStderr(true);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->runFrame();
    }
    // A wheel event at window point (x, y), as the window system sends it.
    void wheel(float notches, int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        e.wheel.y = static_cast<Sint32>(notches);
        e.wheel.preciseY = notches;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        SDL_PushEvent(&e);
        frames(1);
    }

    fs::path folder_;
    std::unique_ptr<engine::Platform> platform_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(WheelScrollTest, TheWheelScrollsTheLevelListUnderThePointerAndOnlyThere) {
    auto* list = engine_->scenes().findPath("List")->getComponent<engine::ScrollView>();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->maxScrollOffset(), 0) << "fifty levels are taller than the window";
    const engine::Rect view = list->viewportRect();
    // The window shows the reference layout at half size.
    const int x = static_cast<int>(view.x + view.w / 2) / 2, y = static_cast<int>(view.y + view.h / 2) / 2;

    wheel(-1, x, y);  // toward the user: down the list
    const float notch = list->scrollOffset();
    EXPECT_GT(notch, 0);
    wheel(-0.5f, x, y);  // a trackpad's half step
    EXPECT_NEAR(list->scrollOffset(), 1.5f * notch, 0.5f);
    wheel(-3, x, static_cast<int>(view.y) / 2 - 20);  // over the header: the list stays
    EXPECT_NEAR(list->scrollOffset(), 1.5f * notch, 0.5f);
    for (int i = 0; i < 200 && list->scrollOffset() < list->maxScrollOffset(); ++i) wheel(-3, x, y);
    EXPECT_FLOAT_EQ(list->scrollOffset(), list->maxScrollOffset()) << "the last level can be reached";
    for (int i = 0; i < 200 && list->scrollOffset() > 0; ++i) wheel(3, x, y);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    EXPECT_EQ(engine_->scenes().activeScene()->buildIndex(), 1) << "a wheel taps nothing";
}

}  // namespace
