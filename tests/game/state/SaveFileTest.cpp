// How the save file is replaced, and what happens to one that cannot be read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "SaveTestSupport.hpp"
#include "engine/DataFolder.hpp"
#include "state/SaveFileIO.hpp"
#include "state/SaveValue.hpp"

namespace {

using SaveFileTest = SaveFolderTest;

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

TEST_F(SaveFileTest, AFailedWriteLogsAndLeavesTheOldFile) {
    SaveValue v;
    v.coins = 11;
    v.ValueSave();
    const auto before = fileBytes(savePath());
    // A read-only folder: the temporary file cannot be made.
    std::filesystem::permissions(folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool enforced = ::access(folder().c_str(), W_OK) != 0;  // root ignores permissions
    v.coins = 12;
    v.ValueSave();
    std::filesystem::permissions(folder(), std::filesystem::perms::owner_all);
    if (!enforced) GTEST_SKIP() << "running as a user the folder permissions do not stop";
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "Филе сохранений не найден"));
    EXPECT_EQ(fileBytes(savePath()), before);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"lumorra.tessikgame"});
}

TEST_F(SaveFileTest, AFailedRenameLeavesNoTemporaryFile) {
    // A folder where the save file should be: everything works up to the rename.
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
    EXPECT_EQ(save_io::asideName("/d/lumorra.tessikgame", when, 1).string(), "/d/lumorra.tessikgame.unreadable-20251223T064500Z");
    EXPECT_EQ(save_io::asideName("/d/lumorra.tessikgame", when, 2).string(), "/d/lumorra.tessikgame.unreadable-20251223T064500Z-2");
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

}  // namespace
