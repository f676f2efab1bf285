#pragma once
// The real game: its assets, its scene list and its components on the
// headless backend, over a fresh data folder per test. launch() starts the
// app as a player would (scene 0, statics at their start values); restart()
// ends the run and starts a new one over the same data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "GameComponents.hpp"
#include "ads/AdMAnager.hpp"
#include "ads/VideoAdsManager.hpp"
#include "ads/house/HouseAdsOptions.hpp"
#include "engine/DataFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/ScriptRunner.hpp"
#include "engine/Widgets.hpp"
#include "engine_headless/HeadlessPlatform.hpp"
#include "localisation/LangList.hpp"
#include "menus/Click.hpp"
#include "menus/LevelBulding.hpp"
#include "menus/PlayScene.hpp"
#include "state/SaveValue.hpp"
#include "state/SavesXMLLogic.hpp"

namespace menus_test {

// The headless backend, able to look at the game at the moment it opens an address.
class ProbingPlatform : public engine_headless::HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    std::function<void(const std::string&)> onOpenUrl;
    void openUrl(const std::string& url) override {
        if (onOpenUrl) onOpenUrl(url);
        HeadlessPlatform::openUrl(url);
    }
};

inline std::filesystem::path gameAssets() { return std::filesystem::path(LUMORRA_SOURCE_DIR) / "assets"; }

class MenuSceneTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kFrameMicros = 20000;

    MenuSceneTest() {
        std::random_device seed;
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumorra-menus-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(folder_);
        engine::setDataFolder(folder_);
        engine::Log::setStderr(false);
        registerGameComponents();
        // The ads as a fresh run has them: the house network with its defaults.
        ads::HouseAdsOptions::current() = {};
        AdMAnager::instance.reset();
        VideoAdsManager::instance.reset();
    }
    ~MenuSceneTest() override {
        stop();
        engine::Log::setStderr(true);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // A new run of the app: statics as a fresh process has them, scene 0 first.
    void launch(int firstScene = 0) {
        startEngine();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(engine_->scenes().loadScene(firstScene));
        frames(2);
    }
    // A new run over a scene file of the tests (below data/ here).
    void openStage(const std::string& name) {
        startEngine();
        if (HasFatalFailure()) return;
        const auto file = std::filesystem::path(LUMORRA_SOURCE_DIR) / "tests/game/menus/data" / name;
        ASSERT_TRUE(engine_->scenes().loadSceneFile(file));
        frames(1);
    }
    void restart() { launch(); }
    void startEngine() {
        stop();
        LangList::translate = 0;
        LevelBulding::indexT = 0;
        LevelBulding::translateTextLevel.clear();
        PlayScene::sizeTiles = 1;
        Click::souStatus = false;
        platform_ = std::make_unique<ProbingPlatform>(gameAssets(), kFrameMicros);
        engine::EngineOptions options;
        options.assetsRoot = gameAssets();
        options.frameMicros = kFrameMicros;
        options.seed = 11;
        engine_ = std::make_unique<engine::Engine>(*platform_, options);
        ASSERT_TRUE(engine_->scenes().loadSceneList());
    }
    void stop() {
        runner_.reset();
        engine_.reset();
        platform_.reset();
    }

    engine::Engine& engine() { return *engine_; }
    ProbingPlatform& platform() { return *platform_; }
    int sceneIndex() const { return engine_->scenes().activeBuildIndex(); }

    // Build indexes of the game's scenes.
    static constexpr int kLanguageScene = 0, kLevelList = 1, kPlayBoard = 2, kStartScreen = 3;

    // Opens the level list in `language` over the state given, as a player would.
    void openList(int language, SaveValue state) {
        state.languageCount = language;
        store(state);
        launch();
        run("tap PlayButton");
        frames(1);
        ASSERT_EQ(sceneIndex(), kLevelList);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->runFrame();
    }
    // One command of a scripted run (tap, tap-text, back, ...); the test
    // fails with the runner's message when the command does.
    void run(const std::string& line) {
        if (!runner_) runner_ = std::make_unique<engine::ScriptRunner>(*engine_, dumpOut_);
        EXPECT_TRUE(runner_->runLine(line, ++line_)) << line << ": " << runner_->error();
    }

    engine::GameObject* find(const std::string& path) const { return engine_->scenes().findPath(path); }
    engine::GameObject& at(const std::string& path) {
        engine::GameObject* o = find(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    template <class T>
    T& component(const std::string& path) {
        T* c = at(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component at " + path);
        return *c;
    }
    std::string label(const std::string& path) { return component<engine::Text>(path).text; }
    bool shown(const std::string& path) {
        engine::GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }

    // The record in the save file, as a fresh component would load it.
    static SaveValue stored() {
        SaveValue state;
        state.LoadSave();
        return state;
    }
    static bool saveExists() { return std::filesystem::exists(SavesXMLLogic::savePath()); }
    static void store(const SaveValue& state) { SavesXMLLogic::SavesValues(state); }

    engine::LogCapture log_;

private:
    std::filesystem::path folder_;
    std::unique_ptr<ProbingPlatform> platform_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::ScriptRunner> runner_;
    std::ostringstream dumpOut_;
    int line_ = 0;
};

}  // namespace menus_test
