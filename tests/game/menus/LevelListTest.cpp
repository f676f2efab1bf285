// The level list: one button per level, completed, current or locked by the
// current language's progress, and the tap that enters the current level.
#include <string>
#include <vector>

#include "MenuSceneTest.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "localisation/Utf8Text.hpp"
#include "menus/LevelBulding.hpp"
#include "menus/LevelContent.hpp"
#include "menus/PleaseWaitAnim.hpp"

namespace {

using menus_test::MenuSceneTest;
using T = TranslateVariableText;

class LevelListTest : public MenuSceneTest {
protected:
    std::string buttonPath(int a) {
        return "List/Content/LevelButton" + (a == 0 ? std::string() : "#" + std::to_string(a));
    }
    LevelContent& button(int a) { return component<LevelContent>(buttonPath(a)); }
    std::vector<engine::Image*> shownImages(int a) {
        return at(buttonPath(a)).getComponentsInChildren<engine::Image>();
    }
    LevelBulding& list() { return component<LevelBulding>("Menu"); }
};

TEST_F(LevelListTest, CompletedCurrentAndLockedLooks) {
    SaveValue state;
    state.progress_ended_levels[4] = 2;         // Portuguese: levels 1 and 2 done
    state.indexSolvedWords[4] = {3, 0, 7, 19};  // four words of level 3 (20 words) solved
    state.progress_ended_levels[0] = 9;         // other languages do not leak in
    openList(4, state);

    const int levels = list().NumberLevels;
    ASSERT_EQ(static_cast<int>(at("List/Content").childCount()), levels);
    for (int a = 0; a < levels; ++a) {
        SCOPED_TRACE("level index " + std::to_string(a));
        LevelContent& b = button(a);
        ASSERT_TRUE(b.level && b.sliderlevelbutton && b.namesbutton && b.check && b.s_lock);
        EXPECT_EQ(b.count, a);
        EXPECT_EQ(b.namesbutton->text, T::m_level[4] + " " + std::to_string(a + 1));
        EXPECT_EQ(b.sliderlevelbutton->maxValue, static_cast<float>(T::wordsInLevel[static_cast<std::size_t>(a)]));

        const bool checkShown = b.check->gameObject().activeInHierarchy();
        const bool lockShown = b.s_lock->activeInHierarchy();
        if (a < 2) {
            EXPECT_EQ(b.sliderlevelbutton->value, b.sliderlevelbutton->maxValue);
            EXPECT_TRUE(checkShown);
            EXPECT_FALSE(lockShown);
            EXPECT_FALSE(b.level->interactable);
            EXPECT_TRUE(b.isclick);
            EXPECT_EQ(shownImages(a)[1]->color, (engine::Color{0, 0, 0, 0})) << "the overlay turns see-through";
        } else if (a == 2) {
            EXPECT_EQ(b.sliderlevelbutton->value, 4.0f);
            EXPECT_EQ(b.sliderlevelbutton->maxValue, 20.0f);
            EXPECT_FALSE(checkShown);
            EXPECT_FALSE(lockShown);
            EXPECT_TRUE(b.level->interactable);
            EXPECT_TRUE(b.isclick);
        } else {
            EXPECT_FALSE(checkShown);
            EXPECT_TRUE(lockShown);
            EXPECT_FALSE(b.level->interactable);
            EXPECT_FALSE(b.isclick);
            EXPECT_FALSE(at(buttonPath(a) + "/Overlay").activeSelf());
        }
        // In every look the plate takes the level's colour and the picture
        // (fourth shown image) the level's picture.
        const std::vector<engine::Image*> images = shownImages(a);
        ASSERT_GE(images.size(), 4u);
        EXPECT_EQ(images[0]->color, list().color[static_cast<std::size_t>(a)]);
        EXPECT_EQ(images[3]->picture, list().childrenimage[static_cast<std::size_t>(a)]);
        EXPECT_EQ(&images[3]->gameObject(), &at(buttonPath(a) + "/Picture"));
    }
    EXPECT_EQ(label("Header/Heading"), utf8::toLower(T::m_chooseLevel[4]));
}

TEST_F(LevelListTest, TheHeadingIsLowerCaseInEveryLanguage) {
    for (int lang : {0, 2, 5}) {
        SCOPED_TRACE(lang);
        openList(lang, SaveValue{});
        const std::string heading = label("Header/Heading");
        // The first check finds an upper-case letter left over, the second ties the heading to the
        // row of the right language.
        EXPECT_EQ(heading, utf8::toLower(heading));
        EXPECT_EQ(heading, utf8::toLower(T::m_chooseLevel[static_cast<std::size_t>(lang)]));
    }
}

TEST_F(LevelListTest, AFirstRunOffersLevelOneAtZeroAndLocksTheRest) {
    openList(0, SaveValue{});
    EXPECT_TRUE(button(0).level->interactable);
    EXPECT_EQ(button(0).sliderlevelbutton->value, 0.0f);
    EXPECT_EQ(button(0).namesbutton->text, "level 1");
    for (int a = 1; a < list().NumberLevels; ++a) EXPECT_TRUE(button(a).s_lock->activeInHierarchy()) << a;
}

TEST_F(LevelListTest, AfterTheLastLevelEveryButtonIsCompletedAndNoneEnters) {
    SaveValue state;
    // With 50 finished levels the current index would be 50, one past the last button, so no
    // button is left to enter.
    state.progress_ended_levels[1] = 50;
    openList(1, state);
    for (int a = 0; a < list().NumberLevels; ++a) {
        EXPECT_TRUE(button(a).check->gameObject().activeInHierarchy()) << a;
        EXPECT_FALSE(button(a).level->interactable) << a;
    }
    run("tap " + buttonPath(49));
    frames(1);
    EXPECT_EQ(sceneIndex(), kLevelList);
    EXPECT_FALSE(shown("PleaseWait"));
}

// A save holding values the game never writes: the list shows what the
// board will play, counting only solved entries that name a word of the level.
TEST_F(LevelListTest, OutOfRangeStoredValuesShowAsTheBoardPlaysThem) {
    struct Case {
        const char* what;
        std::int32_t progress;
        std::vector<std::int32_t> solved;
        int current;
        float shownSolved;
    };
    const std::vector<Case> cases = {
        {"progress below zero", -1, {}, 0, 0.0f},
        {"progress past the last level", 57, {}, 50, 0.0f},
        {"a solved entry past the level's words", 0, {0, 1, 25}, 0, 2.0f},
        {"negative solved entries", 3, {-1, 4, -7}, 3, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveValue state;
        state.progress_ended_levels[0] = c.progress;
        state.indexSolvedWords[0] = c.solved;
        openList(0, state);
        for (int a = 0; a < list().NumberLevels; ++a) {
            SCOPED_TRACE("level index " + std::to_string(a));
            EXPECT_EQ(button(a).level->interactable, a == c.current);
            EXPECT_EQ(button(a).check->gameObject().activeInHierarchy(), a < c.current);
        }
        if (c.current < list().NumberLevels) {
            EXPECT_EQ(button(c.current).sliderlevelbutton->value, c.shownSolved);
        }
    }
}

TEST_F(LevelListTest, ATapOnTheCurrentLevelRecordsItShowsPleaseWaitAndLoadsThePlayBoard) {
    SaveValue state;
    state.progress_ended_levels[2] = 1;
    openList(2, state);
    // Starts from a value that is not the tapped level, so the 1 expected below can only come from
    // the tap.
    LevelBulding::indexT = 33;  // whatever the last tap left

    // The overlay shows during the tap; the play board replaces the list
    // after that frame, so look at it from a listener that runs after the list's.
    bool overlayShownOnTap = false;
    // Listeners run in the order they were added, so this one sees what the list's own listener
    // did. It holds a reference to a local and is used only within this test.
    component<engine::Button>(buttonPath(1)).onClick.addListener([&] { overlayShownOnTap = shown("PleaseWait"); });
    run("tap " + buttonPath(1));
    EXPECT_TRUE(overlayShownOnTap);
    EXPECT_EQ(LevelBulding::indexT, 1);
    // The index is 1 but the text says 2, because levels are counted from 1 when shown.
    EXPECT_EQ(LevelBulding::translateTextLevel, "уровень 2");
    // The scene changes only with this frame; after it the list and its buttons are gone and must
    // not be touched.
    frames(1);
    EXPECT_EQ(sceneIndex(), kPlayBoard);
}

TEST_F(LevelListTest, TapsOnCompletedAndLockedLevelsDoNothing) {
    SaveValue state;
    state.progress_ended_levels[0] = 3;
    openList(0, state);
    LevelBulding::indexT = 3;
    LevelBulding::translateTextLevel = "level 4";
    // With three finished levels, 0 and 2 are completed and 4 and 20 locked. Index 3 is left out
    // because a tap on it would enter.
    for (int a : {0, 2, 4, 20}) {
        run("tap " + buttonPath(a));
        frames(1);
        EXPECT_EQ(sceneIndex(), kLevelList) << a;
        EXPECT_EQ(LevelBulding::indexT, 3) << a;
        // The text is checked along with the index, since the two describe the same level and must
        // not drift apart.
        EXPECT_EQ(LevelBulding::translateTextLevel, "level 4");
        EXPECT_FALSE(shown("PleaseWait")) << a;
    }
}

TEST_F(LevelListTest, AConfirmedResetRebuildsTheListAndNoButtonBuiltBeforeItOpensALevel) {
    SaveValue state;
    // Finished levels and solved words are both set, so that the reset has both to erase.
    state.progress_ended_levels[0] = 7;
    state.indexSolvedWords[0] = {2, 5};
    openList(0, state);
    ASSERT_TRUE(shown("ResetButton"));
    run("tap ResetButton");
    run("wait 0.5");
    run("tap ResetWindow/Panel/OkButton");
    // The save is erased as soon as the reset is confirmed, while the buttons on screen still show
    // the old progress. The next checks use this gap.
    ASSERT_EQ(stored().progress_ended_levels[0], 0);

    // While the reset's clip still runs, the old level 8 button is enabled:
    // the save file refuses it, and the refused tap changes nothing.
    LevelBulding::indexT = 7;
    LevelBulding::translateTextLevel = "level 8";
    // Emptied here so that the line looked for below comes from the refused tap.
    log_.clear();
    ASSERT_TRUE(button(7).level->interactable);
    // Calls the button's listeners directly, so it does not matter whether something on screen
    // would catch a real tap.
    button(7).level->onClick.invoke();
    frames(1);
    EXPECT_EQ(sceneIndex(), kLevelList);
    EXPECT_EQ(LevelBulding::indexT, 7);
    EXPECT_EQ(LevelBulding::translateTextLevel, "level 8");
    EXPECT_FALSE(shown("PleaseWait"));
    // The message counts levels from 1: the button with index 7 is level 8, and progress 0 makes
    // level 1 current.
    EXPECT_TRUE(log_.contains(engine::LogLevel::Info, "level 8 is not the current level (1); the tap is refused"));

    // Once the clip has ended the list shows the erased progress.
    run("wait 1");
    EXPECT_TRUE(button(0).level->interactable);
    EXPECT_FLOAT_EQ(button(0).sliderlevelbutton->value, 0.0f);
    // Before the reset, index 1 was completed, 7 was current and 8 was locked; now all three are
    // locked.
    for (int a : {1, 7, 8}) EXPECT_FALSE(button(a).level->interactable) << a;
    EXPECT_EQ(at("List/Content").children().size(), 50u) << "the old buttons are gone";
    // A tap on a rebuilt button enters again, so the refusal above was about the old button and
    // did not block the list.
    run("tap " + buttonPath(0));
    frames(1);
    EXPECT_EQ(sceneIndex(), kPlayBoard);
    EXPECT_EQ(LevelBulding::indexT, 0);
}

// The overlay takes its language from the save file, not from the static.
TEST_F(LevelListTest, PleaseWaitReadsTheStoredLanguage) {
    // Opens in German, index 5, then changes only the save to 3. If the overlay read the static,
    // it would show the German text.
    openList(5, SaveValue{});
    SaveValue state = stored();
    state.languageCount = 3;
    store(state);
    component<PleaseWaitAnim>("PleaseWait").ShowPleaseWait();
    frames(1);
    EXPECT_EQ(label("PleaseWait/Card/Text"), T::pleasewait[3]);
}

TEST_F(LevelListTest, PleaseWaitKeepsTheScenesTextWithoutAStoredLanguage) {
    openList(5, SaveValue{});
    // Read before the overlay is shown, because afterwards there would be nothing to compare with.
    const std::string sceneText = label("PleaseWait/Card/Text");
    SaveValue state = stored();
    // -1 is no index into the row of texts, so the overlay has to leave its label alone but still
    // appear.
    state.languageCount = -1;
    store(state);
    component<PleaseWaitAnim>("PleaseWait").ShowPleaseWait();
    frames(1);
    EXPECT_TRUE(shown("PleaseWait"));
    EXPECT_EQ(label("PleaseWait/Card/Text"), sceneText);
}

}  // namespace
