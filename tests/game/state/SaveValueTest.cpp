// The state operations against a real save file in a temporary data folder.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "SaveTestSupport.hpp"
#include "localisation/LangList.hpp"
#include "state/SaveManagement.hpp"
#include "state/SaveValue.hpp"
#include "state/SavesXMLLogic.hpp"

namespace {

using SaveValueTest = SaveFolderTest;

// Runs the SaveValue operations against a real save file in a folder that SaveFolderTest creates
// anew for each test. The usual pattern is to write a starting state with ValueSave, act through a
// second SaveValue and read the file again, so that a result cannot come from values left in
// memory. Operations differ in whether they read the file, change the instance or write back, and
// the tests pin this down. The current language is a static in LangList, so a test that changes it
// puts the old value back.
void storeCoins(std::int32_t coins) {
    SaveValue v;
    v.coins = coins;
    v.ValueSave();
}

TEST_F(SaveValueTest, FirstSaveHoldsTheDefaults) {
    SaveValue fresh;
    fresh.ValueSave();
    const auto stored = SavesXMLLogic::LoadSave();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->languageCount, -1);
    EXPECT_EQ(stored->coins, 180);
    EXPECT_TRUE(stored->sound);
    EXPECT_FALSE(stored->rate);
    EXPECT_EQ(stored->sizeTiles, 0);
    EXPECT_EQ(stored->progress_ended_levels, (std::array<std::int32_t, languages::kLanguageCount>{}));
    std::size_t emptyLists = 0;
    for (const auto* lists :
         {&stored->indexTakeHintSmall, &stored->indexSolvedWords, &stored->indexTakeHint, &stored->iTHS}) {
        for (const auto& list : *lists) emptyLists += list.empty();
    }
    for (const auto& list : stored->falseName) emptyLists += list.empty();
    EXPECT_EQ(emptyLists, 35u);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SaveValueTest, CoinChangesWorkFromTheStoredBalanceNotTheInstance) {
    storeCoins(180);
    SaveValue v;
    v.coins = 500;  // changed in memory, never saved
    v.PlusCoins(60, false);
    EXPECT_EQ(v.coins, 120);
    // Counted from the stored 180 again, giving 195. Working from the 120 left in memory would
    // give 135.
    v.PlusCoins(15, true);
    EXPECT_EQ(v.coins, 195);
    EXPECT_EQ(SavesXMLLogic::LoadSave()->coins, 180) << "PlusCoins does not write";
}

TEST_F(SaveValueTest, LoadSaveCoinsReturnsTheStoredBalanceAsText) {
    struct Case {
        std::int32_t stored;
        const char* text;
    };
    for (const Case c : {Case{0, "0"}, Case{345, "345"}, Case{-5, "-5"},
                         Case{std::numeric_limits<std::int32_t>::min(), "-2147483648"}}) {
        storeCoins(c.stored);
        SaveValue v;
        v.coins = 7;
        EXPECT_EQ(v.LoadSaveCoins(), c.text);
        EXPECT_EQ(v.coins, c.stored);
    }
}

TEST_F(SaveValueTest, CoinArithmeticWrapsAt32Bits) {
    storeCoins(std::numeric_limits<std::int32_t>::max());
    SaveValue v;
    // Plain signed addition that overflows is undefined in C++, so the wrap has to be done on
    // purpose: the largest value plus 1 must become the smallest, and Change_Coins, which
    // subtracts, must go the other way.
    v.ChangeCoins(1);
    EXPECT_EQ(v.coins, std::numeric_limits<std::int32_t>::min());
    storeCoins(std::numeric_limits<std::int32_t>::min());
    v.Change_Coins(1);
    EXPECT_EQ(v.coins, std::numeric_limits<std::int32_t>::max());
}

TEST_F(SaveValueTest, DeleteProgressCompletesOnlyTheCurrentLanguagesLevel) {
    SaveValue setup;
    for (std::size_t lang = 0; lang < languages::kLanguageCount; ++lang) {
        setup.progress_ended_levels[lang] = static_cast<std::int32_t>(10 + lang);
        setup.indexTakeHintSmall[lang] = {1};
        setup.indexSolvedWords[lang] = {2, 3};
        setup.indexTakeHint[lang] = {4};
        setup.iTHS[lang] = {5};
        setup.falseName[lang] = {"ЖЖ"};
    }
    setup.coins = 77;
    setup.ValueSave();

    const std::int32_t before = LangList::translate;
    LangList::translate = 2;
    SaveValue other;  // a different component with stale defaults in memory
    other.DeleteProgress();
    LangList::translate = before;

    SaveValue after;
    after.LoadSave();
    for (std::size_t lang = 0; lang < languages::kLanguageCount; ++lang) {
        SCOPED_TRACE(lang);
        const bool current = lang == 2;
        EXPECT_EQ(after.progress_ended_levels[lang], static_cast<std::int32_t>(10 + lang + (current ? 1 : 0)));
        EXPECT_EQ(after.indexTakeHintSmall[lang].empty(), current);
        EXPECT_EQ(after.indexSolvedWords[lang].empty(), current);
        EXPECT_EQ(after.indexTakeHint[lang].empty(), current);
        EXPECT_EQ(after.iTHS[lang].empty(), current);
        EXPECT_EQ(after.falseName[lang].empty(), current);
    }
    EXPECT_EQ(after.coins, 77);
}

TEST_F(SaveValueTest, LoadChangeSaveKeepsEveryOtherField) {
    SaveValue first;
    first.progress_ended_levels = {1, 2, 3, 4, 5, 6, 7};
    first.indexSolvedWords[4] = {0, 9};
    first.falseName[6] = {"ÀÉ", "ЁЁ"};
    first.languageCount = 6;
    first.sizeTiles = 1;
    first.sound = false;
    first.rate = true;
    first.coins = 1234;
    first.ValueSave();

    SaveValue second;
    second.LoadSave();
    second.sizeTiles = 0;
    second.ValueSave();

    // Whole records are compared, so a field set above that gets lost on either the load or the
    // save fails here.
    SaveValue expected = first;
    expected.sizeTiles = 0;
    EXPECT_EQ(*SavesXMLLogic::LoadSave(), SavesValuesData(expected));
}

TEST_F(SaveValueTest, WithoutAFileLoadKeepsTheInstanceAndLogsIt) {
    SaveValue v;
    v.coins = 42;
    v.falseName[1] = {"AB"};
    v.LoadSave();
    EXPECT_EQ(v.coins, 42);
    EXPECT_EQ(v.falseName[1], std::vector<std::string>{"AB"});
    // With no file to read, the balance comes from the instance, so the text is 42 and not the
    // default 180.
    EXPECT_EQ(v.LoadSaveCoins(), "42");
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "файл сохранений не найден"));
}

TEST_F(SaveValueTest, SaveManagementPassesThroughToItsSaveValue) {
    storeCoins(100);
    SaveManagement m;
    m.LoadSave();
    EXPECT_EQ(m.HowManyCoins(), "100");
    m.PlusCoins(30, false);
    EXPECT_EQ(m.newsaves.coins, 70);
    m.ValueSave();
    // This makes 75 in memory only. HowManyCoins reads the stored balance again, so it answers 70.
    m.PlusCoins(5, true);
    EXPECT_EQ(m.HowManyCoins(), "70");
}

TEST_F(SaveValueTest, StoredValuesOutOfRangeAreCorrectedOnLoadAndSavedCorrected) {
    struct Case {
        std::int32_t sizeTiles, progress, coins;
        std::int32_t wantSize, wantProgress;
    };
    const std::vector<Case> cases = {
        {7, -1, -40, 0, 0},
        {-1, 51, 180, 0, 50},
        {1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), 1, 0},
        {2, std::numeric_limits<std::int32_t>::max(), 0, 0, 50},
        {0, 50, 5, 0, 50},  // in range: kept
        {1, 0, 5, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sizeTiles " + std::to_string(c.sizeTiles) + ", progress " + std::to_string(c.progress));
        SaveValue stored;
        stored.sizeTiles = c.sizeTiles;
        stored.progress_ended_levels = {c.progress, 3, c.progress, 0, 0, 0, 0};
        stored.coins = c.coins;
        stored.ValueSave();

        SaveValue v;
        v.LoadSave();
        EXPECT_EQ(v.sizeTiles, c.wantSize);
        EXPECT_EQ(v.progress_ended_levels,
                  (std::array<std::int32_t, languages::kLanguageCount>{c.wantProgress, 3, c.wantProgress, 0, 0, 0, 0}));
        EXPECT_EQ(v.coins, c.coins) << "coins keep any value";
        v.ValueSave();
        EXPECT_EQ(SavesXMLLogic::LoadSave()->sizeTiles, c.wantSize) << "the file is corrected by the next save";
        EXPECT_EQ(SavesXMLLogic::LoadSave()->progress_ended_levels[0], c.wantProgress);
    }
    std::size_t notices = 0;
    for (const engine::LogLine& line : log_.lines()) notices += line.text.find("out of range") != std::string::npos;
    EXPECT_EQ(notices, 1u) << "one line per run, however many loads correct";
}

TEST_F(SaveValueTest, DeleteProgressStartsFromTheCorrectedProgress) {
    SaveValue stored;
    stored.progress_ended_levels[3] = -1;
    stored.indexSolvedWords[3] = {0, 1};
    stored.ValueSave();
    const std::int32_t before = LangList::translate;
    LangList::translate = 3;
    SaveValue().DeleteProgress();
    LangList::translate = before;
    // The stored -1 is first corrected to 0 and then raised to 1; adding to the uncorrected value
    // would give 0.
    EXPECT_EQ(SavesXMLLogic::LoadSave()->progress_ended_levels[3], 1);
}

}  // namespace
