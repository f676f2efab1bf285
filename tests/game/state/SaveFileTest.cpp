// How the save file is replaced, and what happens to one that cannot be read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "SaveTestSupport.hpp"
#include "engine/DataFolder.hpp"
#include "state/SaveFileIO.hpp"
#include "state/SaveRecordFormat.hpp"
#include "state/SaveValue.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>

namespace {

using SaveFileTest = SaveFolderTest;

// A 50 KB save whose first decoy is 20,000 characters and whose other 5,999
// decoys all refer to it: 120 MB of text for a reader that copies them out.
std::vector<std::uint8_t> swollenSave() {
    SaveValue v;
    v.falseName[0].assign(6000, "");
    v.falseName[0][0] = std::string(20000, 'q');
    const auto plain = *save_format::encode(SavesValuesData(v));
    // The decoys stand one after another as string records: the long one
    // (06, id, length, text), then 06, id, 00 for each empty one. Each empty
    // one becomes a reference to the long one's id (09, id).
    const std::string text(20000, 'q');
    const auto at = std::search(plain.begin(), plain.end(), text.begin(), text.end());
    EXPECT_NE(at, plain.end());
    const std::size_t textAt = static_cast<std::size_t>(at - plain.begin());
    const std::size_t recordAt = textAt - 3 - 4 - 1;  // 3 bytes of length, 4 of id, the record type
    EXPECT_EQ(plain[recordAt], 6);
    std::vector<std::uint8_t> out(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(textAt + text.size()));
    std::size_t p = textAt + text.size();
    int shared = 0;
    while (p + 6 <= plain.size() && plain[p] == 6 && plain[p + 5] == 0) {
        out.push_back(9);
        out.insert(out.end(), plain.begin() + static_cast<std::ptrdiff_t>(recordAt + 1),
                   plain.begin() + static_cast<std::ptrdiff_t>(recordAt + 5));
        p += 6;
        ++shared;
    }
    EXPECT_EQ(shared, 5999);
    out.insert(out.end(), plain.begin() + static_cast<std::ptrdiff_t>(p), plain.end());
    return out;
}

const std::vector<std::uint8_t> kGarbage = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};

TEST_F(SaveFileTest, SavingLeavesOnlyTheSaveFileBehind) {
    SaveValue v;
    for (int i = 0; i < 5; ++i) {
        v.coins = i;
        v.ValueSave();
    }
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"lumorra.tessikgame"});
    EXPECT_EQ(SavesXMLLogic::LoadSave()->coins, 4);
    EXPECT_TRUE(log_.lines().empty());
}

// Permissions bind every user but root, and the tests may well run as root:
// what permissions decide is played by the game's own load and save in a
// child process of this test binary, as another user when we are root.
// With LUMORRA_SAVE_CHILD_FOLDER set, the binary does only that: it loads the
// save in that folder, sets the coins to 44, saves, prints what it logged one
// line each, and exits.
class SaveAsChild : public ::testing::Environment {
public:
    void SetUp() override {
        const char* folder = std::getenv("LUMORRA_SAVE_CHILD_FOLDER");
        if (!folder) return;
        engine::setDataFolder(folder);
        engine::Log::setStderr(false);
        engine::LogCapture log;
        SaveValue v;
        v.LoadSave();
        v.coins = 44;
        v.ValueSave();
        for (const engine::LogLine& line : log.lines()) std::printf("%s\n", line.text.c_str());
        std::fflush(stdout);
        std::_Exit(0);
    }
};
[[maybe_unused]] ::testing::Environment* const saveAsChild = ::testing::AddGlobalTestEnvironment(new SaveAsChild);

class SaveAsAnotherUserTest : public SaveFolderTest {
protected:
    static constexpr ::uid_t kNobody = 65534;

    // Runs the child in folder(): as user and group 65534 when we are root
    // (the folder is then handed to that user, as the data folder is the
    // game's), as ourselves otherwise. Nullopt when that cannot be done.
    std::optional<ProgramRun> runChild(bool folderWritable) {
        std::string asUser;
        if (::geteuid() == 0) {
            if (std::system("command -v setpriv > /dev/null 2>&1") != 0) return std::nullopt;
            if (::chown(folder().c_str(), kNobody, kNobody) != 0) return std::nullopt;
            asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        }
        if (!folderWritable) ::chmod(folder().c_str(), 0555);
        std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
        if (!asUser.empty() && !othersCanRun(self)) {
            // A build under a folder closed to others: run a copy from beside the test folder.
            const auto copy = folder().parent_path() / (folder().filename().string() + ".game_tests");
            std::filesystem::copy_file(self, copy, std::filesystem::copy_options::overwrite_existing);
            ::chmod(copy.c_str(), 0755);
            copies_.push_back(copy);
            self = copy;
        }
        // A filter that picks one quick test: the child's work runs before any test, and exits.
        ProgramRun r = runCommand("LUMORRA_SAVE_CHILD_FOLDER=" + shellQuoted(folder()) + " " + asUser +
                                      shellQuoted(self) + " --gtest_filter=SaveFileNames.*",
                                  std::filesystem::temp_directory_path() / (folder().filename().string() + ".err"));
        ::chmod(folder().c_str(), 0755);
        return r;
    }
    void TearDown() override {
        for (const auto& copy : copies_) std::filesystem::remove(copy);
        SaveFolderTest::TearDown();
    }
    // Whether a user with no rights but those of others reaches and runs `program`.
    static bool othersCanRun(const std::filesystem::path& program) {
        struct stat info {};
        if (::stat(program.c_str(), &info) != 0 || (info.st_mode & (S_IROTH | S_IXOTH)) != (S_IROTH | S_IXOTH))
            return false;
        for (auto dir = program.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (::stat(dir.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) return false;
            if (dir == dir.parent_path()) break;
        }
        return true;
    }
    std::vector<std::filesystem::path> copies_;
    static constexpr const char* kNoSetpriv =
        "running as root, and setpriv (util-linux) is not installed to run the game as another user";
};

TEST_F(SaveAsAnotherUserTest, ASaveFileThatCannotBeOpenedIsMovedAsideBeforeTheNextSave) {
    putBytes(savePath(), fixture("midgame.bin"));
    ASSERT_EQ(::chmod(savePath().c_str(), 0), 0);  // no one but root may read it
    const auto child = runChild(true);
    if (!child) GTEST_SKIP() << kNoSetpriv;
    ASSERT_EQ(child->status, 0) << child->err;

    const auto entries = folderEntries();
    ASSERT_EQ(entries.size(), 2u) << child->out;
    EXPECT_EQ(entries[0], "lumorra.tessikgame");
    EXPECT_EQ(entries[1].rfind("lumorra.tessikgame.unreadable-", 0), 0u);
    EXPECT_EQ(fileBytes(folder() / entries[1]), fixture("midgame.bin")) << "the player's progress is kept, as it was";
    EXPECT_NE(child->out.find("moved aside to " + (folder() / entries[1]).string()), std::string::npos) << child->out;
    EXPECT_NE(child->out.find("Permission denied"), std::string::npos) << child->out;
    EXPECT_EQ(SavesXMLLogic::LoadSave()->coins, 44);
}

TEST_F(SaveAsAnotherUserTest, AFolderThatCannotBeWrittenPlaysOnAndEachSaveLogsItsFailure) {
    SaveValue v;
    v.coins = 11;
    v.ValueSave();
    const auto before = fileBytes(savePath());
    const auto child = runChild(false);
    if (!child) GTEST_SKIP() << kNoSetpriv;
    ASSERT_EQ(child->status, 0) << child->err;
    EXPECT_NE(child->out.find("Филе сохранений не найден"), std::string::npos) << child->out;
    EXPECT_EQ(fileBytes(savePath()), before);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"lumorra.tessikgame"});
}

TEST_F(SaveFileTest, AFolderAtTheSavePathIsAWriteFailureThatLeavesNoTemporaryFile) {
    // A folder where the save file should be: nothing is written, nothing left behind.
    std::filesystem::create_directory(savePath());
    SaveValue v;
    v.ValueSave();
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "Филе сохранений не найден"));
    EXPECT_TRUE(std::filesystem::is_directory(savePath()));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"lumorra.tessikgame"});
}

TEST_F(SaveFileTest, AMissingFolderIsAWriteFailure) {
    engine::setDataFolder(folder() / "gone");
    SaveValue v;
    v.ValueSave();
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "Филе сохранений не найден"));
    EXPECT_FALSE(std::filesystem::exists(folder() / "gone"));
}

TEST_F(SaveFileTest, UnreadableFilesAreMovedAsideUnderNamesOfTheirOwn) {
    putBytes(savePath(), kGarbage);
    SaveValue v;
    v.coins = 99;
    v.LoadSave();
    EXPECT_EQ(v.coins, 99) << "no record: the instance keeps its values";
    EXPECT_FALSE(std::filesystem::exists(savePath()));

    putBytes(savePath(), {kGarbage.begin(), kGarbage.begin() + 3});
    v.LoadSave();

    const auto entries = folderEntries();
    ASSERT_EQ(entries.size(), 2u);
    for (const std::string& name : entries) {
        EXPECT_EQ(name.rfind("lumorra.tessikgame.unreadable-", 0), 0u) << name;
        EXPECT_TRUE(log_.contains(engine::LogLevel::Error, name)) << "the log names " << name;
    }
    EXPECT_EQ(fileBytes(folder() / entries[0]).size() + fileBytes(folder() / entries[1]).size(), kGarbage.size() + 3);
}

TEST_F(SaveFileTest, SavingOverAnUnreadableFileMovesItAsideFirst) {
    putBytes(savePath(), kGarbage);
    SaveValue v;
    v.coins = 5;
    v.ValueSave();  // no LoadSave before: the write itself must protect the old file
    EXPECT_EQ(SavesXMLLogic::LoadSave()->coins, 5);
    const auto entries = folderEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(fileBytes(folder() / entries[1]), kGarbage);
}

TEST_F(SaveFileTest, AFileSpoiledAfterOurLastSaveIsStillCheckedBeforeSaving) {
    SaveValue v;
    v.ValueSave();
    putBytes(savePath(), kGarbage);  // the same file, overwritten in place
    v.coins = 6;
    v.ValueSave();
    EXPECT_EQ(SavesXMLLogic::LoadSave()->coins, 6);
    ASSERT_EQ(folderEntries().size(), 2u);
    EXPECT_EQ(fileBytes(folder() / folderEntries()[1]), kGarbage);
}

TEST(SaveFileNames, AsideNamesCarryTheUtcTimeAndACounter) {
    const std::time_t when = 1766472300;  // 2025-12-23 06:45:00 UTC
    EXPECT_EQ(save_io::asideName("/d/lumorra.tessikgame", when, 1).string(),
              "/d/lumorra.tessikgame.unreadable-20251223T064500Z");
    EXPECT_EQ(save_io::asideName("/d/lumorra.tessikgame", when, 2).string(),
              "/d/lumorra.tessikgame.unreadable-20251223T064500Z-2");
}

// Where the data folder must be handed to a store (a web page's browser
// storage), a save is done only once the store has it, and a store that
// fails is a failed save.
TEST_F(SaveFileTest, ASaveWaitsForTheDataFolderStoreAndFailsWithIt) {
    struct Unset {
        ~Unset() { engine::setDataFolderPersist(nullptr); }
    } unset;
    int stored = 0;
    bool storeWorks = true;
    engine::setDataFolderPersist([&] {
        ++stored;
        EXPECT_TRUE(SavesXMLLogic::LoadSave()) << "the file is complete when the store is asked";
        return storeWorks;
    });
    SaveValue v;
    v.coins = 21;
    v.ValueSave();
    EXPECT_EQ(stored, 1);
    EXPECT_TRUE(log_.lines().empty());
    ASSERT_FALSE(save_io::replaceFile(savePath(), std::vector<std::uint8_t>{1}, false)) << "unflushed writes";
    EXPECT_EQ(stored, 1) << "only durable writes are stored";
    storeWorks = false;
    v.coins = 22;
    v.ValueSave();
    EXPECT_EQ(stored, 2);
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "Филе сохранений не найден"));
}

TEST_F(SaveFileTest, ReplaceWithoutFlushWritesTheSameBytes) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    ASSERT_FALSE(save_io::replaceFile(savePath(), bytes, false));
    EXPECT_EQ(fileBytes(savePath()), bytes);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"lumorra.tessikgame"});
}

// What may stand at the save path besides a good save, and what loading and
// then saving do with it: anything that lastingly does not read as a save is
// moved aside before the new save is written; a folder is left alone.
TEST_F(SaveFileTest, WhatStandsAtTheSavePathIsKeptOrMovedAsideNeverWrittenOver) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        bool movedAside;                       // else left where it is, and nothing saved
        std::filesystem::file_type asideType;  // of what was moved
    };
    const std::vector<Case> cases = {
        {"a symlink loop", [](const auto& p) { std::filesystem::create_symlink(p.filename(), p); }, true,
         std::filesystem::file_type::symlink},
        {"a named pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, true,
         std::filesystem::file_type::fifo},
        {"a save whose texts swell past the limit", [](const auto& p) { putBytes(p, swollenSave()); }, true,
         std::filesystem::file_type::regular},
        {"a file larger than a save may be",
         [](const auto& p) { putBytes(p, std::vector<std::uint8_t>(SavesXMLLogic::kMaxFileBytes + 1)); }, true,
         std::filesystem::file_type::regular},
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, false,
         std::filesystem::file_type::directory},
    };
    // Opening a named pipe for reading waits for a writer unless told not to:
    // a hang here ends the test rather than the whole run.
    ::alarm(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sub = folder() / "case";
        std::filesystem::remove_all(sub);
        std::filesystem::create_directory(sub);
        engine::setDataFolder(sub);
        c.make(savePath());
        log_.clear();

        SaveValue v;
        v.coins = 31;
        v.LoadSave();
        EXPECT_EQ(v.coins, 31) << "no record: the instance keeps its values";
        v.ValueSave();

        std::vector<std::filesystem::path> aside;
        for (const auto& e : std::filesystem::directory_iterator(sub)) {
            if (e.path() != savePath()) aside.push_back(e.path());
        }
        if (c.movedAside) {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(std::filesystem::symlink_status(aside[0]).type(), c.asideType);
            EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "moved aside to " + aside[0].string()));
            ASSERT_TRUE(SavesXMLLogic::LoadSave());
            EXPECT_EQ(SavesXMLLogic::LoadSave()->coins, 31);
        } else {
            EXPECT_TRUE(aside.empty());
            EXPECT_EQ(std::filesystem::symlink_status(savePath()).type(), c.asideType);
            EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "Филе сохранений не найден"));
        }
    }
    ::alarm(0);
}

TEST(SaveFileOpenErrors, LastingOnesAreToldFromPassingOnes) {
    struct Case {
        int error;
        bool lasting;
    };
    for (const Case c :
         {Case{EACCES, true}, Case{EPERM, true}, Case{ELOOP, true}, Case{ENXIO, true}, Case{EMFILE, false},
          Case{ENFILE, false}, Case{EIO, false}, Case{ENOMEM, false}, Case{EINTR, false}}) {
        SCOPED_TRACE(std::strerror(c.error));
        EXPECT_EQ(save_io::isLastingOpenError(c.error), c.lasting);
    }
}

TEST_F(SaveFileTest, ARecordPastWhatASaveMayHoldIsNotWrittenAndTheOldFileStays) {
    SaveValue v;
    v.coins = 8;
    v.ValueSave();
    const auto before = fileBytes(savePath());
    for (auto* lists : {&v.indexTakeHintSmall, &v.indexSolvedWords, &v.indexTakeHint, &v.iTHS}) {
        for (auto& list : *lists) list.assign(4097, 1);
    }
    for (auto& list : v.falseName) list.assign(4097, "AB");
    v.ValueSave();
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "Филе сохранений не найден"));
    EXPECT_TRUE(log_.contains(engine::LogLevel::Info, "members and elements"));
    EXPECT_EQ(fileBytes(savePath()), before);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"lumorra.tessikgame"});
}

TEST_F(SaveFileTest, LeftoversOfKilledSavesAreRemovedWhenOldAndOurs) {
    struct Case {
        std::string name;
        bool file;
        int ageSeconds;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"lumorra.tessikgame.tmp-a1B2c3", true, 120, true},
        {"lumorra.tessikgame.tmp-Zz9Yy8", true, 61 * 60, true},
        {"lumorra.tessikgame.tmp-young1", true, 10, false},  // a save in progress elsewhere, maybe
        {"lumorra.tessikgame.tmp-toolong7", true, 120, false},
        {"lumorra.tessikgame.tmp-", true, 120, false},
        {"other.tmp-a1B2c3", true, 120, false},
        {"lumorra.tessikgame.unreadable-20251223T064500Z", true, 120, false},
        {"lumorra.tessikgame.tmp-dir123", false, 120, false},  // a folder of that name
    };
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const Case& c : cases) {
        const auto p = folder() / c.name;
        if (c.file) {
            putBytes(p, {1});
        } else {
            std::filesystem::create_directory(p);
        }
        std::filesystem::last_write_time(p, now - std::chrono::seconds(c.ageSeconds));
    }
    // One in a folder beneath is not in our folder.
    std::filesystem::create_directory(folder() / "sub");
    putBytes(folder() / "sub" / "lumorra.tessikgame.tmp-a1B2c3", {1});
    std::filesystem::last_write_time(folder() / "sub" / "lumorra.tessikgame.tmp-a1B2c3", now - std::chrono::hours(1));

    EXPECT_EQ(save_io::removeLeftoverTemporaries(savePath(), std::chrono::minutes(1)), 2u);
    for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(folder() / c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::exists(folder() / "sub" / "lumorra.tessikgame.tmp-a1B2c3"));
}

}  // namespace
