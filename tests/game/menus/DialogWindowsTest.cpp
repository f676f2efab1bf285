// The texts and the one action of the dialog windows, on plain windows of a
// test scene: rating, rules and victory.
#include <set>
#include <string>

#include "MenuSceneTest.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "localisation/Utf8Text.hpp"
#include "menus/RateWindow.hpp"
#include "menus/TextVictory.hpp"

namespace {

using menus_test::MenuSceneTest;
using T = TranslateVariableText;

// Opens the window stage in a chosen language and shows one window at a time; the tests then read
// its labels by path and tap its buttons.
class DialogWindowsTest : public MenuSceneTest {
protected:
    // The save is written before the stage opens, so that whatever reads it there finds this
    // language. The static is set as well, and both must agree before show activates a window.
    void openIn(int language) {
        SaveValue state;
        state.languageCount = language;
        store(state);
        openStage("WindowStage.json");
        LangList::translate = language;
    }
    void show(const std::string& window) {
        at(window).setActive(true);
        // The frame lets the activated window fill in its labels before a test reads them.
        frames(1);
    }
};

TEST_F(DialogWindowsTest, TheRatingWindowsTextsInEnglish) {
    openIn(0);
    show("RateWindow");
    EXPECT_EQ(label("RateWindow/Title"), "RATE");
    EXPECT_EQ(label("RateWindow/Body"), T::m_rateInvitationStart2[0]);
    EXPECT_EQ(label("RateWindow/RateButton/Label"), utf8::toUpper(T::m_rate2[0]));
    EXPECT_EQ(label("RateWindow/CloseButton/Label"), utf8::toUpper(T::m_close2[0]));
    std::set<std::string> buttons = {label("RateWindow/RateButton/Label"), label("RateWindow/CloseButton/Label")};
    EXPECT_EQ(buttons,
              (std::set<std::string>{"NO A FEW MINUTES IS NOT A PITY", "TWO WHOLE MINUTES? OF COURSE A PITY!"}));
}

TEST_F(DialogWindowsTest, TheRatingWindowsButtonsAreUpperCaseInEveryLanguage) {
    for (int lang = 0; lang < static_cast<int>(languages::kLanguageCount); ++lang) {
        SCOPED_TRACE(lang);
        openIn(lang);
        show("RateWindow");
        const auto l = static_cast<std::size_t>(lang);
        EXPECT_EQ(label("RateWindow/Title"), T::m_rate[l]);
        for (const char* path : {"RateWindow/RateButton/Label", "RateWindow/CloseButton/Label"}) {
            const std::string text = label(path);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text, utf8::toUpper(text)) << path;
        }
    }
}

TEST_F(DialogWindowsTest, AcceptingStoresTheRatingBeforeItOpensTheStorePage) {
    openIn(2);
    SaveValue state = stored();
    // A coin count set by hand shows later that storing the rating keeps the rest of the save.
    state.coins = 77;
    store(state);
    show("RateWindow");
    RateWindow& window = component<RateWindow>("RateWindow");
    ASSERT_FALSE(window.openurl.empty()) << "the build gives the app identifier";

    // Whatever the platform does with the address, the flag is already stored.
    bool storedWhenOpened = false;
    // The listener reads the save at the moment the address is opened, so a flag stored only
    // afterwards would leave storedWhenOpened false. It captures that local by reference and must
    // not be called after this test ends.
    platform().onOpenUrl = [&](const std::string&) { storedWhenOpened = stored().rate; };
    const std::size_t urlsBefore = platform().openedUrls().size();
    run("tap RateWindow/RateButton");
    EXPECT_TRUE(storedWhenOpened);
    EXPECT_TRUE(stored().rate);
    EXPECT_EQ(stored().coins, 77);
    ASSERT_EQ(platform().openedUrls().size(), urlsBefore + 1);
    const std::string& url = platform().openedUrls().back();
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    const std::string tail = "/store/apps/details?id=" + window.openurl;
    // Without this guard the subtraction below would wrap round for an address shorter than the
    // tail, and substr would throw.
    ASSERT_GE(url.size(), tail.size());
    EXPECT_EQ(url.substr(url.size() - tail.size()), tail);
    EXPECT_EQ(url, RateWindow::storePageAddress(window.openurl));
    EXPECT_GT(url.size(), std::string("https://").size() + tail.size()) << "a store host stands between";
}

TEST_F(DialogWindowsTest, TheDeclineButtonStoresNothing) {
    openIn(0);
    show("RateWindow");
    run("tap RateWindow/CloseButton");
    EXPECT_FALSE(stored().rate);
    EXPECT_TRUE(platform().openedUrls().empty());
}

TEST_F(DialogWindowsTest, TheRulesWindowKeepsTheEmptyLineOfItsText) {
    for (int lang : {0, 2}) {
        openIn(lang);
        show("RulesWindow");
        const auto l = static_cast<std::size_t>(lang);
        EXPECT_EQ(label("RulesWindow/Title"), T::m_rules[l]);
        EXPECT_EQ(label("RulesWindow/Body"), T::m_helpText[l]);
        // Two line breaks in a row make the empty line; a label that merged or trimmed them would
        // fail here.
        EXPECT_NE(label("RulesWindow/Body").find("\n\n"), std::string::npos);
        EXPECT_EQ(label("RulesWindow/Ok"), T::m_ok[l]);
    }
}

TEST_F(DialogWindowsTest, TheVictoryNextButtonReadsInTheLanguage) {
    openIn(5);
    show("VictoryWindow");
    EXPECT_EQ(label("VictoryWindow/Next"), "NÄCHSTE");
    // Opening the stage a second time replaces the German window, so the Russian text comes from a
    // newly started one.
    openIn(2);
    show("VictoryWindow");
    EXPECT_EQ(label("VictoryWindow/Next"), "ДАЛЬШЕ");
}

// Every praise of the row can come up, and nothing from outside it: a range
// off by one would never show the last one, or read past the row.
TEST_F(DialogWindowsTest, ThePraiseIsDrawnFromTheWholeRowOfTheLanguage) {
    for (int lang : {3, 5, 0}) {
        SCOPED_TRACE(lang);
        openIn(lang);
        show("VictoryWindow");
        TextVictory& victory = component<TextVictory>("VictoryWindow");
        std::set<std::string> seen;
        // If the draw is even, a given praise out of five is missed 300 times with a chance of 0.8
        // to the power 300, about 1 in 10 to the 29th, so a missing one means a wrong range and
        // not bad luck.
        for (int i = 0; i < 300; ++i) {
            victory.Start();  // the window starting again, as in a new play scene
            seen.insert(label("VictoryWindow/Praise"));
        }
        const std::vector<std::string>& row = T::m_bravoText[static_cast<std::size_t>(lang)];
        // Comparing whole sets catches both errors at once: a praise that never came up and a text
        // from outside the row.
        EXPECT_EQ(seen, std::set<std::string>(row.begin(), row.end()));
        // The size is taken from the row and not from the set, where equal entries would fall
        // together.
        EXPECT_EQ(row.size(), lang == 0 ? 4u : 5u);
    }
    EXPECT_TRUE(std::set<std::string>(T::m_bravoText[3].begin(), T::m_bravoText[3].end()).count("¡Qué bien!"));
    EXPECT_EQ(T::m_bravoText[5].back(), "Good job!");
}

TEST_F(DialogWindowsTest, AWindowShownAgainKeepsItsPraise) {
    openIn(3);
    show("VictoryWindow");
    const std::string first = label("VictoryWindow/Praise");
    for (int i = 0; i < 10; ++i) {
        at("VictoryWindow").setActive(false);
        frames(1);
        show("VictoryWindow");
        EXPECT_EQ(label("VictoryWindow/Praise"), first);
    }
}

}  // namespace
