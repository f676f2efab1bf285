#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/DataFolder.hpp"
#include "engine/Log.hpp"

using engine::Log;
using engine::LogLevel;

TEST(Log, WritesBothLevelsToCaptureAndFile) {
    const auto file = std::filesystem::temp_directory_path() / "lumorra-log-test.log";
    std::filesystem::remove(file);
    Log::openFile(file);
    {
        engine::LogCapture capture;
        Log::info("первая строка");
        Log::error("second line");
        ASSERT_EQ(capture.lines().size(), 2u);
        EXPECT_TRUE(capture.contains(LogLevel::Info, "первая"));
        EXPECT_TRUE(capture.contains(LogLevel::Error, "second line"));
        EXPECT_FALSE(capture.contains(LogLevel::Info, "second line"));
    }
    // Closed before it is read back, so that the comparison sees the complete text.
    Log::closeFile();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[INFO] первая строка\n[ERROR] second line\n");
    std::filesystem::remove(file);
}

TEST(DataFolder, MakeDataFolderCreatesWhatIsMissingAndNamesWhatStandsInTheWay) {
    const auto root =
        std::filesystem::temp_directory_path() / ("lumorra-data-folder-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "existing");
    std::ofstream(root / "a-file") << "x";
    struct Case {
        std::filesystem::path folder;
        bool made;
    };
    const std::vector<Case> cases = {
        {root / "existing", true},
        {root / "new" / "and" / "nested", true},
        {root / "a-file", false},            // a file in the way
        {root / "a-file" / "under", false},  // a file where a parent should be
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        const auto error = engine::makeDataFolder(c.folder);
        EXPECT_EQ(!error, c.made) << error.value_or("");
        if (error) {
            EXPECT_FALSE(error->empty());
        }
        EXPECT_EQ(std::filesystem::is_directory(c.folder), c.made);
    }
    std::filesystem::remove_all(root);
}
