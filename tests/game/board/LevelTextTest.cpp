#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/LevelContentCheck.hpp"
#include "board/LevelText.hpp"
#include "localisation/TranslateVariableText.hpp"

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
}

TEST(Fragments, PairsOfCodePointsWithAnOddOneLast) {
    EXPECT_EQ(cutIntoFragments("APPLE"), (Words{"AP", "PL", "E"}));
    EXPECT_EQ(cutIntoFragments("ORANGE"), (Words{"OR", "AN", "GE"}));
    EXPECT_EQ(cutIntoFragments("A"), (Words{"A"}));
    EXPECT_EQ(cutIntoFragments("ЁЖИК"), (Words{"ЁЖ", "ИК"}));
    EXPECT_EQ(cutIntoFragments("CAFÉ"), (Words{"CA", "FÉ"}));
    EXPECT_TRUE(cutIntoFragments("").empty());
}

TEST(LevelContentCheck, NamesEachBrokenRule) {
    level_text::LevelContent content;
    content.levelIndex = 0;
    content.pictureCount = 9;
    const std::string ten = "A,B,C,D,E,F,G,H,I,J";
    content.wordListTexts.fill(ten);
    content.wordListTexts[1] = "A,B,C";
    content.wordListTexts[2] = "A,B,C,D,E,F,G,H,I,";
    content.wordListTexts[3] = "A,b,C,D,E,F,G,H,I,J";
    const Words problems = level_text::checkLevelContent(content);
    const auto mentions = [&](const std::string& text) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("level_0/image: 9 pictures, expected 10"));
    EXPECT_TRUE(mentions("level_0/text/fr: 3 words, expected 10"));
    EXPECT_TRUE(mentions("level_0/text/ru: word 9 is empty"));
    EXPECT_TRUE(mentions("level_0/text/sp: word 1 \"b\" is not upper case"));
    EXPECT_EQ(problems.size(), 4u);
}

// The content the game ships keeps every rule the board relies on.
TEST(ShippedContent, EveryLevelIsSound) {
    const std::filesystem::path root = std::filesystem::path(LUMORRA_SOURCE_DIR) / "assets/content";
    int levels = 0;
    for (int level = 0; level < static_cast<int>(TranslateVariableText::kLevelCount); ++level) {
        const auto folder = root / ("level_" + std::to_string(level));
        if (!std::filesystem::exists(folder)) continue;
        ++levels;
        level_text::LevelContent content;
        content.levelIndex = level;
        for (std::size_t lang = 0; lang < 7; ++lang) {
            std::ifstream in(folder / "text" / (TranslateVariableText::fileName[lang] + ".txt"), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            content.wordListTexts[lang] = text.str();
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder / "image"))
            if (entry.path().extension() == ".png") ++content.pictureCount;
        EXPECT_EQ(level_text::checkLevelContent(content), Words{}) << folder;
    }
    EXPECT_GE(levels, 3);
}
