// The whole solve of a word and of a level, driven through taps on the real play scene.
#include <algorithm>

#include "BoardSceneFixture.hpp"
#include "ads/AdMAnager.hpp"
#include "engine/Animation.hpp"
#include "localisation/TranslateVariableText.hpp"

namespace board_test {
namespace {

using T = TranslateVariableText;

// Each test enters the real play scene, spells words by tapping letter tiles, and checks the
// outcome in three places: the labels on screen, the state of the tiles and the save file. Tests
// that need a half-played level write a SaveValue and set the menu choices before entering, while
// others leave the scene and come back to see what survives. Board state builds up inside a test,
// so the order of the spelled words matters, both for the stored list and for the ad counts. The
// helper here tells whether a tile's animation player currently holds a given clip.
bool playing(const PrefabComponentTiles& tile, const std::string& clip) {
    const auto* player = tile.gameObject().getComponent<engine::Animation>();
    return player && player->clipName() == clip;
}

TEST_F(BoardSceneTest, LevelOneSolvedWithLettersAloneFromFirstToLastWord) {
    enterBoard();
    ASSERT_TRUE(shown("RulesWindow")) << "the rules open on every entry into the first level";
    closeRules();
    ASSERT_EQ(label("TopBar/LevelName"), "LEVEL 1");
    ASSERT_EQ(label("TopBar/Progress"), "solved 0 of 10");
    // Kept until the end of the test, where the same number of decoys must still be on the board
    // after all ten words are gone.
    const std::size_t decoyCount = decoys().size();
    ASSERT_GE(decoyCount, 5u);
    ASSERT_LE(decoyCount, 10u);

    for (int w = 0; w < 10; ++w) {
        SCOPED_TRACE("word " + std::to_string(w));
        spell(w);
        // A new game starts with 180 coins and each word adds the same reward, so after word 2 the
        // balance is 180 plus three rewards.
        const int coins = 180 + T::getCoinc[0] * (w + 1);
        EXPECT_EQ(label("TopBar/Progress"), "solved " + std::to_string(w + 1) + " of 10");
        EXPECT_EQ(label("TopBar/CoinPlate/CoinsCount"), std::to_string(coins));
        // Tapped fragments are appended to the answer, so anything left here would stand in front
        // of the next word and keep it from matching.
        EXPECT_EQ(label("AnswerPlate/Field"), "");
        EXPECT_TRUE(letters().Tpreslice.empty());
        EXPECT_EQ(letters().Lname[static_cast<std::size_t>(w)], MAINCreatorTiles::kSolvedMarker);
        for (PrefabComponentTiles* tile : wordTiles(w)) {
            EXPECT_FALSE(tile->gameObject().activeSelf()) << "the solved clip hides the tile at its end";
            EXPECT_FALSE(tile->gameObject().getComponent<engine::Button>()->interactable);
        }
        const SaveValue state = stored();
        EXPECT_EQ(state.coins, coins);
        // The tenth word closes the level and empties the stored list, so the growing list can be
        // checked only for the first nine. After word 2 it must read 0, 1, 2.
        if (w < 9) {
            std::vector<std::int32_t> expected(static_cast<std::size_t>(w + 1));
            for (int i = 0; i <= w; ++i) expected[static_cast<std::size_t>(i)] = i;
            EXPECT_EQ(state.indexSolvedWords[0], expected);
            EXPECT_FALSE(shown("VictoryWindow"));
        }
    }

    // The level is closed in the state and both end windows are open.
    const SaveValue state = stored();
    // The stored lists are indexed by language, not by level: the level 2 test below fills the
    // same slot 0. They have to be emptied on closing, or the next level would start with this
    // one's solved words and decoys.
    EXPECT_EQ(state.progress_ended_levels[0], 1);
    EXPECT_TRUE(state.indexSolvedWords[0].empty());
    EXPECT_TRUE(state.falseName[0].empty());
    EXPECT_TRUE(shown("RateWindow"));
    EXPECT_TRUE(shown("VictoryWindow"));
    const auto& sounds = platform_->soundCalls();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(),
                            [](const auto& call) { return call.play && call.sound == "sounds/level_complete.wav"; }));

    // A second after the last word the decoys, the only tiles left, play their closing clip.
    std::vector<PrefabComponentTiles*> left = decoys();
    ASSERT_EQ(left.size(), decoyCount);
    for (PrefabComponentTiles* decoy : left) {
        EXPECT_TRUE(decoy->gameObject().activeSelf());
        // Checked before the wait as well, so that a clip started too early, together with the
        // last word, also fails the test.
        EXPECT_FALSE(playing(*decoy, "TextTile4"));
    }
    // Spelling the last word has already used up part of the second, so 0.6 more is enough to pass
    // it.
    waitSeconds(0.6);
    for (PrefabComponentTiles* decoy : left) EXPECT_TRUE(playing(*decoy, "TextTile4"));
}

TEST_F(BoardSceneTest, PlayerWhoRatedSeesOnlyTheVictoryWindowAndNoSoundWhenSoundIsOff) {
    SaveValue state;
    state.languageCount = 0;
    state.rate = true;
    state.sound = false;
    // Nine of the ten words are stored as solved, so spelling the one left, index 9, closes the
    // level.
    state.indexSolvedWords[0] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    store(state);
    choose(0, 1, 0);  // not the first level: no rules window
    enterBoard();
    EXPECT_FALSE(shown("RulesWindow"));
    EXPECT_EQ(label("TopBar/Progress"), "solved 9 of 10");
    spell(9);
    EXPECT_TRUE(shown("VictoryWindow"));
    EXPECT_FALSE(shown("RateWindow"));
    // A muted click still reaches the platform with play set to false, but this sound must not be
    // sent at all, so the name is checked without looking at the play flag.
    for (const auto& call : platform_->soundCalls()) EXPECT_NE(call.sound, "sounds/level_complete.wav");
    EXPECT_EQ(stored().progress_ended_levels[0], 1);
}

TEST_F(BoardSceneTest, ALevelStoredWithEveryWordSolvedClosesWhenItsBoardStarts) {
    // The word's save went through and the level's closing save did not.
    struct Case {
        std::vector<std::int32_t> solved;
        bool closes;
    };
    // Both lists hold ten entries, but in the second 25 lies outside the level's indices 0 to 9
    // and word 9 is still unsolved. Closing must therefore depend on which words are stored, not
    // on the length of the list.
    for (const Case& c : {Case{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true}, Case{{0, 1, 2, 3, 4, 5, 6, 7, 8, 25}, false}}) {
        SCOPED_TRACE(c.closes);
        SaveValue state;
        state.indexSolvedWords[0] = c.solved;
        // Stored decoys serve two checks: they are emptied only if the level closes, and they give
        // the closing clip tiles to play on.
        state.falseName[0] = {"QO", "ZU", "XI", "VY", "JE"};
        store(state);
        choose(0, 1, 0);
        enterBoard();
        EXPECT_EQ(shown("VictoryWindow"), c.closes);
        EXPECT_EQ(shown("RateWindow"), c.closes);
        const SaveValue after = stored();
        EXPECT_EQ(after.progress_ended_levels[0], c.closes ? 1 : 0);
        EXPECT_EQ(after.indexSolvedWords[0].empty(), c.closes);
        EXPECT_EQ(after.falseName[0].empty(), c.closes);
        EXPECT_EQ(after.coins, 180) << "no word is paid twice";
        // Just over the one-second delay of the closing clip, so in the unsolved case a clip that
        // should not start has had its time to show.
        waitSeconds(1.1);
        for (PrefabComponentTiles* decoy : decoys()) EXPECT_EQ(playing(*decoy, "TextTile4"), c.closes);
        std::filesystem::remove(SavesXMLLogic::savePath());
    }
}

TEST_F(BoardSceneTest, TheTopBarsBackControlLeavesTheBoardAsTheBackKeyDoesInEveryTileSize) {
    for (const int tileSize : {0, 1}) {
        SCOPED_TRACE(tileSize);
        choose(0, 1, tileSize);
        enterBoard();
        const engine::GameObject* back = at("TopBar/BackButton");
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->activeInHierarchy());
        // Clear of the title and the coins it sits beside.
        const engine::Rect button = back->geometry().layoutRect;
        for (const char* neighbour : {"TopBar/LevelName", "TopBar/Progress", "TopBar/CoinPlate"}) {
            const engine::Rect other = at(neighbour)->geometry().layoutRect;
            // Two spans are clear of each other when one ends at or before the start of the other.
            // A button from 10 to 50 passes beside a label that starts at 50, since touching edges
            // are allowed.
            EXPECT_TRUE(button.x + button.w <= other.x || other.x + other.w <= button.x) << neighbour;
        }
        tap("TopBar/BackButton");
        frames(1);
        EXPECT_EQ(engine().scenes().activeBuildIndex(), 1) << "the level list, as the back key leads";
    }
}

TEST_F(BoardSceneTest, HalfSolvedLevelComesBackWithItsSolvedWordsHiddenAndTheSameDecoys) {
    enterBoard();
    closeRules();
    // Words with gaps between them, so a board that restored only a count of three, and hid words
    // 0 to 2, would fail below.
    for (int w : {0, 3, 5}) spell(w);
    const std::vector<std::string> storedDecoys = stored().falseName[0];
    ASSERT_FALSE(storedDecoys.empty());

    reenterBoard();
    closeRules();
    EXPECT_EQ(label("TopBar/Progress"), "solved 3 of 10");
    EXPECT_EQ(board().solvedCount(), 3);
    for (int w = 0; w < 10; ++w) {
        const bool solved = w == 0 || w == 3 || w == 5;
        // Compared with the flag rather than checked for solved words only, so an unsolved word
        // that wrongly carries the marker fails too.
        EXPECT_EQ(letters().Lname[static_cast<std::size_t>(w)] == MAINCreatorTiles::kSolvedMarker, solved) << w;
        for (PrefabComponentTiles* tile : wordTiles(w)) EXPECT_EQ(tile->gameObject().activeSelf(), !solved) << w;
    }
    // The same decoys, in the order drawn, and nothing new stored.
    std::vector<std::string> shownDecoys;
    for (PrefabComponentTiles* decoy : decoys()) shownDecoys.push_back(text(*decoy));
    EXPECT_EQ(shownDecoys, storedDecoys);
    EXPECT_EQ(stored().falseName[0], storedDecoys);
    // The photos of solved words still count their word's real length.
    EXPECT_EQ(label(engine().scenes().pathOf(photoOf(0)->gameObject()) + "/ImageInside/countWords"), "3");

    spell(1);
    EXPECT_EQ(label("TopBar/Progress"), "solved 4 of 10");
    // The new index is appended, so the list keeps the order of solving and is not sorted.
    EXPECT_EQ(stored().indexSolvedWords[0], (std::vector<std::int32_t>{0, 3, 5, 1}));
}

TEST_F(BoardSceneTest, WordSpelledWithADecoyRetiresTheWordsOwnTilesAndKeepsTheDecoy) {
    enterBoard();
    closeRules();
    // Find a decoy whose text is a fragment of some unsolved word, and spell
    // that word with the decoy in the fragment's place.
    for (PrefabComponentTiles* decoy : decoys()) {
        for (int w = 0; w < 10; ++w) {
            std::vector<PrefabComponentTiles*> own = wordTiles(w);
            // The last entry of wordTiles is the photo, which adds no letters to the answer.
            own.pop_back();
            const auto same = std::find_if(own.begin(), own.end(), [&](auto* t) { return text(*t) == text(*decoy); });
            if (same == own.end()) continue;
            // The taps keep the order of the fragments and only swap one tile for the decoy with
            // the same text, so the answer reads exactly like the word.
            for (PrefabComponentTiles* tile : own) tap(tile == *same ? decoy->gameObject() : tile->gameObject());
            waitSeconds(0.6);
            EXPECT_EQ(stored().indexSolvedWords[0], std::vector<std::int32_t>{w});
            EXPECT_FALSE((*same)->gameObject().activeSelf()) << "the word's own fragment is retired";
            EXPECT_TRUE(decoy->gameObject().activeSelf());
            EXPECT_TRUE(decoy->gameObject().getComponent<engine::Button>()->interactable);
            // The decoy was used but belongs to no word, so it goes back to the unselected state,
            // with its flag cleared and its tint white, and can be tapped again.
            EXPECT_FALSE(decoy->clickButton);
            EXPECT_EQ(decoy->image->color, (engine::Color{1, 1, 1, 1}));
            return;
        }
    }
    // Without a matching decoy nothing above has been checked, so the test must not end as a pass.
    FAIL() << "the seed drew no decoy that copies a fragment";
}

TEST_F(BoardSceneTest, DeselectingATileRemovesTheFirstEqualEntryFromTheAnswer) {
    enterBoard();
    closeRules();
    // Two tiles of one text: the "E" of APPLE (3) and of HOUSE (5).
    PrefabComponentTiles* appleE = wordTiles(3)[2];
    PrefabComponentTiles* houseE = wordTiles(5)[2];
    PrefabComponentTiles* ho = wordTiles(5)[0];
    // These two checks pin how the words are cut into fragments. If the cutting or the word list
    // changes, the test stops here instead of failing on a puzzling answer text.
    ASSERT_EQ(text(*appleE), "E");
    ASSERT_EQ(text(*houseE), "E");
    tap(appleE->gameObject());
    tap(ho->gameObject());
    tap(houseE->gameObject());
    EXPECT_EQ(label("AnswerPlate/Field"), "EHOE");
    EXPECT_EQ(appleE->image->color, T::color[static_cast<std::size_t>(MAINCreatorTiles::colorIndex)]);
    // The answer holds E, HO, E. Removal goes by text and takes the first E, which leaves HO, E,
    // while the selected flag follows the tile that was tapped.
    tap(houseE->gameObject());
    EXPECT_EQ(label("AnswerPlate/Field"), "HOE") << "the earlier E leaves the answer, whichever tile was tapped";
    EXPECT_FALSE(houseE->clickButton);
    EXPECT_TRUE(appleE->clickButton);
}

TEST_F(BoardSceneTest, TwoEqualWordsSolveTheLowerEntryFirst) {
    const TestAssets assets(dataFolder_ / "assets", {{0, "CAT,DOG,SUN,APPLE,CAT,HOUSE,CAR,TREE,MOON,STAR"}});
    enterBoard(assets.root());
    closeRules();
    spell(4);  // the letters of the upper CAT spell the lower one's text
    EXPECT_EQ(stored().indexSolvedWords[0], std::vector<std::int32_t>{0});
    EXPECT_FALSE(wordTiles(0).front()->gameObject().activeSelf());
    EXPECT_TRUE(wordTiles(4).front()->gameObject().activeSelf());
    // Word 0 now carries the solved marker, so the same letters no longer match it and the search
    // reaches entry 4, whose tiles were left on the board.
    spell(4);
    EXPECT_EQ(stored().indexSolvedWords[0], (std::vector<std::int32_t>{0, 4}));
}

TEST_F(BoardSceneTest, InterstitialAtTheEighthWordOfATenWordLevel) {
    enterBoard();
    closeRules();
    for (int w = 0; w < 7; ++w) spell(w);
    EXPECT_EQ(loggedCount(AdMAnager::kInterstitialNotLoaded), 0);
    spell(7);
    // Each request leaves one line in the log because no ad is ever loaded, so counting the lines
    // counts the requests.
    EXPECT_EQ(loggedCount(AdMAnager::kInterstitialNotLoaded), 1) << "asked once; the network here never fills";
    spell(8);
    spell(9);
    EXPECT_EQ(loggedCount(AdMAnager::kInterstitialNotLoaded), 1);
}

TEST_F(BoardSceneTest, EighteenthWordCountsWordsOfEarlierVisits) {
    SaveValue state;
    state.progress_ended_levels[0] = 2;
    // Sixteen stored words put the next two at seventeen and eighteen. The scene is left between
    // them, so word 17 is the first of its visit and brings the ad only if the stored words count.
    state.indexSolvedWords[0] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    store(state);
    choose(0, 2, 1);
    enterBoard();
    EXPECT_EQ(label("TopBar/Progress"), "solved 16 of 20");
    spell(16);
    EXPECT_EQ(loggedCount(AdMAnager::kInterstitialNotLoaded), 0);
    reenterBoard();
    spell(17);
    EXPECT_EQ(loggedCount(AdMAnager::kInterstitialNotLoaded), 1);
    spell(18);
    EXPECT_EQ(loggedCount(AdMAnager::kInterstitialNotLoaded), 1);
}

}  // namespace
}  // namespace board_test
