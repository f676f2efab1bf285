// The play board headless, over the game's own assets:
//  - building the board of the 20-word level (index 2): reading its words,
//    making its letter, decoy and photo tiles, hiding, shuffling and filling
//    the labels; pictures are resource paths here, decoding is the window
//    backend's;
//  - one solved word's whole sequence in the per-frame check: coins, the
//    word recorded and saved, the tiles retired, the selection cleared, with
//    every save-file read and write. The data folder lies in the temporary
//    folder (TMPDIR): on tmpfs the file system's sync costs next to nothing
//    and the figure is the game's work; on a disk it includes the flushes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "GameComponents.hpp"
#include "board/CreateTextTile.hpp"
#include "board/MAINCreatorTiles.hpp"
#include "engine/DataFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Widgets.hpp"
#include "engine_headless/HeadlessPlatform.hpp"
#include "localisation/LangList.hpp"
#include "menus/LevelBulding.hpp"
#include "menus/PlayScene.hpp"
#include "state/SaveValue.hpp"
#include "state/SavesXMLLogic.hpp"
#include "twenty_word_board.hpp"

namespace {

namespace fs = std::filesystem;

// A headless engine in the play scene of the 20-word level, English, standard tiles.
class BoardBench {
public:
    BoardBench() : data_(fs::temp_directory_path() / ("lumorra-board-bench-" + std::to_string(::getpid()))) {
        bench::chooseTwentyWordBoard(data_);

        const fs::path assets = fs::path(LUMORRA_SOURCE_DIR) / "assets";
        platform_ = std::make_unique<engine_headless::HeadlessPlatform>(assets, 20000);
        engine::EngineOptions options;
        options.assetsRoot = assets;
        options.frameMicros = 20000;
        options.seed = 11;
        engine_ = std::make_unique<engine::Engine>(*platform_, options);
        engine_->scenes().loadSceneList();
        engine_->scenes().loadScene(2);
        engine_->runFrame();
    }
    ~BoardBench() {
        engine_.reset();
        fs::remove_all(data_);
        engine::Log::setStderr(true);
    }

    engine::GameObject& object(const std::string& path) { return *engine_->scenes().findPath(path); }
    MAINCreatorTiles& board() { return *object("Board").getComponent<MAINCreatorTiles>(); }
    CreateTextTile& letters() { return *object("Board").getComponent<CreateTextTile>(); }
    engine::Engine& engine() { return *engine_; }

    void clearGrid() {
        engine::GameObject& grid = object("Grid/Content");
        while (grid.childCount() > 0) grid.child(grid.childCount() - 1)->destroy();
        engine_->runFrame();  // the engine lets go of what was destroyed
    }

private:
    fs::path data_;
    std::unique_ptr<engine_headless::HeadlessPlatform> platform_;
    std::unique_ptr<engine::Engine> engine_;
};

void BM_BuildTwentyWordBoard(benchmark::State& state) {
    BoardBench bench;
    std::size_t tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.clearGrid();
        state.ResumeTiming();
        bench.board().Start();
        tiles = bench.board().TilesContainer.size();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_BuildTwentyWordBoard)->Unit(benchmark::kMillisecond);

void BM_SolveOneWord(benchmark::State& state) {
    BoardBench bench;
    SaveValue before;
    before.LoadSave();
    const std::string word = bench.letters().Lname[0];
    for (auto _ : state) {
        state.PauseTiming();
        // The same word spelled again on the same state, each time.
        SavesXMLLogic::SavesValues(before, false);
        bench.letters().Lname[0] = word;
        bench.letters().Tpreslice = {word};
        bench.letters().Fieldtext();
        state.ResumeTiming();
        bench.board().Update();
    }
    if (bench.letters().fieldText() != "") state.SkipWithError("the word was not solved");
}
BENCHMARK(BM_SolveOneWord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
