// Save-file timings for a mid-game record: parse, serialise, both, the game's
// load + coin change + save cycle without and with the disk flush, the durable
// save alone, and a bare write + fsync + rename (+ fsync of the folder, as the
// save does) of the same bytes for comparison. Parse and the general reader
// alone (the any-layout path every save once took) also report the peak heap
// of one parse, and the run ends with the process's peak resident memory.
// The known-layout reader keeps its working arrays (a few KB) from one read
// to the next, so Parse's peak heap, taken after the timed reads, is the
// record's own.
// LUMORRA_BENCH_SAVE=FILE uses that save file's record instead of the
// built-in one (the Mono comparison script passes its own), and BM_ParseFile
// reads that file's own bytes, even when they hold no record.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <new>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataFolder.hpp"
#include "engine/Log.hpp"
#include "state/SaveFileIO.hpp"
#include "state/SaveRecordDirect.hpp"
#include "state/SaveRecordFormat.hpp"
#include "state/SaveValue.hpp"
#include "state/SavesValuesData.hpp"
#include "state/SavesXMLLogic.hpp"

// Every allocation of the benchmark passes through here, so one operation's
// peak heap can be read off. Counted only while peakOf runs, so the timed
// loops pay one relaxed load per allocation and nothing more.
namespace heap {
std::atomic<bool> tracking{false};
std::atomic<std::int64_t> live{0}, peak{0};  // since tracking began; frees of older blocks may take it below 0
void* allocate(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    if (tracking.load(std::memory_order_relaxed)) {
        const auto bytes = static_cast<std::int64_t>(::malloc_usable_size(p));
        const std::int64_t now = live.fetch_add(bytes) + bytes;
        std::int64_t seen = peak.load();
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {}
    }
    return p;
}
void release(void* p) {
    if (p && tracking.load(std::memory_order_relaxed))
        live.fetch_sub(static_cast<std::int64_t>(::malloc_usable_size(p)));
    std::free(p);
}
// The most heap an operation holds at once beyond what was live before it.
template <typename Op>
std::size_t peakOf(Op op) {
    live = 0;
    peak = 0;
    tracking = true;
    op();
    tracking = false;
    return static_cast<std::size_t>(peak.load());
}
}  // namespace heap
void* operator new(std::size_t size) { return heap::allocate(size); }
void* operator new[](std::size_t size) { return heap::allocate(size); }
void operator delete(void* p) noexcept { heap::release(p); }
void operator delete[](void* p) noexcept { heap::release(p); }
void operator delete(void* p, std::size_t) noexcept { heap::release(p); }
void operator delete[](void* p, std::size_t) noexcept { heap::release(p); }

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
    std::vector<std::uint8_t> fileBytes;  // LUMORRA_BENCH_SAVE's own bytes, readable or not
    std::filesystem::path folder;

    Setup() {
        engine::Log::setStderr(false);
        record = builtInMidGame();
        if (const char* file = std::getenv("LUMORRA_BENCH_SAVE"); file && *file) {
            save_io::FileBytes read = save_io::readWholeFile(file, SavesXMLLogic::kMaxFileBytes);
            save_format::Decoded decoded = save_format::decode(read.bytes);
            fileBytes = read.bytes;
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
    state.counters["peak_heap_bytes"] =
        static_cast<double>(heap::peakOf([&] { benchmark::DoNotOptimize(save_format::decode(bytes)); }));
}

// Reading LUMORRA_BENCH_SAVE's own bytes, as the game would, whether or not
// they hold a record: for a hostile file, the time and the peak heap it takes
// to be refused. Skipped without such a file.
void BM_ParseFile(benchmark::State& state) {
    const auto& bytes = setup().fileBytes;
    if (bytes.empty()) {
        state.SkipWithError("no LUMORRA_BENCH_SAVE file to read");
        return;
    }
    bool read = false;
    for (auto _ : state) read = save_format::decode(bytes).record.has_value();
    state.counters["read"] = read ? 1 : 0;
    state.counters["peak_heap_bytes"] =
        static_cast<double>(heap::peakOf([&] { benchmark::DoNotOptimize(save_format::decode(bytes)); }));
}

// The general graph reader alone, and a round trip through it: what every
// save would cost without the known-layout reader in front of it.
void BM_ParseAnyLayout(benchmark::State& state) {
    const auto& bytes = setup().bytes;
    for (auto _ : state) benchmark::DoNotOptimize(save_format::decodeAnyLayout(bytes));
    state.counters["peak_heap_bytes"] =
        static_cast<double>(heap::peakOf([&] { benchmark::DoNotOptimize(save_format::decodeAnyLayout(bytes)); }));
}
void BM_RoundTripAnyLayout(benchmark::State& state) {
    const auto& bytes = setup().bytes;
    for (auto _ : state) benchmark::DoNotOptimize(save_format::encode(*save_format::decodeAnyLayout(bytes).record));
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

// What the game's durable save is measured against: the fewest calls that
// put the same bytes in place with the same guarantees, and nothing else (no
// temporary name of its own, no checks, no stamp). With `durable`, the data
// is synced before the rename and the folder after it, as replaceFile does.
// It writes a file of its own beside the save: replacing the save itself
// would make the game's next save check the file it did not write.
void bareReplace(const std::vector<std::uint8_t>& bytes, bool durable) {
    static const std::string file = SavesXMLLogic::savePath().string() + ".bare";
    static const std::string folder = SavesXMLLogic::savePath().parent_path().string();
    const std::string temp = file + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (ok && durable) ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) return;
    if (durable) {
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) return;
        ::fsync(dir);
        ::close(dir);
    }
}

// A durable save and its bare counterpart share one disk with whatever else
// runs, and a flush costs what the disk's journal has pending. So each of the
// two runs in turns with the other, timing only its own half: both then meet
// the same disk, and neither leaves the other a quieter or busier one.
template <typename Timed, typename Other>
void inTurns(benchmark::State& state, Timed timed, Other other) {
    for (auto _ : state) {
        other();
        const auto start = std::chrono::steady_clock::now();
        timed();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

SaveValue midGameValue() {
    SaveValue v;
    v.apply(SavesValuesData(setup().record));
    return v;
}

// The durable save alone: a mid-game record written as the game writes it
// (SavesValues with the flush), nothing read.
void BM_DurableSave(benchmark::State& state) {
    const SaveValue v = midGameValue();
    SavesXMLLogic::SavesValues(v, false);  // from here on the save file is one the game wrote, so none is checked
    inTurns(
        state, [&] { SavesXMLLogic::SavesValues(v, true); }, [&] { bareReplace(setup().bytes, true); });
}

// The bare counterparts, without and with the flush.
void BM_WriteRename(benchmark::State& state) {
    for (auto _ : state) bareReplace(setup().bytes, false);
}

void BM_WriteFsyncRename(benchmark::State& state) {
    const SaveValue v = midGameValue();
    inTurns(
        state, [&] { bareReplace(setup().bytes, true); }, [&] { SavesXMLLogic::SavesValues(v, true); });
}

}  // namespace

BENCHMARK(BM_Parse);
BENCHMARK(BM_ParseFile);
BENCHMARK(BM_ParseAnyLayout);
BENCHMARK(BM_RoundTripAnyLayout);
BENCHMARK(BM_Serialise);
BENCHMARK(BM_ParseAndSerialise);
BENCHMARK(BM_CoinCycleNoFlush)->UseRealTime();
BENCHMARK(BM_CoinCycleWithFlush)->UseRealTime();
// Disk figures swing with other writers: several repetitions of the pair,
// interleaved with each other (see main), and their mean.
BENCHMARK(BM_DurableSave)->UseManualTime()->Repetitions(9);
BENCHMARK(BM_WriteRename)->UseRealTime();
BENCHMARK(BM_WriteFsyncRename)->UseManualTime()->Repetitions(9);

// Google Benchmark's main, with the repetitions of all benchmarks run in a
// random order unless the command line says otherwise, so that a slow spell
// of the disk falls on the durable save and its bare counterpart alike.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    bool interleavingGiven = false;
    for (int i = 1; i < argc; ++i) {
        interleavingGiven =
            interleavingGiven || std::string_view(argv[i]).starts_with("--benchmark_enable_random_interleaving");
    }
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!interleavingGiven) args.push_back(interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    // The temporary data folder first, whichever benchmark runs first: the
    // game's own operations must never touch a real one.
    setup();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    struct rusage usage {};
    if (::getrusage(RUSAGE_SELF, &usage) == 0) std::fprintf(stderr, "peak resident memory: %ld KB\n", usage.ru_maxrss);
    return 0;
}
