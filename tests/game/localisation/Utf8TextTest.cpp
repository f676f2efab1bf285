#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "localisation/Utf8Text.hpp"

using engine::LogCapture;
using engine::LogLevel;

namespace {
// The three bytes are the UTF-8 form of U+FFFD, the replacement character.
const std::string kReplacement = "\xEF\xBF\xBD";
}

// Case mapping goes from one code point to one code point, so the number of code points never
// changes: ß is not widened to SS, and both dotless ı and dotted İ stay as they are in both
// directions.
TEST(Utf8Case, PerCodePointLikeTheInvariantCulture) {
    struct Case {
        std::string text, upper, lower;
    };
    const Case cases[] = {
        {"Straße 12, abc XYZ", "STRAßE 12, ABC XYZ", "straße 12, abc xyz"},
        {"ß", "ß", "ß"},
        {"ı", "ı", "ı"},  // dotless i
        {"İ", "İ", "İ"},  // capital I with dot above
        {"iI", "II", "ii"},
        {"ёлка Ёж", "ЁЛКА ЁЖ", "ёлка ёж"},
        {"Подсказка", "ПОДСКАЗКА", "подсказка"},
        {"élève ÇA ñ ÿ", "ÉLÈVE ÇA Ñ Ÿ", "élève ça ñ ÿ"},
        // No final-sigma rule: each capital sigma lowers to the same letter.
        {"ΟΔΟΣ Ελλάδα", "ΟΔΟΣ ΕΛΛΆΔΑ", "οδοσ ελλάδα"},
        // A ligature without a single upper-case letter stays as it is.
        {"ﬁx", "ﬁX", "ﬁx"},
        {"", "", ""},
        {"a\xFF", "A" + kReplacement, "a" + kReplacement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf8::toUpper(c.text), c.upper);
        EXPECT_EQ(utf8::toLower(c.text), c.lower);
    }
}

TEST(Utf8Case, TableTextsShownInAnotherCase) {
    using T = TranslateVariableText;
    // The inverted marks have no case and pass through, while the accented É is mapped like any
    // other letter.
    EXPECT_EQ(utf8::toUpper(T::m_close2[3]), "¿DOS MINUTOS ENTEROS? ¡CLARO QUE ES PATÉTICO!");
    EXPECT_EQ(utf8::toUpper(T::m_rate2[4]), "NÃO HÁ UM PAR DE MINUTOS, NÃO É UMA PENA");
    EXPECT_EQ(utf8::toLower(T::m_languageLabel[5]), "sprache");
    EXPECT_EQ(utf8::toLower(T::m_chooseLevel[5]), "ebene wählen");
}

TEST(Utf8Length, CountsCodePointsNotBytes) {
    EXPECT_EQ(utf8::length("ПОДСКАЗКА"), 9u);
    EXPECT_EQ(utf8::length("Größe"), 5u);
    EXPECT_EQ(utf8::length("¡Qué bien!"), 10u);
    EXPECT_EQ(utf8::length(""), 0u);
    // Each bad byte is one replacement character: a cut-off three-byte
    // sequence, an overlong slash and an encoded surrogate.
    EXPECT_EQ(utf8::length("\xE2\x82"), 2u);
    // C0 may not begin a sequence and AF is a continuation byte with nothing before it, so a plus
    // two bad bytes gives 3.
    EXPECT_EQ(utf8::length("a\xC0\xAF"), 3u);
    // After ED only 80 to 9F may follow, so A0 breaks the sequence and ED, A0 and 80 each count
    // alone; with z that is 4.
    EXPECT_EQ(utf8::length("\xED\xA0\x80z"), 4u);
}

TEST(Utf8Substring, CutsByCodePoint) {
    struct Case {
        std::string text;
        std::size_t start, count;
        std::string expected;
    };
    const Case cases[] = {
        {"ПОДСКАЗКА", 0, 2, "ПО"}, {"ПОДСКАЗКА", 8, 1, "А"}, {"ЁЛКА", 2, 2, "КА"},           {"GRÖßE", 2, 2, "Öß"},
        {"GRÖßE", 4, 1, "E"},      {"ÉTÉ", 3, 0, ""},        {"x\xFFy", 1, 1, kReplacement},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf8::substring(c.text, c.start, c.count), c.expected);
    }
    EXPECT_EQ(utf8::substring("ёжик", 2), "ик");
    EXPECT_EQ(utf8::substring("ёжик", 4), "");
    EXPECT_TRUE(log.lines().empty());
}

TEST(Utf8Substring, RangeOutsideTheTextIsLoggedAndCut) {
    LogCapture log;
    // Start 2 plus count 5 runs past the three letters, so only the last one is returned. The next
    // two starts lie beyond the end and give an empty text. Each call logs one error, hence the
    // three lines.
    EXPECT_EQ(utf8::substring("абв", 2, 5), "в");
    EXPECT_EQ(utf8::substring("абв", 4, 1), "");
    EXPECT_EQ(utf8::substring("абв", 5), "");
    ASSERT_EQ(log.lines().size(), 3u);
    for (const auto& line : log.lines()) EXPECT_EQ(line.level, LogLevel::Error);
}

TEST(Utf8CodePoints, SplitsIntoSingleCharacters) {
    EXPECT_EQ(utf8::codePoints("ёж!"), (std::vector<std::string>{"ё", "ж", "!"}));
    EXPECT_EQ(utf8::codePoints("a\xC3"
                               "b"),
              (std::vector<std::string>{"a", kReplacement, "b"}));
    EXPECT_TRUE(utf8::codePoints("").empty());
    EXPECT_EQ(utf8::decode("Ёa"), std::u32string(U"\u0401a"));
    // Values that are no Unicode scalar values cannot be written as such.
    EXPECT_EQ(utf8::encode(U"\u0401"), "Ё");
    EXPECT_EQ(utf8::encode(std::u32string{0xD800, 0x110000}), kReplacement + kReplacement);
}

TEST(Utf8Trim, RemovesUnicodeWhiteSpaceAtBothEnds) {
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"  CAT,DOG \r\n", "CAT,DOG"},      {"\t\v\f", ""}, {"", ""}, {" a  b ", "a  b"},
        {"\u00A0\u2003Ёж\u3000", "Ёж"},      // no-break, em and ideographic spaces
        {"\u0085x\u2028\u2029", "x"},        // next line, line and paragraph separators
        {"\u200Bx\uFEFF", "\u200Bx\uFEFF"},  // zero-width space and BOM are no white space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf8::trim(c.text), c.expected);
    }
}

TEST(Utf8Split, KeepsEmptyPiecesLikeStringSplit) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(utf8::split("CAT,DOG", U','), (Pieces{"CAT", "DOG"}));
    EXPECT_EQ(utf8::split("", U','), (Pieces{""}));
    // There is one piece more than there are separators: three commas give four pieces, and an
    // empty text gives one empty piece.
    EXPECT_EQ(utf8::split("a,,b,", U','), (Pieces{"a", "", "b", ""}));
    EXPECT_EQ(utf8::split(",КОТ, ПЁС", U','), (Pieces{"", "КОТ", " ПЁС"}));
    EXPECT_EQ(utf8::split("r:кот\r\ne:cat\n", U'\n'), (Pieces{"r:кот\r", "e:cat", ""}));
    EXPECT_EQ(utf8::split("ёжёж", U'ж'), (Pieces{"ё", "ё", ""}));
}

TEST(Utf8Replace, ReplacesEveryOccurrenceLeftToRight) {
    LogCapture log;
    EXPECT_EQ(utf8::replaceAll("e:cat,dog e:sun", "e:", ","), ",cat,dog ,sun");
    // The search resumes behind the match: the first two letters become b and the single a left
    // over cannot match again.
    EXPECT_EQ(utf8::replaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(utf8::replaceAll("r:ёж r:", "r:", ""), "ёж ");
    EXPECT_EQ(utf8::replaceAll("no key here", "f:", ","), "no key here");
    EXPECT_TRUE(log.lines().empty());
    // An empty key leaves the text alone and logs an error. This call has to follow the check for
    // an empty log above.
    EXPECT_EQ(utf8::replaceAll("text", "", ","), "text");
    EXPECT_TRUE(log.contains(LogLevel::Error, "utf8::replaceAll"));
}
