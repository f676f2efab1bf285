/*
 * Checks that seeded random draws repeat, that texts and pictures are found by path below the test
 * data folder, and that sounds and web addresses reach the platform. The random generator is one
 * shared state, so the test seeds it before drawing. The resource test builds its own Resources
 * without an engine, while the audio tests go through a loaded scene and read back what platform_
 * recorded.
 */
#include <gtest/gtest.h>

#include <set>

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
    // The failed lookups below log errors; these stay off stderr but still reach the LogCapture.
    Log::setStderr(false);
    LogCapture log;
    Resources resources(engine_test::testData());
    EXPECT_EQ(resources.loadText("content/level_0/text/en"), "CAT,DOG\n");
    // Plain byte order: upper case before lower case; only pictures.
    EXPECT_EQ(resources.listPictures("content/level_0/image"),
              (std::vector<std::string>{"content/level_0/image/B2", "content/level_0/image/a", "content/level_0/image/b"}));
    const std::vector<TextResource> texts = resources.loadTexts("content/level_0/text/");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].path, "content/level_0/text/en");
    EXPECT_EQ(texts[1].text, "e:cat,dog\n");
    EXPECT_TRUE(log.lines().empty());

    // A missing text gives an empty optional and a missing folder an empty list; both log an
    // error.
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
