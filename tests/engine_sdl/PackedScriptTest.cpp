// A web page's address names a script packed with the page: only the plain
// name of a file in that folder is taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine_sdl/WebPage.hpp"

namespace {

namespace fs = std::filesystem;

class PackedScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("lumorra-packed-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "scripts" / "inner");
        for (const fs::path& file : {root / "scripts" / "tour.txt", root / "scripts" / ".hidden.txt",
                                     root / "scripts" / "inner" / "deep.txt", root / "outside.txt"})
            std::ofstream(file) << "frames 1\n";
        fs::create_symlink(root / "outside.txt", root / "scripts" / "link.txt");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(PackedScriptTest, APlainNameOfTheFolderIsItsFile) {
    const auto script = engine_sdl::packedScript(root / "scripts", "tour.txt");
    ASSERT_TRUE(script);
    EXPECT_EQ(*script, root / "scripts" / "tour.txt");
}

TEST_F(PackedScriptTest, AnythingElseIsRefused) {
    const char* const refused[] = {
        "",                 // no name
        "missing.txt",      // not in the folder
        "inner",            // a folder
        "inner/deep.txt",   // a step down
        "../outside.txt",   // a step up
        "..",               //
        "tour.txt/..",      //
        "..\\outside.txt",  // the other separator
        ".hidden.txt",      // hidden
        "link.txt",         // a link out of the folder
        "/etc/passwd",      // absolute
        "TOUR.TXT",         // names match exactly
    };
    for (const char* name : refused) EXPECT_FALSE(engine_sdl::packedScript(root / "scripts", name)) << name;
    EXPECT_FALSE(engine_sdl::packedScript(root / "scripts", std::string("tour.txt\0x", 10))) << "an embedded NUL";
}

TEST_F(PackedScriptTest, OutsideAWebPageTheAddressNamesNoScript) {
    std::optional<fs::path> script;
    EXPECT_TRUE(engine_sdl::pageScript(script));
    EXPECT_FALSE(script);
}

}  // namespace
