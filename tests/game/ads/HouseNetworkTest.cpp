// The desktop house network: its options, its own random draws, its ad layer
// above the play board, and the program refusing bad ad options.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>

#include "AdsSceneFixture.hpp"
#include "ads/house/HouseBannerStrip.hpp"
#include "engine/Random.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Toggle.hpp"

namespace ads_test {
namespace {

struct OptionCase {
    const char* name;
    const char* value;
    bool taken;
};

TEST(HouseAdsOptions, ValuesInsideTheirRangesAreTakenAndOthersRefusedWithAMessage) {
    const OptionCase cases[] = {
        {"--ads", "house", true},       {"--ads", "off", true},         {"--ads", "House", false},
        {"--ads", "", false},           {"--ads-fill", "0", true},      {"--ads-fill", "1", true},
        {"--ads-fill", "0.25", true},   {"--ads-fill", "1.01", false},  {"--ads-fill", "-0.1", false},
        {"--ads-fill", "half", false},  {"--ads-fill", "0.5x", false},  {"--ads-fill", "nan", false},
        {"--ads-delay", "0", true},     {"--ads-delay", "2.5", true},   {"--ads-delay", "600", true},
        {"--ads-delay", "601", false},  {"--ads-delay", "-1", false},   {"--ads-delay", "inf", false},
        {"--ads-delay", "", false},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        ads::HouseAdsOptions options;
        const auto refused = ads::applyHouseAdsOption(c.name, c.value, options);
        EXPECT_EQ(!refused.has_value(), c.taken);
        if (refused) {
            EXPECT_NE(refused->find(c.name), std::string::npos) << *refused;
        }
    }
    ads::HouseAdsOptions options;
    ASSERT_FALSE(ads::applyHouseAdsOption("--ads", "off", options));
    ASSERT_FALSE(ads::applyHouseAdsOption("--ads-fill", "0.75", options));
    EXPECT_EQ(options.fillChance(), 0.0) << "off never fills, whatever the fill";
}

// The game program itself, as a player starts it.
int exitStatusOf(const std::string& args, std::string& err) {
    const std::string command = std::string("'") + LUMORRA_BINARY_DIR + "/apps/lumorra' --headless " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[1024];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) err.append(buffer, n);
    const int raw = ::pclose(pipe);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(HouseAdsProgram, ABadAdOptionIsRefusedAtStartWithExitStatusTwo) {
    for (const char* args : {"--ads sometimes", "--ads-fill 2", "--ads-fill abc", "--ads-delay -3", "--ads-delay"}) {
        SCOPED_TRACE(args);
        std::string err;
        EXPECT_EQ(exitStatusOf(args, err), 2);
        EXPECT_NE(err.find("--ads"), std::string::npos) << err;
    }
}

std::vector<std::string> tileOrder(const MAINCreatorTiles& board) {
    std::vector<std::string> order;
    for (const engine::ObjectRef& ref : board.TilesContainer) order.push_back(ref.get() ? ref.get()->name() : "");
    for (const auto& child : board.scroll.get()->children()) {
        const auto* tile = child->getComponent<PrefabComponentTiles>();
        const engine::Text* label = tile ? tile->tileText.get() : nullptr;
        order.push_back((label ? label->text : std::string()) + "/" + std::to_string(tile ? tile->indexbutton : -1));
    }
    return order;
}

// A new game entered, loads drawn, then what the board's generator gives next.
struct BoardDraws {
    std::vector<std::string> tiles;
    std::vector<int> next;
    friend bool operator==(const BoardDraws&, const BoardDraws&) = default;
};

class BoardRandomness : public AdsSceneTest {
protected:
    BoardDraws drawsWith(double fill, int extraLoads) {
        std::filesystem::remove(SavesXMLLogic::savePath());
        useAds(fill, 0.0);
        enterPlaying();
        for (int i = 0; i < extraLoads; ++i) network().load([](bool) {});
        waitSeconds(2);
        BoardDraws d{tileOrder(board()), {}};
        for (int i = 0; i < 8; ++i) d.next.push_back(engine::Random::range(0, 1000000));
        return d;
    }
};

TEST_F(BoardRandomness, TheNetworksDrawsNeverShiftTheBoardsShuffleOrDecoys) {
    const BoardDraws quiet = drawsWith(0.0, 0);
    EXPECT_EQ(drawsWith(0.5, 200), quiet) << "200 more loads drew from the network's own generator only";
}

class HouseDraws : public AdsSceneTest {
protected:
    std::vector<bool> fillsWithSeed(std::uint64_t seed) {
        useAds(0.5, 0.0);
        ads::HouseAdsOptions::current().seed = seed;
        enterPlaying();
        std::vector<bool> fills;
        for (int i = 0; i < 24; ++i) network().load([&fills](bool filled) { fills.push_back(filled); });
        frames(2);
        return fills;
    }
};

TEST_F(HouseDraws, TheSameSeedDrawsTheSameFills) {
    const std::vector<bool> first = fillsWithSeed(11);
    ASSERT_EQ(first.size(), 24u);
    EXPECT_EQ(fillsWithSeed(11), first);
    EXPECT_NE(fillsWithSeed(12), first);
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(AdsSceneTest, TheBannerIsAStripAlongTheBottomThatChangesItsCreativeEveryThirtySeconds) {
    enterPlaying();
    EXPECT_FALSE(bannerShown()) << "the banner loads first";
    waitSeconds(1.5);
    ASSERT_TRUE(bannerShown());
    const engine::Rect strip = at("AdLayer/Banner")->worldRect();
    EXPECT_FLOAT_EQ(strip.x, 0);
    EXPECT_FLOAT_EQ(strip.w, engine::kReferenceWidth);
    EXPECT_NEAR(strip.h, engine::kReferenceWidth * 50 / 320, 0.5) << "a phone banner's proportions";
    EXPECT_FLOAT_EQ(strip.y + strip.h, engine::kReferenceHeight);
    auto* banner = at("AdLayer/Banner")->getComponent<ads::HouseBannerStrip>();
    const std::string title = label("AdLayer/Banner/Title");
    EXPECT_FALSE(title.empty());
    waitSeconds(29);
    EXPECT_EQ(label("AdLayer/Banner/Title"), title);
    waitSeconds(1);
    EXPECT_NE(label("AdLayer/Banner/Title"), title);
    EXPECT_EQ(banner->creativeIndex(), 1u);
}

TEST_F(AdsSceneTest, TheHouseCreativesSpeakThePlayersLanguage) {
    choose(2, 0, 0);
    enterPlaying();
    waitSeconds(31.5);
    EXPECT_EQ(label("VideoRow/VideoButton/Label"), "смотреть видео: +10 монет");
    EXPECT_EQ(label("AdLayer/Banner/Mark"), "от Lumorra");
    lowerSecondButton();
    tap("VideoRow/VideoButton");
    EXPECT_EQ(label("AdLayer/Spot/Countdown"), "награда через 15");
    EXPECT_EQ(label("AdLayer/Spot/Close/Label"), "закрыть");
}

TEST_F(AdsSceneTest, TheAdLayerSurvivesSceneChanges) {
    enterPlaying();
    waitSeconds(1.5);
    const engine::GameObject* layer = at("AdLayer");
    ASSERT_NE(layer, nullptr);
    reenterBoard();
    EXPECT_EQ(at("AdLayer"), layer);
    EXPECT_EQ(engine().scenes().keptScene().roots().size(),
              static_cast<std::size_t>(std::count_if(engine().scenes().keptScene().roots().begin(),
                                                     engine().scenes().keptScene().roots().end(),
                                                     [](const auto& r) { return r->name() != "AdLayer"; })) + 1)
        << "one ad layer";
}

struct LayoutCase {
    const char* name;
    int tileSize;
    float columnHeight;  // the layout column of the screen's shape
};

class ControlsClearOfTheBanner : public AdsSceneTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ControlsClearOfTheBanner, EveryControlOfTheBoardAndItsWindowsStaysAboveTheStrip) {
    choose(0, 0, GetParam().tileSize);
    enterPlaying();
    const float height = GetParam().columnHeight;
    platform_->setScreenShape({height, {0, 0, engine::kReferenceWidth, height}});
    waitSeconds(1.5);
    ASSERT_TRUE(bannerShown());
    const engine::Rect strip = at("AdLayer/Banner")->worldRect();
    EXPECT_FLOAT_EQ(strip.y + strip.h, height) << "along the bottom edge";
    // Every window and both video buttons at once: each control is checked on its own.
    for (const auto& root : engine().scenes().activeScene()->roots()) root->setActive(true);
    at("VideoRow/VideoButton")->setActive(true);
    at("VideoRow/RewardButton")->setActive(true);
    frames(1);
    std::vector<const engine::GameObject*> controls;
    for (const auto& root : engine().scenes().activeScene()->roots())
        // The level's end hides the banner before these two windows open.
        if (root->name() != "VictoryWindow" && root->name() != "RateWindow") collectShownControls(*root, controls);
    EXPECT_GT(controls.size(), 20u);
    for (const engine::GameObject* control : controls) {
        const std::optional<engine::Rect> r = tappableRect(*control);
        // A window's backdrop closes it on a tap anywhere: the strip leaves most of it.
        if (!r || r->h >= height) continue;
        EXPECT_LE(r->y + r->h, strip.y) << engine().scenes().pathOf(*control) << " reaches into the banner strip";
    }
    // Nor does any window's card, which the strip would cover.
    int cards = 0;
    for (const auto& root : engine().scenes().activeScene()->roots()) {
        const engine::GameObject* card = root->find("Card");
        if (!card || root->name() == "VictoryWindow" || root->name() == "RateWindow") continue;
        ++cards;
        const engine::Rect r = card->worldRect();
        EXPECT_LE(r.y + r.h, strip.y) << root->name() << "'s card reaches into the banner strip";
    }
    EXPECT_GE(cards, 2) << "the rules and hint windows";
}

INSTANTIATE_TEST_SUITE_P(TileSizesAndShapes, ControlsClearOfTheBanner,
                         ::testing::Values(LayoutCase{"Standard", 0, engine::kReferenceHeight},
                                           LayoutCase{"Big", 1, engine::kReferenceHeight},
                                           LayoutCase{"StandardOnAWideScreen", 0, engine::kMinReferenceHeight},
                                           LayoutCase{"BigOnATallScreen", 1, engine::kMaxReferenceHeight}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ads_test
