// Content and saves the board cannot trust: it logs, keeps going and never
// reads past a list.
#include "BoardSceneFixture.hpp"
#include "menus/StartupState.hpp"

#include <unistd.h>

namespace board_test {
namespace {

// Gives the board damaged content and impossible save entries, and the start-up code a range of
// save files, and checks the state each one ends in. Broken content goes into its own asset
// folder, and the board entered from it must be empty, log the fault once and charge no coins.
// Stray save entries are skipped while the good ones still count. The start-up test needs no
// scene: it writes a save, calls applyStoredStartupState and reads the statics.
TEST_F(BoardSceneTest, BrokenOrMissingContentLeavesTheBoardEmptyWithOneErrorNamingTheFile) {
    struct Case {
        const char* name;
        int level;
        const char* words;  // nullptr: no content for the level at all
        const char* fileInLog;
    };
    const Case cases[] = {
        {"empty word", 0, "CAT,DOG,,APPLE,FISH,HOUSE,CAR,TREE,MOON,STAR", "content/level_0/text/en.txt"},
        {"trailing comma", 0, "CAT,DOG,SUN,APPLE,FISH,HOUSE,CAR,TREE,MOON,", "content/level_0/text/en.txt"},
        {"too few words", 0, "CAT,DOG,SUN,APPLE,FISH,HOUSE,CAR,TREE,MOON", "content/level_0/text/en.txt"},
        {"missing level", 1, nullptr, "content/level_1/text/en.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path root = dataFolder_ / c.name;
        std::vector<std::pair<int, std::string>> content;
        if (c.words) content.emplace_back(c.level, c.words);
        const TestAssets assets(root, content);
        choose(0, c.level, 0);
        // Several cases name the same file, so lines from the case before would be counted again.
        log_.clear();
        enterBoard(assets.root());
        int errors = 0;
        for (const engine::LogLine& line : log_.lines())
            if (line.level == engine::LogLevel::Error && line.text.find(c.fileInLog) != std::string::npos) ++errors;
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(board().TilesContainer.empty());
        EXPECT_EQ(at("Grid/Content")->childCount(), 0u);
        EXPECT_EQ(label("TopBar/Progress"), "solved 0 of 0");
        // An empty answer equals an empty word in a plain comparison; these frames give such a
        // match time to reach the save.
        frames(5);
        EXPECT_TRUE(stored().indexSolvedWords[0].empty()) << "an empty answer never solves an empty word";
        EXPECT_TRUE(stored().falseName[0].empty()) << "no fragments, no decoys";
        // The hints find no tile to show on an empty board and charge nothing.
        if (c.level == 0) closeRules();
        pressSquareHint();
        pressWordHint();
        // A fresh save holds 180 coins, so neither hint took any.
        EXPECT_EQ(stored().coins, 180);
        std::filesystem::remove(SavesXMLLogic::savePath());
    }
}

TEST_F(BoardSceneTest, PictureCountOffByOneIsBrokenContentToo) {
    const TestAssets assets(dataFolder_ / "assets", {{0, "CAT,DOG,SUN,APPLE,FISH,HOUSE,CAR,TREE,MOON,STAR"}});
    // The words are complete and one picture is removed afterwards, which leaves nine pictures for
    // ten words.
    std::filesystem::remove(assets.root() / "content/level_0/image/09.png");
    enterBoard(assets.root());
    EXPECT_EQ(loggedCount("level_0/image: 9 pictures, expected 10"), 1);
    EXPECT_TRUE(board().TilesContainer.empty());
}

// A word list of 1 GiB (sparse: it takes no disk) was read whole, 9.4 GB of
// memory and more than a minute; past the bound it is refused unread.
TEST_F(BoardSceneTest, AWordListPastTheTextBoundIsRefusedUnreadWithOneLine) {
    const TestAssets assets(dataFolder_ / "assets", {{0, "CAT,DOG,SUN,APPLE,FISH,HOUSE,CAR,TREE,MOON,STAR"}});
    std::filesystem::resize_file(assets.root() / "content/level_0/text/en.txt", std::uintmax_t{1} << 30);
    log_.clear();
    enterBoard(assets.root());
    int errors = 0;
    std::string lines;
    for (const engine::LogLine& line : log_.lines())
        if (line.level == engine::LogLevel::Error && line.text.find("level_0") != std::string::npos)
            ++errors, lines += line.text + "\n";
    EXPECT_EQ(errors, 1) << lines;
    EXPECT_EQ(loggedCount(
                  "text resource content/level_0/text/en holds 1073741824 bytes of text, more than 4194304: not read"),
              1);
    EXPECT_TRUE(board().TilesContainer.empty());
    EXPECT_EQ(at("Grid/Content")->childCount(), 0u);
}

TEST_F(BoardSceneTest, SaveEntriesOutsideTheLevelAreIgnoredWithOneLine) {
    SaveValue state;
    state.coins = 1000;
    // Only 0 is a word of this ten-word level: 15 lies past the end and -3 before the start, which
    // gives one solved of ten.
    state.indexSolvedWords[0] = {0, 15, -3};
    state.indexTakeHint[0] = {42};
    state.indexTakeHintSmall[0] = {42};
    state.iTHS[0] = {1};
    store(state);
    enterBoard();
    closeRules();
    // The strays 15, -3 and both 42s share one line instead of getting one each.
    EXPECT_EQ(loggedCount("outside this level"), 1);
    EXPECT_EQ(label("TopBar/Progress"), "solved 1 of 10");
    for (PrefabComponentTiles* tile : wordTiles(0)) EXPECT_FALSE(tile->gameObject().activeSelf());
    for (PrefabComponentTiles* tile : wordTiles(1)) EXPECT_TRUE(tile->gameObject().activeSelf());
    pressWordHint();
    const std::vector<std::int32_t> revealed = stored().indexTakeHint[0];
    // The stray 42 stays in the stored list and the hint adds its choice behind it, at position 1.
    // Word 0 is solved already, so the choice must lie from 1 to 9.
    ASSERT_EQ(revealed.size(), 2u);
    EXPECT_GE(revealed[1], 1);
    EXPECT_LT(revealed[1], 10);
    // Nine real words are left: the stray entries never make the level end early.
    for (int w = 1; w < 9; ++w) spell(w);
    EXPECT_FALSE(shown("VictoryWindow"));
    spell(9);
    EXPECT_TRUE(shown("VictoryWindow"));
}

TEST(StartupState, StaticsComeFromTheSaveFileWithoutCreatingIt) {
    struct Case {
        const char* name;
        bool saveFile;
        int languageCount;
        int endedLevels;
        int sizeTiles;
        // From here on the fields are the expected statics; languageCount, endedLevels and
        // sizeTiles go into the save.
        int language, level, tileSize;
        const char* title;
    };
    // The number of ended levels is the zero-based index of the next one, and titles count from
    // one: 1 ended gives index 1 and level 2. Past the end it stops at the last level, so 60 gives
    // index 49 and level 50.
    const Case cases[] = {
        {"no save file", false, 0, 0, 0, 0, 0, 0, "level 1"},
        {"no language chosen", true, -1, 0, 1, 0, 0, 1, "level 1"},
        {"Russian, one level done", true, 2, 1, 1, 2, 1, 1, "уровень 2"},
        {"language out of range", true, 9, 3, 0, 0, 3, 0, "level 4"},
        {"past the last level", true, 0, 60, 0, 0, 49, 0, "level 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("lumorra-startup-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::setDataFolder(folder);
        engine::Log::setStderr(false);
        engine::LogCapture log;
        if (c.saveFile) {
            SaveValue state;
            state.languageCount = c.languageCount;
            // Progress is kept per language, so it must be filed under the one start-up will
            // settle on. Both -1 and 9 fall back to 0, and an index of 9 would also overrun the
            // seven languages.
            const int lang = c.languageCount >= 0 && c.languageCount < 7 ? c.languageCount : 0;
            state.progress_ended_levels[static_cast<std::size_t>(lang)] = c.endedLevels;
            state.sizeTiles = c.sizeTiles;
            SavesXMLLogic::SavesValues(state, false);
        }
        // No case expects 5, so a start-up that left the static alone would fail.
        LangList::translate = 5;
        applyStoredStartupState();
        EXPECT_EQ(LangList::translate, c.language);
        EXPECT_EQ(LevelBulding::indexT, c.level);
        EXPECT_EQ(LevelBulding::translateTextLevel, c.title);
        EXPECT_EQ(PlayScene::sizeTiles, c.tileSize);
        EXPECT_EQ(std::filesystem::exists(SavesXMLLogic::savePath()), c.saveFile);
        // The line belongs to 9 alone: -1 means that no language was chosen and leads to 0 without
        // it.
        EXPECT_EQ(log.contains(engine::LogLevel::Error, "stored language index 9 is outside 0..6; English is used"),
                  c.languageCount == 9);
        engine::Log::setStderr(true);
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
}  // namespace board_test
