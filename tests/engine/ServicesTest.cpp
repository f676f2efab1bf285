#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "EngineFixture.hpp"
#include "engine/Random.hpp"
#include "engine/Resources.hpp"

using namespace engine;
using engine_test::EngineTest;

namespace {
// Reseeding first makes the result depend on the seed alone, not on what was drawn earlier.
std::vector<int> draws(std::uint64_t seed) {
    Random::seed(seed);
    std::vector<int> values;
    for (int i = 0; i < 50; ++i) values.push_back(Random::range(0, 1000));
    return values;
}
}  // namespace

TEST(Random, SameSeedSameRunAndHalfOpenRanges) {
    EXPECT_EQ(draws(42), draws(42));
    EXPECT_NE(draws(42), draws(43));
    Random::seed(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // -2, -1, 0, 1 and 2 all turned up; the upper bound 3 is excluded.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::range(5, 5), 5);
    // A reversed range, like the empty one above, gives back its first argument.
    EXPECT_EQ(Random::range(5, 1), 5);
    for (int i = 0; i < 100; ++i) {
        const float f = Random::range(0.5f, 1.0f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LT(f, 1.0f);
    }
}

TEST(Resources, TextsAndPicturesByPathInNameOrder) {
    Log::setStderr(false);
    LogCapture log;
    Resources resources(engine_test::testData());
    EXPECT_EQ(resources.loadText("content/level_0/text/en"), "CAT,DOG\n");
    // Plain byte order: upper case before lower case; only pictures.
    EXPECT_EQ(
        resources.listPictures("content/level_0/image"),
        (std::vector<std::string>{"content/level_0/image/B2", "content/level_0/image/a", "content/level_0/image/b"}));
    const std::vector<TextResource> texts = resources.loadTexts("content/level_0/text/");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].path, "content/level_0/text/en");
    EXPECT_EQ(texts[1].text, "e:cat,dog\n");
    EXPECT_TRUE(log.lines().empty());

    EXPECT_FALSE(resources.loadText("content/level_9/text/en").has_value());
    EXPECT_TRUE(resources.listPictures("content/level_9/image").empty());
    EXPECT_TRUE(log.contains(LogLevel::Error, "no text resource content/level_9/text/en"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "no resource folder content/level_9/image"));
    Log::setStderr(true);
}

TEST_F(EngineTest, AudioPlayersAndWebAddressesGoThroughThePlatform) {
    load("scenes/lifecycle.json");
    AudioSource& click = *at("A").addComponent<AudioSource>();
    click.clip = "sounds/click.wav";
    click.Play();
    click.Play();
    click.Stop();
    ASSERT_EQ(platform_.soundCalls().size(), 3u);
    EXPECT_EQ(platform_.soundCalls()[0].sound, "sounds/click.wav");
    EXPECT_TRUE(platform_.soundCalls()[1].play);
    EXPECT_FALSE(platform_.soundCalls()[2].play);

    LogCapture log;
    AudioSource& missing = *at("B").addComponent<AudioSource>();
    missing.clip = "sounds/none.wav";
    missing.Play();
    missing.Play();
    // The missing clip never reaches the platform: the count is still the three calls made by
    // click.
    EXPECT_EQ(platform_.soundCalls().size(), 3u);
    EXPECT_EQ(log.lines().size(), 1u);  // loaded (and reported) once

    engine().openUrl("https://example.org/page");
    EXPECT_EQ(platform_.openedUrls(), (std::vector<std::string>{"https://example.org/page"}));
}

TEST_F(EngineTest, TheHeadlessRecordOfSoundsAndAddressesStaysBoundedOverALongRun) {
    load("scenes/lifecycle.json");
    AudioSource& click = *at("A").addComponent<AudioSource>();
    click.clip = "sounds/click.wav";
    const std::size_t kept = engine_headless::HeadlessPlatform::kKeptRecords;
    // Even rounds play and odd ones stop. The last index, 10 * kept - 1, is odd, so the loop ends
    // on a Stop and the Play after it must be the newest record.
    for (std::size_t i = 0; i < 10 * kept; ++i) {
        if (i % 2) click.Stop();
        else click.Play();
        engine().openUrl("https://example.org/" + std::to_string(i));
    }
    click.Play();
    // The range between the two bounds leaves room for dropping old records in batches.
    EXPECT_GE(platform_.soundCalls().size(), kept);
    EXPECT_LE(platform_.soundCalls().size(), 2 * kept);
    EXPECT_TRUE(platform_.soundCalls().back().play);
    EXPECT_FALSE(platform_.soundCalls()[platform_.soundCalls().size() - 2].play);
    EXPECT_LE(platform_.openedUrls().size(), 2 * kept);
    EXPECT_EQ(platform_.openedUrls().back(), "https://example.org/" + std::to_string(10 * kept - 1));
}

// Text past the loader's bound is refused with one line and never read: a
// sparse file of 8 GiB takes no time and no memory to refuse, and would end
// the process (std::bad_alloc) or run for minutes if it were read.
TEST(Resources, TextPastTheBoundIsRefusedUnreadWithOneLine) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("lumorra-text-bound-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    const std::filesystem::path text = root / "content/level_0/text";
    std::filesystem::create_directories(text);
    auto sized = [&](const std::string& name, std::uintmax_t bytes) {
        std::ofstream(text / name) << "e:cat,dog\n";
        std::filesystem::resize_file(text / name, bytes);
    };
    const std::uintmax_t bound = Resources::kLargestText;
    Log::setStderr(false);
    Resources resources(root);
    struct Case {
        std::uintmax_t bytes;
        bool read;
    };
    for (const Case c : {Case{bound, true}, Case{bound + 1, false}, Case{std::uintmax_t{8} << 30, false}}) {
        sized("en.txt", c.bytes);
        LogCapture log;
        const std::optional<std::string> one = resources.loadText("content/level_0/text/en");
        EXPECT_EQ(one.has_value(), c.read) << c.bytes;
        if (one) {
            EXPECT_EQ(one->size(), c.bytes);
        }
        bool refused = false;
        const std::vector<TextResource> all = resources.loadTexts("content/level_0/text", &refused);
        EXPECT_EQ(refused, !c.read) << c.bytes;
        EXPECT_EQ(all.size(), c.read ? 1u : 0u) << c.bytes;
        EXPECT_EQ(log.lines().size(), c.read ? 0u : 2u) << c.bytes;  // one per call
        if (!c.read) {
            EXPECT_TRUE(log.contains(LogLevel::Error, "text resource content/level_0/text/en holds " +
                                                          std::to_string(c.bytes) +
                                                          " bytes of text, more than 4194304: not read"));
            EXPECT_TRUE(log.contains(LogLevel::Error, "resource folder content/level_0/text holds "));
        }
    }
    // Files each within the bound but past it together: the folder is refused whole.
    sized("en.txt", bound / 2 + 1);
    sized("fr.txt", bound / 2);
    LogCapture log;
    bool refused = false;
    EXPECT_TRUE(resources.loadTexts("content/level_0/text", &refused).empty());
    EXPECT_TRUE(refused);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "resource folder content/level_0/text holds 4194305 bytes of text (up to fr.txt), "
              "more than 4194304: none of it is read");
    EXPECT_TRUE(resources.loadText("content/level_0/text/fr").has_value());
    Log::setStderr(true);
    std::filesystem::remove_all(root);
}
