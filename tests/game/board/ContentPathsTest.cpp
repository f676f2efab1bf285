// The level folder names and the paths in them, from their one home, and the
// copy the web page's build keeps of the picture folders' pattern.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/ContentPaths.hpp"
#include "localisation/Languages.hpp"

TEST(ContentPathsTest, PathsOfALevel) {
    EXPECT_EQ(content_paths::levelFolder(3), "level_3");
    EXPECT_EQ(content_paths::wordList(3, 2), "level_3/text/ru");
    EXPECT_EQ(content_paths::picture(31, 2), "level_31/image/02");
    EXPECT_EQ(content_paths::picture(3, 19), "level_3/image/19");
    EXPECT_EQ(content_paths::resource(content_paths::pictureFolder(0)), "content/level_0/image");
    EXPECT_EQ(content_paths::levelResourcePrefix() + "7", content_paths::resource(content_paths::levelFolder(7)));
    EXPECT_EQ(content_paths::wordList(0, languages::kLanguageCount - 1), "level_0/text/it");
}

TEST(ContentPathsTest, OnlyALevelFolderNameGivesALevel) {
    const struct {
        const char* name;
        std::optional<std::size_t> level;
    } cases[] = {
        {"level_0", 0},
        {"level_49", 49},
        {"level_999999", 999999},
        {"level_", std::nullopt},
        {"level_07", std::nullopt},
        {"level_1x", std::nullopt},
        {"level_-1", std::nullopt},
        {"level_+1", std::nullopt},
        {"level_1234567", std::nullopt},
        {"Level_1", std::nullopt},
        {"list", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(content_paths::levelOfFolder(c.name), c.level) << c.name;
}

// The page's build leaves the level pictures out of its package by a glob
// of the level folders; it cannot call the code, so it is checked here.
TEST(ContentPathsTest, TheWebPagesBuildGlobsTheLevelPictureFolders) {
    std::ifstream in(std::filesystem::path(LUMORRA_SOURCE_DIR) / "apps/lumorra/web/page.cmake");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string glob = content_paths::levelResourcePrefix() + "*/image/*";
    std::size_t uses = 0;
    for (std::size_t at = text.str().find(glob); at != std::string::npos; at = text.str().find(glob, at + 1)) ++uses;
    EXPECT_EQ(uses, 2u) << glob;
}
