// The game program's start as it concerns its data folder, run as a
// separate process: a folder it cannot have, and what killed saves left.
#include <gtest/gtest.h>

#include <chrono>

#include "SaveTestSupport.hpp"
#include "state/SaveValue.hpp"

namespace {

class GameStart : public SaveFolderTest {
protected:
    // The game run headless over its own assets with `script`.
    ProgramRun runGame(const std::filesystem::path& dataDir, const std::string& script) {
        const auto scriptFile = folder().parent_path() / (folder().filename().string() + ".script");
        { std::ofstream(scriptFile) << script; }
        ProgramRun r =
            runCommand("'" + std::string(LUMORRA_BINARY_DIR) + "/apps/lumorra' --headless --scene 3 --data-dir " +
                           shellQuoted(dataDir) + " --script " + shellQuoted(scriptFile),
                       folder().parent_path() / (folder().filename().string() + ".err"));
        std::filesystem::remove(scriptFile);
        return r;
    }
};

TEST_F(GameStart, ADataFolderThatCannotBeMadeEndsTheStartWithStatus2AndTheReason) {
    putBytes(folder() / "a-file", {'x'});
    for (const std::filesystem::path& dataDir : {folder() / "a-file", folder() / "a-file" / "data"}) {
        SCOPED_TRACE(dataDir.string());
        const ProgramRun r = runGame(dataDir, "frames 1\n");
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("cannot use " + dataDir.string() + " as the data folder: "), std::string::npos) << r.err;
    }
    EXPECT_EQ(fileBytes(folder() / "a-file"), std::vector<std::uint8_t>{'x'});
}

TEST_F(GameStart, LeftoversOfKilledSavesOlderThanAMinuteAreRemoved) {
    SaveValue().ValueSave();
    const auto now = std::filesystem::file_time_type::clock::now();
    const std::vector<std::string> old = {"lumorra.tessikgame.tmp-Q1w2E3", "lumorra.tessikgame.tmp-zzzzzz"};
    const std::vector<std::string> kept = {"lumorra.tessikgame.tmp-fresh1", "notes.tmp-Q1w2E3"};
    for (const std::string& name : old) {
        putBytes(folder() / name, {1, 2});
        std::filesystem::last_write_time(folder() / name, now - std::chrono::minutes(5));
    }
    putBytes(folder() / kept[0], {1, 2});
    putBytes(folder() / kept[1], {1, 2});
    std::filesystem::last_write_time(folder() / kept[1], now - std::chrono::minutes(5));

    const ProgramRun r = runGame(folder(), "frames 2\n");
    EXPECT_EQ(r.status, 0) << r.err;
    for (const std::string& name : old) EXPECT_FALSE(std::filesystem::exists(folder() / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(folder() / name)) << name;
}

}  // namespace
