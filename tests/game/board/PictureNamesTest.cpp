// The reader of the picture name table: a table as the content build writes
// it, and tables broken in the ways that must stop the checker, never crash it.
#include <gtest/gtest.h>

#include "board/PictureNames.hpp"

namespace {

// Wraps the given name lists in a table of one picture with a valid emoji, so that a case varies
// only the lists. The three closing braces end the picture, the "pictures" object and the root.
std::string row(const std::string& languages) {
    return R"({"pictures": {"level_0/image/00.png": {"emoji": "🐱", )" + languages + "}}}";
}

// The sp list is empty on purpose: each language needs a list, but the list may hold no names.
const std::string kSevenLanguages =
    R"("en": ["cat face", "cat"], "fr": ["chat"], "ru": ["кошка"], "sp": [], "pt": ["gato"], "ge": ["Katze"], "it": ["gatto"])";

}  // namespace

TEST(PictureNames, ReadsEveryPictureWithItsNamesByLanguage) {
    std::string error;
    const auto table = level_text::readPictureNames(row(kSevenLanguages), error);
    ASSERT_TRUE(table) << error;
    ASSERT_EQ(table->size(), 1u);
    const level_text::PictureNames& cat = table->at("level_0/image/00.png");
    EXPECT_EQ(cat.emoji, "🐱");
    // Names keep their order from the JSON, and the index follows the language order en, fr, ru,
    // sp.
    EXPECT_EQ(cat.byLanguage[0], (std::vector<std::string>{"cat face", "cat"}));
    EXPECT_EQ(cat.byLanguage[2], std::vector<std::string>{"кошка"});
    EXPECT_TRUE(cat.byLanguage[3].empty());
}

TEST(PictureNames, RefusesATableItCannotTrust) {
    // Errors are compared whole, and the first fault ends the reading: with only "en" given, six
    // lists are missing but the message names just fr. The last case swaps one name in a good
    // table for bytes that are not UTF-8.
    const struct {
        std::string json, error;
    } cases[] = {
        {"", "not valid JSON"},
        {R"({"pictures": {)", "not valid JSON"},
        {"[1, 2]", R"(no "pictures" object)"},
        {R"({"pictures": []})", R"(no "pictures" object)"},
        {R"({"pictures": {"level_0/image/00.png": 5}})", "level_0/image/00.png: no emoji"},
        {R"({"pictures": {"level_0/image/00.png": {"emoji": 5}}})", "level_0/image/00.png: no emoji"},
        {row(R"("en": ["cat"])"), "level_0/image/00.png: no list of fr names"},
        {row(R"("en": "cat")"), "level_0/image/00.png: no list of en names"},
        {row(R"("en": [7], "fr": [], "ru": [], "sp": [], "pt": [], "ge": [], "it": [])"),
         "level_0/image/00.png: a en name that is no text"},
        {row(kSevenLanguages).replace(row(kSevenLanguages).find("gatto"), 5, "ga\xFFto"), "not valid JSON"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(level_text::readPictureNames(c.json, error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}
