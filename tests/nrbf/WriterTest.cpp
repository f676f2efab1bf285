// What the writer emits reads back as the records that were written.
#include <gtest/gtest.h>

#include <limits>

#include "nrbf/Reader.hpp"
#include "nrbf/Writer.hpp"

namespace {

TEST(Writer, RecordsReadBackWithTheirValues) {
    const std::string longText(20000, 'x');  // a three-byte length prefix
    const std::vector<std::int32_t> numbers = {std::numeric_limits<std::int32_t>::min(), -1, 0, 1,
                                               std::numeric_limits<std::int32_t>::max()};
    std::vector<nrbf::MemberInfo> members(4);
    members[0] = {"numbers", nrbf::BinaryType::PrimitiveArray, nrbf::PrimitiveType::Int32, "", 0};
    members[1] = {"texts", nrbf::BinaryType::StringArray, nrbf::PrimitiveType::Int32, "", 0};
    members[2] = {"flag", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Boolean, "", 0};
    members[3] = {"count", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Int32, "", 0};

    nrbf::Writer w;
    w.header(1);
    w.library(2, "Lib, Version=1.0.0.0");
    w.classWithMembersAndTypes(1, "Thing", members, 2);
    w.reference(3);
    w.reference(4);
    w.boolean(true);
    w.int32(-42);
    w.arrayOfInt32(3, numbers);
    const std::int32_t runs[] = {1, 2, 255, 256, 1000};
    std::int32_t slots = 2;
    for (std::int32_t n : runs) slots += n;
    w.arrayOfStrings(4, slots);
    w.string(5, longText);
    w.string(6, "Щ");
    for (std::int32_t n : runs) w.nulls(n);
    w.messageEnd();

    const nrbf::ReadResult r = nrbf::read(w.bytes());
    ASSERT_TRUE(r) << r.error.reason;
    const nrbf::Graph& g = *r.graph;
    const auto& root = std::get<nrbf::ClassRecord>(*g.root());
    EXPECT_EQ(root.name(), "Thing");
    EXPECT_EQ(root.layout->libraryName, "Lib, Version=1.0.0.0");
    EXPECT_EQ(std::get<nrbf::Primitive>(*g.member(root, "flag")).asBool(), true);
    EXPECT_EQ(std::get<nrbf::Primitive>(*g.member(root, "count")).asInt32(), -42);

    const nrbf::ArrayRecord* read = g.arrayAt(*g.member(root, "numbers"));
    ASSERT_NE(read, nullptr);
    const auto readNumbers = g.elements(*read);
    ASSERT_EQ(readNumbers.size(), numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(std::get<nrbf::Primitive>(readNumbers[i]).asInt32(), numbers[i]);

    const nrbf::ArrayRecord* texts = g.arrayAt(*g.member(root, "texts"));
    ASSERT_NE(texts, nullptr);
    const auto readTexts = g.elements(*texts);
    ASSERT_EQ(readTexts.size(), static_cast<std::size_t>(slots));
    EXPECT_EQ(g.stringAt(readTexts[0])->value, longText);
    EXPECT_EQ(g.stringAt(readTexts[1])->value, "Щ");
    for (std::size_t i = 2; i < readTexts.size(); ++i) EXPECT_TRUE(std::holds_alternative<nrbf::Null>(readTexts[i]));
}

TEST(Writer, NullRunsUseTheShortestRecord) {
    struct Case {
        std::int32_t count;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {0, {}}, {1, {10}}, {2, {13, 2}}, {255, {13, 255}}, {256, {14, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        nrbf::Writer w;
        w.nulls(c.count);
        EXPECT_EQ(w.bytes(), c.bytes) << c.count;
    }
}

}  // namespace
