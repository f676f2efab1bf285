// The language scene as the app's first scene: the save file on first run,
// the list of seven languages, the choice, and the way back to it.
#include <string>
#include <vector>

#include "MenuSceneTest.hpp"
#include "localisation/LangList.hpp"
#include "localisation/LanguageButton.hpp"
#include "localisation/TranslateVariableText.hpp"

namespace {

using menus_test::MenuSceneTest;
using T = TranslateVariableText;

// Drives the language scene through the app's own start, so launch and restart go through the real
// save file. A test picks a language by the name shown on its button.
class LanguageSceneTest : public MenuSceneTest {
protected:
    // Returns the buttons in child order, which the tests expect to be the language order. The
    // pointers are good only while the language scene is loaded.
    std::vector<engine::GameObject*> languageButtons() {
        std::vector<engine::GameObject*> out;
        engine::GameObject& list = at("WindowLang/LangContent");
        for (const auto& child : list.children()) out.push_back(child.get());
        return out;
    }
    // The tap finds the button by its visible text, so the list must be on screen. The frame after
    // it lets the change of scene happen before the test looks at the scene index.
    void choose(const std::string& languageName) {
        run("tap-text " + languageName);
        frames(1);
    }
};

TEST_F(LanguageSceneTest, FirstLaunchCreatesTheSaveFileAndShowsSevenLanguagesEachInItsOwnName) {
    ASSERT_FALSE(saveExists());
    launch();

    ASSERT_TRUE(saveExists());
    const SaveValue state = stored();
    EXPECT_EQ(state.languageCount, -1);
    EXPECT_EQ(state.coins, 180);
    EXPECT_TRUE(state.sound);
    EXPECT_FALSE(state.rate);

    EXPECT_EQ(sceneIndex(), kLanguageScene) << "nothing loads until a language is chosen";
    EXPECT_TRUE(shown("WindowLang"));
    const std::vector<std::string> ownNames = {"English",   "Français", "Русский", "Español",
                                               "Português", "Deutsch",  "Italiano"};
    const std::vector<engine::GameObject*> buttons = languageButtons();
    ASSERT_EQ(buttons.size(), ownNames.size());
    const LangList& list = component<LangList>("LanguageScene");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* entry = buttons[i]->getComponent<LanguageButton>();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->numberButton, static_cast<int>(i));
        ASSERT_TRUE(entry->textLang);
        EXPECT_EQ(entry->textLang->text, ownNames[i]);
        EXPECT_TRUE(buttons[i]->activeInHierarchy());
        ASSERT_LT(i, list.collang.size());
        EXPECT_EQ(buttons[i]->getComponentInChildren<engine::Image>()->color, list.collang[i]) << ownNames[i];
    }
}

TEST_F(LanguageSceneTest, ChoosingDeutschStoresFiveAndOpensTheStartScreenInGerman) {
    launch();
    choose("Deutsch");

    EXPECT_EQ(stored().languageCount, 5);
    EXPECT_EQ(LangList::translate, 5);
    ASSERT_EQ(sceneIndex(), kStartScreen);
    EXPECT_EQ(label("PlayButton/Label"), "SPIEL");
    EXPECT_EQ(label("LanguageButton/Label"), "sprache") << "the language label is shown in lower case";
    EXPECT_EQ(label("SizePanel/Heading"), T::sizetile1[5]);
    // The choice kept everything else of the fresh state.
    const SaveValue state = stored();
    EXPECT_EQ(state.coins, 180);
    EXPECT_TRUE(state.sound);
}

TEST_F(LanguageSceneTest, TheChoiceClicksWhenSoundIsOn) {
    launch();
    choose("Italiano");
    bool clicked = false;
    for (const auto& call : platform().soundCalls())
        clicked = clicked || (call.play && call.sound == "sounds/click.wav");
    EXPECT_TRUE(clicked);
}

TEST_F(LanguageSceneTest, ARestartWithAStoredLanguageGoesStraightToTheStartScreen) {
    launch();
    choose("Русский");
    // The save file outlives the restart, and its language index 2 leads past the list.
    restart();

    EXPECT_EQ(sceneIndex(), kStartScreen);
    EXPECT_EQ(LangList::translate, 2);
    EXPECT_EQ(label("PlayButton/Label"), "ИГРАТЬ");
    EXPECT_EQ(label("LanguageButton/Label"), "язык");
}

TEST_F(LanguageSceneTest, BackToTheListAndAnotherLanguageKeepsTheFirstLanguagesProgress) {
    launch();
    choose("English");
    // English has two levels done and a word of the third solved.
    SaveValue state = stored();
    // Progress and solved words are kept per language, and 0 is English. Two finished levels make
    // the button with index 2 the current one, and the single solved entry belongs to that level.
    state.progress_ended_levels[0] = 2;
    state.indexSolvedWords[0] = {4};
    store(state);

    run("tap LanguageButton");
    frames(1);
    ASSERT_EQ(sceneIndex(), kLanguageScene);
    EXPECT_TRUE(shown("WindowLang"));
    EXPECT_EQ(stored().languageCount, -1) << "only the choice is cleared";
    EXPECT_EQ(stored().progress_ended_levels[0], 2);

    choose("Español");
    ASSERT_EQ(sceneIndex(), kStartScreen);
    EXPECT_EQ(label("PlayButton/Label"), "JUGAR");
    run("tap PlayButton");
    frames(1);
    ASSERT_EQ(sceneIndex(), kLevelList);
    // If the languages shared their progress, the two finished English levels would have disabled
    // this button.
    EXPECT_TRUE(component<engine::Button>("List/Content/LevelButton").interactable) << "Spanish starts at level 1";

    // And English again finds its progress as it was.
    engine().scenes().loadScene(kStartScreen);
    frames(1);
    run("tap LanguageButton");
    frames(1);
    choose("English");
    run("tap PlayButton");
    frames(1);
    ASSERT_EQ(sceneIndex(), kLevelList);
    EXPECT_FALSE(component<engine::Button>("List/Content/LevelButton").interactable);
    EXPECT_TRUE(component<engine::Button>("List/Content/LevelButton#2").interactable);
    // The slider counts solved words: the one stored entry, word 4, gives 1 and not 4.
    EXPECT_EQ(component<engine::Slider>("List/Content/LevelButton#2/Progress").value, 1.0f);
    const SaveValue after = stored();
    EXPECT_EQ(after.progress_ended_levels[0], 2);
    EXPECT_EQ(after.indexSolvedWords[0], std::vector<std::int32_t>{4});
}

// A stored choice that is no language index counts as no choice: the list
// shows and one line says why, where an index past the text rows would
// otherwise be read.
TEST_F(LanguageSceneTest, AStoredLanguageOutsideTheColumnsShowsTheListWithOneLogLine) {
    // 7 and -2 lie just outside the accepted range of -1 to 6. The last value is the smallest
    // 32-bit number, written as a subtraction because 2147483648 does not fit an int.
    for (const std::int32_t bad : {7, -2, 1000, -2147483647 - 1}) {
        SCOPED_TRACE(bad);
        SaveValue state;
        state.languageCount = bad;
        store(state);
        // Cleared just before the launch, so that the count below holds lines of this round only.
        log_.clear();
        launch();

        EXPECT_EQ(sceneIndex(), kLanguageScene);
        EXPECT_TRUE(shown("WindowLang"));
        // From the second value on, the static still holds 5 from the Deutsch chosen at the end of
        // the round before, so the launch has to bring it back to 0.
        EXPECT_EQ(LangList::translate, 0);
        int lines = 0;
        for (const auto& line : log_.lines())
            if (line.text.find("languageCount " + std::to_string(bad)) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1);

        // A bad value must not block the player: a choice from the list overwrites it.
        choose("Deutsch");
        EXPECT_EQ(sceneIndex(), kStartScreen);
        EXPECT_EQ(stored().languageCount, 5);
    }
}

TEST_F(LanguageSceneTest, NoChoiceAndEveryValidChoiceLogNothingAboutTheLanguage) {
    for (const std::int32_t good : {-1, 0, 6}) {
        SCOPED_TRACE(good);
        SaveValue state;
        state.languageCount = good;
        store(state);
        log_.clear();
        launch();
        EXPECT_EQ(sceneIndex(), good < 0 ? kLanguageScene : kStartScreen);
        for (const auto& line : log_.lines())
            EXPECT_EQ(line.text.find("languageCount"), std::string::npos) << line.text;
    }
}

}  // namespace
