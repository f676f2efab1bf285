// Every control a player can see, in every scene, window and ad, on the
// shortest layout column (every phone of 9:16, every tablet and landscape
// window), a 9:19.5 phone's and the tallest, in both tile sizes: at least
// 48 dp (144 units on a 1080-unit-wide phone) each way, wholly inside the
// column (or inside the scroll view that moves it there), and clear of the
// other controls shown with it.
#include <algorithm>
#include <iostream>
#include <sstream>

#include "AdsSceneFixture.hpp"
#include "engine/ui/ScrollView.hpp"

namespace ads_test {
namespace {

constexpr float kFingerUnits = 144;  // 48 dp at 1080 units = 360 dp

struct Shape {
    const char* name;
    int tileSize;
    float columnHeight;
};

bool insideAScrollView(const engine::GameObject& o) {
    for (const engine::GameObject* p = o.parent(); p; p = p->parent())
        if (p->getComponent<engine::ScrollView>()) return true;
    return false;
}

bool contains(const engine::Rect& outer, const engine::Rect& inner) {
    constexpr float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.w <= outer.x + outer.w + e &&
           inner.y + inner.h <= outer.y + outer.h + e;
}

float overlapArea(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

class ScreenLayout : public AdsSceneTest, public ::testing::WithParamInterface<Shape> {
protected:
    void useShape() {
        const float h = GetParam().columnHeight;
        platform_->setScreenShape({h, {0, 0, engine::kReferenceWidth, h}});
        frames(2);
    }
    std::string path(const engine::GameObject& o) const { return engine_->scenes().pathOf(o); }

    // Checks the controls shown under `roots` as one screen: sizes, the
    // column, and no two controls sharing area unless one holds the other
    // (a window's backdrop holds its panel's controls).
    void checkScreen(const std::string& what, const std::vector<const engine::GameObject*>& roots) {
        SCOPED_TRACE(what);
        std::vector<const engine::GameObject*> controls;
        for (const engine::GameObject* root : roots) collectShownControls(*root, controls);
        EXPECT_FALSE(controls.empty()) << "the screen shows controls";
        const float height = GetParam().columnHeight;
        for (const engine::GameObject* c : controls) {
            const engine::Rect r = c->worldRect();
            smallest_ = std::min({smallest_, r.w, r.h});
            EXPECT_TRUE(r.w >= kFingerUnits - 0.5f && r.h >= kFingerUnits - 0.5f)
                << path(*c) << " is " << r.w << "x" << r.h << ", smaller than a finger";
            if (!insideAScrollView(*c)) {
                EXPECT_TRUE(contains({0, 0, engine::kReferenceWidth, height}, r))
                    << path(*c) << " lies partly off the screen: " << r.x << "," << r.y << " " << r.w << "x" << r.h;
            }
        }
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const std::optional<engine::Rect> ta = tappableRect(*controls[i]), tb = tappableRect(*controls[j]);
                if (!ta || !tb) continue;
                const engine::Rect a = *ta, b = *tb;
                if (contains(a, b) || contains(b, a)) continue;
                EXPECT_LT(overlapArea(a, b), 1.0f) << path(*controls[i]) << " and " << path(*controls[j]) << " overlap";
            }
        ++screens_;
    }
    // The parts of a full-screen ad (its card's parts, or the spot's own) lie
    // inside the column and clear of one another: no picture over the mark,
    // no countdown over the line above it.
    void checkPartsApart(const std::string& ad) {
        SCOPED_TRACE(ad + " parts");
        const float height = GetParam().columnHeight;
        std::vector<std::vector<const engine::GameObject*>> groups(1);
        for (const auto& part : at(ad)->children()) {
            if (!part->activeSelf()) continue;
            groups[0].push_back(part.get());
            if (part->name() == "Card") {
                groups.emplace_back();
                for (const auto& inner : part->children())
                    if (inner->activeSelf()) groups.back().push_back(inner.get());
            }
        }
        for (const auto& group : groups) {
            EXPECT_GE(group.size(), 3u);
            for (std::size_t i = 0; i < group.size(); ++i) {
                const engine::Rect a = group[i]->worldRect();
                EXPECT_TRUE(contains({0, 0, engine::kReferenceWidth, height}, a))
                    << path(*group[i]) << " leaves the screen";
                for (std::size_t j = i + 1; j < group.size(); ++j)
                    EXPECT_LT(overlapArea(a, group[j]->worldRect()), 1.0f)
                        << path(*group[i]) << " and " << path(*group[j]) << " overlap";
            }
        }
    }
    std::vector<const engine::GameObject*> shownRoots() const {
        std::vector<const engine::GameObject*> out;
        for (const auto& r : engine_->scenes().activeScene()->roots())
            if (r->activeSelf()) out.push_back(r.get());
        return out;
    }
    // Shows each hidden root of the scene on its own over what is shown.
    void checkEachWindow(const std::string& scene, const std::vector<std::string>& skip = {}) {
        for (const auto& root : engine().scenes().activeScene()->roots()) {
            if (root->activeSelf() || std::find(skip.begin(), skip.end(), root->name()) != skip.end()) continue;
            root->setActive(true);
            waitSeconds(1);  // past the window's opening clip
            std::vector<const engine::GameObject*> controls;
            collectShownControls(*root, controls);
            if (!controls.empty()) checkScreen(scene + " " + root->name(), {root.get()});
            root->setActive(false);
            frames(1);
        }
    }

    float smallest_ = 1e9f;
    int screens_ = 0;
};

TEST_P(ScreenLayout, EveryShownControlTakesAFingerAndStaysOnScreen) {
    const Shape shape = GetParam();
    {
        SaveValue fresh;
        fresh.languageCount = -1;
        store(fresh);
        enterScene(0);
        useShape();
        ASSERT_TRUE(shown("WindowLang"));
        checkScreen("language list", shownRoots());
    }
    {
        storeCoins(500);
        choose(0, 0, shape.tileSize);
        enterScene(3);
        useShape();
        checkScreen("start screen", shownRoots());
        checkEachWindow("start screen", {"PleaseWait"});
    }
    {
        SaveValue played;
        played.coins = 500;
        store(played);
        enterScene(kLevelList);
        useShape();
        checkScreen("level list", shownRoots());
        checkEachWindow("level list", {"PleaseWait"});
    }
    for (int level : {0, 2}) {
        choose(0, level, shape.tileSize);
        enterBoard();
        useShape();
        waitSeconds(1.5);
        if (shown("RulesWindow")) {
            checkScreen("rules", {at("RulesWindow")});
            closeRules();
            frames(2);
        }
        // Both video buttons up at once, as the two managers can leave them.
        at("VideoRow/VideoButton")->setActive(true);
        at("VideoRow/RewardButton")->setActive(true);
        frames(1);
        checkScreen("board", shownRoots());
        checkEachWindow("board");
        // The ad layer's full-screen ads, each on its own over the board.
        for (const char* ad : {"AdLayer/Interstitial", "AdLayer/Spot"}) {
            at(ad)->setActive(true);
            waitSeconds(1);
            checkScreen(ad, {at(ad)});
            checkPartsApart(ad);
            at(ad)->setActive(false);
            frames(1);
        }
    }
    EXPECT_GE(screens_, 15) << "every scene and window was looked at";
    std::ostringstream note;
    note << shape.name << ": smallest control " << smallest_ << " units = " << smallest_ / 3 << " dp";
    RecordProperty("smallest", note.str());
    std::cout << note.str() << "\n";
}

// The board's view: at least 45% of the column's height, with at least four
// full rows of standard tiles or three of big ones in view before any scroll.
TEST_P(ScreenLayout, TheBoardsViewTakesNearlyHalfTheHeightAndShowsFullRows) {
    const Shape shape = GetParam();
    for (int level : {0, 2}) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        choose(0, level, shape.tileSize);
        enterBoard();
        useShape();
        const engine::Rect view = at("Grid")->getComponent<engine::ScrollView>()->viewportRect();
        EXPECT_GE(view.h, 0.45f * shape.columnHeight);
        int inView = 0, tiles = 0;
        std::vector<float> rowTops;
        for (const auto& tile : at("Grid/Content")->children()) {
            if (!tile->activeSelf()) continue;
            ++tiles;
            const engine::Rect r = tile->worldRect();
            if (!contains(view, r)) continue;
            ++inView;
            if (std::find(rowTops.begin(), rowTops.end(), r.y) == rowTops.end()) rowTops.push_back(r.y);
        }
        EXPECT_GE(static_cast<int>(rowTops.size()), shape.tileSize == 0 ? 4 : 3) << "full rows in view";
        std::cout << shape.name << " level " << level + 1 << ": view " << view.h / shape.columnHeight * 100
                  << "% of the height, " << inView << " of " << tiles << " tiles in full view, " << rowTops.size()
                  << " full rows\n";
    }
}

INSTANTIATE_TEST_SUITE_P(TileSizesAndShapes, ScreenLayout,
                         ::testing::Values(Shape{"StandardOnAPhoneOrWider", 0, engine::kMinReferenceHeight},
                                           Shape{"BigOnAPhoneOrWider", 1, engine::kMinReferenceHeight},
                                           Shape{"StandardOnANineByNineteenAndAHalfPhone", 0, 2340},
                                           Shape{"BigOnANineByNineteenAndAHalfPhone", 1, 2340},
                                           Shape{"StandardOnATallPhone", 0, engine::kMaxReferenceHeight},
                                           Shape{"BigOnATallPhone", 1, engine::kMaxReferenceHeight}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ads_test
