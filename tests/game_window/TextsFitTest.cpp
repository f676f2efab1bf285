// Every text the game shows fits its box, by the shipped fonts' own metrics
// as the window's renderer sets them (its text fitter): the labels of every
// scene and window in all seven languages, every house ad's card in the ad
// labels it may show in, and every word of every level in
// the solved-word overlay and in the victory window's recap, on a 9:16, a
// 3:4 and a 9:21 screen. The scenes run headless; only the measuring is the
// window backend's, at one pixel per reference unit (a 1080 pixel phone).
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GameComponents.hpp"
#include "TextFit.hpp"
#include "ads/AdMAnager.hpp"
#include "ads/VideoAdsManager.hpp"
#include "ads/house/HouseAdsOptions.hpp"
#include "ads/house/HouseCreatives.hpp"
#include "board/LevelRecap.hpp"
#include "board/LevelText.hpp"
#include "engine/DataFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/ScriptRunner.hpp"
#include "engine/Widgets.hpp"
#include "engine_headless/HeadlessPlatform.hpp"
#include "localisation/LangList.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "menus/LevelBulding.hpp"
#include "menus/PlayScene.hpp"
#include "state/SaveValue.hpp"
#include "state/SavesXMLLogic.hpp"

namespace {

namespace fs = std::filesystem;
using T = TranslateVariableText;

const fs::path kAssets = fs::path(LUMORRA_SOURCE_DIR) / "assets";
constexpr int kLevels = 50;
constexpr int kLanguages = 7;
// 12 sp on a phone 360 dp wide, whose 1080 reference units are 3 per dp.
constexpr int kSmallestRecapText = 36;

struct Shape {
    const char* name;
    float height;  // of the 1080 wide column
};
const Shape kShapes[] = {{"9:16", 1920}, {"3:4", 1440}, {"9:21", 2520}};

class TextsFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        std::random_device seed;
        folder_ = fs::temp_directory_path() / ("lumorra-fit-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(folder_);
        engine::setDataFolder(folder_);
        engine::Log::setStderr(false);
        registerGameComponents();
        fonts_ = std::make_unique<engine_sdl::Fonts>(kAssets / "fonts/NotoSans-Regular.ttf",
                                                     kAssets / "fonts/NotoSans-Bold.ttf");
        fitter_ = std::make_unique<engine_sdl::TextFitter>(*fonts_);
        ASSERT_TRUE(fitter_->loaded());
    }
    void TearDown() override {
        runner_.reset();
        engine_.reset();
        platform_.reset();
        fitter_.reset();
        fonts_.reset();
        AdMAnager::instance.reset();
        VideoAdsManager::instance.reset();
        ads::HouseAdsOptions::current() = {};
        TTF_Quit();
        engine::Log::setStderr(true);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // A fresh run of the game on `shape`, from a fresh data folder, entering `scene`.
    void enter(const Shape& shape, int scene, const SaveValue* state = nullptr) {
        runner_.reset();
        engine_.reset();
        AdMAnager::instance.reset();
        VideoAdsManager::instance.reset();
        std::error_code ec;
        fs::remove(SavesXMLLogic::savePath(), ec);
        if (state) SavesXMLLogic::SavesValues(*state);
        platform_ = std::make_unique<engine_headless::HeadlessPlatform>(kAssets, 20000);
        platform_->setScreenShape({shape.height, {0, 0, engine::kReferenceWidth, shape.height}});
        engine::EngineOptions options;
        options.assetsRoot = kAssets;
        options.frameMicros = 20000;
        options.seed = 3;
        engine_ = std::make_unique<engine::Engine>(*platform_, options);
        runner_ = std::make_unique<engine::ScriptRunner>(*engine_, out_);
        ASSERT_TRUE(engine_->scenes().loadSceneList());
        ASSERT_TRUE(engine_->scenes().loadScene(scene));
        settle();
    }
    // Long enough for windows and banners to finish opening.
    void settle() {
        for (int i = 0; i < 100; ++i) engine_->runFrame();
    }
    bool tap(const std::string& path) { return runner_->runLine("tap " + path, 1); }
    engine::GameObject* at(const std::string& path) { return engine_->scenes().findPath(path); }

    // A label's box as its draw command gives it, one pixel a unit.
    static engine_sdl::TextBox boxOf(const engine::Rect& rect, float fontSize, const engine::Text& label) {
        engine::DrawCommand c;
        c.kind = engine::DrawCommand::Kind::Text;
        c.rect = rect;
        c.fontSize = fontSize;
        c.bold = label.bold;
        c.wrap = label.wrap;
        c.maxLines = static_cast<std::uint8_t>(label.maxLines);
        c.vAlign = label.vAlign;
        return engine_sdl::textBoxOf(c, 1);
    }
    // Fails for a text that does not fit; the fitted text either way.
    engine_sdl::FittedText expectFits(const std::string& where, const std::string& text,
                                      const engine_sdl::TextBox& box) {
        const engine_sdl::FittedText fitted = fitter_->fit(text, box, 0);
        ++measured_;
        EXPECT_TRUE(fitted.fits) << where << ": \"" << text << "\" at " << fitted.pixelSize << " of " << box.pixelSize
                                 << " px needs " << fitted.width << " x [" << fitted.inkTop << ", " << fitted.inkBottom
                                 << "] in a box of " << box.width << " x " << box.height << " (" << fitted.lineCount
                                 << " lines)";
        return fitted;
    }
    // Every label the last frame drew, as drawn.
    void expectDrawnTextsFit(const std::string& where) {
        int texts = 0;
        for (const engine::DrawCommand& c : engine_->drawList()) {
            if (c.kind != engine::DrawCommand::Kind::Text || !c.resource || c.resource->empty()) continue;
            const engine_sdl::TextBox box = engine_sdl::textBoxOf(c, 1);
            expectFits(where, *c.resource, box);
            ++texts;
        }
        EXPECT_GT(texts, 0) << where << " shows labels";
        expectInkOnRoundedPlates(where);
    }
    // A label whose box is its pill or card keeps every line's ink on the
    // plate: inside the box is not enough where the plate rounds its ends.
    void expectInkOnRoundedPlates(const std::string& where) {
        std::vector<const engine::GameObject*> labels;
        for (const engine::GameObject* root : engine_->scenes().allRoots()) collectShownLabels(*root, labels);
        for (const engine::GameObject* object : labels) {
            const auto* label = object->getComponent<engine::Text>();
            const auto* plate = object->parent() ? object->parent()->getComponent<engine::Image>() : nullptr;
            if (!plate || plate->color.a <= 0 || plate->cornerRadius <= 0) continue;
            const engine::Rect r = object->worldRect(), p = object->parent()->worldRect();
            if (r.x < p.x - 0.5f || r.y < p.y - 0.5f || r.x + r.w > p.x + p.w + 0.5f || r.y + r.h > p.y + p.h + 0.5f)
                continue;  // a label that lies partly off its parent is not set on it
            const engine_sdl::FittedText fitted = fitter_->fit(label->text, boxOf(r, label->fontSize, *label), 0);
            TTF_Font* font = TTF_OpenFont(
                (kAssets / (label->bold ? "fonts/NotoSans-Bold.ttf" : "fonts/NotoSans-Regular.ttf")).c_str(),
                fitted.pixelSize);
            ASSERT_NE(font, nullptr) << TTF_GetError();
            const float radius = std::min({plate->cornerRadius, p.w / 2, p.h / 2});
            auto onPlate = [&](float x, float y) {
                const float cx = std::clamp(x, p.x + radius, p.x + p.w - radius);
                const float cy = std::clamp(y, p.y + radius, p.y + p.h - radius);
                return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius + 1;
            };
            std::istringstream lines(fitted.lines);
            std::string line;
            const float band = static_cast<float>(fitted.inkBottom - fitted.inkTop) / std::max(1, fitted.lineCount);
            for (int i = 0; std::getline(lines, line); ++i) {
                int w = 0, h = 0;
                TTF_SizeUTF8(font, line.c_str(), &w, &h);
                const float left = label->hAlign == engine::HAlign::Left    ? r.x
                                   : label->hAlign == engine::HAlign::Right ? r.x + r.w - static_cast<float>(w)
                                                                            : r.x + (r.w - static_cast<float>(w)) / 2;
                const float top = r.y + static_cast<float>(fitted.inkTop) + band * static_cast<float>(i);
                const float right = left + static_cast<float>(w), bottom = top + band;
                EXPECT_TRUE(onPlate(left, top) && onPlate(right, top) && onPlate(left, bottom) &&
                            onPlate(right, bottom))
                    << where << ": " << engine_->scenes().pathOf(*object) << " \"" << line << "\" at "
                    << fitted.pixelSize << " px runs off its plate's round ends (ink " << left << ".." << right << " x "
                    << top << ".." << bottom << ", plate " << p.x << ".." << p.x + p.w << " x " << p.y << ".."
                    << p.y + p.h << ", radius " << radius << ")";
            }
            TTF_CloseFont(font);
        }
    }
    static void collectShownLabels(const engine::GameObject& object, std::vector<const engine::GameObject*>& out) {
        if (!object.activeInHierarchy()) return;
        if (const auto* label = object.getComponent<engine::Text>(); label && !label->text.empty())
            out.push_back(&object);
        for (const auto& child : object.children()) collectShownLabels(*child, out);
    }
    // Every house creative in the current language in the labels of the ad
    // on screen (the network shows one at a time, in turn).
    void expectCreativesFit(const std::string& where, const std::string& ad) {
        for (std::size_t i = 0; i < ads::houseCreativeCount(); ++i) {
            const ads::HouseCreative creative = ads::houseCreative(i);
            for (const auto& [part, text] : {std::pair{"/Title", creative.title}, std::pair{"/Line", creative.line}}) {
                engine::GameObject* object = at(ad + part);
                ASSERT_NE(object, nullptr) << ad << part;
                const auto* label = object->getComponent<engine::Text>();
                expectFits(where + " card " + std::to_string(i) + part, *text,
                           boxOf(object->worldRect(), label->fontSize, *label));
            }
        }
    }
    static std::vector<std::string> words(int level, int language) {
        std::ifstream in(
            kAssets / "content" / ("level_" + std::to_string(level)) / "text" / (T::fileName[language] + ".txt"),
            std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return level_text::parseWordList(level_text::withoutByteOrderMark(text.str()));
    }

    fs::path folder_;
    std::unique_ptr<engine_sdl::Fonts> fonts_;
    std::unique_ptr<engine_sdl::TextFitter> fitter_;
    std::unique_ptr<engine_headless::HeadlessPlatform> platform_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::ScriptRunner> runner_;
    std::ostringstream out_;
    int measured_ = 0;
};

TEST_F(TextsFitTest, EveryLabelOfEveryScreenAndWindowFitsInEveryLanguage) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        LangList::translate = 0;
        ASSERT_NO_FATAL_FAILURE(enter(shape, 0));
        expectDrawnTextsFit(std::string(shape.name) + " language list");
        for (int language = 0; language < kLanguages; ++language) {
            const std::string where = std::string(shape.name) + " " + T::fileName[language] + " ";
            LangList::translate = language;
            SaveValue state;
            state.languageCount = language;
            state.coins = 5;  // too few for a hint: the note shows
            ASSERT_NO_FATAL_FAILURE(enter(shape, 3, &state));
            expectDrawnTextsFit(where + "start screen");
            at("PleaseWait")->setActive(true);
            settle();
            expectDrawnTextsFit(where + "please wait");

            SaveValue played = state;  // far enough for the reset button
            played.progress_ended_levels[static_cast<std::size_t>(language)] = 12;
            ASSERT_NO_FATAL_FAILURE(enter(shape, 1, &played));
            expectDrawnTextsFit(where + "level list");
            ASSERT_TRUE(tap("ResetButton")) << runner_->error();
            settle();
            expectDrawnTextsFit(where + "reset window");

            // Level 1 opens with the rules.
            LevelBulding::indexT = 0;
            LevelBulding::translateTextLevel = "level 1";
            PlayScene::sizeTiles = 0;
            ASSERT_NO_FATAL_FAILURE(enter(shape, 2, &state));
            expectDrawnTextsFit(where + "board with the rules");
            ASSERT_TRUE(tap("RulesWindow/Card/OkButton")) << runner_->error();
            settle();
            expectDrawnTextsFit(where + "board");
            ASSERT_TRUE(tap("BottomBar/HintButton")) << runner_->error();
            settle();
            expectDrawnTextsFit(where + "hint window");
            ASSERT_TRUE(tap("HintWindow/WordButton")) << runner_->error();
            for (int i = 0; i < 10; ++i) engine_->runFrame();
            ASSERT_TRUE(at("NoCoinsNote")->activeInHierarchy());
            expectDrawnTextsFit(where + "not enough coins");

            // The house ads: the banner and both video buttons once they are
            // offered, a rewarded video's spot, an interstitial.
            for (int i = 0; i < 1600; ++i) engine_->runFrame();
            ASSERT_TRUE(at("VideoRow/VideoButton")->activeInHierarchy());
            expectDrawnTextsFit(where + "board with its banner and video buttons");
            ASSERT_TRUE(at("AdLayer/Banner")->activeInHierarchy());
            expectCreativesFit(where + "banner", "AdLayer/Banner");
            ASSERT_TRUE(tap("VideoRow/VideoButton")) << runner_->error();
            settle();
            ASSERT_TRUE(at("AdLayer/Spot")->activeInHierarchy());
            expectDrawnTextsFit(where + "rewarded video");
            expectCreativesFit(where + "rewarded video", "AdLayer/Spot");
            for (int i = 0; i < 2000 && at("AdLayer/Spot")->activeInHierarchy(); ++i) engine_->runFrame();
            ASSERT_NE(AdMAnager::instance.get(), nullptr);
            AdMAnager::instance.get()->ShowFullScreen();
            settle();
            ASSERT_TRUE(at("AdLayer/Interstitial")->activeInHierarchy());
            expectDrawnTextsFit(where + "interstitial");
            expectCreativesFit(where + "interstitial", "AdLayer/Interstitial/Card");

            // The windows that end a level, over a board of big tiles.
            LevelBulding::indexT = 1;
            LevelBulding::translateTextLevel = "level 2";
            PlayScene::sizeTiles = 1;
            ASSERT_NO_FATAL_FAILURE(enter(shape, 2, &state));
            expectDrawnTextsFit(where + "board of big tiles");
            for (const char* window : {"RateWindow", "VictoryWindow"}) {
                at(window)->setActive(true);
                settle();
                expectDrawnTextsFit(where + window);
                at(window)->setActive(false);
                engine_->runFrame();
            }
        }
    }
    std::cout << measured_ << " labels measured\n";
}

TEST_F(TextsFitTest, EveryWordOfEveryLevelFitsTheOverlayAndTheRecap) {
    int smallestRecap = 1000;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        LevelBulding::indexT = 1;  // no rules
        SaveValue state;
        state.languageCount = 1;
        ASSERT_NO_FATAL_FAILURE(enter(shape, 2, &state));
        // The overlay: its box does not depend on the word.
        engine::GameObject* banner = at("SolvedBanner");
        ASSERT_NE(banner, nullptr);
        banner->setActive(true);
        engine_->runFrame();
        engine::GameObject* overlay = at("SolvedBanner/Word");
        const auto* overlayLabel = overlay->getComponent<engine::Text>();
        const engine_sdl::TextBox overlayBox = boxOf(overlay->worldRect(), overlayLabel->fontSize, *overlayLabel);
        banner->setActive(false);

        engine::GameObject* victory = at("VictoryWindow");
        ASSERT_NE(victory, nullptr);
        victory->setActive(true);
        auto* recap = victory->getComponent<LevelRecap>();
        ASSERT_NE(recap, nullptr);
        for (int language = 0; language < kLanguages; ++language) {
            for (int level = 0; level < kLevels; ++level) {
                const std::vector<std::string> list = words(level, language);
                ASSERT_FALSE(list.empty());
                const std::string where =
                    std::string(shape.name) + " " + T::fileName[language] + " level " + std::to_string(level + 1) + " ";
                for (const std::string& word : list) expectFits(where + "overlay", word, overlayBox);
                // The recap as the victory window fills it, laid out.
                recap->fill(list, std::vector<std::string>(list.size()), 0);
                engine_->runFrame();
                const auto cells = at("VictoryWindow/Card/Recap/Cells")->children();
                ASSERT_EQ(cells.size(), list.size());
                for (const auto& cell : cells) {
                    engine::GameObject* word = cell->find("Word");
                    const auto* label = word->getComponent<engine::Text>();
                    const engine::Rect r = word->worldRect();
                    const auto fitted = expectFits(where + "recap", label->text, boxOf(r, label->fontSize, *label));
                    smallestRecap = std::min(smallestRecap, fitted.pixelSize);
                }
            }
        }
    }
    EXPECT_GE(smallestRecap, kSmallestRecapText) << "the recap reads at 12 sp on a 360 dp phone";
    std::cout << measured_ << " words measured; the smallest recap text " << smallestRecap << " units\n";
}

}  // namespace
