// Every data file the game ships loads without a single error line: each
// scene of the scene list (the named ones built without running), each
// template and clip, and every level in every language, over a fresh game's
// save file; and every file a data file or a code table names exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../menus/MenuSceneTest.hpp"
#include "ads/house/HouseCreatives.hpp"
#include "board/ContentPaths.hpp"
#include "engine/AnimationClip.hpp"
#include "engine/Resources.hpp"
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

// The first folder of the paths data files name: a string value starting
// with one of these is a path below the assets.
const std::set<std::string> kAssetFolders = {"clips", "content", "fonts", "scenes", "sounds", "templates"};

// True when `path` names a file or folder of the assets, with or without its
// extension, or (ending in "_") is the start of the names of one.
bool assetExists(const std::string& path) {
    const engine::Resources assets(gameAssets());
    static constexpr std::string_view kDataExtensions[] = {".json", ".wav", ".ogg", ".ttf", ".txt"};
    if (assets.pictureFile(path) || assets.fileOf(path, kDataExtensions) ||
        std::filesystem::is_directory(gameAssets() / path))
        return true;
    if (path.ends_with('_')) {
        const std::filesystem::path prefix = gameAssets() / path;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(prefix.parent_path(), error))
            if (entry.path().filename().string().starts_with(prefix.filename().string())) return true;
    }
    return false;
}

// Every string value in `value` that names a path below the assets, with where it stands.
void namedPaths(const nlohmann::json& value, const std::string& where,
                std::vector<std::pair<std::string, std::string>>& out) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) namedPaths(member, where + "/" + key, out);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) namedPaths(value[i], where + "/" + std::to_string(i), out);
    } else if (value.is_string()) {
        const std::string text = value.get<std::string>();
        const std::size_t slash = text.find('/');
        if (slash != std::string::npos && kAssetFolders.contains(text.substr(0, slash))) out.emplace_back(where, text);
    }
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

TEST_F(ShippedDataTest, EveryNamedSceneBuildsWithoutAnError) {
    freshSave(0);
    launch(kStartScreen);
    log_.clear();
    const auto& named = engine().scenes().namedScenes();
    ASSERT_FALSE(named.empty());
    for (const engine::SceneEntry& scene : named) {
        EXPECT_TRUE(engine().scenes().buildWithoutRunning(scene.file)) << scene.name;
        frames(1);
        expectNoErrors(scene.name);
    }
}

TEST(ShippedReferencesTest, EveryPathADataFileNamesExists) {
    std::size_t checked = 0;
    for (const char* folder : {"scenes", "templates", "clips"})
        for (const std::string& file : dataFiles(folder)) {
            std::ifstream in(gameAssets() / file);
            const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
            ASSERT_FALSE(document.is_discarded()) << file;
            std::vector<std::pair<std::string, std::string>> paths;
            namedPaths(document, file, paths);
            for (const auto& [where, path] : paths)
                EXPECT_TRUE(assetExists(path)) << where << " names " << path << ", which is not there";
            checked += paths.size();
        }
    EXPECT_GT(checked, 50u);  // the walk found the templates, pictures and sounds the data names
}

// Clips are named without their folder: by an Animation's playOnStart, and
// by the argument of a listener calling Play.
void namedClips(const nlohmann::json& value, const std::string& where,
                std::vector<std::pair<std::string, std::string>>& out) {
    if (value.is_object()) {
        if (value.contains("playOnStart") && value["playOnStart"].is_string())
            out.emplace_back(where + "/playOnStart", value["playOnStart"].get<std::string>());
        if (value.value("operation", "") == "Play" && value.contains("arg") && value["arg"].is_string())
            out.emplace_back(where, value["arg"].get<std::string>());
        for (const auto& [key, member] : value.items()) namedClips(member, where + "/" + key, out);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) namedClips(value[i], where + "/" + std::to_string(i), out);
    }
}

TEST(ShippedReferencesTest, EveryClipADataFileNamesExists) {
    std::size_t checked = 0;
    for (const char* folder : {"scenes", "templates"})
        for (const std::string& file : dataFiles(folder)) {
            std::ifstream in(gameAssets() / file);
            std::vector<std::pair<std::string, std::string>> clips;
            namedClips(nlohmann::json::parse(in, nullptr, false), file, clips);
            for (const auto& [where, clip] : clips)
                EXPECT_TRUE(std::filesystem::is_regular_file(gameAssets() / "clips" / (clip + ".json")))
                    << where << " plays " << clip;
            checked += clips.size();
        }
    EXPECT_GT(checked, 3u);
}

// The authoring tool's scene sets `pt` itself; it must name the level folders
// the content-path helper names.
TEST(ShippedReferencesTest, TheToolSceneWritesIntoTheLevelFolders) {
    std::ifstream in(gameAssets() / "scenes/TextCreatesc.json");
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> prefixes;
    for (const auto& object : scene.value("objects", nlohmann::json::array()))
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "CreateTXT") prefixes.push_back(component.value("pt", ""));
    EXPECT_EQ(prefixes, std::vector<std::string>{content_paths::levelResourcePrefix()});
}

TEST(ShippedReferencesTest, EveryPictureTheHouseCreativesShowExists) {
    ASSERT_GT(ads::houseCreativeCount(), 0u);
    for (std::size_t i = 0; i < ads::houseCreativeCount(); ++i) {
        const std::string& picture = *ads::houseCreative(i).picture;
        EXPECT_TRUE(engine::Resources(gameAssets()).pictureFile(picture)) << picture;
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
