#pragma once
// Drives the real play scene headless, in-process: the game's own assets (or
// a copy of them with test content), a fresh data folder per test, a fixed
// seed and 50 frames a second. Taps go through the script runner, so they
// take the normal hit-testing path a finger would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameComponents.hpp"
#include "board/CreateImageTile.hpp"
#include "board/CreateTextTile.hpp"
#include "board/GetHints.hpp"
#include "board/MAINCreatorTiles.hpp"
#include "board/PrefabComponentTiles.hpp"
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

namespace board_test {

inline std::filesystem::path gameAssets() { return std::filesystem::path(LUMORRA_SOURCE_DIR) / "assets"; }

// A copy of the game's scenes, templates, clips and sounds with content of
// the test's own: `words` by level index, for English, with one picture each.
class TestAssets {
public:
    TestAssets(const std::filesystem::path& root, const std::vector<std::pair<int, std::string>>& englishWordLists);
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

class BoardSceneTest : public ::testing::Test {
protected:
    static constexpr int kPlayScene = 2;
    static constexpr float kFrameSeconds = 0.02f;

    BoardSceneTest();
    ~BoardSceneTest() override;

    // The statics the menus would have set, before the scene is entered.
    void choose(int language, int level, int tileSize);
    // Builds the engine over `assets` (the game's own by default) and enters the play scene.
    void enterBoard(const std::filesystem::path& assets = gameAssets());
    // Builds the engine over `assets` and enters the scene of that build index.
    void enterScene(int buildIndex, const std::filesystem::path& assets = gameAssets());
    // Leaves the scene and enters it again, as a new visit.
    void reenterBoard();
    void frames(int n);
    void waitSeconds(double seconds);

    engine::Engine& engine() { return *engine_; }
    engine::GameObject* at(const std::string& path) const { return engine_->scenes().findPath(path); }
    bool shown(const std::string& path) const;
    std::string label(const std::string& path) const;
    MAINCreatorTiles& board() const;
    CreateTextTile& letters() const;
    CreateImageTile& photos() const;
    GetHints& hints() const;

    // Taps through hit-testing; fails the test when the script runner cannot.
    void tap(const engine::GameObject& object);
    void tap(const std::string& path);
    void closeRules();
    // The tiles of word w in TilesContainer order: fragments, then the photo.
    std::vector<PrefabComponentTiles*> wordTiles(int w) const;
    std::vector<PrefabComponentTiles*> decoys() const;
    PrefabComponentTiles* photoOf(int w) const;
    // Taps the letter tiles of word w, fragment by fragment, then lets the board see it.
    void spell(int w);
    void openHints();
    void pressSquareHint();
    void pressWordHint();
    void closeBigImage();

    static SaveValue stored();
    // Writes a save file before the scene is entered.
    static void store(const SaveValue& state);
    static std::string text(const PrefabComponentTiles& tile);
    bool logged(const std::string& line) const {
        return log_.contains(engine::LogLevel::Info, line) || log_.contains(engine::LogLevel::Error, line);
    }
    int loggedCount(const std::string& part) const;

    std::filesystem::path dataFolder_;
    engine::LogCapture log_;
    std::unique_ptr<engine_headless::HeadlessPlatform> platform_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::ScriptRunner> runner_;
    std::ostringstream scriptOut_;
};

}  // namespace board_test
