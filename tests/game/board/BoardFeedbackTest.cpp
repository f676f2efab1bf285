// What the board shows and plays in answer to a move, and that none of it
// changes the save file or the board's own labels.
#include <algorithm>

#include "BoardSceneFixture.hpp"
#include "engine/Animation.hpp"
#include "localisation/GameTexts.hpp"
#include "localisation/TranslateVariableText.hpp"

namespace board_test {
namespace {

using T = TranslateVariableText;

class BoardFeedbackTest : public BoardSceneTest {
protected:
    int played(const std::string& sound) const {
        const auto& calls = platform_->soundCalls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const auto& call) { return call.play && call.sound == sound; }));
    }
    bool clipRunning(const std::string& path, const std::string& clip) const {
        const engine::GameObject* o = at(path);
        const auto* player = o ? o->getComponent<engine::Animation>() : nullptr;
        return player && player->isPlaying(clip);
    }
    void enterLevelTwo(SaveValue state = {}) {
        store(state);
        choose(0, 1, 0);
        enterBoard();
    }
};

TEST_F(BoardFeedbackTest, ASolvedWordChimesShowsItselfAndItsCoinsAndChangesNothingElse) {
    struct Case {
        bool sound;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.sound);
        SaveValue state;
        state.sound = c.sound;
        enterLevelTwo(state);
        std::vector<PrefabComponentTiles*> tiles = wordTiles(2);
        // The last tile in the list is not needed to spell KEY, so it is dropped and the others
        // are tapped in order.
        tiles.pop_back();
        for (PrefabComponentTiles* tile : tiles) tap(tile->gameObject());
        frames(1);
        // The second pass expects 0 after a pass that played the sound, so the count has to start
        // afresh with each entry to the board.
        EXPECT_EQ(played("sounds/word_solved.wav"), c.sound ? 1 : 0);
        EXPECT_TRUE(shown("SolvedBanner"));
        EXPECT_EQ(label("SolvedBanner/Word"), "KEY");
        EXPECT_TRUE(shown("TopBar/CoinPlate/CoinRise"));
        EXPECT_EQ(label("TopBar/CoinPlate/CoinRise"), "+" + std::to_string(T::getCoinc[1]));
        // The board's labels and the save are the solve's alone.
        EXPECT_EQ(label("TopBar/CoinPlate/CoinsCount"), std::to_string(180 + T::getCoinc[1]));
        EXPECT_EQ(label("TopBar/Progress"), "solved 1 of 10");
        EXPECT_EQ(stored().indexSolvedWords[0], std::vector<std::int32_t>{2});
        EXPECT_EQ(stored().coins, 180 + T::getCoinc[1]);
        waitSeconds(1.3);
        EXPECT_FALSE(shown("SolvedBanner")) << "a moment only";
        EXPECT_FALSE(shown("TopBar/CoinPlate/CoinRise"));
        // The banner catches no taps: the next word is typed through it.
        spell(0);
        // The list keeps the order of solving, so word 2 stays ahead of word 0.
        EXPECT_EQ(stored().indexSolvedWords[0], (std::vector<std::int32_t>{2, 0}));
        std::filesystem::remove(SavesXMLLogic::savePath());
    }
}

TEST_F(BoardFeedbackTest, TheLastWordGivesWayToTheEndWindowsAndTheirSound) {
    SaveValue state;
    state.indexSolvedWords[0] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    enterLevelTwo(state);
    spell(9);
    EXPECT_EQ(played("sounds/word_solved.wav"), 0);
    EXPECT_EQ(played("sounds/level_complete.wav"), 1);
    EXPECT_FALSE(shown("SolvedBanner"));
    EXPECT_TRUE(shown("VictoryWindow"));

    // The victory window sums the level up: every word beside its photo, and what the words paid.
    EXPECT_EQ(label("VictoryWindow/Card/Coins/Amount"), "+" + std::to_string(10 * T::getCoinc[1]));
    const auto cells = at("VictoryWindow/Card/Recap/Cells")->children();
    ASSERT_EQ(cells.size(), 10u);
    const std::vector<std::string> words = {"ELEPHANT", "BANANA", "KEY", "BOOK", "BEE",
                                            "FROG",     "LION",   "COW", "ROSE", "BICYCLE"};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i]->find("Word")->getComponent<engine::Text>()->text, words[i]);
        EXPECT_EQ(cells[i]->find("Photo")->getComponent<engine::Image>()->picture,
                  photoOf(static_cast<int>(i))->image->picture);
    }
}

// ELEPHANT, BANANA, KEY, BOOK, BEE, FROG, LION, COW, ROSE, BICYCLE: an
// answer that starts an unsolved word may still become it; one that starts
// none shakes at once, however short, with a soft sound if sound is on.
TEST_F(BoardFeedbackTest, AnAnswerThatStartsNoUnsolvedWordShakesAtOnceAndStays) {
    struct Case {
        const char* name;
        std::vector<std::string> fragments;  // tapped in this order
        bool shakes;
        bool elephantSolved = false;
    };
    const Case cases[] = {
        {"start of ELEPHANT", {"EL"}, false},
        {"further into ELEPHANT", {"EL", "EP", "HA"}, false},
        {"long and wrong", {"EL", "EP", "HA", "KE"}, true},
        {"short dead end", {"KE", "BO"}, true},
        {"one fragment that starts nothing", {"Y"}, true},
        {"the end of BEE, the start of ELEPHANT", {"E"}, false},
        {"the start of the solved ELEPHANT only", {"E"}, true, true},
    };
    for (const bool sound : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (sound ? ", sound on" : ", sound off"));
            SaveValue state;
            state.sound = sound;
            if (c.elephantSolved) state.indexSolvedWords[0] = {0};
            enterLevelTwo(state);
            const int wrongBefore = played("sounds/wrong_answer.wav");
            std::string typed;
            for (const std::string& fragment : c.fragments) {
                const auto tiles = board().TilesContainer;
                const auto tile = std::find_if(tiles.begin(), tiles.end(), [&](const engine::ObjectRef& ref) {
                    const auto* t = ref.get() ? ref.get()->getComponent<PrefabComponentTiles>() : nullptr;
                    return t && ref.get()->activeSelf() && !t->clickButton && text(*t) == fragment;
                });
                ASSERT_NE(tile, tiles.end()) << fragment;
                tap(*tile->get());
                typed += fragment;
            }
            frames(1);
            EXPECT_EQ(label("AnswerPlate/Field"), typed);
            EXPECT_EQ(clipRunning("AnswerPlate", "AnswerWrong"), c.shakes);
            EXPECT_EQ(played("sounds/wrong_answer.wav") - wrongBefore, c.shakes && sound ? 1 : 0);
            waitSeconds(0.6);
            EXPECT_EQ(label("AnswerPlate/Field"), typed) << "the answer stays for the player to undo";
            EXPECT_EQ(at("AnswerPlate")->getComponent<engine::Image>()->color, (engine::Color{1, 1, 1, 1}));
            std::filesystem::remove(SavesXMLLogic::savePath());
        }
    }
}

TEST_F(BoardFeedbackTest, HintsSayWhenCoinsAreShortAndSoundWhenGiven) {
    SaveValue state;
    // Ten coins are too few for the word hint, so the press must bring the note and no hint sound.
    state.coins = 10;
    state.languageCount = 2;
    store(state);
    choose(2, 1, 0);
    enterBoard();
    openHints();
    tap("HintWindow/WordButton");
    frames(1);
    EXPECT_TRUE(shown("NoCoinsNote"));
    EXPECT_EQ(label("NoCoinsNote/Label"), GameTexts::m_notEnoughCoins[2]);
    EXPECT_EQ(label("HintText"), "") << "the hint label stays empty";
    EXPECT_EQ(played("sounds/hint.wav"), 0);
    waitSeconds(3);
    EXPECT_FALSE(shown("NoCoinsNote"));

    // Starts from the stored save, so only the coins change. The board stays open meanwhile, and
    // the next hint has to work with the new 1000, not with the 10 it was entered with.
    SaveValue rich = stored();
    rich.coins = 1000;
    store(rich);
    pressSquareHint();
    EXPECT_EQ(played("sounds/hint.wav"), 1);
    EXPECT_FALSE(shown("NoCoinsNote"));
    openHints();
    tap("HintWindow/ShuffleButton");
    EXPECT_EQ(played("sounds/shuffle.wav"), 1);
}

}  // namespace
}  // namespace board_test
