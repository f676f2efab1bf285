// The lumorra-save program, run as a separate process the way the interop
// tests and people use it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "SaveTestSupport.hpp"
#include "localisation/Languages.hpp"
#include "state/SaveJson.hpp"
#include "state/SaveRecordFormat.hpp"

#include <functional>

namespace {

class LumorraSaveCli : public SaveFolderTest {
protected:
    // Runs lumorra-save with the given (shell-quoted) arguments.
    ProgramRun run(const std::string& args) {
        return runCommand(std::string("'") + LUMORRA_BINARY_DIR + "/apps/lumorra-save' " + args,
                          folder() / "stderr.txt");
    }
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
    const ProgramRun r = run("dump " + shellQuoted(file));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kMidGameJson + "\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(LumorraSaveCli, WriteMakesTheFileDumpReadsBack) {
    const auto json = writeText("in.json", kMidGameJson);
    const auto file = folder() / "out.tessikgame";
    const ProgramRun w = run("write " + shellQuoted(json) + " " + shellQuoted(file));
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(w.err, "");
    EXPECT_EQ(run("dump " + shellQuoted(file)).out, kMidGameJson + "\n");
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"in.json", "out.tessikgame"})) << "no temporary file left";

    // Keys in any order and any spacing describe the same record.
    const auto reordered =
        writeText("re.json", R"({"coins":345,"rate":true,"sound":true,"sizeTiles":1,"languageCount":2,
        "falseName":[["QU","ZX"],[],["ЖУ","КО","ЩЁ","ЭЙ","Ы"],[],[],[],[]],"iTHS":[[],[],[1,2],[],[],[],[]],
        "indexTakeHint":[[],[],[5],[],[],[],[]],"indexSolvedWords":[[1],[],[4,0,7],[],[],[],[]],
        "indexTakeHintSmall":[[],[],[5,5],[],[],[],[]],"progress_ended_levels":[3,0,12,0,0,1,0]})");
    const auto second = folder() / "second.tessikgame";
    ASSERT_EQ(run("write " + shellQuoted(reordered) + " " + shellQuoted(second)).status, 0);
    EXPECT_EQ(fileBytes(second), fileBytes(file));
}

TEST_F(LumorraSaveCli, DumpOfAnUnreadableFileFailsAndTouchesNothing) {
    const auto file = folder() / "lumorra.tessikgame";
    putBytes(file, {1, 2, 3});
    const ProgramRun r = run("dump " + shellQuoted(file));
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
    struct Case {
        const char* what;
        std::string json;
    };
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
        const ProgramRun r = run("write " + shellQuoted(in) + " " + shellQuoted(target));
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(std::filesystem::exists(target));
    }

    const std::vector<std::string> badArguments = {
        "",
        "dump",
        "frobnicate x",
        "dump a b",
        "write only-one",
        "write " + shellQuoted(folder() / "none.json") + " " + shellQuoted(target),
        "dump " + shellQuoted(folder() / "none.bin"),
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
    ASSERT_EQ(run("write " + shellQuoted(json) + " " + shellQuoted(target)).status, 0);
    EXPECT_EQ(save_json::toJson(*save_format::decode(fileBytes(target)).record), kMidGameJson);
}

// The same lists as kMidGameJson's record but `count` entries in each.
std::string everyListOf(std::size_t count) {
    std::string ints = "[", texts = "[";
    for (std::size_t i = 0; i < count; ++i) {
        ints += i ? ",1" : "1";
        texts += i ? ",\"AB\"" : "\"AB\"";
    }
    ints += "]";
    texts += "]";
    auto seven = [](const std::string& list) {
        std::string out = "[";
        for (int i = 0; i < static_cast<int>(languages::kLanguageCount); ++i) out += (i ? "," : "") + list;
        return out + "]";
    };
    return R"({"progress_ended_levels":[3,0,12,0,0,1,0],"indexTakeHintSmall":)" + seven(ints) +
           R"(,"indexSolvedWords":)" + seven(ints) + R"(,"indexTakeHint":)" + seven(ints) + R"(,"iTHS":)" +
           seven(ints) + R"(,"falseName":)" + seven(texts) +
           R"(,"languageCount":2,"sizeTiles":1,"sound":true,"rate":true,"coins":345})";
}

TEST_F(LumorraSaveCli, WriteKeepsTheOldFileWhenTheRecordIsPastWhatASaveMayHold) {
    const auto target = folder() / "target.tessikgame";
    putBytes(target, fixture("midgame.bin"));
    // 4097 entries make every item array 8192 long: past the members and
    // elements a save may hold, so the file would not read back.
    const ProgramRun refused =
        run("write " + shellQuoted(writeText("big.json", everyListOf(4097))) + " " + shellQuoted(target));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_NE(refused.err.find("members and elements"), std::string::npos) << refused.err;
    EXPECT_EQ(fileBytes(target), fixture("midgame.bin"));

    // 4096 entries stay within, and what is written dumps back.
    const auto json = writeText("within.json", everyListOf(4096));
    ASSERT_EQ(run("write " + shellQuoted(json) + " " + shellQuoted(target)).status, 0);
    EXPECT_EQ(run("dump " + shellQuoted(target)).out, everyListOf(4096) + "\n");
}

TEST_F(LumorraSaveCli, WriteMovesAFileThatDoesNotReadAsASaveAsideFirst) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::filesystem::file_type asideType;
    };
    const std::vector<Case> cases = {
        {"not a save",
         [](const auto& p) {
             putBytes(p, {'n', 'o', 'p', 'e'});
         },
         std::filesystem::file_type::regular},
        {"a named pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         std::filesystem::file_type::fifo},
    };
    const auto json = writeText("in.json", kMidGameJson);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sub = folder() / "case";
        std::filesystem::remove_all(sub);
        std::filesystem::create_directory(sub);
        const auto target = sub / "lumorra.tessikgame";
        c.make(target);
        const ProgramRun w = run("write " + shellQuoted(json) + " " + shellQuoted(target));
        EXPECT_EQ(w.status, 0) << w.err;
        EXPECT_NE(w.err.find("moved aside"), std::string::npos) << w.err;
        EXPECT_EQ(run("dump " + shellQuoted(target)).out, kMidGameJson + "\n");
        std::vector<std::filesystem::path> aside;
        for (const auto& e : std::filesystem::directory_iterator(sub)) {
            if (e.path() != target) aside.push_back(e.path());
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(aside[0].filename().string().rfind("lumorra.tessikgame.unreadable-", 0), 0u) << aside[0];
        EXPECT_EQ(std::filesystem::symlink_status(aside[0]).type(), c.asideType);
        EXPECT_NE(w.err.find(aside[0].string()), std::string::npos) << "the message names where it went";
    }
    // A folder in the way is nobody's save: it stays, and nothing is written.
    const auto folderTarget = folder() / "folder.tessikgame";
    std::filesystem::create_directory(folderTarget);
    const ProgramRun w = run("write " + shellQuoted(json) + " " + shellQuoted(folderTarget));
    EXPECT_NE(w.status, 0);
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget));
}

TEST_F(LumorraSaveCli, DumpOfANamedPipeFailsAtOnce) {
    const auto pipe = folder() / "lumorra.tessikgame";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // The time limit turns a hang in open() into a status of 124.
    const ProgramRun r =
        runCommand("timeout 10 '" + std::string(LUMORRA_BINARY_DIR) + "/apps/lumorra-save' dump " + shellQuoted(pipe),
                   folder() / "stderr.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
    EXPECT_EQ(std::filesystem::symlink_status(pipe).type(), std::filesystem::file_type::fifo) << "dump moves nothing";
}

}  // namespace
