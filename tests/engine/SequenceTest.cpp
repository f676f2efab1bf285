#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "engine/Time.hpp"

using namespace engine;
using engine_test::EngineTest;
using engine_test::journal;
using engine_test::Probe;

namespace {

// Notes the frame on which it wakes after each wait.
Sequence wakeUps(std::vector<std::uint64_t>& frames, std::vector<double> waits) {
    for (double seconds : waits) {
        co_await wait(seconds);
        frames.push_back(Engine::current().frameCount());
    }
}

}  // namespace

TEST_F(EngineTest, WaitsResumeOnTheFrameTheirTimeIsReached) {
    load("scenes/lifecycle.json");
    Probe& a = component<Probe>("A");
    const std::uint64_t start = engine().frameCount();
    std::vector<std::uint64_t> woke;
    // 50 frames a second: 0 is the next frame; 0.02 one frame; 0.05 rounds up to three.
    a.startSequence(wakeUps(woke, {0, 0, 0.02, 0.05, 1.0}));
    frames(60);
    const std::vector<std::uint64_t> expected{start + 1, start + 2, start + 3, start + 6, start + 56};
    EXPECT_EQ(woke, expected);
}

TEST_F(EngineTest, ManySmallWaitsAddUpExactly) {
    load("scenes/lifecycle.json");
    // A frame time that is no whole fraction of a second in floating point.
    engine().setFrameMicros(16667);
    Probe& a = component<Probe>("A");
    std::vector<std::uint64_t> woke;
    const std::uint64_t start = engine().frameCount();
    // 0.1 s ten times is 1 000 000 microseconds: the first frame at or past it
    // is the 60th (60 x 16 667 = 1 000 020), never the 59th.
    std::vector<std::uint64_t> once;
    a.startSequence(wakeUps(woke, std::vector<double>(10, 0.1)));
    a.startSequence(wakeUps(once, {1.0}));
    frames(70);
    ASSERT_EQ(woke.size(), 10u);
    ASSERT_EQ(once.size(), 1u);
    EXPECT_EQ(once[0], start + 60);
    // Each wait counts from the frame it was made in, so chained waits drift
    // by whole frames, in microseconds, without any rounding error of their own.
    EXPECT_EQ(woke[0], start + 6);  // 6 x 16 667 >= 100 000
    for (std::size_t i = 1; i < woke.size(); ++i) EXPECT_EQ(woke[i] - woke[i - 1], 6u);
}

TEST_F(EngineTest, SequenceStartedByNameRunsAtOnceUpToItsFirstWait) {
    load("scenes/lifecycle.json");
    Probe& b = component<Probe>("B");
    journal().clear();
    EXPECT_TRUE(b.startSequence("Ticks"));
    EXPECT_EQ(journal(), (std::vector<std::string>{"Tick " + std::to_string(engine().nowMicros()) + " B"}));
    frames(5);  // 0.1 s
    EXPECT_EQ(journal().size(), 2u);
    frames(10);
    EXPECT_EQ(journal().back(), "Ticks done B");
    LogCapture log;
    EXPECT_FALSE(b.startSequence("NoSuch"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "no sequence NoSuch on Probe"));
}

TEST_F(EngineTest, SequenceEndsWithItsComponentAndRunsWhileHidden) {
    load("scenes/lifecycle.json");
    Probe& a = component<Probe>("A");
    Probe& c = component<Probe>("C");
    a.startSequence("Ticks");
    c.startSequence("Ticks");
    at("C").setActive(false);  // hidden objects' sequences go on
    EXPECT_EQ(engine().runningSequenceCount(), 2u);
    journal().clear();
    a.destroy();
    frames(20);
    // A's sequence ended with it; C's, hidden, ran on to its end.
    EXPECT_EQ(journal().front(), "OnDestroy A");
    const std::vector<std::string> rest(journal().begin() + 1, journal().end());
    ASSERT_EQ(rest.size(), 3u);
    for (const std::string& line : rest) EXPECT_TRUE(line.ends_with(" C")) << line;
    EXPECT_EQ(rest.back(), "Ticks done C");
    EXPECT_EQ(engine().runningSequenceCount(), 0u);
}

TEST_F(EngineTest, ASequenceThatDestroysItsOwnObjectEndsSafely) {
    load("scenes/lifecycle.json");
    Probe& a = component<Probe>("A");
    int after = 0;
    a.startSequence([](Probe& self, int& count) -> Sequence {
        co_await wait(0);
        self.gameObject().destroy();
        ++count;  // the frame keeps the memory; this line still runs
        co_await wait(0);
        ++count;  // never: the sequence ended with its component
    }(a, after));
    frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(engine().runningSequenceCount(), 0u);
}
