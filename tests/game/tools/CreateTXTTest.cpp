// The level text authoring tool run over content folders of the tests' own,
// without a scene: the same work the scene start and the content command line do.
#include <gtest/gtest.h>

#include "ToolTestSupport.hpp"
#include "engine/Log.hpp"
#include "tools/CreateTXT.hpp"

namespace {

using namespace tool_test;

// Runs the CreateTXT tool over a temporary content folder and checks the files it leaves, the
// counts it reports and the lines it logs. A test writes source lines such as e:cat,dog, calls run
// for a range of levels and reads the word lists back. A list that does not exist yet is only
// created empty by a run, and a later run fills it, so tests that want words either run twice or
// put the lists there first. The folder and the log capture belong to the fixture object, so each
// test starts with its own.
class CreateTXTTest : public ::testing::Test {
protected:
    CreateTXTTest() { engine::Log::setStderr(false); }
    ~CreateTXTTest() override { engine::Log::setStderr(true); }

    // One run from `from` over `count` levels, as the scene's values would set it.
    CreateTXTRun run(int from, int count, const std::string& prefix = "level_") {
        CreateTXT tool;
        tool.num = from;
        tool.max = count;
        tool.pt = prefix;
        tool.run(engine::Resources(content_.root()));
        // An empty prefix is refused as an error, so the advance of num is checked only for a run
        // that has one. A negative count is taken as no levels.
        if (!prefix.empty()) {
            EXPECT_EQ(tool.num, from + std::max(count, 0)) << "num advances by one per level";
        }
        return tool.lastRun();
    }
    fs::path file(const std::string& relative) const { return content_.root() / relative; }
    std::string read(const std::string& relative) const { return readFile(file(relative)); }
    int logged(const std::string& line) const {
        int n = 0;
        for (const engine::LogLine& l : log_.lines()) n += l.text == line ? 1 : 0;
        return n;
    }

    TempFolder content_;
    engine::LogCapture log_;
};

TEST_F(CreateTXTTest, ANewLevelTakesTwoRunsTheFirstCreatesItsFilesEmpty) {
    writeFile(file("level_0/text/source.txt"), "e:cat,dog\nf:chat,chien\n");
    // Level 1 has no folder yet: it is made, as an author starts a level.
    CreateTXTRun first = run(0, 2);
    EXPECT_EQ(first.created, 14);
    EXPECT_EQ(first.written, 0);
    EXPECT_TRUE(first.ok());
    EXPECT_EQ(logged("ok"), 14);
    EXPECT_EQ(logged("DONE"), 0);
    for (const std::string& code : kCodes) {
        EXPECT_EQ(read("level_0/text/" + code + ".txt"), "") << code;
        EXPECT_TRUE(fs::is_regular_file(file("level_1/text/" + code + ".txt"))) << code;
    }

    log_.clear();
    const CreateTXTRun second = run(0, 1);
    EXPECT_EQ(second.written, 2);
    EXPECT_EQ(second.withoutSource, 5);
    EXPECT_EQ(logged("DONE"), 7);
    EXPECT_EQ(logged("ok"), 0);
    EXPECT_EQ(read("level_0/text/en.txt"), "CAT,DOG");
    EXPECT_EQ(read("level_0/text/fr.txt"), "CHAT,CHIEN");
    EXPECT_EQ(
        second.summary(),
        "level 0: 2 word lists written, 0 files created empty, 5 languages without source, 0 languages refused, 0 files failed");
}

TEST_F(CreateTXTTest, EachSourceGivesItsWordListOrLeavesTheFileAsItWas) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> sources;  // file name, text
        std::string english;                                       // the file afterwards
        bool refused;
    };
    const std::string kept = "OLD,WORDS";
    const Case cases[] = {
        {"pieces are trimmed", {{"source.txt", "e: cat, dog\n"}}, "CAT,DOG", false},
        {"empty middle pieces are skipped", {{"source.txt", "e:cat,,dog,,,sun"}}, "CAT,DOG,SUN", false},
        {"lines of one key join across files",
         {{"a.txt", "e:cat\r\n"}, {"b.txt", "e:sun,moon\n"}},
         "CAT,SUN,MOON",
         false},
        {"a byte order mark is skipped",
         {{"source.txt",
           "\xEF\xBB\xBF"
           "e:cat,dog"}},
         "CAT,DOG",
         false},
        {"no line for the key: nothing is written", {{"source.txt", "i:gatto\n"}}, kept, false},
        {"a trailing comma is refused", {{"source.txt", "e:cat,dog,\n"}}, kept, true},
        {"a piece of white space only is refused", {{"source.txt", "e:CAT, ,DOG\n"}}, kept, true},
        {"broken UTF-8 is refused",
         {{"source.txt",
           "e:c\xFF"
           "at\n"}},
         kept,
         true},
    };
    for (const Case& c : cases) {
        fs::remove_all(file("level_3"));
        for (const auto& [name, text] : c.sources) writeFile(file("level_3/text/" + name), text);
        writeFile(file("level_3/text/french.txt"), "f:chat\n");
        for (const std::string& code : kCodes) writeFile(file("level_3/text/" + code + ".txt"), kept);
        log_.clear();
        const CreateTXTRun result = run(3, 1);
        EXPECT_EQ(read("level_3/text/en.txt"), c.english) << c.what;
        // The run goes on with the next languages either way.
        EXPECT_EQ(read("level_3/text/fr.txt"), "CHAT") << c.what;
        EXPECT_EQ(result.refused, c.refused ? 1 : 0) << c.what;
        EXPECT_EQ(result.ok(), !c.refused) << c.what;
        if (c.refused) {
            // The error line names the level, the language and where the source is.
            bool named = false;
            for (const engine::LogLine& line : log_.lines()) {
                named =
                    named || (line.level == engine::LogLevel::Error && line.text.find("level 3") != std::string::npos &&
                              line.text.find("language en") != std::string::npos &&
                              line.text.find("level_3/text/source") != std::string::npos);
            }
            EXPECT_TRUE(named) << c.what;
            EXPECT_EQ(logged("DONE"), 6) << c.what;
        } else {
            EXPECT_EQ(logged("DONE"), 7) << c.what;
        }
    }
}

TEST_F(CreateTXTTest, AnyNumberOfRunsGivesTheSameBytes) {
    writeFile(file("level_0/text/source.txt"), "e:cat,dog\nr:кот,пёс\ni:gatto\n");
    // Keys e, r and i fill three lists, and ё has to become Ё, which needs more than ASCII
    // upper-casing.
    run(0, 1);
    run(0, 1);
    // Taken after the second run, because the first only creates the lists empty and its bytes
    // would differ.
    const auto once = snapshot(content_.root());
    for (int i = 0; i < 3; ++i) run(0, 1);
    EXPECT_EQ(snapshot(content_.root()), once);
    EXPECT_EQ(read("level_0/text/ru.txt"), "КОТ,ПЁС");
    // Written whole through a temporary file: none is left beside the lists.
    EXPECT_EQ(once.size(), 8u);
}

TEST_F(CreateTXTTest, AnEmptyPathIsAnErrorAndWritesNothing) {
    writeFile(file("level_0/text/source.txt"), "e:cat\n");
    const CreateTXTRun result = run(0, 1, "");
    EXPECT_TRUE(result.noPath);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "pt is empty"));
    // The one file is source.txt, so not even the empty lists were created.
    EXPECT_EQ(snapshot(content_.root()).size(), 1u);
    // No levels to do: nothing happens at all.
    log_.clear();
    run(0, 0);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(CreateTXTTest, TheShippedWordListsComeBackByteForByteFromTheirSources) {
    copyShippedSources(content_.root());
    run(0, TranslateVariableText::kLevelCount);
    const CreateTXTRun filled = run(0, TranslateVariableText::kLevelCount);
    // Seven languages over 50 levels make 350. The count is taken from the second run, since a
    // list missing at the first is only created there.
    EXPECT_EQ(filled.written, 350);
    EXPECT_TRUE(filled.ok());
    for (int level = 0; level < static_cast<int>(TranslateVariableText::kLevelCount); ++level) {
        for (const std::string& code : kCodes) {
            const std::string list = "level_" + std::to_string(level) + "/text/" + code + ".txt";
            EXPECT_EQ(read(list), readFile(kShippedContent / list)) << list;
        }
    }
}

}  // namespace
