// Where the board's clips, its windows and the end of the level meet: a
// solved word's retirement cut by the next move, the decoys after the last
// word, the recap of a level closed as the board is built, a hint that marks
// tiles out of view.
#include <algorithm>

#include "BoardSceneFixture.hpp"
#include "engine/Animation.hpp"
#include "engine/ui/ScrollView.hpp"
#include "localisation/TranslateVariableText.hpp"

namespace board_test {
namespace {

using T = TranslateVariableText;

class BoardClipsAndLevelEndTest : public BoardSceneTest {
protected:
    // Taps the fragments of word w but the last, so the next tap solves it.
    void spellAllButLast(int w) {
        std::vector<PrefabComponentTiles*> tiles = wordTiles(w);
        tiles.pop_back();  // the photo
        tiles.pop_back();
        for (PrefabComponentTiles* tile : tiles) tap(tile->gameObject());
    }
    const engine::ScrollView& view() const { return *at("Grid")->getComponent<engine::ScrollView>(); }
    bool inView(const engine::GameObject& tile) const {
        const engine::Rect r = tile.worldRect();
        const engine::Rect v = view().viewportRect();
        return r.y >= v.y - 0.5f && r.y + r.h <= v.y + v.h + 0.5f;
    }
};

// DOG on the first level: the next move comes while its tiles still shrink.
TEST_F(BoardClipsAndLevelEndTest, ASolvedWordEndsHiddenWhateverClipCutsItsRetirement) {
    struct Case {
        const char* button;  // of the hint window
        double after;        // seconds from the solve to the press
    };
    const Case cases[] = {{"ShuffleButton", 0.06}, {"ShuffleButton", 0.2}, {"ShuffleButton", 0.4},
                          {"SquareButton", 0.06},  {"SquareButton", 0.2},  {"SquareButton", 0.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(c.after));
        SaveValue state;
        state.coins = 1000;
        store(state);
        enterBoard();
        closeRules();
        constexpr int kDog = 1;
        spellAllButLast(kDog);
        const std::vector<PrefabComponentTiles*> dog = wordTiles(kDog);
        tap(dog[dog.size() - 2]->gameObject());  // the last fragment: solved in this frame
        ASSERT_EQ(stored().indexSolvedWords[0], std::vector<std::int32_t>{kDog});
        tap("BottomBar/HintButton");
        frames(std::max(0, static_cast<int>(c.after / kFrameSeconds + 0.5) - 2));
        tap(std::string("HintWindow/") + c.button);
        // The press reached the board: a shuffle plays its clip on a tile of another word, a hint marks one.
        const engine::GameObject& other = wordTiles(0).front()->gameObject();
        if (std::string(c.button) == "ShuffleButton")
            EXPECT_EQ(other.getComponent<engine::Animation>()->clipName(), "TileShuffled");
        else EXPECT_FALSE(label("HintText").empty());
        waitSeconds(0.6);
        for (const PrefabComponentTiles* tile : dog) {
            SCOPED_TRACE(text(*tile));
            EXPECT_FALSE(tile->gameObject().activeSelf()) << "a solved tile ends hidden";
        }
        for (const PrefabComponentTiles* tile : wordTiles(0)) {
            EXPECT_TRUE(tile->gameObject().activeSelf());
            EXPECT_EQ(tile->gameObject().placement().alpha, 1.0f);
        }
        std::filesystem::remove(SavesXMLLogic::savePath());
    }
}

TEST_F(BoardClipsAndLevelEndTest, FromTheLastWordOnTheDecoysTakeNoTapAndStayFaded) {
    SaveValue state;
    state.indexSolvedWords[0] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    store(state);
    choose(0, 1, 0);
    enterBoard();
    spellAllButLast(9);
    const std::vector<PrefabComponentTiles*> last = wordTiles(9);
    tap(last[last.size() - 2]->gameObject());
    ASSERT_TRUE(shown("VictoryWindow"));
    tap("RateWindow/Card/CloseButton");
    tap("VictoryWindow/Card/CloseButton");
    const std::vector<PrefabComponentTiles*> fading = decoys();
    ASSERT_FALSE(fading.empty());
    // Half way through their closing fade, and after it.
    for (const double wait : {1.15, 1.0}) {
        SCOPED_TRACE(wait);
        waitSeconds(wait);
        for (PrefabComponentTiles* decoy : fading) tap(decoy->gameObject());
        frames(1);
        EXPECT_EQ(label("AnswerPlate/Field"), "") << "nothing is typed";
        for (const PrefabComponentTiles* decoy : fading) {
            EXPECT_FALSE(decoy->clickButton);
            EXPECT_LT(decoy->gameObject().placement().alpha, 1.0f) << "still fading, or faded";
        }
    }
    waitSeconds(1);
    for (const PrefabComponentTiles* decoy : fading) {
        EXPECT_EQ(decoy->gameObject().placement().alpha, 0.0f);
        EXPECT_EQ(decoy->image->color, (engine::Color{1, 1, 1, 1})) << "not selected";
    }
}

// The word's save went through and the level's closing save did not: the
// level is closed as the board is built, and its victory window is as full
// as one reached by spelling.
TEST_F(BoardClipsAndLevelEndTest, ALevelClosedAsTheBoardIsBuiltShowsItsFullRecap) {
    for (const int level : {0, 1}) {
        SCOPED_TRACE(level);
        SaveValue state;
        state.indexSolvedWords[0] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        store(state);
        choose(0, level, 0);
        enterBoard();
        ASSERT_TRUE(shown("VictoryWindow"));
        EXPECT_EQ(shown("RulesWindow"), level == 0) << "the first level's rules open on every entry";
        EXPECT_EQ(label("VictoryWindow/Card/Coins/Amount"), "+" + std::to_string(10 * T::getCoinc[level]));
        const auto cells = at("VictoryWindow/Card/Recap/Cells")->children();
        ASSERT_EQ(cells.size(), 10u);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(cells[i]->find("Word")->getComponent<engine::Text>()->text.empty());
            EXPECT_EQ(cells[i]->find("Photo")->getComponent<engine::Image>()->picture,
                      photoOf(static_cast<int>(i))->image->picture);
        }
        EXPECT_EQ(cells[1]->find("Word")->getComponent<engine::Text>()->text, level == 0 ? "DOG" : "BANANA");
        EXPECT_EQ(stored().progress_ended_levels[0], 1);
        std::filesystem::remove(SavesXMLLogic::savePath());
    }
}

// Twenty words on big tiles run past the board's view; a hint on a word whose
// tiles lie below it brings its first fragment into view.
TEST_F(BoardClipsAndLevelEndTest, AHintScrollsTheBoardToItsFirstMarkedTile) {
    for (const char* button : {"SquareButton", "WordButton"}) {
        SCOPED_TRACE(button);
        SaveValue state;
        state.coins = 5000;
        store(state);
        choose(0, 2, 1);
        enterBoard();
        frames(1);
        ASSERT_GT(view().maxScrollOffset(), 0) << "the board must run past its view for this test";
        // The word whose first fragment lies lowest, out of view.
        int target = -1;
        float lowest = 0;
        for (int w = 0; w < 20; ++w) {
            const engine::GameObject& first = wordTiles(w).front()->gameObject();
            if (!inView(first) && first.worldRect().y > lowest) {
                lowest = first.worldRect().y;
                target = w;
            }
        }
        ASSERT_NE(target, -1);
        CreateImageTile::imIndex = target;  // its photo was tapped last
        openHints();
        tap(std::string("HintWindow/") + button);
        waitSeconds(0.5);  // the mark clip has played
        const PrefabComponentTiles& first = *wordTiles(target).front();
        EXPECT_EQ(first.imBorder->color, T::borderColor[static_cast<std::size_t>(MAINCreatorTiles::colorIndex)]);
        EXPECT_TRUE(inView(first.gameObject()));
        EXPECT_GT(view().scrollOffset(), 0);
        std::filesystem::remove(SavesXMLLogic::savePath());
    }
}

}  // namespace
}  // namespace board_test
