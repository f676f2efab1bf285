// Save-file timings for a mid-game record: parse, serialise, both, the game's
// load + coin change + save cycle without and with the disk flush, and a bare
// write + fsync + rename of the same bytes for comparison.
// LUMORRA_BENCH_SAVE=FILE uses that save file's record instead of the
// built-in one (the Mono comparison script passes its own).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/DataFolder.hpp"
#include "engine/Log.hpp"
#include "state/SaveFileIO.hpp"
#include "state/SaveRecordFormat.hpp"
#include "state/SaveValue.hpp"
#include "state/SavesValuesData.hpp"
#include "state/SavesXMLLogic.hpp"

namespace {

SavesValuesData builtInMidGame() {
    SaveValue v;
    v.progress_ended_levels = {14, 3, 27, 0, 1, 9, 0};
    v.languageCount = 2;
    v.sizeTiles = 1;
    v.coins = 1345;
    v.rate = true;
    v.indexSolvedWords[2] = {4, 0, 7, 11, 2, 15, 9, 13};
    v.indexTakeHintSmall[2] = {5, 5, 8, 3};
    v.iTHS[2] = {1, 2, 1, 3};
    v.indexTakeHint[2] = {5, 3};
    v.falseName[2] = {"ЖУ", "КО", "ЩЁ", "ЭЙ", "ЫП", "ЦА", "Ю"};
    v.indexSolvedWords[0] = {1, 6, 2};
    v.falseName[0] = {"QU", "ZX", "VY", "KW", "J"};
    v.indexSolvedWords[5] = {0};
    v.falseName[5] = {"ÄÖ", "ÜSS", "QZ", "XY", "Ö"};
    return SavesValuesData(v);
}

struct Setup {
    SavesValuesData record;
    std::vector<std::uint8_t> bytes;
    std::filesystem::path folder;

    Setup() {
        engine::Log::setStderr(false);
        record = builtInMidGame();
        if (const char* file = std::getenv("LUMORRA_BENCH_SAVE"); file && *file) {
            save_io::FileBytes read = save_io::readWholeFile(file, SavesXMLLogic::kMaxFileBytes);
            save_format::Decoded decoded = save_format::decode(read.bytes);
            if (decoded.record) {
                record = std::move(*decoded.record);
            } else {
                const std::string why = read.status == save_io::FileBytes::Status::Read      ? decoded.error
                                        : read.status == save_io::FileBytes::Status::Missing ? "no such file"
                                                                                             : read.error;
                std::fprintf(stderr, "LUMORRA_BENCH_SAVE=%s holds no readable record (%s); using the built-in one\n",
                             file, why.c_str());
            }
        }
        bytes = *save_format::encode(record);
        std::string pattern = (std::filesystem::temp_directory_path() / "lumorra-save-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("cannot make a temporary data folder");
            std::exit(1);
        }
        folder = pattern;
        engine::setDataFolder(folder);
        save_io::replaceFile(SavesXMLLogic::savePath(), bytes, false);
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_Parse(benchmark::State& state) {
    const auto& bytes = setup().bytes;
    for (auto _ : state) benchmark::DoNotOptimize(save_format::decode(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_Serialise(benchmark::State& state) {
    const auto& record = setup().record;
    for (auto _ : state) benchmark::DoNotOptimize(save_format::encode(record));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * setup().bytes.size()));
}

void BM_ParseAndSerialise(benchmark::State& state) {
    const auto& bytes = setup().bytes;
    for (auto _ : state) benchmark::DoNotOptimize(save_format::encode(*save_format::decode(bytes).record));
}

// LoadSave + ChangeCoins + save as the game runs them, but the save not synced to disk.
void BM_CoinCycleNoFlush(benchmark::State& state) {
    for (auto _ : state) {
        SaveValue v;
        v.LoadSave();
        v.ChangeCoins(1);
        SavesXMLLogic::SavesValues(v, false);
    }
}

// The same cycle through ValueSave, fsync of file and folder included.
void BM_CoinCycleWithFlush(benchmark::State& state) {
    for (auto _ : state) {
        SaveValue v;
        v.LoadSave();
        v.ChangeCoins(1);
        v.ValueSave();
    }
}

// The flush alone: the same bytes written and renamed, with and without fsync.
void BM_WriteRename(benchmark::State& state) {
    const auto path = SavesXMLLogic::savePath();
    for (auto _ : state) save_io::replaceFile(path, setup().bytes, false);
}

void BM_WriteFsyncRename(benchmark::State& state) {
    const auto path = SavesXMLLogic::savePath();
    for (auto _ : state) save_io::replaceFile(path, setup().bytes, true);
}

}  // namespace

BENCHMARK(BM_Parse);
BENCHMARK(BM_Serialise);
BENCHMARK(BM_ParseAndSerialise);
BENCHMARK(BM_CoinCycleNoFlush)->UseRealTime();
BENCHMARK(BM_CoinCycleWithFlush)->UseRealTime();
BENCHMARK(BM_WriteRename)->UseRealTime();
BENCHMARK(BM_WriteFsyncRename)->UseRealTime();

BENCHMARK_MAIN();
