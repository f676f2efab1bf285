// The progress reset of the level list: offered from the scene's threshold,
// confirmed in its window, erasing only the current language's progress.
#include <string>
#include <vector>

#include "MenuSceneTest.hpp"
#include "engine/Animation.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "state/ResetProgress.hpp"

namespace {

using menus_test::MenuSceneTest;
using T = TranslateVariableText;

// Each test stores a planted record, starts a run over it and walks to the level list, which
// openList does in one call. Scripted taps then work the reset button and its window, and the
// results are checked both on the widgets and in the record that stored() reads back from the save
// file. The threshold comes from the scene, so sceneThreshold() needs a run of its own first;
// openList then stops that run and overwrites its save.
class ResetProgressTest : public MenuSceneTest {
protected:
    int threshold() { return component<ResetProgress>("Menu").value; }
    // The scene's threshold, read from the scene itself.
    int sceneThreshold() {
        // Counts on a data folder with no language stored yet. Otherwise the language scene would
        // forward at once and leave no list to tap English in.
        launch();
        run("tap-text English");
        frames(1);
        run("tap PlayButton");
        frames(1);
        return threshold();
    }
};

TEST_F(ResetProgressTest, TheButtonIsOfferedFromTheThresholdOn) {
    const int value = sceneThreshold();
    ASSERT_GT(value, 0) << "a threshold of 0 would offer the reset to a new player";
    // One below, exactly on and well above the threshold: a value of 5 gives 4, 5 and 10, so
    // hidden, shown, shown. The assertion above keeps value - 1 from going negative.
    for (const int done : {value - 1, value, value + 5}) {
        SCOPED_TRACE(done);
        SaveValue state;
        state.progress_ended_levels[3] = done;
        openList(3, state);
        const bool offered = shown("ResetButton");
        EXPECT_EQ(offered, done >= value);
        if (offered) {
            EXPECT_TRUE(component<engine::Animation>("ResetButton").isPlaying("ResetButtonStart"));
            EXPECT_EQ(label("ResetButton/Label"), T::m_reset[3]);
        }
        EXPECT_FALSE(shown("ResetWindow"));
    }
}

TEST_F(ResetProgressTest, ConfirmingErasesOnlyTheCurrentLanguagesProgressAndKeepsItsDecoys) {
    SaveValue state;
    for (std::size_t lang = 0; lang < languages::kLanguageCount; ++lang) {
        state.progress_ended_levels[lang] = static_cast<std::int32_t>(10 + lang);
        state.indexSolvedWords[lang] = {1, 2};
        state.indexTakeHint[lang] = {2};
        state.indexTakeHintSmall[lang] = {5, 5};
        state.iTHS[lang] = {1, 2};
        state.falseName[lang] = {"KU", "RO"};
    }
    state.progress_ended_levels[4] = 7;
    state.indexSolvedWords[4] = {0, 3, 8};
    state.indexTakeHint[4] = {3};
    state.indexTakeHintSmall[4] = {3, 9};
    state.iTHS[4] = {2, 1};
    state.falseName[4] = {"ZA", "PO", "LI"};
    state.coins = 345;
    state.sound = false;
    state.sizeTiles = 1;
    state.rate = true;
    openList(4, state);

    ASSERT_TRUE(shown("ResetButton"));
    run("tap ResetButton");
    ASSERT_TRUE(shown("ResetWindow"));
    EXPECT_TRUE(component<engine::Animation>("ResetWindow").isPlaying("problempurchase_anim"));
    EXPECT_EQ(label("ResetWindow/Panel/Band/Heading"), T::m_reset[4]);
    EXPECT_EQ(label("ResetWindow/Panel/Warning"), T::m_eraseWarning[4]);
    EXPECT_EQ(label("ResetWindow/Panel/OkButton/Label"), T::m_ok[4]);
    run("wait 0.5");

    run("tap ResetWindow/Panel/OkButton");
    const SaveValue after = stored();
    EXPECT_EQ(after.progress_ended_levels[4], 0);
    EXPECT_TRUE(after.indexSolvedWords[4].empty());
    EXPECT_TRUE(after.indexTakeHint[4].empty());
    EXPECT_TRUE(after.indexTakeHintSmall[4].empty());
    EXPECT_TRUE(after.iTHS[4].empty());
    EXPECT_EQ(after.falseName[4], (std::vector<std::string>{"ZA", "PO", "LI"}));
    for (std::size_t lang : {0u, 1u, 2u, 3u, 5u, 6u}) {
        SCOPED_TRACE(lang);
        EXPECT_EQ(after.progress_ended_levels[lang], static_cast<std::int32_t>(10 + lang));
        EXPECT_EQ(after.indexSolvedWords[lang], (std::vector<std::int32_t>{1, 2}));
        EXPECT_EQ(after.indexTakeHint[lang], std::vector<std::int32_t>{2});
        EXPECT_EQ(after.indexTakeHintSmall[lang], (std::vector<std::int32_t>{5, 5}));
        EXPECT_EQ(after.iTHS[lang], (std::vector<std::int32_t>{1, 2}));
        EXPECT_EQ(after.falseName[lang], (std::vector<std::string>{"KU", "RO"}));
    }
    EXPECT_EQ(after.coins, 345);
    EXPECT_FALSE(after.sound);
    EXPECT_EQ(after.sizeTiles, 1);
    EXPECT_TRUE(after.rate);
    EXPECT_EQ(after.languageCount, 4);

    EXPECT_TRUE(component<engine::Animation>("ResetButton").isPlaying("ResetButtonStop"));
    run("wait 1");
    EXPECT_FALSE(shown("ResetWindow")) << "the window's clip closes it";
    EXPECT_FALSE(shown("ResetButton"));

    // The list shown next offers only the first level, with the button gone.
    engine().scenes().loadScene(kLevelList);
    frames(1);
    EXPECT_TRUE(component<engine::Button>("List/Content/LevelButton").interactable);
    EXPECT_FALSE(component<engine::Button>("List/Content/LevelButton#1").interactable);
    EXPECT_FALSE(shown("ResetButton"));
}

TEST_F(ResetProgressTest, TheCloseButtonLeavesEverythingStored) {
    const int value = sceneThreshold();
    SaveValue state;
    // Exactly the threshold, the lowest progress that still offers the button.
    state.progress_ended_levels[0] = value;
    state.indexSolvedWords[0] = {1};
    openList(0, state);
    run("tap ResetButton");
    run("wait 0.5");
    run("tap ResetWindow/Panel/CloseButton");
    run("wait 0.5");
    EXPECT_FALSE(shown("ResetWindow"));
    // Progress still reaches the threshold, so the offer stays.
    EXPECT_TRUE(shown("ResetButton"));
    EXPECT_EQ(stored().progress_ended_levels[0], value);
    EXPECT_EQ(stored().indexSolvedWords[0], std::vector<std::int32_t>{1});
}

}  // namespace
