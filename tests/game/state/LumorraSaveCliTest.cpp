// The lumorra-save program, run as a separate process the way the interop
// tests and people use it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include "SaveTestSupport.hpp"
#include "state/SaveJson.hpp"
#include "state/SaveRecordFormat.hpp"

namespace {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

class LumorraSaveCli : public SaveFolderTest {
protected:
    // Runs lumorra-save with the given (shell-quoted) arguments.
    ProgramRun run(const std::string& args) {
        const std::filesystem::path errFile = folder() / "stderr.txt";
        const std::string command = std::string("'") + LUMORRA_BINARY_DIR + "/apps/lumorra-save' " + args + " 2>'" +
                                    errFile.string() + "'";
        ProgramRun r;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return r;
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
        const int raw = ::pclose(pipe);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        const auto err = fileBytes(errFile);
        r.err.assign(err.begin(), err.end());
        std::filesystem::remove(errFile);
        return r;
    }
    std::string quoted(const std::filesystem::path& p) const { return "'" + p.string() + "'"; }
    std::filesystem::path writeText(const std::string& name, const std::string& text) {
        const auto file = folder() / name;
        putBytes(file, std::vector<std::uint8_t>(text.begin(), text.end()));
        return file;
    }
};

const std::string kMidGameJson =
    R"({"progress_ended_levels":[3,0,12,0,0,1,0],"indexTakeHintSmall":[[],[],[5,5],[],[],[],[]],"indexSolvedWords":[[1],[],[4,0,7],[],[],[],[]],"indexTakeHint":[[],[],[5],[],[],[],[]],"iTHS":[[],[],[1,2],[],[],[],[]],"falseName":[["QU","ZX"],[],["ЖУ","КО","ЩЁ","ЭЙ","Ы"],[],[],[],[]],"languageCount":2,"sizeTiles":1,"sound":true,"rate":true,"coins":345})";

TEST_F(LumorraSaveCli, DumpPrintsTheRecordAsOneJsonLine) {
    const auto file = folder() / "mid.bin";
    putBytes(file, fixture("midgame.bin"));
    const ProgramRun r = run("dump " + quoted(file));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kMidGameJson + "\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(LumorraSaveCli, WriteMakesTheFileDumpReadsBack) {
    const auto json = writeText("in.json", kMidGameJson);
    const auto file = folder() / "out.tessikgame";
    const ProgramRun w = run("write " + quoted(json) + " " + quoted(file));
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(w.err, "");
    EXPECT_EQ(run("dump " + quoted(file)).out, kMidGameJson + "\n");
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"in.json", "out.tessikgame"})) << "no temporary file left";

    // Keys in any order and any spacing describe the same record.
    const auto reordered = writeText("re.json", R"({"coins":345,"rate":true,"sound":true,"sizeTiles":1,"languageCount":2,
        "falseName":[["QU","ZX"],[],["ЖУ","КО","ЩЁ","ЭЙ","Ы"],[],[],[],[]],"iTHS":[[],[],[1,2],[],[],[],[]],
        "indexTakeHint":[[],[],[5],[],[],[],[]],"indexSolvedWords":[[1],[],[4,0,7],[],[],[],[]],
        "indexTakeHintSmall":[[],[],[5,5],[],[],[],[]],"progress_ended_levels":[3,0,12,0,0,1,0]})");
    const auto second = folder() / "second.tessikgame";
    ASSERT_EQ(run("write " + quoted(reordered) + " " + quoted(second)).status, 0);
    EXPECT_EQ(fileBytes(second), fileBytes(file));
}

TEST_F(LumorraSaveCli, DumpOfAnUnreadableFileFailsAndTouchesNothing) {
    const auto file = folder() / "lumorra.tessikgame";
    putBytes(file, {1, 2, 3});
    const ProgramRun r = run("dump " + quoted(file));
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"lumorra.tessikgame"}) << "not moved aside, no log file";
    EXPECT_EQ(fileBytes(file), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(LumorraSaveCli, BadInputGivesOneMessageAndWritesNothing) {
    auto json = [](std::string_view from, std::string_view to) {
        std::string s = kMidGameJson;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case { const char* what; std::string json; };
    const std::vector<Case> cases = {
        {"not JSON", "{\"coins\":"},
        {"not an object", "[1,2]"},
        {"a key missing", json(R"(,"coins":345)", "")},
        {"an unknown key", json(R"("coins":345)", R"("coins":345,"gems":1)")},
        {"six languages", json("[3,0,12,0,0,1,0]", "[3,0,12,0,0,1]")},
        {"eight lists", json(R"("iTHS":[[],[],[1,2],[],[],[],[]])", R"("iTHS":[[],[],[1,2],[],[],[],[],[]])")},
        {"a string among numbers", json("[4,0,7]", R"([4,"0",7])")},
        {"a number among strings", json(R"(["QU","ZX"])", R"(["QU",5])")},
        {"a fraction", json(R"("coins":345)", R"("coins":3.5)")},
        {"above 32 bits", json(R"("coins":345)", R"("coins":2147483648)")},
        {"below 32 bits", json("[4,0,7]", "[4,-2147483649,7]")},
        {"a number for a boolean", json(R"("sound":true)", R"("sound":1)")},
        {"a list that is not an array", json("[5,5]", "5")},
    };
    const auto target = folder() / "target.tessikgame";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto in = writeText("in.json", c.json);
        const ProgramRun r = run("write " + quoted(in) + " " + quoted(target));
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(std::filesystem::exists(target));
    }

    const std::vector<std::string> badArguments = {
        "", "dump", "frobnicate x", "dump a b", "write only-one", "write " + quoted(folder() / "none.json") + " " + quoted(target),
        "dump " + quoted(folder() / "none.bin"),
    };
    for (const std::string& args : badArguments) {
        SCOPED_TRACE(args);
        const ProgramRun r = run(args);
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(std::filesystem::exists(target));
    }
}

TEST_F(LumorraSaveCli, WriteReplacesAnExistingSaveWhole) {
    const auto target = folder() / "target.tessikgame";
    putBytes(target, fixture("stale-capacity.bin"));
    const auto json = writeText("in.json", kMidGameJson);
    ASSERT_EQ(run("write " + quoted(json) + " " + quoted(target)).status, 0);
    EXPECT_EQ(save_json::toJson(*save_format::decode(fileBytes(target)).record), kMidGameJson);
}

}  // namespace
