// Truncated, garbled and crafted streams: the reader must return (no crash,
// no hang, no exception) and never ask for a huge block of memory.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>

#include "FixtureFiles.hpp"
#include "StreamBuilder.hpp"
#include "nrbf/Reader.hpp"

// Every allocation of this test binary passes through here, so the tests can
// see the largest single block the reader asked for.
namespace {
std::atomic<std::size_t> largestAllocation{0};
void* allocate(std::size_t size) {
    std::size_t seen = largestAllocation.load(std::memory_order_relaxed);
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {}
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using SB = StreamBuilder;
constexpr std::size_t kMaxBlock = std::size_t{64} << 20;

TEST(HostileInput, EveryTruncationOfAValidStreamFails) {
    const auto full = fixtureBytes("midgame.bin");
    ASSERT_TRUE(nrbf::read(full));
    for (std::size_t length = 0; length < full.size(); ++length) {
        const nrbf::ReadResult r = nrbf::read(std::span(full.data(), length));
        ASSERT_FALSE(r) << "a stream cut at " << length << " bytes was accepted";
        EXPECT_FALSE(r.error.reason.empty());
    }
}

TEST(HostileInput, RandomMutationsNeverCrashOrAllocateHugely) {
    const auto original = fixtureBytes("stale-capacity.bin");
    std::mt19937 random(20261223);
    largestAllocation = 0;
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        std::vector<std::uint8_t> bytes = original;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 5) {
            case 0: bytes[at] = static_cast<std::uint8_t>(random()); break;
            case 1: bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8)); break;
            case 2: bytes[at] = (random() % 2) ? 0xFF : 0x7F; break;  // counts and lengths gone huge
            case 3: bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at)); break;
            default:
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random()));
                break;
            }
            if (bytes.empty()) bytes.push_back(0);
        }
        const nrbf::ReadResult r = nrbf::read(bytes);
        if (r) {
            ++accepted;
        } else {
            ASSERT_FALSE(r.error.reason.empty());
        }
    }
    EXPECT_LT(largestAllocation.load(), kMaxBlock);
    EXPECT_LT(accepted, 4000) << "mutations should mostly be caught";
}

TEST(HostileInput, CraftedHugeCountsFailBeforeAllocating) {
    const std::int32_t huge = 0x7FFFFFFF;
    auto holding = [](std::vector<std::uint8_t> value) {
        return SB().header().library(2, "L").objectClass(1, "R", {"m"}, 2).raw(std::move(value)).end().bytes;
    };
    const std::vector<std::vector<std::uint8_t>> streams = {
        holding(SB().u8(15).i32(4).i32(huge).u8(9).bytes),                     // primitive array of Int64
        holding(SB().u8(17).i32(4).i32(huge).u8(14).i32(huge).bytes),          // string array, one run of 2^31-1 nulls
        holding(SB().u8(16).i32(4).i32(huge).u8(10).bytes),                    // object array, then nothing
        holding(SB().u8(7).i32(4).u8(0).i32(1).i32(huge).u8(0).u8(6).bytes),   // BinaryArray of doubles
        holding(SB().u8(6).i32(4).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).bytes),  // string of 2^31-1 bytes
        SB().header().library(2, "L").u8(5).i32(1).text("R").i32(huge).end().bytes,  // member count
    };
    largestAllocation = 0;
    for (const auto& bytes : streams) EXPECT_FALSE(nrbf::read(bytes));
    EXPECT_LT(largestAllocation.load(), std::size_t{1} << 20);
}

TEST(HostileInput, DeepNestingIsBounded) {
    // 10000 object arrays, each the only element of the one before.
    SB deep;
    deep.header().library(2, "L").objectClass(1, "R", {"m"}, 2);
    for (int i = 0; i < 10000; ++i) deep.u8(16).i32(10 + i).i32(1);
    deep.u8(10).end();
    const nrbf::ReadResult r = nrbf::read(deep.bytes);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error.reason.find("nested too deeply"), std::string::npos);
}

TEST(HostileInput, TotalsAreBoundedByTheLimits) {
    // Many small objects: fine by the bytes, refused by the object limit.
    SB many;
    many.header().library(2, "L").objectClass(1, "R", {"m"}, 2).u8(16).i32(3).i32(2000);
    for (int i = 0; i < 2000; ++i) many.u8(6).i32(100 + i).text("");
    many.end();
    ASSERT_TRUE(nrbf::read(many.bytes));
    nrbf::Limits tight;
    tight.maxObjects = 1000;
    const nrbf::ReadResult r = nrbf::read(many.bytes, tight);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error.reason.find("too many objects"), std::string::npos);
}

TEST(HostileInput, SharedStringsCannotSwellPastTheTextLimit) {
    // One 20,000-character string and `uses` - 1 references to it: a few
    // bytes per reference, 20,000 characters each for whoever reads the texts out.
    auto sharing = [](int uses) {
        SB b;
        b.header().library(2, "L").objectClass(1, "R", {"m"}, 2).u8(16).i32(3).i32(uses);
        b.u8(6).i32(4).text(std::string(20000, 'q'));
        for (int i = 1; i < uses; ++i) b.u8(9).i32(4);
        return b.end().bytes;
    };
    largestAllocation = 0;
    const auto swollen = sharing(6000);  // 50 KB on disk, 120 MB of text
    const nrbf::ReadResult r = nrbf::read(swollen);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error.reason.find("texts total more than 4194304 bytes"), std::string::npos) << r.error.reason;
    EXPECT_LT(largestAllocation.load(), std::size_t{1} << 20);
    EXPECT_TRUE(nrbf::read(sharing(209))) << "4.18 MB of text is within the limit";
    EXPECT_FALSE(nrbf::read(sharing(210)));
}

TEST(HostileInput, AStreamLargerThanTheLimitIsRefusedUnread) {
    std::vector<std::uint8_t> big = SB().header().library(2, "L").intClass(1, "R", {"a"}, 2).i32(5).end().bytes;
    ASSERT_TRUE(nrbf::read(big));
    big.resize(nrbf::Limits{}.maxBytes + 1);  // the same records, then padding past the limit
    largestAllocation = 0;
    const nrbf::ReadResult r = nrbf::read(big);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error.reason.find("larger than"), std::string::npos) << r.error.reason;
    EXPECT_LT(largestAllocation.load(), std::size_t{1} << 20) << "refused before the copy";
}

}  // namespace
