#include "BoardSceneFixture.hpp"

#include <fstream>
#include <random>

#include "ads/AdMAnager.hpp"
#include "ads/VideoAdsManager.hpp"
#include "ads/house/HouseAdsOptions.hpp"
#include "engine/Random.hpp"
#include "state/SavesXMLLogic.hpp"

namespace board_test {

namespace fs = std::filesystem;

namespace {
// Zero-padded, so byte order of the names is word order.
std::string pictureName(std::size_t index) { return (index < 10 ? "0" : "") + std::to_string(index) + ".png"; }
}  // namespace

// Copies the shared folders from the game's assets but writes content only for the listed levels,
// and only in English, so a test must not enter another level or language with this root.
TestAssets::TestAssets(const fs::path& root, const std::vector<std::pair<int, std::string>>& englishWordLists)
    : root_(root) {
    fs::create_directories(root_);
    for (const char* folder : {"scenes", "templates", "clips", "sounds", "fonts"})
        fs::copy(gameAssets() / folder, root_ / folder, fs::copy_options::recursive);
    const fs::path pictures = gameAssets() / "content/level_0/image";
    for (const auto& [level, words] : englishWordLists) {
        const fs::path dir = root_ / ("content/level_" + std::to_string(level));
        fs::create_directories(dir / "text");
        fs::create_directories(dir / "image");
        std::ofstream(dir / "text/en.txt") << words;
        // A list has one word more than it has commas: nine commas make ten words. Counting bytes
        // is fine for UTF-8, where a comma byte never occurs inside a longer character.
        std::size_t count = 1;
        for (char c : words) count += c == ',' ? 1 : 0;
        for (std::size_t i = 0; i < count; ++i) {
            // The pictures of level 0 are reused in a circle, so word 12 gets a copy of 02.png
            // under the name 12.png.
            fs::copy_file(pictures / pictureName(i % 10), dir / "image" / pictureName(i));
        }
    }
}

// Statics survive from one test to the next in the same process, so each one the board depends on
// is set back here. The random folder name keeps saves of tests running side by side apart.
BoardSceneTest::BoardSceneTest() {
    std::random_device seed;
    dataFolder_ = fs::temp_directory_path() / ("lumorra-board-" + std::to_string(seed()) + std::to_string(seed()));
    fs::create_directories(dataFolder_);
    engine::setDataFolder(dataFolder_);
    engine::Log::setStderr(false);
    registerGameComponents();
    choose(0, 0, 0);
    // -1 means that no photo has been tapped.
    CreateImageTile::imIndex = -1;
    MAINCreatorTiles::colorIndex = 0;
    Click::souStatus = false;
    // The board's own tests play without ads (the house network never
    // fills), so no interstitial covers the board; the ads tests set theirs.
    ads::HouseAdsOptions::current() = {};
    ads::HouseAdsOptions::current().serve = false;
    AdMAnager::instance.reset();
    VideoAdsManager::instance.reset();
}

// The runner refers to the engine and so goes first. Log output returns only after the engine is
// gone, and the error code keeps a failed removal from throwing out of the destructor.
BoardSceneTest::~BoardSceneTest() {
    runner_.reset();
    engine_.reset();
    engine::Log::setStderr(true);
    std::error_code ec;
    fs::remove_all(dataFolder_, ec);
}

// Sets statics only; a board already loaded has to be entered again to follow them. The level
// index starts at 0 and its title at 1, so index 15 reads "level 16".
void BoardSceneTest::choose(int language, int level, int tileSize) {
    LangList::translate = language;
    LevelBulding::indexT = level;
    LevelBulding::translateTextLevel = "level " + std::to_string(level + 1);
    PlayScene::sizeTiles = tileSize;
}

void BoardSceneTest::enterBoard(const fs::path& assets) { enterScene(kPlayScene, assets); }

// Each call starts a fresh engine with a fixed seed and 20 ms frames, which makes runs repeatable.
// Platform and options must name the same frame length. A failed assertion leaves this function
// only, not the calling test.
void BoardSceneTest::enterScene(int buildIndex, const fs::path& assets) {
    platform_ = std::make_unique<engine_headless::HeadlessPlatform>(assets, 20000);
    engine::EngineOptions options;
    options.assetsRoot = assets;
    options.frameMicros = 20000;
    options.seed = 5;
    engine_ = std::make_unique<engine::Engine>(*platform_, options);
    runner_ = std::make_unique<engine::ScriptRunner>(*engine_, scriptOut_);
    ASSERT_TRUE(engine_->scenes().loadSceneList());
    ASSERT_TRUE(engine_->scenes().loadScene(buildIndex));
    frames(1);
}

// Keeps the running engine and loads the scene anew, like a player who leaves and comes back.
void BoardSceneTest::reenterBoard() {
    ASSERT_TRUE(engine_->scenes().loadScene(kPlayScene));
    frames(1);
}

void BoardSceneTest::frames(int n) {
    for (int i = 0; i < n; ++i) engine_->runFrame();
}

// Rounds to the nearest frame, so 0.5 s gives 25 frames even if the division lands just below 25.
void BoardSceneTest::waitSeconds(double seconds) { frames(static_cast<int>(seconds / kFrameSeconds + 0.5)); }

// A path without an object counts as not shown.
bool BoardSceneTest::shown(const std::string& path) const {
    const engine::GameObject* o = at(path);
    return o && o->activeInHierarchy();
}

// A missing label fails the test but lets it run on with an empty text.
std::string BoardSceneTest::label(const std::string& path) const {
    const engine::GameObject* o = at(path);
    const auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    if (!t) ADD_FAILURE() << "no label at " << path;
    return t ? t->text : std::string();
}

// These four look the component up at each call and need a loaded board. A reference taken before
// a reload must be fetched again.
MAINCreatorTiles& BoardSceneTest::board() const { return *at("Board")->getComponent<MAINCreatorTiles>(); }
CreateTextTile& BoardSceneTest::letters() const { return *at("Board")->getComponent<CreateTextTile>(); }
CreateImageTile& BoardSceneTest::photos() const { return *at("Board")->getComponent<CreateImageTile>(); }
GetHints& BoardSceneTest::hints() const { return *at("Board")->getComponent<GetHints>(); }

void BoardSceneTest::tap(const engine::GameObject& object) {
    EXPECT_TRUE(runner_->runLine("tap " + engine_->scenes().pathOf(object), 1)) << runner_->error();
}

void BoardSceneTest::tap(const std::string& path) {
    EXPECT_TRUE(runner_->runLine("tap " + path, 1)) << runner_->error();
}

void BoardSceneTest::closeRules() {
    tap("RulesWindow/Card/OkButton");
    ASSERT_FALSE(shown("RulesWindow"));
}

// Keeps the order of the container, on which callers rely: fragments in reading order, then the
// photo. Empty references and objects without the tile component are skipped.
std::vector<PrefabComponentTiles*> BoardSceneTest::wordTiles(int w) const {
    std::vector<PrefabComponentTiles*> out;
    for (const engine::ObjectRef& ref : board().TilesContainer)
        if (auto* t = ref.get() ? ref.get()->getComponent<PrefabComponentTiles>() : nullptr; t && t->indexbutton == w)
            out.push_back(t);
    return out;
}

std::vector<PrefabComponentTiles*> BoardSceneTest::decoys() const {
    return wordTiles(PrefabComponentTiles::kDecoyIndex);
}

// Gives null for a word without tiles.
PrefabComponentTiles* BoardSceneTest::photoOf(int w) const {
    const std::vector<PrefabComponentTiles*> tiles = wordTiles(w);
    return tiles.empty() ? nullptr : tiles.back();
}

// The photo is dropped because only the fragments are tapped, in order, to spell the word.
void BoardSceneTest::spell(int w) {
    std::vector<PrefabComponentTiles*> tiles = wordTiles(w);
    ASSERT_FALSE(tiles.empty()) << "word " << w << " has no tiles";
    tiles.pop_back();
    for (PrefabComponentTiles* tile : tiles) tap(tile->gameObject());
    // Let the solved clips end, so the next word's taps meet no retiring tile.
    waitSeconds(0.6);
}

// The half second lets the window finish opening before a button in it is tapped.
void BoardSceneTest::openHints() {
    tap("BottomBar/HintButton");
    ASSERT_TRUE(shown("HintWindow"));
    waitSeconds(0.5);
}

void BoardSceneTest::pressSquareHint() {
    openHints();
    tap("HintWindow/SquareButton");
}

void BoardSceneTest::pressWordHint() {
    openHints();
    tap("HintWindow/WordButton");
}

// One second covers the photo's way back and the clip that closes the window at its end.
void BoardSceneTest::closeBigImage() {
    tap("BigImageWindow/CloseButton");
    waitSeconds(1.0);
    ASSERT_FALSE(shown("BigImageWindow"));
}

// Loads a new value from the save each time, so tests see what was really written and not what the
// board holds in memory.
SaveValue BoardSceneTest::stored() {
    SaveValue state;
    state.LoadSave();
    return state;
}

void BoardSceneTest::store(const SaveValue& state) { SavesXMLLogic::SavesValues(state, false); }

std::string BoardSceneTest::text(const PrefabComponentTiles& tile) {
    const auto* t = tile.gameObject().getComponentInChildren<engine::Text>(true);
    return t ? t->text : std::string();
}

// Counts lines that contain the part; a line that contains it twice counts once.
int BoardSceneTest::loggedCount(const std::string& part) const {
    int n = 0;
    for (const engine::LogLine& line : log_.lines()) n += line.text.find(part) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace board_test
