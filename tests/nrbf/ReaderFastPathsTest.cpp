// The reader's quick paths against the slower ones they stand in for: the
// check that lets well-formed text through without repair against the repair
// itself, and the read that borrows the caller's bytes against the one that
// copies them.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "../../nrbf/src/Utf8.hpp"  // the repair the public check is measured against
#include "FixtureFiles.hpp"
#include "nrbf/Reader.hpp"

namespace {

bool checkAgreesWithRepair(const std::string& s) {
    return nrbf::detail::isWellFormedUtf8(s) == !nrbf::detail::repairUtf8(s);
}

TEST(ReaderFastPaths, WellFormedCheckAgreesWithRepair) {
    const std::string ascii40(40, 'a');
    const std::vector<std::string> cases = {
        "",
        "plain",
        "Ёж",
        "\xE2\x82\xAC",
        "\xF0\x9F\x98\x80",
        "\xEF\xBF\xBF",
        "\xC0\x80",
        "\xC1\xBF",  // overlong two-byte forms
        "\xE0\x80\x80",
        "\xE0\x9F\xBF",  // overlong three-byte forms
        "\xED\xA0\x80",  // a surrogate
        "\xF0\x80\x80\x80",
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",  // overlong, past U+10FFFF
        "\xE2\x82",
        "\xF0\x9F\x98",
        "\xD0",  // cut short at the end
        "\x80",
        "a\xBF"
        "b",
        "\xE2\x28\xA1",
        "\xF0\x9F\x28\x80",  // stray or broken continuations
        ascii40,
        ascii40 + "\xD0\x96",
        ascii40 + "\xD0",
        // A fault just before, at and after the ends of the 32- and 8-byte blocks the check skips.
        std::string(31, 'a') + "\xFF" + ascii40,
        std::string(32, 'a') + "\xFF" + ascii40,
        std::string(33, 'a') + "\xFF",
        std::string(7, 'a') + "\xC3",
        std::string(8, 'a') + "\xC3\xA9",
        std::string(30, 'a') + "\xE2\x82\xAC" + ascii40,
        std::string(31, 'a') + "\xF0\x9F\x98\x80" + std::string(30, 'b'),
    };
    for (const std::string& s : cases) EXPECT_TRUE(checkAgreesWithRepair(s)) << testing::PrintToString(s);

    // Random texts drawn mostly from the bytes where the rules change.
    const unsigned char edges[] = {'a',  0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
                                   0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
    std::mt19937 random(20261223);
    int wellFormed = 0;
    for (int round = 0; round < 50000; ++round) {
        std::string s(random() % 48, 'a');
        for (char& c : s) {
            if (random() % 3 != 0) c = static_cast<char>(edges[random() % sizeof edges]);
        }
        wellFormed += nrbf::detail::isWellFormedUtf8(s) ? 1 : 0;
        ASSERT_TRUE(checkAgreesWithRepair(s)) << testing::PrintToString(s);
    }
    EXPECT_GT(wellFormed, 0) << "the random texts should include well-formed ones";
}

// Every object of `a` is in `b` under the same id with the same content.
void expectSameGraph(const nrbf::Graph& a, const nrbf::Graph& b) {
    ASSERT_EQ(a.objectCount(), b.objectCount());
    ASSERT_EQ(a.rootId, b.rootId);
    std::size_t seen = 0;
    for (nrbf::ObjectId id = 0; seen < a.objectCount() && id < 100000; ++id) {
        const nrbf::Object* x = a.find(id);
        const nrbf::Object* y = b.find(id);
        ASSERT_EQ(x == nullptr, y == nullptr) << "object " << id;
        if (!x) continue;
        ++seen;
        ASSERT_EQ(x->index(), y->index()) << "object " << id;
        if (const auto* s = std::get_if<nrbf::StringRecord>(x)) {
            EXPECT_EQ(s->value, std::get<nrbf::StringRecord>(*y).value);
        } else if (const auto* array = std::get_if<nrbf::ArrayRecord>(x)) {
            const auto other = b.elements(std::get<nrbf::ArrayRecord>(*y));
            const auto mine = a.elements(*array);
            EXPECT_TRUE(std::equal(mine.begin(), mine.end(), other.begin(), other.end())) << "array " << id;
        } else {
            const auto& c = std::get<nrbf::ClassRecord>(*x);
            const auto& d = std::get<nrbf::ClassRecord>(*y);
            EXPECT_EQ(c.name(), d.name());
            const auto mine = a.values(c);
            const auto other = b.values(d);
            EXPECT_TRUE(std::equal(mine.begin(), mine.end(), other.begin(), other.end())) << "class " << id;
        }
    }
    EXPECT_EQ(seen, a.objectCount());
}

TEST(ReaderFastPaths, BorrowedReadMatchesTheCopyingOneAndViewsTheCallersBytes) {
    for (const char* name : {"defaults.bin", "midgame.bin", "stale-capacity.bin", "repeated-strings.bin",
                             "null-list.bin", "null-string.bin"}) {
        SCOPED_TRACE(name);
        const auto bytes = fixtureBytes(name);
        const nrbf::ReadResult copied = nrbf::read(bytes);
        const nrbf::ReadResult borrowed = nrbf::readBorrowed(bytes);
        ASSERT_TRUE(copied) << copied.error.reason;
        ASSERT_TRUE(borrowed) << borrowed.error.reason;
        expectSameGraph(*copied.graph, *borrowed.graph);

        const auto inBytes = [&](std::string_view text) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
            return p >= bytes.data() && p + text.size() <= bytes.data() + bytes.size();
        };
        const auto* root = std::get_if<nrbf::ClassRecord>(borrowed.graph->root());
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(inBytes(root->name())) << "a borrowing read views the caller's bytes";
        EXPECT_FALSE(inBytes(std::get<nrbf::ClassRecord>(*copied.graph->root()).name()))
            << "a copying read stands alone";
    }
}

}  // namespace
