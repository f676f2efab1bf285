// Frame cost while playing: the 20-word board (level 3, English) in a real
// window, a letter tile tapped every tenth frame. Prints the median and 99th
// percentile CPU time per frame of the frame thread and of the whole process
// (under Xvfb the whole process includes Mesa's raster threads), for frames
// with a tap and without, and the heap allocations of the frames without a
// tap (counted by replacing the global operator new), after one unmeasured
// round of taps on every tile has filled the caches. Then the frames that
// solve a word: the answer field is given each word of the level but the
// last in turn, a word every 30th frame, and the frame that finds it solved
// (coins, the save's reads and its durable write, the tiles retired) is
// timed, beside the frames in between.
//
//   tap_frames [frames]      (needs a display: xvfb-run -a tap_frames)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/CreateTextTile.hpp"
#include "board/MAINCreatorTiles.hpp"
#include "counting_new.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Widgets.hpp"
#include "engine_sdl/SdlPlatform.hpp"
#include "twenty_word_board.hpp"

namespace {

namespace fs = std::filesystem;

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Series {
    std::vector<double> thread, process;  // microseconds per frame
    void print(const char* what) {
        auto at = [](std::vector<double>& v, double q) {
            std::sort(v.begin(), v.end());
            return v.empty() ? 0.0
                             : v[std::min(v.size() - 1, static_cast<std::size_t>(static_cast<double>(v.size()) * q))];
        };
        std::printf("%s: %zu frames\n", what, thread.size());
        std::printf("  frame thread   median %8.1f us  p99 %8.1f us\n", at(thread, 0.5), at(thread, 0.99));
        std::printf("  whole process  median %8.1f us  p99 %8.1f us\n", at(process, 0.5), at(process, 0.99));
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 3000;
    const fs::path source = LUMORRA_SOURCE_DIR;
    const fs::path data = fs::temp_directory_path() / ("lumorra-tap-frames-" + std::to_string(::getpid()));
    bench::chooseTwentyWordBoard(data);

    engine_sdl::WindowOptions window;
    window.assetsRoot = source / "assets";
    std::unique_ptr<engine::Platform> platform = engine_sdl::createSdlPlatform(window);
    if (!platform) {
        std::fprintf(stderr, "tap_frames: no window (run it under xvfb-run -a)\n");
        return 1;
    }
    int status = 0;
    {
        engine::EngineOptions options;
        options.assetsRoot = window.assetsRoot;
        options.seed = 3;
        engine::Engine engine(*platform, options);
        engine.scenes().loadSceneList();
        engine.scenes().loadScene(2);
        for (int i = 0; i < 120; ++i) engine.runFrame();  // pictures, texts and clips settle

        // The letter tiles inside the board's view, tapped in turn.
        std::vector<engine::Vec2> letters;
        engine::GameObject* grid = engine.scenes().findPath("Grid/Content");
        const engine::Rect view = engine.scenes().findPath("Grid")->worldRect();
        for (std::size_t i = 0; grid && i < grid->childCount(); ++i) {
            engine::GameObject* tile = grid->child(i);
            const engine::Rect r = tile->worldRect();
            if (tile->name().rfind("LetterTile", 0) == 0 && r.y >= view.y && r.y + r.h <= view.y + view.h)
                letters.push_back({r.x + r.w / 2, r.y + r.h / 2});
        }
        if (letters.empty()) {
            std::fprintf(stderr, "tap_frames: no letter tile in view\n");
            status = 1;
        } else {
            Series tapped, steady;
            tapped.thread.reserve(frames);
            tapped.process.reserve(frames);
            steady.thread.reserve(frames);
            steady.process.reserve(frames);
            std::size_t steadyAllocations = 0;
            // Taps that reached a tile: the answer field changed.
            engine::GameObject* fieldObject = engine.scenes().findPath("AnswerPlate/Field");
            const engine::Text* field = fieldObject ? fieldObject->getComponent<engine::Text>() : nullptr;
            std::string answerBefore;
            int answered = 0;
            // One round of taps on every tile first, unmeasured: the press
            // clip's sizes of each tile's plate and label reach the caches.
            const int warmUp = static_cast<int>(letters.size()) * 10;
            for (int i = -warmUp; i < frames; ++i) {
                const bool tap = i % 10 == 0;
                if (tap) {
                    const engine::Vec2 at = letters[static_cast<std::size_t>((i + warmUp) / 10) % letters.size()];
                    engine.queueInput({engine::InputEvent::Kind::PointerDown, at.x, at.y, 0});
                    engine.queueInput({engine::InputEvent::Kind::PointerUp, at.x, at.y, 0});
                }
                if (i < 0) {
                    engine.runFrame();
                    continue;
                }
                if (tap && field) answerBefore = field->text;
                const std::size_t before = bench::heapAllocations();
                bench::traceAllocations(!tap);
                const double thread0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID),
                             process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
                engine.runFrame();
                const double thread1 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID),
                             process1 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
                bench::traceAllocations(false);
                Series& s = tap ? tapped : steady;
                s.thread.push_back((thread1 - thread0) * 1e6);
                s.process.push_back((process1 - process0) * 1e6);
                if (!tap) steadyAllocations += bench::heapAllocations() - before;
                if (tap && field && field->text != answerBefore) ++answered;
            }
            std::printf(
                "20-word board in an SDL window, a letter tile tapped every 10th frame, %d frames after a round of taps on all %zu tiles in view\n",
                frames, letters.size());
            std::printf("taps that changed the answer: %d of %zu\n", answered, tapped.thread.size());
            tapped.print("frames with a tap");
            steady.print("frames without a tap");
            std::printf("  heap allocations in frames without a tap: %zu\n", steadyAllocations);

            // Solving: every word of the level but the last (which ends the level).
            Series solving, between, all;
            engine::GameObject* boardObject = engine.scenes().findPath("Board");
            auto* letterTiles = boardObject ? boardObject->getComponent<CreateTextTile>() : nullptr;
            auto* board = boardObject ? boardObject->getComponent<MAINCreatorTiles>() : nullptr;
            const int solvedBefore = board ? board->solvedCount() : 0;
            // By index: a solved word's entry is overwritten with the solved marker.
            std::vector<std::size_t> words;
            if (letterTiles)
                for (std::size_t w = 0; w < letterTiles->Lname.size(); ++w)
                    if (letterTiles->Lname[w] != MAINCreatorTiles::kSolvedMarker && !letterTiles->Lname[w].empty())
                        words.push_back(w);
            if (!words.empty()) words.pop_back();
            for (std::size_t word : words) {
                for (int i = 0; i < 30; ++i) {
                    const bool solve = i == 0;
                    if (solve) {
                        letterTiles->Tpreslice.clear();
                        letterTiles->Tpreslice.push_back(letterTiles->Lname[word]);
                        letterTiles->Fieldtext();
                    }
                    const double thread0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID),
                                 process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
                    engine.runFrame();
                    const double thread1 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID),
                                 process1 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
                    Series& s = solve ? solving : between;
                    for (Series* target : {&s, &all}) {
                        target->thread.push_back((thread1 - thread0) * 1e6);
                        target->process.push_back((process1 - process0) * 1e6);
                    }
                }
            }
            const int solved = board ? board->solvedCount() - solvedBefore : 0;
            std::printf("solving: %d of %zu words given to the answer field were solved, one every 30th frame\n",
                        solved, words.size());
            solving.print("frames that solve a word");
            between.print("frames between them");
            all.print("all frames while solving");
        }
    }
    platform.reset();
    fs::remove_all(data);
    return status;
}
