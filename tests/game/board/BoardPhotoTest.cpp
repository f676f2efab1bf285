// Photo tiles, the enlarged photo and the grid by tile size.
#include "BoardSceneFixture.hpp"
#include "engine/Animation.hpp"
#include "localisation/TranslateVariableText.hpp"

namespace board_test {
namespace {

using T = TranslateVariableText;

// Counts frames instead of waiting, to pin the speed. At 20 ms a frame one step is 0.2 units. A
// distance of 3.1 would need ceil(15.5) = 16 frames: the tap takes one, after 14 more the photo is
// still moving, and the next one lands it exactly on its resting place.
TEST_F(BoardSceneTest, EnlargedPhotoTravelsAtTenUnitsASecondAndBackToItsTile) {
    enterBoard();
    closeRules();
    PrefabComponentTiles* photo = photoOf(3);
    engine::GameObject& tile = photo->gameObject();
    // The tile has to be in view to be tapped, and its position is read as the start of the
    // flight, so scrolling comes first and gets a frame to take effect.
    engine().scrollIntoView(tile);
    frames(1);
    tap(tile);
    EXPECT_TRUE(shown("BigImageWindow"));
    EXPECT_EQ(CreateImageTile::imIndex, 3);
    engine::GameObject& big = *at("BigImageWindow/BigImage");
    const engine::Vec3 start = tile.worldPosition();
    const engine::Vec3 rest = at("BigImageWindow/podImage")->worldPosition();
    EXPECT_EQ(big.getComponent<engine::Image>()->picture, photo->image->picture);
    ASSERT_TRUE(photos().imageClickStart);
    // The tap's own frame already moved it one step.
    const float step = 10.0f * kFrameSeconds;
    EXPECT_NEAR((big.worldPosition() - start).length(), step, 1e-3f);
    const float distance = (rest - start).length();
    const int framesOut = static_cast<int>(std::ceil(distance / step));
    frames(framesOut - 2);
    EXPECT_TRUE(photos().imageClickStart);
    frames(1);
    EXPECT_FALSE(photos().imageClickStart);
    EXPECT_TRUE(big.worldPosition() == rest);

    tap("BigImageWindow/CloseButton");
    EXPECT_TRUE(photos().imageClickEnd);
    // Together with the frame of the closing tap this is one frame short of arrival, so the tile's
    // clip must start before the photo lands.
    frames(framesOut - 2);
    EXPECT_TRUE(tile.getComponent<engine::Animation>()->isPlaying("ImageTile5"));
    frames(2);
    EXPECT_FALSE(photos().imageClickEnd);
    EXPECT_TRUE(big.worldPosition() == start);
    waitSeconds(0.5);
    EXPECT_FALSE(shown("BigImageWindow")) << "the closing clip closes the window at its end";
}

// The two flags stand for the way out and the way back. A new command during a flight has to clear
// one flag as it sets the other, or both moves would pull at the same photo.
TEST_F(BoardSceneTest, TheEnlargedPhotoMakesOneMoveAtATime) {
    enterBoard();
    closeRules();
    engine::GameObject& tile = photoOf(3)->gameObject();
    engine().scrollIntoView(tile);
    frames(1);
    engine::GameObject& big = *at("BigImageWindow/BigImage");

    // Closed while still on its way out: it turns back and reaches its tile.
    tap(tile);
    frames(2);
    tap("BigImageWindow/CloseButton");
    EXPECT_FALSE(photos().imageClickStart);
    EXPECT_TRUE(photos().imageClickEnd);
    waitSeconds(1.0);
    EXPECT_FALSE(photos().imageClickEnd);
    EXPECT_TRUE(big.worldPosition() == tile.worldPosition());
    EXPECT_FALSE(tile.getComponent<engine::Animation>()->isPlaying("ImageTile5"));

    // Tapped again on its way back: it goes out again, and only out.
    tap(tile);
    waitSeconds(1.0);
    ASSERT_FALSE(photos().imageClickStart);
    tap("BigImageWindow/CloseButton");
    frames(3);
    ASSERT_TRUE(photos().imageClickEnd);
    // Cleared by hand, so that the true value checked below can come only from the click.
    photos().imageClickStart = false;
    // Invokes the button's handler directly, without a scripted tap, while the big image window is
    // still closing.
    tile.getComponent<engine::Button>()->onClick.invoke();
    EXPECT_FALSE(photos().imageClickEnd);
    EXPECT_TRUE(photos().imageClickStart);
    waitSeconds(1.0);
    EXPECT_FALSE(photos().imageClickStart);
    EXPECT_TRUE(big.worldPosition() == at("BigImageWindow/podImage")->worldPosition());
}

// A clip cut off halfway could leave the tile faded, turned or shrunk. The tap therefore comes in
// the middle of a clip, and once the tap's own clip has ended the tile must be back at alpha 1,
// rotation 0 and scale 1.
TEST_F(BoardSceneTest, ATileTappedWhileAClipRunsKeepsNoPoseOfThatClip) {
    struct Case {
        const char* clip;
        bool shuffleFirst;
    };
    for (const Case c : {Case{"TileAppear", false}, Case{"TileShuffled", true}}) {
        SCOPED_TRACE(c.clip);
        choose(0, 1, 0);  // no rules window over the board
        enterBoard();
        if (c.shuffleFirst) {
            // Lets the appearing clip end first. The four frames after the shuffle button then
            // land inside the shuffle clip, which the assertion below confirms.
            waitSeconds(0.5);
            tap("BottomBar/HintButton");
            waitSeconds(0.5);
            tap("HintWindow/ShuffleButton");
            frames(4);
        }
        std::vector<PrefabComponentTiles*> tiles = wordTiles(0);
        // Drops the photo, which comes last, so the front tile is a text fragment and the tap
        // selects it without opening the big image.
        tiles.pop_back();
        engine::GameObject& tile = tiles.front()->gameObject();
        ASSERT_TRUE(tile.getComponent<engine::Animation>()->isPlaying(c.clip));
        tap(tile);
        EXPECT_TRUE(tile.getComponent<engine::Animation>()->isPlaying("TextTile1"));
        waitSeconds(0.6);
        EXPECT_FLOAT_EQ(tile.placement().alpha, 1.0f);
        EXPECT_FLOAT_EQ(tile.placement().rotation, 0.0f);
        EXPECT_FLOAT_EQ(tile.placement().scale.x, 1.0f);
        EXPECT_TRUE(tiles.front()->clickButton) << "the tap itself still selects";
    }
}

// The lists mix word lengths so that a count on the wrong photo shows up: CAT gives 3, ELEPHANT 8
// and BUTTERFLIES 11. The Cyrillic word has 4 letters but 8 bytes in UTF-8, which separates the
// two ways of counting.
TEST_F(BoardSceneTest, PhotoTilesCountTheirWordsLettersInWordOrder) {
    const TestAssets assets(dataFolder_ / "assets", {{0, "CAT,ELEPHANT,SUN,APPLE,FISH,HOUSE,CAR,TREE,MOON,ЁЖИК"},
                                                     {1, "CAT,BUTTERFLIES,SUN,APPLE,FISH,HOUSE,CAR,TREE,MOON,STAR"}});
    for (const int tileSize : {0, 1}) {
        SCOPED_TRACE(tileSize);
        choose(0, 0, tileSize);
        enterBoard(assets.root());
        // Looks the photo up at each call, so it reads the board that is loaded at that moment.
        const auto count = [&](int w) {
            return label(engine().scenes().pathOf(photoOf(w)->gameObject()) + "/ImageInside/countWords");
        };
        EXPECT_EQ(count(0), "3");
        EXPECT_EQ(count(1), "8");
        EXPECT_EQ(count(9), "4") << "characters, not bytes";
        EXPECT_EQ(photoOf(1)->image->picture, "content/level_0/image/01");

        // A two-digit count widens its round badge into a pill that holds both digits.
        choose(0, 1, tileSize);
        enterBoard(assets.root());
        const engine::GameObject* twoDigits = photoOf(1)->gameObject().find("ImageInside");
        const engine::GameObject* oneDigit = photoOf(0)->gameObject().find("ImageInside");
        EXPECT_EQ(label(engine().scenes().pathOf(*twoDigits) + "/countWords"), "11");
        const auto* digits = twoDigits->find("countWords")->getComponent<engine::Text>();
        const float wide = twoDigits->geometry().layoutRect.w, round = oneDigit->geometry().layoutRect.w;
        // Equal width and height make the badge round. The wider one must gain at least 0.6 of the
        // font size, the room reckoned for one more digit.
        EXPECT_FLOAT_EQ(oneDigit->geometry().layoutRect.h, round) << "one digit keeps the round badge";
        EXPECT_GE(wide - round, 0.6f * digits->fontSize) << "room for the second digit";
    }
}

// Both layouts fill the same row width, 4 * 240 = 6 * 160 = 960. Size 7 stands for an unknown
// stored value, which must fall back to the small tiles.
TEST_F(BoardSceneTest, GridAndTemplatesFollowTheTileSize) {
    struct Case {
        int size;
        float cell;
        int columns;
        const char* letter;
        const char* photo;
    };
    for (const Case c : {Case{1, 240, 4, "LetterTileBig", "PhotoTileBig"}, Case{0, 160, 6, "LetterTile", "PhotoTile"},
                         Case{7, 160, 6, "LetterTile", "PhotoTile"}}) {
        SCOPED_TRACE(c.size);
        choose(0, 1, c.size);
        enterBoard();
        const auto* grid = at("Grid/Content")->getComponent<engine::GridLayout>();
        EXPECT_EQ(grid->cellSize, (engine::Vec2{c.cell, c.cell}));
        EXPECT_EQ(grid->columns, c.columns);
        EXPECT_EQ(wordTiles(0).front()->gameObject().name(), c.letter);
        EXPECT_EQ(photoOf(0)->gameObject().name(), c.photo);
        waitSeconds(0.5);  // the appearing clip has ended
        EXPECT_FLOAT_EQ(wordTiles(0).front()->gameObject().worldRect().w, c.cell);
    }
}

// The second entry shows that the window does not depend on having been seen before. The level is
// changed before the scene is loaded again, since the board reads it on entry.
TEST_F(BoardSceneTest, RulesWindowOpensOnEveryEntryIntoTheFirstLevelOnly) {
    enterBoard();
    EXPECT_TRUE(shown("RulesWindow"));
    closeRules();
    reenterBoard();
    EXPECT_TRUE(shown("RulesWindow"));
    choose(0, 1, 0);
    reenterBoard();
    EXPECT_FALSE(shown("RulesWindow"));
}

}  // namespace
}  // namespace board_test
