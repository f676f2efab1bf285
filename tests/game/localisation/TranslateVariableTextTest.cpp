#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <string>

#include "localisation/TranslateVariableText.hpp"

using T = TranslateVariableText;

namespace {

constexpr int kEnglish = 0, kFrench = 1, kRussian = 2, kSpanish = 3, kPortuguese = 4, kGerman = 5, kItalian = 6;

}  // namespace

TEST(LevelTables, PricesCoinsAndWordCountsAtTheTurningPoints) {
    struct Case {
        int level, coins, smallPrice, bigPrice, words;
    };
    const Case cases[] = {
        {0, 3, 60, 180, 10},   {1, 4, 70, 210, 10},   {2, 4, 80, 240, 20},   {3, 5, 90, 270, 10},
        {5, 5, 110, 330, 20},  {6, 6, 120, 360, 10},  {9, 6, 150, 450, 10},  {10, 7, 160, 480, 10},
        {14, 7, 200, 600, 20}, {15, 7, 210, 630, 10}, {16, 7, 210, 630, 10}, {47, 7, 210, 630, 20},
        {48, 7, 210, 630, 10}, {49, 7, 210, 630, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.level));
        EXPECT_EQ(T::getCoinc[c.level], c.coins);
        EXPECT_EQ(T::smallHint[c.level], c.smallPrice);
        EXPECT_EQ(T::bigHint[c.level], c.bigPrice);
        EXPECT_EQ(T::wordsInLevel[c.level], c.words);
    }
}

TEST(LevelTables, PricesRiseUpToLevelFifteenThenStayAndEveryLevelFromTenPaysSeven) {
    // Starts at 1 because each level is compared with the one before it; the values at index 0 are
    // pinned by the test above.
    for (std::size_t i = 1; i < T::kLevelCount; ++i) {
        SCOPED_TRACE("level index " + std::to_string(i));
        // Fifteen steps of 10 lead from 60 to 210, and fifteen steps of 30 from 180 to 630, which
        // are the constants that the other branch expects.
        if (i <= 15) {
            EXPECT_EQ(T::smallHint[i] - T::smallHint[i - 1], 10);
            EXPECT_EQ(T::bigHint[i] - T::bigHint[i - 1], 30);
        } else {
            EXPECT_EQ(T::smallHint[i], 210);
            EXPECT_EQ(T::bigHint[i], 630);
        }
        EXPECT_GE(T::getCoinc[i], T::getCoinc[i - 1]);
        if (i >= 10) {
            EXPECT_EQ(T::getCoinc[i], 7);
        }
    }
}

TEST(LevelTables, FiftyLevelsHoldSixHundredSixtyWords) {
    // If each level has 10 or 20 words, as in the samples above, this total means 16 levels of 20
    // and 34 of 10.
    EXPECT_EQ(std::accumulate(T::wordsInLevel.begin(), T::wordsInLevel.end(), 0), 660);
}

TEST(TextRows, ExactBytesInEveryScript) {
    struct Case {
        const T::TextRow& row;
        int language;
        std::string expected;
    };
    const Case cases[] = {
        // The Russian "ok" is Cyrillic o and ka; the other columns are Latin.
        {T::m_ok, kRussian, "\xD0\xBE\xD0\xBA"},
        {T::m_ok, kEnglish, "ok"},
        {T::m_ok, kItalian, "ok"},
        {T::m_reset, kEnglish, "RESET"},
        {T::m_reset, kFrench, "RESET"},
        {T::m_reset, kSpanish, "RESET"},
        {T::m_reset, kItalian, "RESET"},
        {T::m_reset, kRussian, "ОЧИСТИТЬ"},
        {T::m_reset, kPortuguese, "RESETAR"},
        {T::m_reset, kGerman,
         "ZUR\xC3\x9C"
         "CKSTELLEN"},
        {T::sizetile3, kGerman, "gro\xC3\x9F"},
        {T::m_rules, kFrench, "R\xC3\x88GLEMENTS"},
        {T::m_nxt, kPortuguese, "PR\xC3\x93XIMO"},
        {T::m_play, kRussian, "ИГРАТЬ"},
        {T::m_languageLabel, kPortuguese, "l\xC3\xADngua"},
        {T::m_chooseLevel, kGerman, "Ebene w\xC3\xA4hlen"},
        {T::pleasewait, kFrench, "s'il vous pla\xC3\xAEt attendez..."},
        {T::m_close2, kSpanish,
         "\xC2\xBF"
         "Dos minutos enteros? \xC2\xA1"
         "Claro que es pat\xC3\xA9tico!"},
        {T::m_rate2, kSpanish, "No, un par de minutos no es patético."},
        {T::m_eraseWarning, kEnglish, "All progress\x0Awill be erased!"},
        {T::m_eraseWarning, kRussian,
         "Все уровни\x0A"
         "будут очищены!"},
        {T::m_eraseWarning, kSpanish, "\xC2\xA1Todo progreso sera borrado!"},
        {T::m_helpText, kItalian,
         "Trova tutte le parole. Usare le foto come suggerimenti.\x0A\x0A"
         "Toccare una foto per ingrandirla."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.row[c.language], c.expected);
    }
}

TEST(TextRows, LanguageCodesAndKeysInColumnOrder) {
    // These are the tables' own codes: Spanish is sp and German is ge, so the standard es and de
    // would not match. Column n of both rows must belong to the same language.
    const T::TextRow codes = {"en", "fr", "ru", "sp", "pt", "ge", "it"};
    const T::TextRow keys = {"e:", "f:", "r:", "s:", "p:", "g:", "i:"};
    EXPECT_EQ(T::fileName, codes);
    EXPECT_EQ(T::m_langKey, keys);
}

TEST(TextRows, NoRowHasAnEmptyEntryOrAnUnconvertedLineBreak) {
    const T::TextRow* rows[] = {
        &T::fileName,  &T::m_langKey,      &T::m_play,  &T::m_languageLabel, &T::sizetile1,  &T::sizetile2,
        &T::sizetile3, &T::m_chooseLevel,  &T::m_level, &T::m_solved,        &T::m_of,       &T::m_help,
        &T::m_free,    &T::m_rules,        &T::m_ok,    &T::m_nxt,           &T::pleasewait, &T::m_reset,
        &T::m_rate,    &T::m_eraseWarning, &T::m_rate2, &T::m_close2,        &T::m_helpText, &T::m_rateInvitationStart2,
    };
    for (const T::TextRow* row : rows) {
        for (const std::string& text : *row) {
            SCOPED_TRACE(text);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find('\\'), std::string::npos);
        }
    }
}

TEST(Palettes, EachValueIsTheFloatNearestToItsDecimal) {
    // strtof rounds a decimal to the nearest float, independently of how the
    // table spells its values.
    const auto nearest = [](const char* r, const char* g, const char* b) {
        return engine::Color{std::strtof(r, nullptr), std::strtof(g, nullptr), std::strtof(b, nullptr), 1.0f};
    };
    EXPECT_EQ(T::color[0], nearest("0.95", "0.82", "0"));
    EXPECT_EQ(T::color[1], nearest("1", "0.32", "0"));
    EXPECT_EQ(T::color[7], nearest("0.13", "0.37", "1"));
    EXPECT_EQ(T::borderColor[0], nearest("0.91", "0.63", "0.04"));
    EXPECT_EQ(T::borderColor[3], nearest("0", "0.52", "0.83"));
    EXPECT_EQ(T::borderColor[7], nearest("0.02", "0.22", "0.74"));
    EXPECT_EQ(T::grayBorder, nearest("0.83", "0.83", "0.83"));
    for (std::size_t i = 0; i < T::kColorCount; ++i) {
        EXPECT_EQ(T::color[i].a, 1.0f);
        EXPECT_EQ(T::borderColor[i].a, 1.0f);
    }
}

namespace {

// The table has a row for each language even before it is written, so empty means that no row
// holds an entry.
bool allRowsEmpty(const T::JaggedTable& table) {
    for (const auto& row : table)
        if (!row.empty()) return false;
    return true;
}

}  // namespace

// A death test in the "threadsafe" style runs its statement in a freshly
// started copy of this binary, so it sees the tables as the app starts them,
// whatever other tests of this run have written.
TEST(JaggedTablesDeathTest, EmptyUntilTheirWindowFirstWritesThem) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        std::exit(allRowsEmpty(T::m_bravoText) && allRowsEmpty(T::m_hbBigText) && allRowsEmpty(T::m_hbSmallText) ? 0
                                                                                                                 : 1),
        testing::ExitedWithCode(0), "");
}

TEST(JaggedTables, BravoTextWritesEveryLanguageWithItsOwnLength) {
    T::m_bravoText[kEnglish].push_back("left over from a reader");
    for (int pass = 0; pass < 2; ++pass) {
        T::WriteBravoText();
        const std::size_t lengths[] = {4, 4, 4, 5, 5, 5, 4};
        for (int lang = 0; lang < static_cast<int>(languages::kLanguageCount); ++lang) {
            SCOPED_TRACE("pass " + std::to_string(pass) + ", language " + std::to_string(lang));
            EXPECT_EQ(T::m_bravoText[lang].size(), lengths[lang]);
        }
    }
    EXPECT_EQ(T::m_bravoText[kEnglish][3], "Good job!");
    EXPECT_EQ(T::m_bravoText[kGerman][4], "Good job!");
    EXPECT_EQ(T::m_bravoText[kSpanish][4], "\xC2\xA1Qu\xC3\xA9 bien!");
    EXPECT_EQ(T::m_bravoText[kRussian][1], "Замечательно!");
    EXPECT_EQ(T::m_bravoText[kFrench][2], "F\xC3\xA9licitation!");
}

TEST(JaggedTables, HintButtonTextsWriteThreeEntriesForEveryLanguage) {
    T::WriteHintButtonTexts();
    T::WriteHintButtonTexts();
    for (int lang = 0; lang < static_cast<int>(languages::kLanguageCount); ++lang) {
        SCOPED_TRACE("language " + std::to_string(lang));
        ASSERT_EQ(T::m_hbBigText[lang].size(), 3u);
        ASSERT_EQ(T::m_hbSmallText[lang].size(), 3u);
        // Both reveal hints share the big caption; the shuffle has its own.
        EXPECT_EQ(T::m_hbBigText[lang][0], T::m_hbBigText[lang][1]);
        EXPECT_NE(T::m_hbBigText[lang][1], T::m_hbBigText[lang][2]);
    }
    EXPECT_EQ(T::m_hbBigText[kFrench][0], "D\xC3\x89VOILER");
    EXPECT_EQ(T::m_hbBigText[kRussian][2], "ПЕРЕТАСОВАТЬ");
    EXPECT_EQ(T::m_hbSmallText[kEnglish][0], "one square");
    EXPECT_EQ(T::m_hbSmallText[kGerman][2], "alle Quadrate");
    EXPECT_EQ(T::m_hbSmallText[kItalian][1], "una parola");
}
