// The board over word lists whose bytes an editor or a broken copy changed,
// and over lists that break only the project's content rules.
#include "BoardSceneFixture.hpp"

namespace board_test {
namespace {

int errorsNaming(const engine::LogCapture& log, const std::string& text) {
    int errors = 0;
    for (const engine::LogLine& line : log.lines())
        if (line.level == engine::LogLevel::Error && line.text.find(text) != std::string::npos) ++errors;
    return errors;
}

TEST_F(BoardSceneTest, AByteOrderMarkBeforeTheFirstWordIsSkipped) {
    const TestAssets assets(dataFolder_ / "assets", {{0,
                                                      "\xEF\xBB\xBF"
                                                      "CAT,DOG,SUN,APPLE,FISH,HOUSE,CAR,TREE,MOON,STAR"}});
    enterBoard(assets.root());
    ASSERT_EQ(letters().Lname.size(), 10u);
    EXPECT_EQ(letters().Lname[0], "CAT");
    EXPECT_EQ(text(*wordTiles(0).front()), "CA");
    closeRules();
    spell(0);
    EXPECT_EQ(label("TopBar/Progress"), "solved 1 of 10");
}

TEST_F(BoardSceneTest, BrokenUtf8LeavesTheBoardEmptyWithOneErrorLine) {
    const TestAssets assets(dataFolder_ / "assets", {{0, "CAT,DOG,SUN,APPLE,FISH,HOUSE,CAR,TREE,MO\xC3,STAR"}});
    enterBoard(assets.root());
    EXPECT_EQ(errorsNaming(log_, "content/level_0/text/en.txt"), 1);
    EXPECT_EQ(errorsNaming(log_, "not valid UTF-8"), 1);
    EXPECT_TRUE(board().TilesContainer.empty());
    EXPECT_EQ(label("TopBar/Progress"), "solved 0 of 0");
}

// Repeated words and inner spaces break the project's rules for its own
// content, not the level: the board plays them.
TEST_F(BoardSceneTest, OnlyTheLevelFileRulesStopTheBoard) {
    const TestAssets assets(dataFolder_ / "assets", {{0, "CAT,CAT,ICE CREAM,APPLE,FISH,HOUSE,CAR,TREE,MOON,STAR"}});
    enterBoard(assets.root());
    EXPECT_EQ(errorsNaming(log_, "level content"), 0);
    ASSERT_EQ(letters().Lname.size(), 10u);
    EXPECT_EQ(letters().Lname[2], "ICE CREAM");
    EXPECT_EQ(label("TopBar/Progress"), "solved 0 of 10");
}

}  // namespace
}  // namespace board_test
