// From the first launch through the language choice into level 1 on the
// real play board, solved to its victory; the next run's level list has
// level 1 completed and level 2 current.
#include <string>
#include <vector>

#include "MenuSceneTest.hpp"
#include "board/MAINCreatorTiles.hpp"
#include "board/PrefabComponentTiles.hpp"
#include "menus/LevelBulding.hpp"

namespace {

using menus_test::MenuSceneTest;

class FullFlowTest : public MenuSceneTest {
protected:
    // The letter tiles of word w, in the board's order (its photo comes last).
    std::vector<engine::GameObject*> letterTilesOf(int w) {
        std::vector<engine::GameObject*> out;
        auto* board = engine().scenes().findByName("Board")->getComponent<MAINCreatorTiles>();
        for (const engine::ObjectRef& ref : board->TilesContainer)
            if (auto* t = ref.get() ? ref.get()->getComponent<PrefabComponentTiles>() : nullptr;
                t && t->indexbutton == w)
                out.push_back(ref.get());
        if (!out.empty()) out.pop_back();
        return out;
    }
    void tapObject(engine::GameObject& object) { run("tap " + engine().scenes().pathOf(object)); }
};

TEST_F(FullFlowTest, FirstLaunchToTheEndOfLevelOneAndTheListAfterIt) {
    launch();
    run("tap-text English");
    frames(1);
    ASSERT_EQ(sceneIndex(), kStartScreen);
    run("tap PlayButton");
    frames(1);
    ASSERT_EQ(sceneIndex(), kLevelList);
    run("tap List/Content/LevelButton");
    frames(2);
    ASSERT_EQ(sceneIndex(), kPlayBoard);
    EXPECT_EQ(LevelBulding::indexT, 0);
    EXPECT_EQ(LevelBulding::translateTextLevel, "level 1");

    ASSERT_TRUE(shown("RulesWindow"));
    run("tap RulesWindow/Card/OkButton");
    for (int w = 0; w < 10; ++w) {
        SCOPED_TRACE("word " + std::to_string(w));
        for (engine::GameObject* tile : letterTilesOf(w)) tapObject(*tile);
        run("wait 0.6");
        if (w == 7) {
            // The eighth word brings the house interstitial once its overlay
            // has shown; its close works after 5 seconds.
            EXPECT_FALSE(shown("AdLayer/Interstitial"));
            run("wait 0.6");
            ASSERT_TRUE(shown("AdLayer/Interstitial"));
            run("wait 5");
            run("tap AdLayer/Interstitial/Close");
            ASSERT_FALSE(shown("AdLayer/Interstitial"));
        }
    }
    EXPECT_TRUE(shown("VictoryWindow"));
    EXPECT_EQ(stored().progress_ended_levels[0], 1);

    restart();
    ASSERT_EQ(sceneIndex(), kStartScreen);
    run("tap PlayButton");
    frames(1);
    ASSERT_EQ(sceneIndex(), kLevelList);
    EXPECT_FALSE(component<engine::Button>("List/Content/LevelButton").interactable);
    EXPECT_TRUE(shown("List/Content/LevelButton/Check"));
    EXPECT_TRUE(component<engine::Button>("List/Content/LevelButton#1").interactable);
    EXPECT_FALSE(shown("List/Content/LevelButton#1/Lock"));
}

}  // namespace
