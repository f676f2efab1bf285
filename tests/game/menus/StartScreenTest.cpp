// The start screen: its captions, the tile-size choice that the board reads,
// and the back key's walk through the scenes.
#include "MenuSceneTest.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "localisation/Utf8Text.hpp"
#include "menus/PlayScene.hpp"

namespace {

using menus_test::MenuSceneTest;
using T = TranslateVariableText;

// The tests drive the start screen and its neighbouring scenes with scripted taps and back keys.
// The tile size is followed in three places: the two toggles, the static PlayScene::sizeTiles and
// the stored record. launchIn() stores a language first, so the language scene passes straight on
// to the start screen; tests that need the language list call launch() over the empty data folder.
// A restart resets the statics but keeps the folder, so whatever outlives it was read from the
// save file.
class StartScreenTest : public MenuSceneTest {
protected:
    // A run whose language was chosen before: it starts on the start screen.
    void launchIn(int language) {
        // Builds on the stored record, so a repeated call within a test changes the language and
        // keeps the rest.
        SaveValue state = stored();
        state.languageCount = language;
        store(state);
        launch();
        ASSERT_EQ(sceneIndex(), kStartScreen);
    }
    // The toggles are read separately, so tests check both: two on or two off at once would
    // otherwise go unseen.
    bool smallOn() { return component<engine::Toggle>("SizePanel/SmallTiles").isOn(); }
    bool bigOn() { return component<engine::Toggle>("SizePanel/BigTiles").isOn(); }
};

TEST_F(StartScreenTest, CaptionsComeFromTheTablesInEveryLanguage) {
    for (int lang = 0; lang < static_cast<int>(languages::kLanguageCount); ++lang) {
        SCOPED_TRACE(lang);
        const auto l = static_cast<std::size_t>(lang);
        launchIn(lang);
        EXPECT_EQ(label("PlayButton/Label"), T::m_play[l]);
        EXPECT_EQ(label("LanguageButton/Label"), utf8::toLower(T::m_languageLabel[l]));
        EXPECT_EQ(label("SizePanel/Heading"), T::sizetile1[l]);
        EXPECT_EQ(label("SizePanel/SmallTiles/Caption"), T::sizetile2[l]);
        EXPECT_EQ(label("SizePanel/BigTiles/Caption"), T::sizetile3[l]);
    }
    launchIn(0);
    EXPECT_EQ(label("LanguageButton/Label"), "language");
}

TEST_F(StartScreenTest, AFreshInstallHasStandardTiles) {
    launch();
    EXPECT_EQ(PlayScene::sizeTiles, 1) << "1 until the start screen has run";
    run("tap-text English");
    frames(1);
    ASSERT_EQ(sceneIndex(), kStartScreen);
    // 0 goes with the small toggle, 1 with the big one. startEngine() set 1, so the 0 was written
    // during this run.
    EXPECT_EQ(PlayScene::sizeTiles, 0);
    EXPECT_TRUE(smallOn());
    EXPECT_FALSE(bigOn());
}

TEST_F(StartScreenTest, BigTilesSurviveARestart) {
    launchIn(3);
    run("tap SizePanel/BigTiles");
    EXPECT_EQ(PlayScene::sizeTiles, 1);
    EXPECT_EQ(stored().sizeTiles, 1);
    EXPECT_FALSE(smallOn());
    EXPECT_TRUE(bigOn());

    restart();
    ASSERT_EQ(sceneIndex(), kStartScreen);
    EXPECT_EQ(PlayScene::sizeTiles, 1);
    // The static starts at 1 in any run, so the toggles are the better evidence that the stored
    // choice was loaded.
    EXPECT_FALSE(smallOn());
    EXPECT_TRUE(bigOn());

    run("tap SizePanel/SmallTiles");
    EXPECT_EQ(PlayScene::sizeTiles, 0);
    EXPECT_EQ(stored().sizeTiles, 0);
    EXPECT_TRUE(smallOn());
    EXPECT_FALSE(bigOn());
}

TEST_F(StartScreenTest, TappingTheChosenSizeAgainKeepsItChosen) {
    launchIn(0);
    ASSERT_TRUE(smallOn());
    run("tap SizePanel/SmallTiles");  // the toggle flips off, the action sets it on again
    EXPECT_TRUE(smallOn());
    EXPECT_FALSE(bigOn());
    EXPECT_EQ(PlayScene::sizeTiles, 0);
}

TEST_F(StartScreenTest, TheSizeChoiceChangesNothingElseStored) {
    launchIn(6);
    SaveValue state = stored();
    state.coins = 345;
    state.progress_ended_levels[6] = 4;
    state.falseName[6] = {"QU", "ZX"};
    // Stored while the start screen is already running. The tap must therefore change the record
    // in the file; saving a copy read at launch would undo the coins, progress and names.
    store(state);
    run("tap SizePanel/BigTiles");
    const SaveValue after = stored();
    EXPECT_EQ(after.coins, 345);
    EXPECT_EQ(after.progress_ended_levels[6], 4);
    EXPECT_EQ(after.falseName[6], (std::vector<std::string>{"QU", "ZX"}));
    EXPECT_EQ(after.languageCount, 6);
}

TEST_F(StartScreenTest, TheBackKeyWalksFromTheLevelListThroughTheLanguageSceneToTheStartScreenAndQuitsThere) {
    launchIn(1);
    run("tap PlayButton");
    frames(1);
    ASSERT_EQ(sceneIndex(), kLevelList);

    run("back");
    frames(1);
    EXPECT_EQ(sceneIndex(), kStartScreen) << "the language scene forwards a chosen language at once";
    EXPECT_FALSE(engine().quitRequested());

    run("back");
    // Needs no frame after the key, and the engine object lives on until stop(), so the request
    // can still be queried.
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(StartScreenTest, TheBackKeyDoesNothingOnTheLanguageList) {
    launch();
    ASSERT_EQ(sceneIndex(), kLanguageScene);
    run("back");
    // Two frames, as many as launch() runs, give a wrong scene change time to show.
    frames(2);
    EXPECT_EQ(sceneIndex(), kLanguageScene);
    EXPECT_TRUE(shown("WindowLang"));
    EXPECT_FALSE(engine().quitRequested());
}

TEST_F(StartScreenTest, TheLevelListsBackButtonLeadsToTheStartScreen) {
    launchIn(2);
    run("tap PlayButton");
    frames(1);
    ASSERT_EQ(sceneIndex(), kLevelList);
    run("tap Header/BackButton");
    frames(1);
    EXPECT_EQ(sceneIndex(), kStartScreen);
}

TEST_F(StartScreenTest, TheSoundButtonSwitchesTheStoredSettingAndTheMenuClicksFollowIt) {
    launchIn(0);
    ASSERT_TRUE(shown("SoundButton/On"));
    run("tap SoundButton");
    EXPECT_FALSE(stored().sound);
    EXPECT_FALSE(shown("SoundButton/On"));
    EXPECT_TRUE(shown("SoundButton/Off"));

    // The menu's buttons click by the stored setting at once.
    const auto clicks = [&] {
        // The comparison adds 1 for each played click and 0 for other calls.
        int n = 0;
        for (const auto& call : platform().soundCalls()) n += call.play && call.sound == "sounds/click.wav";
        return n;
    };
    // Counted after the sound button's tap, so a click from that tap stays out of the comparison.
    const int before = clicks();
    run("tap SizePanel/BigTiles");
    EXPECT_EQ(clicks(), before);
    run("tap SoundButton");
    EXPECT_TRUE(stored().sound);
    run("tap SizePanel/SmallTiles");
    // Three taps since the first count may add one click in all; the muted one on BigTiles added
    // none.
    EXPECT_EQ(clicks(), before + 1);
}

}  // namespace
