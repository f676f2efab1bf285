// Hand-written data files with faults in them: every fault is one log line
// naming the file, the rest of the file loads, and nothing aborts or runs
// off the stack.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "EngineFixture.hpp"
#include "engine/AnimationClip.hpp"

using namespace engine;
using engine_test::EngineTest;
using engine_test::Probe;

namespace {

class DataFaultsTest : public EngineTest {
protected:
    DataFaultsTest() {
        folder_ =
            std::filesystem::temp_directory_path() /
            ("lumorra-data-faults-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~DataFaultsTest() override { std::filesystem::remove_all(folder_); }

    // Writes `text` as `name` in the test's folder; returns its absolute path.
    std::string write(const std::string& name, const std::string& text) {
        const auto path = folder_ / name;
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the caller loads it; an existing file of that name is replaced.
        std::ofstream(path) << text;
        return path.string();
    }
    std::size_t errorsMentioning(const LogCapture& log, const std::string& text) const {
        std::size_t n = 0;
        for (const LogLine& line : log.lines())
            if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) ++n;
        return n;
    }
    std::size_t errors(const LogCapture& log) const { return errorsMentioning(log, ""); }

    std::filesystem::path folder_;
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

TEST_F(DataFaultsTest, AValueOfTheWrongTypeIsOneLineNamingFileAndKeyAndTheDefaultStands) {
    struct Case {
        const char* object;  // one object of a scene
        const char* key;     // the key the log line names
    };
    const Case cases[] = {
        {R"({"name": 5})", "\"name\""},
        {R"({"name": "P", "components": [{"type": "Probe", "onFire": [{"target": "P", "operation": "Hit", "component": 5}]}]})",
         "\"component\""},
        {R"({"template": 7})", "\"template\""},
        {R"({"template": "templates/tile.json", "name": 5})", "\"name\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        const std::string file =
            write("scene.json", std::string(R"({"objects": [)") + c.object + R"(, {"name": "After"}]})");
        LogCapture log;
        ASSERT_TRUE(engine().scenes().loadSceneFile(file));
        EXPECT_EQ(errors(log), 1u);
        EXPECT_EQ(errorsMentioning(log, file), 1u);
        EXPECT_EQ(errorsMentioning(log, c.key), 1u);
        EXPECT_NE(engine().scenes().findPath("After"), nullptr);
    }
}

TEST_F(DataFaultsTest, TheDefaultsOfWrongTypesAreUsed) {
    const std::string file = write("scene.json", R"({"objects": [
        {"name": 5, "components": [{"type": "Probe", "tag": "first"}]},
        {"template": "templates/tile.json", "name": false}
    ]})");
    ASSERT_TRUE(engine().scenes().loadSceneFile(file));
    const auto roots = scene().roots();
    // Both objects are kept: a bad name costs the name, not the object or its components.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "");
    EXPECT_EQ(roots[0]->getComponent<Probe>()->tag, "first");
    // A template instance keeps its own name.
    EXPECT_EQ(roots[1]->name(), "Tile");
}

TEST_F(DataFaultsTest, ClipMembersOfTheWrongTypeAreLoggedAndTheirDefaultsUsed) {
    LogCapture log;
    std::string error;
    const auto clip = ClipLibrary::parse(R"({
        "loop": 3, "length": "long",
        "tracks": [
            {"property": 5, "keys": [{"time": 0, "value": 1}]},
            {"property": "alpha", "target": 4, "keys": [{"time": 0, "value": 0, "ease": 5}, {"time": 0.5, "value": 1}]}
        ],
        "events": {"time": 1}
    })",
                                         "c", error, "clips/c.json");
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_FALSE(clip->loop);
    ASSERT_EQ(clip->tracks.size(), 1u);
    EXPECT_EQ(clip->tracks[0].target, "");
    EXPECT_EQ(clip->tracks[0].keys[0].ease, Ease::Linear);
    EXPECT_TRUE(clip->events.empty());
    EXPECT_EQ(clip->lengthMicros, 500000);
    for (const char* key : {"\"loop\"", "\"length\"", "\"property\"", "\"target\"", "\"ease\"", "\"events\""})
        EXPECT_EQ(errorsMentioning(log, key), 1u) << key;
    EXPECT_EQ(errorsMentioning(log, "clips/c.json"), 6u);
    EXPECT_EQ(errors(log), 6u);
}

TEST_F(DataFaultsTest, NumbersPastAFloatAreRefusedNotConverted) {
    LogCapture log;
    // A float ends near 3.4e38, so 1e300, -1e40 and 1e39 do not fit, and 4294967296 is 2 to the
    // power 32, past any 32-bit integer. Four numbers, four lines.
    const std::string file = write("scene.json", R"({"objects": [
        {"name": "Far", "rect": {"pos": [1e300, 0], "rotation": -1e40},
         "components": [{"type": "Probe", "ratio": 1e39, "number": 4294967296}]}]})");
    ASSERT_TRUE(engine().scenes().loadSceneFile(file));
    const Probe& p = component<Probe>("Far");
    EXPECT_EQ(p.ratio, 0.0f);
    EXPECT_EQ(p.number, 0);
    EXPECT_EQ(at("Far").placement().position, (Vec2{0, 0}));
    EXPECT_EQ(errors(log), 4u);
}

TEST_F(DataFaultsTest, DeepNestingIsRefusedWithOneLine) {
    const int depth = 20000;
    struct Case {
        std::string name, text;
    };
    const Case cases[] = {
        {"children", R"({"objects": [)" + repeat(R"({"children": [)", depth) + repeat("]}", depth) + "]}"},
        {"arrays", R"({"objects": [{"name": "A", "rect": {"pos": )" + repeat("[", depth) + repeat("]", depth) + "}}]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = write(c.name + ".json", c.text);
        LogCapture log;
        engine().scenes().loadSceneFile(file);
        EXPECT_EQ(errors(log), 1u);
        EXPECT_EQ(errorsMentioning(log, "nested deeper than 64"), 1u);
    }
    std::string error;
    EXPECT_EQ(ClipLibrary::parse(R"({"tracks": )" + repeat("[", depth) + repeat("]", depth) + "}", "c", error),
              nullptr);
    EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
}

TEST_F(DataFaultsTest, ALongChainOfTemplatesStopsAtTheBoundWithOneLine) {
    const int files = 100;
    for (int i = 0; i < files; ++i) {
        const std::string next = i + 1 < files
                                     ? R"(, "children": [{"template": ")" +
                                           (folder_ / ("t" + std::to_string(i + 1) + ".json")).string() + R"("}])"
                                     : "";
        write("t" + std::to_string(i) + ".json", R"({"name": "T)" + std::to_string(i) + "\"" + next + "}");
    }
    const std::string file =
        write("scene.json", R"({"objects": [{"template": ")" + (folder_ / "t0.json").string() +
                                R"("}, {"template": ")" + (folder_ / "t0.json").string() + R"("}]})");
    LogCapture log;
    ASSERT_TRUE(engine().scenes().loadSceneFile(file));
    EXPECT_EQ(errors(log), 1u);
    EXPECT_EQ(errorsMentioning(log, "nested deeper than 64 levels"), 1u);
    int levels = 0;
    for (const GameObject* o = scene().roots()[0].get(); o; o = o->childCount() ? o->children()[0].get() : nullptr)
        ++levels;
    EXPECT_EQ(levels, 64);
}

TEST_F(DataFaultsTest, ATemplateThatIncludesItselfIsLoggedOnceHoweverOftenItIsUsed) {
    const std::string self = (folder_ / "self.json").string();
    write("self.json", R"({"name": "Self", "children": [{"name": "Kept"}, {"template": ")" + self + R"("}]})");
    write("other.json", R"({"name": "Other", "children": [{"template": ")" + self + R"("}]})");
    const std::string file = write("scene.json", R"({"objects": [{"name": "Box"}]})");
    ASSERT_TRUE(engine().scenes().loadSceneFile(file));
    LogCapture log;
    GameObject& box = at("Box");
    for (int i = 0; i < 54; ++i)
        ASSERT_NE(engine().instantiate(Template{i % 2 ? self : (folder_ / "other.json").string()}, &box), nullptr);
    EXPECT_EQ(errors(log), 1u);
    EXPECT_EQ(errorsMentioning(log, "includes itself"), 1u);
    ASSERT_EQ(box.childCount(), 54u);
    // The instance stands without its self-inclusion.
    EXPECT_EQ(box.children()[1]->name(), "Self");
    EXPECT_EQ(box.children()[1]->childCount(), 1u);
}

// The part a self-inclusion leaves out is missing from every instance, and
// every reference to it would say so once per instance: 28 lines for the
// letter tiles of one level. Each line comes once.
TEST_F(DataFaultsTest, ATemplateWhosePartIsLeftOutSaysSoOnceForAllItsInstances) {
    const std::string self = (folder_ / "tile.json").string();
    write("tile.json", R"({"name": "Tile", "components": [{"type": "Toggle", "graphic": "Plate"}],
                           "children": [{"template": ")" +
                           self + R"(", "name": "Plate"}]})");
    const std::string file = write("scene.json", R"({"objects": [{"name": "Box"}]})");
    ASSERT_TRUE(engine().scenes().loadSceneFile(file));
    LogCapture log;
    for (int i = 0; i < 28; ++i) ASSERT_NE(engine().instantiate(Template{self}, &at("Box")), nullptr);
    EXPECT_EQ(errorsMentioning(log, "includes itself"), 1u);
    EXPECT_EQ(errorsMentioning(log, "no object at path \"Plate\""), 1u);
    EXPECT_EQ(errors(log), 2u);
}

TEST_F(DataFaultsTest, ClipTimesPastADayAreRefusedWithOneLine) {
    std::filesystem::create_directories(folder_ / "clips");
    struct Case {
        const char* clip;
        const char* text;
        const char* line;  // nullptr: the clip is taken
    };
    const Case cases[] = {
        {"long", R"({"length": 1e308})", "clip clips/long: a length of 1e+308 s is past a day (86400 s)"},
        {"day", R"({"length": 86400})", nullptr},
        {"dayAndASecond", R"({"length": 86401})",
         "clip clips/dayAndASecond: a length of 86401 s is past a day (86400 s)"},
        {"key", R"({"tracks": [{"property": "alpha", "keys": [{"time": 1e308, "value": 1}]}]})",
         "clip clips/key: a key time of 1e+308 s is past a day (86400 s)"},
        {"event", R"({"events": [{"time": 1e300, "operation": "Go"}]})",
         "clip clips/event: an event time of 1e+300 s is past a day (86400 s)"},
    };
    Resources resources(folder_);
    ClipLibrary clips(resources, "clips");
    for (const Case& c : cases) {
        write(std::string("clips/") + c.clip + ".json", c.text);
        LogCapture log;
        const AnimationClip* clip = clips.get(c.clip);
        clips.get(c.clip);  // asked again: no second line
        EXPECT_EQ(clip != nullptr, c.line == nullptr) << c.clip;
        if (clip) {
            EXPECT_EQ(clip->lengthMicros, std::int64_t{86400} * 1000000);
        }
        ASSERT_EQ(log.lines().size(), c.line ? 1u : 0u) << c.clip;
        if (c.line) {
            EXPECT_EQ(log.lines()[0].text, c.line);
        }
    }
}

TEST_F(DataFaultsTest, ASceneListWithEntriesOfTheWrongTypeKeepsTheGoodOnes) {
    const std::string list =
        write("list.json",
              R"({"scenes": [{"name": "first", "file": "scenes/first.json"}, {"name": 3, "file": "x"}], "named": 5})");
    LogCapture log;
    ASSERT_TRUE(engine().scenes().loadSceneList(list));
    EXPECT_EQ(errors(log), 2u);
    EXPECT_EQ(errorsMentioning(log, "\"scenes\""), 1u);
    EXPECT_EQ(errorsMentioning(log, "\"named\""), 1u);
    EXPECT_TRUE(engine().scenes().loadScene(0));
}
