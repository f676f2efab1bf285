// Where the level list opens, and the pictures on its buttons.
#include <set>
#include <string>

#include "MenuSceneTest.hpp"
#include "engine/Widgets.hpp"
#include "menus/LevelBulding.hpp"

namespace {

using menus_test::MenuSceneTest;

class LevelListOpeningTest : public MenuSceneTest {
protected:
    engine::GameObject& button(int a) {
        return at("List/Content/LevelButton" + (a == 0 ? std::string() : "#" + std::to_string(a)));
    }
    // True when the whole button lies inside the list's view.
    bool inView(int a) {
        const engine::Rect r = button(a).worldRect();
        const engine::Rect v = component<engine::ScrollView>("List").viewportRect();
        return r.y >= v.y && r.y + r.h <= v.y + v.h;
    }
};

TEST_F(LevelListOpeningTest, OpensWithTheCurrentLevelInView) {
    for (const int done : {0, 7, 36, 49, 50}) {
        SCOPED_TRACE("levels done: " + std::to_string(done));
        SaveValue state;
        state.progress_ended_levels[1] = done;
        openList(1, state);
        frames(1);
        EXPECT_TRUE(inView(std::min(done, 49)));
        if (done == 0) {
            EXPECT_EQ(component<engine::ScrollView>("List").scrollOffset(), 0.0f) << "a new player sees the top";
        }
        stop();
    }
}

TEST_F(LevelListOpeningTest, EveryLevelHasAPictureOfItsOwnThatIsNoLevelsPicture) {
    openList(0, SaveValue{});
    const LevelBulding& list = component<LevelBulding>("Menu");
    ASSERT_EQ(list.childrenimage.size(), static_cast<std::size_t>(list.NumberLevels));
    const std::set<std::string> distinct(list.childrenimage.begin(), list.childrenimage.end());
    EXPECT_EQ(distinct.size(), list.childrenimage.size());
    for (const std::string& picture : list.childrenimage) {
        // The content checker makes sure the list's pictures show nothing a
        // level shows; here: the list draws from them, never from a level.
        EXPECT_EQ(picture.rfind("content/list/", 0), 0u) << picture;
        EXPECT_TRUE(std::filesystem::exists(menus_test::gameAssets() / (picture + ".png"))) << picture;
    }
}

}  // namespace
