/*
 * Checks the fallback from a stored language number to a usable column, on both sides of the upper
 * limit (6 and 7) and for negative values.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/Log.hpp"
#include "localisation/LangList.hpp"

TEST(LanguageIndexTest, AnIndexOutsideTheSevenLanguagesIsLoggedAndReadsAsEnglish) {
    struct Case {
        std::int32_t stored;
        std::size_t read;
        bool known;
    };
    const Case cases[] = {{0, 0, true}, {2, 2, true}, {6, 6, true}, {7, 0, false}, {-1, 0, false}, {INT_MIN, 0, false}};
    engine::Log::setStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        LangList::translate = c.stored;
        engine::LogCapture log;
        EXPECT_EQ(LangList::language(), c.read);
        EXPECT_EQ(LangList::languageKnown(), c.known);
        EXPECT_EQ(log.contains(engine::LogLevel::Error, "is outside 0..6"), !c.known);
    }
    // The language and the stderr switch outlive this test, so both are put back for later ones.
    LangList::translate = 0;
    engine::Log::setStderr(true);
}
