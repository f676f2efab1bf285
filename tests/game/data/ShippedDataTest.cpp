// Every data file the game ships loads without a single error line: each
// scene of the scene list, each template and clip, and every level in every
// language, over a fresh game's save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../menus/MenuSceneTest.hpp"
#include "engine/AnimationClip.hpp"
#include "engine/Template.hpp"
#include "localisation/LevelTuning.hpp"
#include "localisation/TranslateVariableText.hpp"

using menus_test::gameAssets;
using menus_test::MenuSceneTest;

namespace {

// Resource paths ("templates/tiles/LetterTile.json") of the JSON files below `folder` of the assets.
std::vector<std::string> dataFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(gameAssets() / folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(std::filesystem::relative(entry.path(), gameAssets()).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

class ShippedDataTest : public MenuSceneTest {
protected:
    // A fresh game's save: the language chosen, nothing played.
    void freshSave(int language) {
        SaveValue fresh;
        fresh.languageCount = language;
        store(fresh);
    }
    void expectNoErrors(const std::string& what) {
        for (const auto& line : log_.lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << what << ": " << line.text;
        log_.clear();
    }
};

class ShippedLevelsTest : public ShippedDataTest, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_F(ShippedDataTest, EverySceneLoadsAndRunsWithoutAnError) {
    freshSave(0);
    launch();
    expectNoErrors("start");
    // The language scene goes on to the start screen once a language is chosen.
    const int scenes[] = {kLanguageScene, kStartScreen, kLevelList, kPlayBoard};
    for (int scene : scenes) {
        ASSERT_TRUE(engine().scenes().loadScene(scene));
        frames(30);
        EXPECT_EQ(sceneIndex(), scene == kLanguageScene ? kStartScreen : scene);
        expectNoErrors("scene " + std::to_string(scene));
    }
}

TEST_F(ShippedDataTest, EveryTemplateAndClipLoadsWithoutAnError) {
    freshSave(0);
    launch(kStartScreen);
    log_.clear();
    const std::vector<std::string> templates = dataFiles("templates");
    ASSERT_FALSE(templates.empty());
    engine::GameObject* holder = engine().scenes().activeScene()->roots()[0].get();
    for (const std::string& file : templates) {
        engine::GameObject* made = engine().instantiate(engine::Template{file}, holder);
        EXPECT_NE(made, nullptr) << file;
        frames(2);
        if (made) made->destroy();
        frames(1);
        expectNoErrors(file);
    }
    const std::vector<std::string> clips = dataFiles("clips");
    ASSERT_FALSE(clips.empty());
    for (const std::string& file : clips) {
        const std::string name = std::filesystem::path(file).stem().string();
        EXPECT_NE(engine().clips().get(name), nullptr) << file;
        expectNoErrors(file);
    }
}

TEST_P(ShippedLevelsTest, EveryLevelLoadsOnTheBoardWithoutAnError) {
    const int language = GetParam();
    freshSave(language);
    launch(kStartScreen);
    expectNoErrors("start");
    for (int level = 0; level < static_cast<int>(levelTuning::kLevelCount); ++level) {
        LangList::translate = language;
        LevelBulding::indexT = level;
        ASSERT_TRUE(engine().scenes().loadScene(kPlayBoard));
        frames(5);
        ASSERT_EQ(sceneIndex(), kPlayBoard);
        expectNoErrors(std::string(TranslateVariableText::fileName[static_cast<std::size_t>(language)]) + " level " +
                       std::to_string(level));
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, ShippedLevelsTest,
                         ::testing::Range(0, static_cast<int>(TranslateVariableText::kLanguageCount)));
