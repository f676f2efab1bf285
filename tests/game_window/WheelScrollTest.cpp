// The mouse wheel scrolls the level list in a real window: SDL's wheel
// events, a wheel's notches and a trackpad's finer steps, reach the list
// under the pointer and nothing else. And the X server's own wheel clicks
// (sent by xdotool, as a mouse sends them) scroll the level list and the
// board of a landscape window, where the layout column sits in the middle.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "GameComponents.hpp"
#include "SdlTestSupport.hpp"
#include "XWindowOfSdl.hpp"
#include "engine/DataFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Widgets.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine_sdl/SdlPlatform.hpp"
#include "localisation/LangList.hpp"
#include "menus/LevelBulding.hpp"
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
        const auto [width, height] = windowSize();
        platform_ = engine_sdl::createSdlPlatform(sdl_test::windowOptions(assets, width, height));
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
    virtual std::pair<int, int> windowSize() const { return {540, 960}; }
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

// The wheel as the X server delivers it: xdotool moves the real pointer over
// the window and clicks buttons 4 and 5, which SDL turns into its wheel
// events. A 1280 x 720 window shows the layout column pillarboxed, so the
// pointer's window pixels must be mapped into it to find the list.
class RealWheelTest : public WheelScrollTest {
protected:
    std::pair<int, int> windowSize() const override { return {1280, 720}; }
    void SetUp() override {
        if (std::system("command -v xdotool > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool: install xdotool";
        WheelScrollTest::SetUp();
    }
    // The window pixel of a reference point, as the window scales the column.
    std::pair<int, int> toWindow(float x, float y) const {
        const engine::ScreenShape shape = platform_->screenShape();
        const float scale = static_cast<float>(windowSize().first) / shape.window.w;
        return {static_cast<int>((x - shape.window.x) * scale), static_cast<int>((y - shape.window.y) * scale)};
    }
    // Clicks the wheel `clicks` times at window pixel (x, y) (button 5
    // scrolls toward the end, 4 back), then runs frames until the view's
    // offset moves or a second and a half has passed; returns the offset.
    float clickWheelAt(const engine::ScrollView& view, int x, int y, int button, int clicks) {
        const std::string command = "xdotool mousemove --window " + std::to_string(game_window_test::xWindowOfSdl()) +
                                    " " + std::to_string(x) + " " + std::to_string(y) + " click --repeat " +
                                    std::to_string(clicks) + " --delay 20 " + std::to_string(button);
        const float before = view.scrollOffset();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        for (int i = 0; i < 75 && view.scrollOffset() == before; ++i) frames(1);
        frames(10);  // the rest of the clicks
        return view.scrollOffset();
    }
    // The same at the centre of the view.
    float clickWheel(const engine::ScrollView& view, int button, int clicks) {
        const engine::Rect r = view.viewportRect();
        const auto [x, y] = toWindow(r.x + r.w / 2, r.y + r.h / 2);
        return clickWheelAt(view, x, y, button, clicks);
    }
    void checkScrolls(const std::string& path) {
        SCOPED_TRACE(path);
        auto* view = engine_->scenes().findPath(path)->getComponent<engine::ScrollView>();
        ASSERT_NE(view, nullptr);
        ASSERT_GT(view->maxScrollOffset(), 0) << "the content is taller than its view";
        ASSERT_FLOAT_EQ(view->scrollOffset(), 0);
        const engine::Rect r = view->viewportRect();
        EXPECT_FLOAT_EQ(clickWheelAt(*view, 20, toWindow(0, r.y + r.h / 2).second, 5, 3), 0)
            << "clicks over the background beside the column move nothing";
        const float down = clickWheel(*view, 5, 3);
        EXPECT_GT(down, 0) << "three clicks down move the content up";
        EXPECT_LT(clickWheel(*view, 4, 1), down) << "a click up moves it back";
    }
};

TEST_F(RealWheelTest, ClicksOfARealWheelScrollTheLevelListAndTheBoard) {
    ASSERT_NE(game_window_test::xWindowOfSdl(), 0u);
    checkScrolls("List");
    EXPECT_EQ(engine_->scenes().activeScene()->buildIndex(), 1) << "a wheel taps nothing";

    LevelBulding::indexT = 1;  // no rules window over the board
    LevelBulding::translateTextLevel = "level 1";
    ASSERT_TRUE(engine_->scenes().loadScene(2));
    frames(30);
    checkScrolls("Grid");
}

}  // namespace
