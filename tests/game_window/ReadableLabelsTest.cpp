// Labels read well in a real window: for each of the eight accents, the
// glyphs of a selected tile's label, the hint button's label and the hint
// text are measured against the pixels drawn round them; and so is every
// label shown by every scene, window and ad.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GameComponents.hpp"
#include "SdlTestSupport.hpp"
#include "ads/house/HouseBannerStrip.hpp"
#include "ads/house/HouseCreatives.hpp"
#include "ads/house/HouseFullScreen.hpp"
#include "board/CreateTextTile.hpp"
#include "board/MAINCreatorTiles.hpp"
#include "board/PrefabComponentTiles.hpp"
#include "engine/DataFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/ScriptRunner.hpp"
#include "engine/Widgets.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine_sdl/SdlPlatform.hpp"
#include "localisation/GameTexts.hpp"
#include "localisation/LangList.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "menus/LevelBulding.hpp"
#include "menus/PlayScene.hpp"
#include "state/SaveValue.hpp"
#include "state/SavesXMLLogic.hpp"

namespace {

using sdl_test::Rgba;
using sdl_test::Screenshot;
namespace fs = std::filesystem;

// Relative luminance as WCAG defines it: each channel is made linear, then weighted. The weights
// add up to 1, so black gives 0 and white 1.
float luminance(const Rgba& c) {
    auto linear = [](int v) {
        const float s = static_cast<float>(v) / 255.0f;
        return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The WCAG contrast ratio, the same whichever colour comes first. It runs from 1 for equal
// luminances to 21 for white on black (1.05 / 0.05); the added 0.05 also keeps the divisor above
// zero.
float contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

// Rounds to the nearest step of 0 to 255 and drops alpha, so the colour has to be one that is
// drawn opaque.
Rgba toRgba(const engine::Color& c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// The contrast between a label's glyph fill and what surrounds the glyphs:
// the pixels of the fill colour inside the label's box, against the median
// luminance of the other pixels within two pixels of them.
// A rounded plate in screenshot pixels: where a label's own background lies.
struct Plate {
    engine::Rect rect;
    float radius = 0;
    bool contains(int px, int py) const {
        const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
        if (x < rect.x || y < rect.y || x > rect.x + rect.w || y > rect.y + rect.h) return false;
        const float r = std::min({radius, rect.w / 2, rect.h / 2});
        const float cx = std::clamp(x, rect.x + r, rect.x + rect.w - r),
                    cy = std::clamp(y, rect.y + r, rect.y + rect.h - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    }
};

float glyphContrast(const Screenshot& shot, const engine::Rect& box, const engine::Color& fill, int* fillPixels,
                    const std::optional<Plate>& plate = std::nullopt) {
    const Rgba want = toRgba(fill);
    const int x0 = std::max(0, static_cast<int>(box.x)), y0 = std::max(0, static_cast<int>(box.y));
    const int x1 = std::min(shot.width(), static_cast<int>(box.x + box.w));
    const int y1 = std::min(shot.height(), static_cast<int>(box.y + box.h));
    // Pixels off the label's plate (past a pill's round ends) belong to what lies behind it.
    auto isFill = [&](int x, int y) {
        return (!plate || plate->contains(x, y)) && sdl_test::near(shot.at(x, y), want, 24);
    };
    std::vector<float> around;
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (isFill(x, y)) {
                ++count;
                continue;
            }
            bool nearGlyph = false;
            for (int dy = -2; dy <= 2 && !nearGlyph; ++dy)
                for (int dx = -2; dx <= 2 && !nearGlyph; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    nearGlyph = nx >= x0 && ny >= y0 && nx < x1 && ny < y1 && isFill(nx, ny);
                }
            if (nearGlyph && (!plate || plate->contains(x, y))) around.push_back(luminance(shot.at(x, y)));
        }
    }
    *fillPixels = count;
    if (around.empty()) return 0;
    std::nth_element(around.begin(), around.begin() + static_cast<std::ptrdiff_t>(around.size() / 2), around.end());
    return contrast(luminance(want), around[around.size() / 2]);
}

class ReadableLabelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sdl_test::haveDisplay()) GTEST_SKIP() << "no X server: install xvfb";
        std::random_device seed;
        folder_ = fs::temp_directory_path() / ("lumorra-labels-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(folder_);
        engine::setDataFolder(folder_);
        engine::Log::setStderr(false);
        registerGameComponents();
        SaveValue state;
        state.languageCount = 0;
        state.coins = 100000;
        SavesXMLLogic::SavesValues(state);
        LangList::translate = 0;
        LevelBulding::indexT = 1;  // no rules window over the board
        LevelBulding::translateTextLevel = "level 2";
        PlayScene::sizeTiles = 0;

        const fs::path assets = fs::path(LUMORRA_SOURCE_DIR) / "assets";
        platform_ = engine_sdl::createSdlPlatform(sdl_test::windowOptions(assets));
        ASSERT_NE(platform_, nullptr);
        engine::EngineOptions options;
        options.assetsRoot = assets;
        options.frameMicros = 20000;
        options.seed = 7;
        engine_ = std::make_unique<engine::Engine>(*platform_, options);
        runner_ = std::make_unique<engine::ScriptRunner>(*engine_, out_);
        ASSERT_TRUE(engine_->scenes().loadSceneList());
    }
    void open(int buildIndex) {
        ASSERT_TRUE(engine_->scenes().loadScene(buildIndex));
        frames(30);
    }
    void TearDown() override {
        runner_.reset();
        engine_.reset();
        platform_.reset();
        engine::Log::setStderr(true);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->runFrame();
    }
    void tap(const std::string& path) { ASSERT_TRUE(runner_->runLine("tap " + path, 1)) << runner_->error(); }
    engine::GameObject& at(const std::string& path) { return *engine_->scenes().findPath(path); }
    std::unique_ptr<Screenshot> shoot(const std::string& name) {
        const fs::path file = sdl_test::shotPath(name);
        EXPECT_TRUE(platform_->screenshot(file));
        return std::make_unique<Screenshot>(file);
    }
    // The label's box on the screenshot: the window shows the 1080 x 1920
    // reference layout at half size.
    engine::Rect pixels(const engine::GameObject& label) const {
        const engine::Rect r = label.geometry().worldRect();
        return {r.x / 2 - 4, r.y / 2 - 4, r.w / 2 + 8, r.h / 2 + 8};
    }

    fs::path folder_;
    std::unique_ptr<engine::Platform> platform_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::ScriptRunner> runner_;
    std::ostringstream out_;
};

TEST_F(ReadableLabelsTest, EveryLabelOnAnAccentReadsAtFourAndAHalfToOneOrBetter) {
    using T = TranslateVariableText;
    ASSERT_NO_FATAL_FAILURE(open(2));
    auto* board = at("Board").getComponent<MAINCreatorTiles>();
    for (std::size_t accent = 0; accent < T::kColorCount; ++accent) {
        SCOPED_TRACE("accent " + std::to_string(accent));
        MAINCreatorTiles::colorIndex = static_cast<std::int32_t>(accent);
        at("BottomBar/HintButton/butHint").getComponent<engine::Image>()->color = T::color[accent];

        // A letter tile selected in this accent, and a square hint in its frame colour.
        PrefabComponentTiles* tile = nullptr;
        for (const engine::ObjectRef& ref : board->TilesContainer)
            if (auto* t = ref->getComponent<PrefabComponentTiles>(); t && t->indexbutton != 2019 &&
                                                                     ref->activeInHierarchy() &&
                                                                     t->gameObject().find("ImageInside") == nullptr) {
                tile = t;
                break;
            }
        ASSERT_NE(tile, nullptr);
        engine_->scrollIntoView(tile->gameObject());
        tap(engine_->scenes().pathOf(tile->gameObject()));
        tap("BottomBar/HintButton");
        frames(25);
        tap("HintWindow/SquareButton");
        frames(25);
        const auto shot = shoot("labels-accent-" + std::to_string(accent));
        ASSERT_TRUE(shot->loaded());

        struct Label {
            const char* what;
            const engine::GameObject* object;
            engine::Color fill;
        };
        const Label labels[] = {
            {"selected tile", &tile->tileText->gameObject(), {1, 1, 1, 1}},
            {"hint button", &at("BottomBar/HintButton/Label"), {1, 1, 1, 1}},
            {"hint text", &at("HintText"), T::borderColor[accent]},
        };
        for (const Label& label : labels) {
            SCOPED_TRACE(label.what);
            int fill = 0;
            const float ratio = glyphContrast(*shot, pixels(*label.object), label.fill, &fill);
            EXPECT_GT(fill, 20) << "the label's glyphs are on screen";
            EXPECT_GE(ratio, 4.5f);
        }
        tap(engine_->scenes().pathOf(tile->gameObject()));  // deselect for the next accent
        frames(2);
    }
}

// The colour a label's glyph fill comes out as: its colour, at the alpha it
// is drawn with, over the box's most common background.
engine::Color drawnFill(const engine::Text& label, const Screenshot& shot, const engine::Rect& box) {
    const float alpha = label.color.a * label.gameObject().geometry().alpha;
    if (alpha >= 0.99f) return label.color;
    std::vector<int> r, g, b;
    const int x0 = std::max(0, static_cast<int>(box.x)), y0 = std::max(0, static_cast<int>(box.y));
    const int x1 = std::min(shot.width(), static_cast<int>(box.x + box.w));
    const int y1 = std::min(shot.height(), static_cast<int>(box.y + box.h));
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const Rgba c = shot.at(x, y);
            r.push_back(c.r), g.push_back(c.g), b.push_back(c.b);
        }
    auto median = [](std::vector<int>& v) {
        if (v.empty()) return 0.0f;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return static_cast<float>(v[v.size() / 2]) / 255.0f;
    };
    const float br = median(r), bg = median(g), bb = median(b);
    return {label.color.r * alpha + br * (1 - alpha), label.color.g * alpha + bg * (1 - alpha),
            label.color.b * alpha + bb * (1 - alpha), 1};
}

bool blank(const std::string& text) { return text.find_first_not_of(" \n\t") == std::string::npos; }

// Every label shown on screen, as a player reads it: each shown label under
// the screen's roots whose box lies on the screen and inside every scroll
// view round it, its glyphs measured on one screenshot.
class EveryScreenReadable : public ReadableLabelsTest {
protected:
    void checkScreen(const std::string& what, const std::vector<const engine::GameObject*>& roots) {
        SCOPED_TRACE(what);
        frames(2);
        const auto shot = shoot("labels-" + what);
        ASSERT_TRUE(shot->loaded());
        int measured = 0;
        for (const engine::GameObject* root : roots) {
            if (!root->activeInHierarchy()) continue;
            std::vector<engine::Text*> labels = root->getComponentsInChildren<engine::Text>(false);
            if (auto* own = root->getComponent<engine::Text>()) labels.insert(labels.begin(), own);
            for (engine::Text* label : labels) {
                const engine::GameObject& o = label->gameObject();
                if (!o.activeInHierarchy() || blank(label->text) || !onScreen(o)) continue;
                const engine::Rect box = pixels(o);
                int fill = 0;
                const float ratio = glyphContrast(*shot, box, drawnFill(*label, *shot, box), &fill, plateOf(o));
                const std::string path = engine_->scenes().pathOf(o);
                // A count badge's one digit shows only a few pixels of pure fill.
                EXPECT_GT(fill, 10) << path << " \"" << label->text << "\": its glyphs are on screen";
                EXPECT_GE(ratio, 4.5f) << path << " \"" << label->text << "\"";
                if (fill > 10 && ratio < lowest_) lowest_ = ratio, lowestWhere_ = what + " " + path;
                ++measured;
            }
        }
        EXPECT_GT(measured, 0) << "the screen shows labels";
        ++screens_;
    }
    // The shown plate the label sits on: an image on its object or its parent.
    std::optional<Plate> plateOf(const engine::GameObject& label) const {
        for (const engine::GameObject* o : {&label, static_cast<const engine::GameObject*>(label.parent())}) {
            const auto* image = o ? o->getComponent<engine::Image>() : nullptr;
            if (!image || image->color.a <= 0) continue;
            const engine::Rect r = o->geometry().worldRect();
            return Plate{{r.x / 2, r.y / 2, r.w / 2, r.h / 2}, image->cornerRadius / 2};
        }
        return std::nullopt;
    }
    bool onScreen(const engine::GameObject& o) const {
        const engine::Rect r = o.geometry().worldRect();
        auto inside = [](const engine::Rect& a, const engine::Rect& b) {
            return a.x >= b.x - 1 && a.y >= b.y - 1 && a.x + a.w <= b.x + b.w + 1 && a.y + a.h <= b.y + b.h + 1;
        };
        if (!inside(r, {0, 0, engine::kReferenceWidth, engine::kReferenceHeight})) return false;
        for (const engine::GameObject* p = o.parent(); p; p = p->parent())
            if (const auto* view = p->getComponent<engine::ScrollView>(); view && !inside(r, view->viewportRect()))
                return false;
        return true;
    }
    std::vector<const engine::GameObject*> shownRoots() const {
        std::vector<const engine::GameObject*> out;
        for (const auto& r : engine_->scenes().activeScene()->roots())
            if (r->activeSelf()) out.push_back(r.get());
        return out;
    }
    // Each window of the scene on its own over what is shown.
    void checkEachWindow(const std::string& scene, const std::vector<std::string>& windows) {
        for (const std::string& name : windows) {
            engine::GameObject& window = at(name);
            window.setActive(true);
            frames(60);  // past its opening clip
            checkScreen(scene + "-" + name, {&window});
            window.setActive(false);
            frames(2);
        }
    }
    static void storeState(std::int32_t language, std::int32_t levelsDone) {
        SaveValue state;
        state.languageCount = language;
        state.coins = 100000;
        if (language >= 0) state.progress_ended_levels[static_cast<std::size_t>(language)] = levelsDone;
        SavesXMLLogic::SavesValues(state);
    }

    float lowest_ = 100;
    std::string lowestWhere_;
    int screens_ = 0;
};

TEST_F(EveryScreenReadable, EveryLabelOfEveryScreenWindowAndAdReadsAtFourAndAHalfToOneOrBetter) {
    storeState(-1, 0);
    ASSERT_NO_FATAL_FAILURE(open(0));
    checkScreen("language-list", shownRoots());

    storeState(0, 2);
    ASSERT_NO_FATAL_FAILURE(open(3));
    checkScreen("start-screen", shownRoots());

    ASSERT_NO_FATAL_FAILURE(open(1));
    checkScreen("level-list", shownRoots());
    checkEachWindow("level-list", {"ResetButton", "ResetWindow"});

    ASSERT_NO_FATAL_FAILURE(open(2));
    frames(100);  // the banner loads
    at("VideoRow/VideoButton").setActive(true);
    checkScreen("board-primary-video", shownRoots());
    at("VideoRow/RewardButton").setActive(true);
    checkScreen("board-second-video", shownRoots());
    // The notes show what the board puts in them.
    at("NoCoinsNote/Label").getComponent<engine::Text>()->text = GameTexts::m_notEnoughCoins[0];
    at("SolvedBanner/Word").getComponent<engine::Text>()->text = "SUNFLOWER";
    checkEachWindow("board",
                    {"RulesWindow", "HintWindow", "VictoryWindow", "RateWindow", "NoCoinsNote", "SolvedBanner"});
    // Each ad view with each of the house creatives on it, as the network puts them there.
    for (const char* ad : {"AdLayer/Banner", "AdLayer/Interstitial", "AdLayer/Spot"}) {
        engine::GameObject& layer = at(ad);
        layer.setActive(true);
        frames(30);
        for (std::size_t creative = 0; creative < ads::houseCreativeCount(); ++creative) {
            const ads::HouseCreative c = ads::houseCreative(creative);
            if (auto* strip = layer.getComponent<ads::HouseBannerStrip>())
                ads::showHouseCreative(c, strip->plate.get(), strip->picture.get(), strip->title.get(),
                                       strip->line.get(), strip->mark.get());
            if (auto* full = layer.getComponent<ads::HouseFullScreen>())
                ads::showHouseCreative(c, full->plate.get(), full->picture.get(), full->title.get(), full->line.get(),
                                       full->mark.get());
            checkScreen("ad-" + layer.name() + "-" + std::to_string(creative), {&layer});
        }
        layer.setActive(false);
    }
    EXPECT_GE(screens_, 14);
    std::cout << "lowest contrast " << lowest_ << ":1 at " << lowestWhere_ << "\n";
}

}  // namespace
