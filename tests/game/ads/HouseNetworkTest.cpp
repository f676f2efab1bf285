// The desktop house network: its options, its own random draws, its ad layer
// above the play board, and the program refusing bad ad options.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "AdsSceneFixture.hpp"
#include "ads/house/HouseBannerStrip.hpp"
#include "engine/AnimationClip.hpp"
#include "engine/Random.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Toggle.hpp"

namespace ads_test {
namespace {

// Checks the house ad network from three sides: the option parser called directly, the built game
// started as a child process with bad options, and the play scene driven through the AdsSceneTest
// fixture. Tests that need another fill or delay call useAds before enterPlaying, then let time
// pass before they read callbacks, labels or rectangles. The randomness tests compare recorded
// runs with each other rather than with fixed values. The layout test resizes the screen,
// activates the scene's windows together and compares each control's clipped rectangle with the
// banner strip.
struct OptionCase {
    const char* name;
    const char* value;
    bool taken;
};

TEST(HouseAdsOptions, ValuesInsideTheirRangesAreTakenAndOthersRefusedWithAMessage) {
    const OptionCase cases[] = {
        {"--ads", "house", true},      {"--ads", "off", true},        {"--ads", "House", false},
        {"--ads", "", false},          {"--ads-fill", "0", true},     {"--ads-fill", "1", true},
        {"--ads-fill", "0.25", true},  {"--ads-fill", "1.01", false}, {"--ads-fill", "-0.1", false},
        {"--ads-fill", "half", false}, {"--ads-fill", "0.5x", false}, {"--ads-fill", "nan", false},
        {"--ads-delay", "0", true},    {"--ads-delay", "2.5", true},  {"--ads-delay", "600", true},
        {"--ads-delay", "601", false}, {"--ads-delay", "-1", false},  {"--ads-delay", "inf", false},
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
    // The path is quoted so that a build folder with spaces survives the shell, while args stays
    // unquoted and splits into words. popen reads standard output only, so 2>&1 is needed to catch
    // error text.
    const std::string command = std::string("'") + LUMORRA_BINARY_DIR + "/apps/lumorra' --headless " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[1024];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) err.append(buffer, n);
    // pclose gives a wait status, not the exit code, so it is unpacked first. A program ended by a
    // signal gives -1, like a pipe that did not open, and neither can pass for the expected 2.
    const int raw = ::pclose(pipe);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(HouseAdsProgram, ABadAdOptionIsRefusedAtStartWithExitStatusTwo) {
    // The last entry leaves the value out altogether, which must end like a bad value.
    for (const char* args : {"--ads sometimes", "--ads-fill 2", "--ads-fill abc", "--ads-delay -3", "--ads-delay"}) {
        SCOPED_TRACE(args);
        std::string err;
        EXPECT_EQ(exitStatusOf(args, err), 2);
        EXPECT_NE(err.find("--ads"), std::string::npos) << err;
    }
}

// Flattens the board into comparable strings: the names in TilesContainer in list order, then each
// child of the scroll view as label/index, such as CAT/4. A reference that gives no object adds an
// empty string and a child without a tile adds /-1, so the positions of the others are kept.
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
    // Plays one visit from a deleted save, so two calls differ only in fill and load count. The
    // loads are asked for and two seconds pass before engine::Random is sampled; a draw the
    // network took from that generator would therefore shift the eight numbers.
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
    // The seed goes in before the scene makes its own loads. With no delay the answers arrive
    // within the two frames; the callbacks write to a local vector by reference, so they must all
    // have run before the return.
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
    // At a fill of one half, two unrelated runs of 24 agree by chance about once in 16.8 million.
    // The seeds are fixed, so the result does not vary between runs.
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
    // The banner loads about a second in, so at 30.5 seconds its first creative has been up for
    // about 29.5. The extra second below carries it past thirty.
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
    EXPECT_EQ(label("AdLayer/Spot/Close/Label"), "закрыть: без награды");
}

// Every card the banner turns through in two rounds, for a player on each tile size.
TEST_F(AdsSceneTest, TheCreativesClaimOnlyWhatIsTrueForThePlayer) {
    for (const int tileSize : {0, 1}) {
        SCOPED_TRACE(tileSize);
        choose(0, 1, tileSize);
        enterBoard();
        waitSeconds(1.5);
        ASSERT_TRUE(bannerShown());
        std::set<std::string> titles;
        for (int turn = 0; turn < 8; ++turn) {
            titles.insert(label("AdLayer/Banner/Title"));
            const std::string line = label("AdLayer/Banner/Line");
            EXPECT_EQ(line.find("photo"), std::string::npos) << "the pictures are drawings: " << line;
            waitSeconds(30);
        }
        EXPECT_EQ(titles.contains("try big tiles"), tileSize == 0)
            << "big tiles are offered only to a player without them";
        EXPECT_EQ(titles.size(), tileSize == 0 ? 4u : 3u);
        EXPECT_TRUE(titles.contains("50 levels of pictures"));
    }
}

TEST_F(AdsSceneTest, TheSpotsCloseControlSaysItForfeitsTheRewardAndTheCardsDoesNot) {
    storeCoins(5);
    enterPlaying();
    waitSeconds(31.5);
    tap("VideoRow/VideoButton");
    ASSERT_TRUE(spotShown());
    EXPECT_EQ(label("AdLayer/Spot/Close/Label"), "close: no reward");
    waitSeconds(5);
    tap("AdLayer/Spot/Close");
    frames(2);
    EXPECT_FALSE(spotShown());
    EXPECT_EQ(storedCoins(), 5) << "as its close control said";
    primary().ShowFullScreen();
    waitSeconds(ads::HouseAdNetwork::kInterstitialOpenSeconds + 0.05);
    ASSERT_TRUE(interstitialShown());
    EXPECT_EQ(label("AdLayer/Interstitial/Close/Label"), "close");
}

// The card waits as long as the solved word's overlay lasts: the two must not drift apart.
TEST_F(AdsSceneTest, TheInterstitialWaitsAsLongAsTheSolvedWordsOverlay) {
    enterPlaying();
    const engine::AnimationClip* overlay = engine().clips().get("WordSolvedBanner");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->lengthMicros,
              static_cast<std::int64_t>(ads::HouseAdNetwork::kInterstitialOpenSeconds * 1e6 + 0.5));
}

// The refused hint's note names the video only while a button offers one.
TEST_F(AdsSceneTest, TheNoCoinsNoteOffersAVideoOnlyWhileAVideoButtonIsShown) {
    struct Case {
        const char* name;
        double fill;
        double seconds;  // on the board before the refused hint
        bool offered;
    };
    const Case cases[] = {
        {"at the start, before any button", 1.0, 1, false},
        {"once the buttons came", 1.0, 31.5, true},
        {"no ad ever filled", 0.0, 31.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useAds(c.fill, 1.0);
        storeCoins(10);
        enterPlaying();
        waitSeconds(c.seconds);
        ASSERT_EQ(primaryButtonShown() || secondButtonShown(), c.offered);
        pressWordHint();
        frames(1);
        ASSERT_TRUE(shown("NoCoinsNote"));
        EXPECT_EQ(label("NoCoinsNote/Label"),
                  c.offered ? "not enough coins: watch a video for +10" : "not enough coins");
        std::filesystem::remove(SavesXMLLogic::savePath());
    }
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
                                                     [](const auto& r) { return r->name() != "AdLayer"; })) +
                  1)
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

// GoogleTest allows only letters, digits and underscores in these generated names, so a case name
// cannot hold spaces.
INSTANTIATE_TEST_SUITE_P(TileSizesAndShapes, ControlsClearOfTheBanner,
                         ::testing::Values(LayoutCase{"Standard", 0, engine::kReferenceHeight},
                                           LayoutCase{"Big", 1, engine::kReferenceHeight},
                                           LayoutCase{"StandardOnAWideScreen", 0, engine::kMinReferenceHeight},
                                           LayoutCase{"BigOnATallScreen", 1, engine::kMaxReferenceHeight}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ads_test
