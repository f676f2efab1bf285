#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

#include "board/LevelContentCheck.hpp"
#include "board/LevelText.hpp"
#include "engine/Log.hpp"
#include "localisation/Languages.hpp"

using level_text::cutIntoFragments;
using level_text::parseWordList;
using level_text::wordsFromTaggedSource;
using Words = std::vector<std::string>;

TEST(WordList, TrimsTheWholeTextButNotThePieces) {
    EXPECT_EQ(parseWordList("CAT,DOG,SUN"), (Words{"CAT", "DOG", "SUN"}));
    EXPECT_EQ(parseWordList("\n  CAT,DOG,SUN \r\n"), (Words{"CAT", "DOG", "SUN"}));
    EXPECT_EQ(parseWordList("CAT, DOG"), (Words{"CAT", " DOG"}));
    EXPECT_EQ(parseWordList("CAT,DOG,"), (Words{"CAT", "DOG", ""}));  // a trailing comma breaks the list
    EXPECT_EQ(parseWordList("КОТ,ЁЖ"), (Words{"КОТ", "ЁЖ"}));
    // An editor's byte order mark is no part of the first word.
    EXPECT_EQ(parseWordList("\xEF\xBB\xBF"
                            "CAT,DOG"),
              (Words{"CAT", "DOG"}));
}

TEST(TaggedSource, JoinsTheLinesOfOneKeyAcrossFiles) {
    const Words sources{"e:cat,dog\r\nf:chat,chien\n", "r:кот\ne:sun\n"};
    EXPECT_EQ(wordsFromTaggedSource(sources, "e:"), (Words{"CAT", "DOG", "SUN"}));
    EXPECT_EQ(wordsFromTaggedSource(sources, "f:"), (Words{"CHAT", "CHIEN"}));
    EXPECT_EQ(wordsFromTaggedSource(sources, "r:"), (Words{"КОТ"}));
    // Spaces after the key or a comma stay in the pieces.
    EXPECT_EQ(wordsFromTaggedSource({"e: cat, dog"}, "e:"), (Words{" CAT", " DOG"}));
    // No line for the key: one empty piece.
    EXPECT_EQ(wordsFromTaggedSource(sources, "i:"), (Words{""}));
    // Generated word lists (upper case) never match a lower-case key.
    EXPECT_EQ(wordsFromTaggedSource({"CAT,DOG", "E:X", "e:owl"}, "e:"), (Words{"OWL"}));
    // A byte order mark at the start of any source text is skipped.
    EXPECT_EQ(wordsFromTaggedSource({"\xEF\xBB\xBF"
                                     "e:cat",
                                     "\xEF\xBB\xBF"
                                     "e:dog"},
                                    "e:"),
              (Words{"CAT", "DOG"}));
}

TEST(TaggedSource, BrokenUtf8InALineOfTheKeyGivesNoWords) {
    const Words sources{
        "e:cat\nf:ch\xC3"
        "at\n",
        "e:d\xFFog\n"};
    const level_text::TaggedSourceWords english = level_text::readTaggedSource(sources, "e:");
    EXPECT_EQ(english.invalidSource, std::optional<std::size_t>(1));
    EXPECT_TRUE(english.words.empty());
    EXPECT_EQ(level_text::readTaggedSource(sources, "f:").invalidSource, std::optional<std::size_t>(0));
    // Broken bytes in another language's lines do not matter.
    EXPECT_EQ(level_text::readTaggedSource({"e:cat\nf:ch\xC3"
                                            "at"},
                                           "e:")
                  .words,
              (Words{"CAT"}));
    engine::LogCapture log;
    EXPECT_TRUE(wordsFromTaggedSource(sources, "e:").empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "invalid UTF-8"));
}

// authorWordList joins pieces into list text. It fills `text` even for a refused list, and
// `problem` is empty exactly when the list is accepted.
TEST(AuthoredWordList, TrimsPiecesSkipsEmptyOnesAndRefusesWhatWouldBreakTheFile) {
    struct Case {
        const char* what;
        Words pieces;
        std::string text;
        bool refused;
    };
    // Skipped are pieces that are empty before trimming and not the last. {"CAT", "", ""}
    // therefore loses its middle piece but keeps the last, giving "CAT,", while " " is trimmed to
    // nothing after that choice and leaves "CAT,,DOG".
    const Case cases[] = {
        {"spaces after the commas are trimmed", {" CAT", " DOG"}, "CAT,DOG", false},
        {"an empty piece in the middle is skipped", {"CAT", "", "DOG"}, "CAT,DOG", false},
        {"no source line: nothing to write", {""}, "", false},
        {"a trailing comma in the source", {"CAT", "DOG", ""}, "CAT,DOG,", true},
        {"two trailing commas", {"CAT", "", ""}, "CAT,", true},
        {"a piece of white space only", {"CAT", " ", "DOG"}, "CAT,,DOG", true},
        {"inner spaces stay", {"ICE CREAM"}, "ICE CREAM", false},
    };
    for (const Case& c : cases) {
        const level_text::AuthoredWordList list = level_text::authorWordList(c.pieces);
        EXPECT_EQ(list.text, c.text) << c.what;
        EXPECT_EQ(!list.problem.empty(), c.refused) << c.what << ": " << list.problem;
    }
}

// Cuts are counted in code points, not bytes: "ЁЖИК" is eight bytes in UTF-8 but four letters, so
// it gives two fragments.
TEST(Fragments, PairsOfCodePointsWithAnOddOneLast) {
    EXPECT_EQ(cutIntoFragments("APPLE"), (Words{"AP", "PL", "E"}));
    EXPECT_EQ(cutIntoFragments("ORANGE"), (Words{"OR", "AN", "GE"}));
    EXPECT_EQ(cutIntoFragments("A"), (Words{"A"}));
    EXPECT_EQ(cutIntoFragments("ЁЖИК"), (Words{"ЁЖ", "ИК"}));
    EXPECT_EQ(cutIntoFragments("CAFÉ"), (Words{"CA", "FÉ"}));
    EXPECT_TRUE(cutIntoFragments("").empty());
}

namespace {

std::vector<std::string> boardProblems(const std::array<std::string, languages::kLanguageCount>& lists,
                                       std::size_t pictures, int level = 0) {
    level_text::LevelContent content;
    content.levelIndex = level;
    content.pictureCount = pictures;
    content.wordListTexts = lists;
    return level_text::checkLevelContent(content);
}

bool mentions(const Words& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

}  // namespace

TEST(LevelContentCheck, TheBoardRefusesOnlyWhatBreaksTheLevel) {
    const std::string ten = "A,B,C,D,E,F,G,H,I,J";
    std::array<std::string, languages::kLanguageCount> lists;
    lists.fill(ten);
    lists[1] = "A,B,C";
    lists[2] = "A,B,C,D,E,F,G,H,I,";
    lists[4] = "A,B,C,D,E,F,G,H,I,\xFF";
    const Words problems = boardProblems(lists, 9);
    EXPECT_TRUE(mentions(problems, "level_0/image: 9 pictures, expected 10"));
    EXPECT_TRUE(mentions(problems, "level_0/text/fr: 3 words, expected 10"));
    EXPECT_TRUE(mentions(problems, "level_0/text/ru: word 9 is empty"));
    EXPECT_TRUE(mentions(problems, "level_0/text/pt: not valid UTF-8"));
    EXPECT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);

    // Repeats, lower case, inner spaces and a byte order mark are the
    // project's own rules: the board plays such a level.
    lists.fill(ten);
    lists[0] = "A,A,C,D,E,F,G,H,I,J";
    lists[3] = "a,b,c,d,e,f,g,h,i,j";
    lists[5] = "ICE CREAM,B,C,D,E,F,G,H,I,J";
    lists[6] = "\xEF\xBB\xBF" + ten;
    EXPECT_EQ(boardProblems(lists, 10), Words{});
    EXPECT_EQ(boardProblems(lists, 10, 50), Words{"level 50 is outside the 50 levels"});
}

TEST(LevelContentCheck, ProjectRulesForTheWordsOfOneLanguage) {
    struct Case {
        const char* what;
        std::size_t language;
        Words words;
        std::string problem;  // empty: none
    };
    const Case cases[] = {
        {"sound Latin words", 1, {"ÉTOILE", "CŒUR", "GARÇON"}, ""},
        {"sound Cyrillic words", 2, {"ЁЖИК", "КОТ", "ВИДЕОДИСК"}, ""},
        {"lower case", 0, {"Cat"}, "word 0 \"Cat\" is not upper case"},
        {"ß, which the game's upper case keeps but capitals write SS",
         5,
         {"STRAßE"},
         "holds \"ß\", which is written SS in capitals"},
        {"decomposed accent", 1, {"E\xCC\x81TOILE"}, "is not in composed (NFC) form"},
        {"white space", 5, {"DER HUND"}, "holds white space"},
        {"white space at an end", 0, {" CAT"}, "holds white space"},
        {"Latin in Russian", 2, {"DVD"}, "holds \"D\", which is no letter of the Cyrillic script"},
        {"Cyrillic in English", 0, {"CАT"}, "which is no letter of the Latin script"},
        {"a digit", 0, {"R2D2"}, "holds \"2\""},
        {"a word twice", 3, {"GATO", "PERRO", "GATO"}, "word 2 \"GATO\" repeats word 0"},
    };
    for (const Case& c : cases) {
        Words problems, warnings;
        level_text::checkWordsOfLanguage("level_0/text/x", c.language, c.words, problems, warnings);
        if (c.problem.empty()) {
            EXPECT_EQ(problems, Words{}) << c.what;
        } else {
            EXPECT_TRUE(mentions(problems, c.problem)) << c.what << ": " << ::testing::PrintToString(problems);
        }
    }
    Words problems, warnings;
    level_text::checkWordsOfLanguage("level_0/text/en", 0, {"OX", "ABCDEFGHIJK"}, problems, warnings);
    EXPECT_EQ(problems, Words{});
    EXPECT_EQ(warnings.size(), 2u);
}
