// The lumorra-content program run as a separate process, the way authors and
// the content scripts use it, and the game program opening the tool's scene
// by name.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "../state/SaveTestSupport.hpp"
#include "ToolTestSupport.hpp"
#include "board/ContentPaths.hpp"
#include "localisation/Languages.hpp"
#include "localisation/LevelTuning.hpp"

namespace {

using namespace tool_test;

// Single quotes keep a path with spaces as one shell word; the path itself must hold no single
// quote.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Keeps two folders apart: the tool works on content_, while stderr, the script and the game's
// data go to scratch_, so they never show up in a snapshot of the content.
class LumorraContentCli : public ::testing::Test {
protected:
    // Runs a command line (already shell-quoted); stderr goes to a file.
    ProgramRun shell(const std::string& command) { return runCommand(command, scratch_.root() / "stderr.txt"); }
    // asUser is glued on in front of the program's path, so a prefix must end with a space.
    ProgramRun content(const std::string& args, const std::string& asUser = "") {
        return shell(asUser + quoted(fs::path(LUMORRA_BINARY_DIR) / "apps/lumorra-content") + " " + args);
    }
    fs::path dir() const { return content_.root(); }

    TempFolder content_;
    TempFolder scratch_;
};

TEST_F(LumorraContentCli, BuildTakesTwoRunsForANewLevelThenWritesTheWordLists) {
    writeFile(dir() / "level_0/text/source.txt", "e:cat,dog\n");
    writeFile(dir() / "level_1/text/source.txt", "e:sun\n");
    ProgramRun first = content("build " + quoted(dir()));
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("[INFO] ok"), std::string::npos);
    EXPECT_NE(first.err.find("levels 0 to 1: 0 word lists written, 14 files created empty"), std::string::npos)
        << first.err;

    ProgramRun second = content("build " + quoted(dir()));
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.err.find("[INFO] DONE"), std::string::npos);
    EXPECT_EQ(readFile(dir() / "level_0/text/en.txt"), "CAT,DOG");
    EXPECT_EQ(readFile(dir() / "level_1/text/en.txt"), "SUN");

    // --from and --count pick the levels; a refused language exits 1.
    writeFile(dir() / "level_1/text/source.txt", "e:sun,\n");
    writeFile(dir() / "level_0/text/source.txt", "e:owl\n");
    ProgramRun refused = content("build --from 1 --count 1 " + quoted(dir()));
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("[ERROR] CreateTXT: level 1, language en"), std::string::npos) << refused.err;
    EXPECT_EQ(readFile(dir() / "level_1/text/en.txt"), "SUN");
    EXPECT_EQ(readFile(dir() / "level_0/text/en.txt"), "CAT,DOG");
}

// The content scripts read these instead of keeping copies.
TEST_F(LumorraContentCli, FactsAreTheGamesOwnTables) {
    const ProgramRun run = content("facts");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json facts = nlohmann::json::parse(run.out);
    ASSERT_EQ(facts["languages"].size(), languages::kLanguageCount);
    for (std::size_t k = 0; k < languages::kLanguageCount; ++k) {
        EXPECT_EQ(facts["languages"][k]["code"], languages::kLanguages[k].code);
        EXPECT_EQ(facts["languages"][k]["sourceKey"], languages::kLanguages[k].sourceKey);
        EXPECT_EQ(facts["languages"][k]["ownName"], languages::kLanguages[k].ownName);
    }
    EXPECT_EQ(facts["levelCount"], levelTuning::kLevelCount);
    ASSERT_EQ(facts["wordsInLevel"].size(), levelTuning::kLevelCount);
    EXPECT_EQ(facts["wordsInLevel"][2], 20);
    EXPECT_EQ(facts["wordsInLevel"][49], levelTuning::wordsOfLevel(49));
    EXPECT_EQ(facts["levelFolderPrefix"], content_paths::kLevelFolderPrefix);
    EXPECT_EQ(facts["pictureDigits"], content_paths::kPictureDigits);
    EXPECT_EQ(content("facts extra").status, 2);
}

TEST_F(LumorraContentCli, BadArgumentsExit2) {
    for (const std::string& args :
         std::vector<std::string>{"", "make " + quoted(dir()), "build", "build --from x " + quoted(dir()),
                                  "build --count -1 " + quoted(dir()), "build --fast " + quoted(dir()),
                                  "build " + quoted(dir()) + " " + quoted(dir()), "build " + quoted(dir() / "none"),
                                  "check", "check " + quoted(dir() / "none")}) {
        const ProgramRun r = content(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("usage: lumorra-content"), std::string::npos) << args;
    }
}

TEST_F(LumorraContentCli, CheckPrintsOneLinePerProblem) {
    // Content without problems gives status 0 and an empty stdout, so any output at all is a
    // finding.
    const ProgramRun shipped = content("check " + quoted(kShippedContent));
    EXPECT_EQ(shipped.status, 0) << shipped.out;
    EXPECT_EQ(shipped.out, "");

    for (const char* folder : {"level_0", "level_1", "list"})
        fs::copy(kShippedContent / folder, dir() / folder, fs::copy_options::recursive);
    for (const char* notes : {"ATTRIBUTION.md", "CONTENT-NOTES.md", "picture-names.json"})
        fs::copy_file(kShippedContent / notes, dir() / notes);
    // The untouched copy has to pass first, so that the lines below can come only from the two
    // changes made next.
    EXPECT_EQ(content("check " + quoted(dir())).status, 0);
    writeFile(dir() / "level_1/image/notes.md", "x");
    fs::remove(dir() / "level_0/text/it.txt");
    const ProgramRun broken = content("check " + quoted(dir()));
    EXPECT_EQ(broken.status, 1);
    // Two changes give three lines, because notes.md is reported both as no picture and as not
    // credited. The whole text is compared, so the order of the lines counts as well.
    EXPECT_EQ(broken.out,
              "level_0/text: no word list it.txt\n"
              "level_1/image: files other than pictures (notes.md)\n"
              "ATTRIBUTION.md: level_1/image/notes.md is not credited\n");
}

// Every run here ends within a minute (timeout's status 124 otherwise): a
// stray level_999999 or --count 2147483647 made the tool create folders for
// as long as it ran.
TEST_F(LumorraContentCli, BuildStaysWithinTheGamesLevels) {
    const std::string limited = "timeout 60 ";
    writeFile(dir() / "level_0/text/source.txt", "e:cat,dog\n");
    fs::create_directories(dir() / "level_999999");
    fs::create_directories(dir() / "level_123456789012345678901234567890");
    const ProgramRun stray = content("build " + quoted(dir()), limited);
    EXPECT_EQ(stray.status, 0) << stray.err;
    EXPECT_NE(stray.err.find(
                  "lumorra-content: level_123456789012345678901234567890 is past the game's 50 levels: left alone\n"
                  "lumorra-content: level_999999 is past the game's 50 levels: left alone\n"),
              std::string::npos)
        << stray.err;
    EXPECT_NE(stray.err.find("level 0: 0 word lists written, 7 files created empty"), std::string::npos) << stray.err;
    EXPECT_FALSE(fs::exists(dir() / "level_1"));
    EXPECT_TRUE(fs::is_empty(dir() / "level_999999"));

    const std::pair<const char*, const char*> ranges[] = {
        {"--count 2147483647", "--from 0 --count 2147483647"},
        {"--from 50", "--from 50"},
        {"--from 49 --count 2", "--from 49 --count 2"},
        {"--from 2147483647 --count 1", "--from 2147483647 --count 1"}};
    for (const auto& [range, named] : ranges) {
        const ProgramRun past = content(std::string("build ") + range + " " + quoted(dir()), limited);
        EXPECT_EQ(past.status, 2) << range;
        EXPECT_NE(past.err.find("the game has levels 0 to 49 only: " + std::string(named) + " runs past them"),
                  std::string::npos)
            << past.err;
    }
    EXPECT_FALSE(fs::exists(dir() / "level_1"));
    const ProgramRun last = content("build --from 49 --count 1 " + quoted(dir()), limited);
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_TRUE(fs::exists(dir() / "level_49/text/en.txt"));

    // The checker names the strays once each and counts no gap past the last level.
    const ProgramRun check = content("check " + quoted(dir()), limited);
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("level_999999: the game has only 50 levels\n"), std::string::npos) << check.out;
    EXPECT_LT(std::count(check.out.begin(), check.out.end(), '\n'), 200) << check.out;
}

TEST_F(LumorraContentCli, BuildNeverFollowsALinkOutOfTheContentFolder) {
    TempFolder outside;
    writeFile(outside.root() / "text/source.txt", "e:owl\n");
    writeFile(outside.root() / "secret.txt", "e:secret\n");
    writeFile(dir() / "level_0/text/source.txt", "e:cat,dog\n");
    fs::create_directory_symlink(outside.root(), dir() / "level_1");
    fs::create_directories(dir() / "level_2");
    fs::create_directory_symlink(outside.root() / "text", dir() / "level_2/text");
    writeFile(dir() / "level_3/text/en.txt", "");
    fs::create_symlink(outside.root() / "secret.txt", dir() / "level_3/text/source.txt");
    const auto before = snapshot(outside.root());
    const auto contentBefore = snapshot(dir());
    for (const char* level : {"1", "2", "3"}) {
        const ProgramRun r =
            content(std::string("build --from ") + level + " --count 1 " + quoted(dir()), "timeout 60 ");
        EXPECT_EQ(r.status, 1) << level << r.err;
        EXPECT_NE(r.err.find(" leads to " + fs::canonical(outside.root()).string()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(", out of the content folder\nlumorra-content: nothing was written\n"), std::string::npos)
            << r.err;
    }
    EXPECT_EQ(snapshot(outside.root()), before);
    EXPECT_EQ(snapshot(dir()), contentBefore);

    // A link that stays inside the content folder is read as the file it names.
    fs::remove(dir() / "level_3/text/source.txt");
    fs::create_symlink(fs::path("../../level_0/text/source.txt"), dir() / "level_3/text/source.txt");
    for (int run = 0; run < 2; ++run) EXPECT_NE(content("build --from 3 --count 1 " + quoted(dir())).status, 2);
    EXPECT_EQ(readFile(dir() / "level_3/text/en.txt"), "CAT,DOG");
}

TEST_F(LumorraContentCli, ATaggedSourcePastTheTextBoundIsRefusedUnread) {
    writeFile(dir() / "level_0/text/source.txt", "e:cat,dog\n");
    ASSERT_EQ(content("build " + quoted(dir())).status, 0);
    fs::resize_file(dir() / "level_0/text/source.txt", std::uintmax_t{8} << 30);  // sparse
    const ProgramRun r = content("build " + quoted(dir()), "timeout 60 ");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(
        r.err.find("[ERROR] resource folder level_0/text holds 8589934592 bytes of text (up to source.txt), more than "
                   "4194304: none of it is read"),
        std::string::npos)
        << r.err;
    EXPECT_NE(
        r.err.find(
            "level 0: 0 word lists written, 0 files created empty, 0 languages without source, 7 languages refused"),
        std::string::npos)
        << r.err;
    EXPECT_EQ(readFile(dir() / "level_0/text/en.txt"), "");
}

// Root writes anywhere, so the read-only folder is tried by another user.
TEST_F(LumorraContentCli, AReadOnlyContentFolderGivesAnErrorLineAndNothingHalfWritten) {
    writeFile(dir() / "level_0/text/source.txt", "e:cat,dog\nf:chat\n");
    for (const std::string& code : kCodes) writeFile(dir() / ("level_0/text/" + code + ".txt"), "OLD");
    writeFile(dir() / "level_1/text/source.txt", "e:sun\n");
    const auto before = snapshot(dir());
    std::string asUser;
    if (::geteuid() == 0) {
        if (shell("command -v setpriv").status != 0) GTEST_SKIP() << "setpriv (util-linux) is needed to drop root";
        asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        // The other user reaches the folders but may not write in them.
        for (const fs::path& p : {content_.root(), scratch_.root()}) ::chmod(p.c_str(), 0755);
        ::chmod(scratch_.root().c_str(), 0777);
    }
    for (const fs::path& folder :
         {dir() / "level_0/text", dir() / "level_1/text", dir() / "level_0", dir() / "level_1", dir()})
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const ProgramRun r = content("build --count 3 " + quoted(dir()), asUser);
    for (const fs::path& folder :
         {dir(), dir() / "level_0", dir() / "level_1", dir() / "level_0/text", dir() / "level_1/text"})
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("[ERROR] CreateTXT: level 0, language en"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cannot write: create temporary file: Permission denied"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[ERROR] CreateTXT: cannot create"), std::string::npos) << r.err;
    // Every file as it was, and no temporary file left anywhere.
    EXPECT_EQ(snapshot(dir()), before);
}

TEST_F(LumorraContentCli, TheGameOpensTheToolsSceneByName) {
    // The scene writes below its assets folder: a copy with the levels' sources only.
    for (const char* folder : {"scenes", "templates"})
        fs::copy(fs::path(LUMORRA_SOURCE_DIR) / "assets" / folder, dir() / folder, fs::copy_options::recursive);
    copyShippedSources(dir() / "content");
    writeFile(
        scratch_.root() / "run.txt",
        "frames 2\nexpect Result/Label levels 0 to 49: 0 word lists written, 350 files created empty, 0 languages without source, 0 languages refused, 0 files failed\ntap ReloadButton\nframes 2\nexpect Result/Label levels 0 to 49: 350 word lists written, 0 files created empty, 0 languages without source, 0 languages refused, 0 files failed\nquit\n");
    const ProgramRun r = shell(quoted(fs::path(LUMORRA_BINARY_DIR) / "apps/lumorra") + " --headless --assets " +
                               quoted(dir()) + " --data-dir " + quoted(scratch_.root() / "data") +
                               " --scene TextCreatesc --script " + quoted(scratch_.root() / "run.txt"));
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(readFile(dir() / "content/level_48/text/ru.txt"), readFile(kShippedContent / "level_48/text/ru.txt"));
}

}  // namespace
