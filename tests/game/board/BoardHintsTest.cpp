// The hints, pressed through the hint window of the real play scene.
#include <algorithm>

#include "BoardSceneFixture.hpp"
#include "engine/Animation.hpp"
#include "localisation/TranslateVariableText.hpp"

namespace board_test {
namespace {

using T = TranslateVariableText;

// Each test gives the player a known purse, buys hints and compares what reached the save with
// what the screen shows. In the save, indexTakeHintSmall lists the words with at least one bought
// square, iTHS holds at the same position the zero-based index of the last square revealed, and
// indexTakeHint lists the words revealed whole. One square of a longer word w thus reads {w}, {0}
// and an empty indexTakeHint.
class BoardHintsTest : public BoardSceneTest {
protected:
    // The save has to be written before the board loads, or the board would start with another
    // purse. It suits the first level alone, because closeRules taps a button of a window that
    // opens only there. The state is a copy, so the caller's own value keeps its coins.
    void enterWithCoins(int coins, SaveValue state = {}) {
        state.coins = coins;
        store(state);
        enterBoard();
        closeRules();
    }
    // The word of the "one square" hint just bought: the only entry of its list.
    int squareWord() const {
        // The save is asked because the hint picks the word itself when no photo was tapped. An
        // empty list fails the check without stopping the test and gives -1, which is no word
        // index.
        const std::vector<std::int32_t> squares = stored().indexTakeHintSmall[0];
        EXPECT_EQ(squares.size(), 1u);
        return squares.empty() ? -1 : squares.front();
    }
    // Joins the texts of the first count tiles in board order. The photo comes last in that order,
    // so a count of one less than the number of tiles gives the fragments alone. The index is
    // unchecked: count must not exceed the word's tiles.
    std::string fragments(int w, std::size_t count) const {
        std::string joined;
        std::vector<PrefabComponentTiles*> tiles = wordTiles(w);
        for (std::size_t i = 0; i < count; ++i) joined += text(*tiles[i]);
        return joined;
    }
    engine::Color frame(const PrefabComponentTiles& tile) const { return tile.imBorder->color; }
    // Follows the current colour index, which the fixture sets to 0, so the expected frame changes
    // with the chosen colour.
    engine::Color accentFrame() const { return T::borderColor[static_cast<std::size_t>(MAINCreatorTiles::colorIndex)]; }
    // The wait gives the enlarged photo time to travel before the next input. The big image window
    // is still open afterwards, so callers that go on to the hints close it first.
    void tapPhoto(int w) {
        tap(photoOf(w)->gameObject());
        waitSeconds(0.8);
    }
};

// Two presses at 60 coins each take the purse from 180 to 120 and then to 60. The second press has
// to continue the word of the first, so the list of words keeps one entry while the saved square
// moves from 0 to 1.
TEST_F(BoardHintsTest, OneSquareCostsItsPriceAndRevealsOneMoreFragmentOfTheSameWordEachPress) {
    enterWithCoins(180);
    pressSquareHint();
    EXPECT_FALSE(shown("HintWindow")) << "a hint closes the window so the board shows it";
    const int w = squareWord();
    ASSERT_GE(w, 0);
    frames(1);
    EXPECT_EQ(label("TopBar/CoinPlate/CoinsCount"), "120");
    EXPECT_EQ(stored().iTHS[0], std::vector<std::int32_t>{0});
    EXPECT_EQ(label("HintText"), fragments(w, 1));
    const std::vector<PrefabComponentTiles*> tiles = wordTiles(w);
    EXPECT_EQ(frame(*tiles[0]), accentFrame());
    EXPECT_EQ(frame(*tiles.back()), accentFrame()) << "the photo is marked with the first fragment";
    EXPECT_EQ(frame(*tiles[1]), T::grayBorder);
    for (PrefabComponentTiles* decoy : decoys()) EXPECT_EQ(frame(*decoy), T::grayBorder);

    pressSquareHint();
    frames(1);
    EXPECT_EQ(label("TopBar/CoinPlate/CoinsCount"), "60");
    EXPECT_EQ(label("HintText"), fragments(w, 2));
    EXPECT_EQ(stored().indexTakeHintSmall[0], std::vector<std::int32_t>{w}) << "the same word, not a new one";
    EXPECT_EQ(stored().iTHS[0], std::vector<std::int32_t>{1});
    // A word of two fragments is fully revealed by its second press.
    const bool twoFragments = tiles.size() == 3;
    // Three tiles are two fragments and the photo, so after square 1 no fragment is left and the
    // word must also be listed as revealed whole. With four tiles or more it must not be listed
    // yet.
    EXPECT_EQ(stored().indexTakeHint[0] == std::vector<std::int32_t>{w}, twoFragments);
}

// Tries the price of 60 from both sides: 59 coins are refused and stay 59, while 60 are accepted
// and leave 0.
TEST_F(BoardHintsTest, OneSquareNeedsItsFullPrice) {
    struct Case {
        int coins;
        bool given;
    };
    for (const Case c : {Case{50, false}, Case{59, false}, Case{60, true}}) {
        SCOPED_TRACE(c.coins);
        // Without this, the refusal logged by an earlier case would still be found in the accepted
        // one.
        log_.clear();
        enterWithCoins(c.coins);
        pressSquareHint();
        const SaveValue state = stored();
        EXPECT_EQ(state.coins, c.given ? c.coins - 60 : c.coins);
        EXPECT_EQ(state.indexTakeHintSmall[0].size(), c.given ? 1u : 0u);
        EXPECT_EQ(logged("SMALL_ увы не хватает денег на покупку этих сраных монет"), !c.given);
        if (!c.given) {
            EXPECT_EQ(label("HintText"), "");
            // A refused press must leave no trace on the board, so the whole container is checked,
            // decoys and photos included.
            for (const engine::ObjectRef& tile : board().TilesContainer)
                EXPECT_EQ(frame(*tile->getComponent<PrefabComponentTiles>()), T::grayBorder);
        }
        // The next case must not start from the purse and hint lists this one saved.
        std::filesystem::remove(SavesXMLLogic::savePath());
    }
}

// A whole word at 180 coins leaves 20 of 200. The purchase fills all three lists at once, as if
// each square had been bought: a word of four tiles is stored with position 3, the index of its
// photo. Solving the word then ends the hint, which clears both its flag and its text.
TEST_F(BoardHintsTest, OneWordRevealsTheWholeWordAndTheSolveRecordsIt) {
    enterWithCoins(200);
    pressWordHint();
    const SaveValue state = stored();
    EXPECT_EQ(state.coins, 20);
    ASSERT_EQ(state.indexTakeHint[0].size(), 1u);
    const int t = state.indexTakeHint[0].front();
    const std::vector<PrefabComponentTiles*> tiles = wordTiles(t);
    EXPECT_EQ(state.indexTakeHintSmall[0], std::vector<std::int32_t>{t});
    EXPECT_EQ(state.iTHS[0], std::vector<std::int32_t>{static_cast<std::int32_t>(tiles.size()) - 1});
    EXPECT_TRUE(photos().usedHint);
    EXPECT_EQ(photos().returnIndexButton, t);
    EXPECT_EQ(label("HintText"), fragments(t, tiles.size() - 1) + text(*tiles.back()))
        << "the fragments, then the photo's letter count";
    for (PrefabComponentTiles* tile : tiles) EXPECT_EQ(frame(*tile), accentFrame());
    EXPECT_EQ(label("TopBar/CoinPlate/CoinsCount"), "20");

    spell(t);
    EXPECT_EQ(stored().indexSolvedWords[0], std::vector<std::int32_t>{t});
    EXPECT_FALSE(photos().usedHint);
    EXPECT_EQ(label("HintText"), "");
}

// Guards against crediting the hinted word for any solve that happens while a hint is showing. The
// hinted word must keep its active tiles and its unsolved name.
TEST_F(BoardHintsTest, AHintedWordIsRecordedOnlyWhenItIsTheWordSpelled) {
    enterWithCoins(200);
    pressWordHint();
    const int t = stored().indexTakeHint[0].front();
    // Any word except the hinted one will do; 0 is taken unless the hint chose it.
    const int other = t == 0 ? 1 : 0;
    spell(other);
    EXPECT_EQ(stored().indexSolvedWords[0], std::vector<std::int32_t>{other});
    for (PrefabComponentTiles* tile : wordTiles(t)) EXPECT_TRUE(tile->gameObject().activeSelf());
    EXPECT_EQ(letters().Lname[static_cast<std::size_t>(t)] == MAINCreatorTiles::kSolvedMarker, false);
}

// The purse of 1000 rules out lack of money as the reason for the refusal. Each of the ten words
// is stored as revealed whole, so neither a free choice nor the tapped word 4 offers anything to
// sell.
TEST_F(BoardHintsTest, NoCandidateLeftLogsAndChargesNothing) {
    SaveValue allRevealed;
    for (int w = 0; w < 10; ++w) {
        allRevealed.indexTakeHintSmall[0].push_back(w);
        allRevealed.iTHS[0].push_back(2);
        allRevealed.indexTakeHint[0].push_back(w);
    }
    enterWithCoins(1000, allRevealed);
    tapPhoto(4);
    closeBigImage();
    // Drops whatever the photo tap logged, so the message checked below comes from the hint press.
    log_.clear();
    pressWordHint();
    EXPECT_TRUE(logged("Подсказки использованы")) << "even with a photo tapped";
    EXPECT_EQ(stored().coins, 1000);
    EXPECT_EQ(stored().indexTakeHint[0].size(), 10u);
}

// The two hints choose from different sets. One square looks for a word without any bought square
// and finds none here, since no word is in progress and no photo was tapped. One word looks for a
// word not yet revealed whole, and a started word still qualifies, at the full price.
TEST_F(BoardHintsTest, EverySquareStartedLeavesNoWordForOneSquareButOneWordStillWorks) {
    SaveValue allStarted;
    for (int w = 0; w < 10; ++w) {
        allStarted.indexTakeHintSmall[0].push_back(w);
        allStarted.iTHS[0].push_back(0);
    }
    enterWithCoins(1000, allStarted);
    pressSquareHint();
    EXPECT_TRUE(logged("Подсказки использованы"));
    EXPECT_EQ(stored().coins, 1000);
    pressWordHint();
    EXPECT_EQ(stored().coins, 1000 - T::bigHint[0]);
    EXPECT_EQ(stored().indexTakeHint[0].size(), 1u);
}

// Follows an interrupted hint. The first square leaves 440 of 500 coins, tapping another photo
// hides the hint, and tapping the hinted photo brings it back at no cost. The next square is
// charged again, leaving 380, and shows two fragments, so the interruption lost nothing.
TEST_F(BoardHintsTest, PhotoTapShowsTheBoughtSquaresAgainForFree) {
    enterWithCoins(500);
    pressSquareHint();
    const int w = squareWord();
    const int other = w == 0 ? 1 : 0;

    tapPhoto(other);
    EXPECT_TRUE(logged("us - False"));
    EXPECT_FALSE(photos().usedHint);
    EXPECT_EQ(CreateImageTile::imIndex, other);
    EXPECT_EQ(label("HintText"), "");
    closeBigImage();

    log_.clear();
    tapPhoto(w);
    EXPECT_TRUE(logged("us - True"));
    EXPECT_TRUE(photos().usedHint);
    EXPECT_EQ(photos().returnIndexButton, w);
    EXPECT_EQ(label("HintText"), fragments(w, 1));
    EXPECT_EQ(stored().coins, 440) << "showing again is free";
    EXPECT_EQ(hints().smalwhatWord(), w);
    // This is a count of squares shown, so it reads 1 where the saved position iTHS reads 0.
    EXPECT_EQ(hints().manySlice(), 1);
    EXPECT_EQ(frame(*photoOf(w)), accentFrame());
    EXPECT_EQ(frame(*photoOf(other)), T::grayBorder) << "only the tapped photo stays highlighted";
    closeBigImage();

    pressSquareHint();
    EXPECT_EQ(stored().coins, 380);
    EXPECT_EQ(label("HintText"), fragments(w, 2)) << "the interrupted word goes on";
}

// One charge of 180 leaves 220 of 400, and that sum must survive both later presses. The photo has
// to be the one tapped last before each press, because that is what directs the hint to the
// revealed word instead of a new one.
TEST_F(BoardHintsTest, OneWordOnARevealedWordShowsItAgainForFreeAndOneSquareThenDoesNothing) {
    enterWithCoins(400);
    pressWordHint();
    const int t = stored().indexTakeHint[0].front();
    const std::size_t n = wordTiles(t).size();
    tapPhoto(t);
    EXPECT_EQ(hints().manySlice(), static_cast<std::int32_t>(n)) << "the photo re-shows every tile of the word";
    closeBigImage();
    tapPhoto(t);
    closeBigImage();
    pressWordHint();
    SaveValue state = stored();
    EXPECT_EQ(state.coins, 220);
    EXPECT_EQ(state.indexTakeHint[0], std::vector<std::int32_t>{t});
    EXPECT_EQ(label("HintText"), fragments(t, n - 1) + text(*wordTiles(t).back()));

    tapPhoto(t);
    closeBigImage();
    pressSquareHint();
    state = stored();
    EXPECT_EQ(state.coins, 220);
    EXPECT_EQ(state.indexTakeHintSmall[0], std::vector<std::int32_t>{t});
}

// Needs its own word list to get a word with a single fragment, and so enters the board by hand
// with those assets. The tap on photo 0 directs the hint to OX. Since the first square is also the
// last, the word in progress and the tapped photo both go back to -1.
TEST_F(BoardHintsTest, AWordOfOneFragmentIsRevealedWholeByOneSquare) {
    const TestAssets assets(dataFolder_ / "assets", {{0, "OX,DOG,SUN,APPLE,FISH,HOUSE,CAR,TREE,MOON,STAR"}});
    SaveValue state;
    state.coins = 180;
    store(state);
    enterBoard(assets.root());
    closeRules();
    tapPhoto(0);
    closeBigImage();
    pressSquareHint();
    EXPECT_EQ(label("HintText"), "OX");
    EXPECT_EQ(stored().indexTakeHint[0], std::vector<std::int32_t>{0});
    EXPECT_EQ(hints().smalwhatWord(), -1);
    EXPECT_EQ(CreateImageTile::imIndex, -1);
}

// The tapped photo is a static that outlives a level, so it can point outside the current board.
// The hint must then choose freely among the unsolved words 1 to 9.
TEST_F(BoardHintsTest, ATappedPhotoThatIsNotOnTheBoardOrIsSolvedCountsAsNone) {
    CreateImageTile::imIndex = 42;  // left over from a longer level
    SaveValue state;
    state.indexSolvedWords[0] = {0};
    enterWithCoins(1000, state);
    pressSquareHint();
    const int w = squareWord();
    EXPECT_GE(w, 1);
    EXPECT_LT(w, 10);
    EXPECT_EQ(label("HintText"), fragments(w, 1));

    for (int round = 0; round < 5; ++round) {
        // Set again in each round, because revealing a word can reset the tapped photo to -1.
        CreateImageTile::imIndex = 0;  // the solved word
        pressWordHint();
    }
    const SaveValue after = stored();
    for (std::int32_t t : after.indexTakeHint[0]) EXPECT_NE(t, 0);
    // One square and five words cost 60 + 5 * 180 = 960 and leave 40. The full sum also proves
    // that each of the five presses sold a new word.
    EXPECT_EQ(after.coins, 1000 - T::smallHint[0] - 5 * T::bigHint[0]);
}

// Compares object addresses, which shows that the same tiles were moved and none was rebuilt. The
// purse stays at 240, the rest of 300 after the square, and the hint in progress survives the
// shuffle.
TEST_F(BoardHintsTest, FreeShuffleReordersTheBoardAndPlaysTheShuffleClipOnly) {
    enterWithCoins(300);
    pressSquareHint();
    const int w = squareWord();
    std::vector<const engine::GameObject*> before;
    for (const auto& child : at("Grid/Content")->children()) before.push_back(child.get());
    openHints();
    tap("HintWindow/ShuffleButton");
    std::vector<const engine::GameObject*> after;
    for (const auto& child : at("Grid/Content")->children()) after.push_back(child.get());
    EXPECT_NE(before, after);
    EXPECT_TRUE(std::is_permutation(before.begin(), before.end(), after.begin(), after.end()));
    for (const auto* tile : after) EXPECT_EQ(tile->getComponent<engine::Animation>()->clipName(), "TileShuffled");
    EXPECT_EQ(stored().coins, 240);
    EXPECT_EQ(hints().smalwhatWord(), w);
    EXPECT_EQ(hints().manySlice(), 1);
}

TEST_F(BoardHintsTest, AFinishedBoardChargesRecordsAndShufflesNothingOnceItsWindowsAreClosed) {
    struct Case {
        const char* button;
        const char* line;
    };
    for (const Case c : {Case{"SquareButton", "BuySmallHint"}, Case{"WordButton", "BuyBigHint"},
                         Case{"ShuffleButton", "ShuffleFree"}}) {
        SCOPED_TRACE(c.button);
        SaveValue state;
        state.indexSolvedWords[0] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        enterWithCoins(1003, state);
        spell(9);
        ASSERT_TRUE(shown("VictoryWindow"));
        tap("RateWindow/Card/CloseButton");
        tap("VictoryWindow/Card/CloseButton");
        waitSeconds(1.5);
        const SaveValue closed = stored();
        ASSERT_EQ(closed.progress_ended_levels[0], 1);
        std::vector<const engine::GameObject*> before;
        for (const auto& child : at("Grid/Content")->children()) before.push_back(child.get());

        CreateImageTile::imIndex = 3;  // the photo tapped during the level
        log_.clear();
        // The board's hint button rests by now; the window's own buttons
        // still give nothing should it be open anyway.
        at("HintWindow")->setActive(true);
        waitSeconds(0.5);
        tap(std::string("HintWindow/") + c.button);
        frames(1);
        const SaveValue after = stored();
        EXPECT_EQ(after.coins, closed.coins);
        EXPECT_TRUE(after.indexTakeHintSmall[0].empty()) << "the next level's lists stay empty";
        EXPECT_TRUE(after.indexTakeHint[0].empty());
        EXPECT_TRUE(after.iTHS[0].empty());
        EXPECT_EQ(label("TopBar/CoinPlate/CoinsCount"), std::to_string(closed.coins));
        EXPECT_EQ(loggedCount(std::string(c.line) + ": the level is complete"), 1);
        std::vector<const engine::GameObject*> now;
        for (const auto& child : at("Grid/Content")->children()) now.push_back(child.get());
        EXPECT_EQ(now, before);
        std::filesystem::remove(SavesXMLLogic::savePath());
    }
}

// Two squares on two visits cost 120 and leave 880. The second visit has to find its position in
// the save: it sells square 1 and does not sell square 0 a second time.
TEST_F(BoardHintsTest, SquaresBoughtOnAnEarlierVisitAreNeverSoldAgain) {
    enterWithCoins(1000);
    tapPhoto(2);
    closeBigImage();
    pressSquareHint();
    ASSERT_EQ(stored().indexTakeHintSmall[0], std::vector<std::int32_t>{2});
    const std::vector<PrefabComponentTiles*> tiles = wordTiles(2);
    ASSERT_GE(tiles.size(), 3u) << "word 2 needs two fragments at least";

    // A new visit: the photo tapped last is still word 2, no hint is in progress.
    reenterBoard();
    closeRules();
    pressSquareHint();
    frames(1);
    SaveValue state = stored();
    EXPECT_EQ(state.coins, 1000 - 2 * T::smallHint[0]) << "one charge for the one new square";
    EXPECT_EQ(state.indexTakeHintSmall[0], std::vector<std::int32_t>{2}) << "no second entry";
    EXPECT_EQ(state.iTHS[0], std::vector<std::int32_t>{1});
    EXPECT_EQ(label("HintText"), fragments(2, 2));
}

// The second press matters as much as the first: showing the word again must not leave a state in
// which the next press charges or moves the position.
TEST_F(BoardHintsTest, AWholeWordBoughtOnAnEarlierVisitIsShownAgainForFree) {
    enterWithCoins(1000);
    tapPhoto(2);
    closeBigImage();
    tapPhoto(2);  // leaves word 2 as the photo tapped last after the purchase
    closeBigImage();
    pressWordHint();
    tapPhoto(2);
    closeBigImage();
    const SaveValue bought = stored();
    ASSERT_EQ(bought.indexTakeHint[0], std::vector<std::int32_t>{2});
    const std::size_t n = wordTiles(2).size();

    reenterBoard();
    closeRules();
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        pressSquareHint();
        frames(1);
        const SaveValue state = stored();
        EXPECT_EQ(state.coins, bought.coins);
        EXPECT_EQ(state.iTHS[0], std::vector<std::int32_t>{static_cast<std::int32_t>(n) - 1}) << "the position holds";
        EXPECT_EQ(state.indexTakeHint[0], std::vector<std::int32_t>{2});
    }
}

// The prices depend on the level and the texts on the language. In both cases a word costs three
// squares: 3 * 60 = 180 and 3 * 210 = 630.
TEST_F(BoardHintsTest, HintWindowShowsThePricesOfTheLevelInPlay) {
    struct Case {
        int language, level;
        const char *title, *square, *word;
    };
    for (const Case c : {Case{0, 0, "HELP", "60", "180"}, Case{2, 15, "ПОДСКАЗКА", "210", "630"}}) {
        SCOPED_TRACE(c.level);
        choose(c.language, c.level, 0);
        enterBoard();
        // Level index 15 opens no rules window, so there is nothing to close.
        if (c.level == 0) closeRules();
        openHints();
        EXPECT_EQ(label("HintWindow/Card/Title"), c.title);
        EXPECT_EQ(label("HintWindow/SquareButton/PricePlate/Price"), c.square);
        EXPECT_EQ(label("HintWindow/WordButton/PricePlate/Price"), c.word);
        EXPECT_EQ(label("HintWindow/ShuffleButton/PricePlate/Price"), T::m_free[static_cast<std::size_t>(c.language)]);
        for (const char* button : {"SquareButton", "WordButton", "ShuffleButton"})
            EXPECT_NE(label(std::string("HintWindow/") + button + "/Big"), "");
    }
}

}  // namespace
}  // namespace board_test
