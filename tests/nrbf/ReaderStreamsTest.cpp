// The reader on hand-built streams: record kinds .NET uses less often, and
// malformed or hostile layouts that must end in an error with a reason.
#include <gtest/gtest.h>

#include <functional>

#include "StreamBuilder.hpp"
#include "nrbf/Reader.hpp"

namespace {

using SB = StreamBuilder;

// A root object "R" (id 1, library 2) whose one Object-typed member "m" holds `value`.
std::vector<std::uint8_t> rootHolding(std::vector<std::uint8_t> value, std::vector<std::uint8_t> after = {}) {
    return SB()
        .header()
        .library(2, "L")
        .objectClass(1, "R", {"m"}, 2)
        .raw(std::move(value))
        .raw(std::move(after))
        .end()
        .bytes;
}

// Works only for streams whose root is a class with a member "m": std::get throws on another kind
// of root, and the lookup is dereferenced unchecked.
const nrbf::Value& memberM(const nrbf::Graph& g) { return *g.member(std::get<nrbf::ClassRecord>(*g.root()), "m"); }

TEST(ReaderStreams, AcceptsEveryRecordKindInValuePosition) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::function<void(const nrbf::Graph&)> check;
    };
    const std::vector<Case> cases = {
        {"inline string", rootHolding(SB().u8(6).i32(5).text("Ёж").bytes),
         [](const nrbf::Graph& g) { EXPECT_EQ(g.stringAt(memberM(g))->value, "Ёж"); }},
        {"forward reference to a later top-level string",
         rootHolding(SB().u8(9).i32(7).bytes, SB().u8(6).i32(7).text("later").bytes),
         [](const nrbf::Graph& g) { EXPECT_EQ(g.stringAt(memberM(g))->value, "later"); }},
        {"reference cycle: the root refers to itself", rootHolding(SB().u8(9).i32(1).bytes),
         [](const nrbf::Graph& g) { EXPECT_EQ(g.classAt(memberM(g)), std::get_if<nrbf::ClassRecord>(g.root())); }},
        {"boxed Int64", rootHolding(SB().u8(8).u8(9).i32(-2).i32(-1).bytes),
         [](const nrbf::Graph& g) {
             EXPECT_EQ(std::get<std::int64_t>(std::get<nrbf::Primitive>(memberM(g)).value), -2);
         }},
        {"boxed Double", rootHolding(SB().u8(8).u8(6).raw({0, 0, 0, 0, 0, 0, 0xF8, 0x3F}).bytes),
         [](const nrbf::Graph& g) { EXPECT_EQ(std::get<double>(std::get<nrbf::Primitive>(memberM(g)).value), 1.5); }},
        {"boxed Char, two UTF-8 bytes", rootHolding(SB().u8(8).u8(3).raw({0xD0, 0x96}).bytes),
         [](const nrbf::Graph& g) {
             EXPECT_EQ(std::get<std::string_view>(std::get<nrbf::Primitive>(memberM(g)).value), "Ж");
         }},
        {"boxed Decimal as text", rootHolding(SB().u8(8).u8(5).text("-12.50").bytes),
         [](const nrbf::Graph& g) {
             EXPECT_EQ(std::get<std::string_view>(std::get<nrbf::Primitive>(memberM(g)).value), "-12.50");
         }},
        {"library record just before the class it serves",
         rootHolding(SB().library(3, "Other").intClass(4, "Inner", {"x"}, 3).i32(42).bytes),
         [](const nrbf::Graph& g) {
             const nrbf::ClassRecord* inner = g.classAt(memberM(g));
             ASSERT_NE(inner, nullptr);
             EXPECT_EQ(inner->layout->libraryName, "Other");
             EXPECT_EQ(std::get<nrbf::Primitive>(*g.member(*inner, "x")).asInt32(), 42);
         }},
        {"ClassWithMembers without types: values are typed records",
         rootHolding(SB().u8(3).i32(4).text("Untyped").i32(1).text("x").i32(2).u8(8).u8(8).i32(7).bytes),
         [](const nrbf::Graph& g) {
             EXPECT_EQ(std::get<nrbf::Primitive>(*g.member(*g.classAt(memberM(g)), "x")).asInt32(), 7);
         }},
        {"SystemClassWithMembers", rootHolding(SB().u8(2).i32(4).text("System.X").i32(1).text("x").u8(10).bytes),
         [](const nrbf::Graph& g) { EXPECT_TRUE(g.classAt(memberM(g))->layout->system); }},
        {"ArraySingleObject with single and multiple null runs",
         rootHolding(SB().u8(16).i32(4).i32(300).u8(10).u8(13).u8(2).u8(14).i32(296).u8(6).i32(5).text("z").bytes),
         [](const nrbf::Graph& g) {
             const nrbf::ArrayRecord* a = g.arrayAt(memberM(g));
             const auto elements = g.elements(*a);
             ASSERT_EQ(elements.size(), 300u);
             EXPECT_TRUE(std::holds_alternative<nrbf::Null>(elements[298]));
             EXPECT_EQ(g.stringAt(elements[299])->value, "z");
         }},
        {"BinaryArray single with offset 0 of Int32",
         rootHolding(SB().u8(7).i32(4).u8(3).i32(1).i32(2).i32(0).u8(0).u8(8).i32(-7).i32(9).bytes),
         [](const nrbf::Graph& g) {
             EXPECT_EQ(std::get<nrbf::Primitive>(g.elements(*g.arrayAt(memberM(g)))[1]).asInt32(), 9);
         }},
        {"broken UTF-8 is repaired as .NET's decoder does",
         rootHolding(SB().u8(6)
                         .i32(5)
                         .text("a\xD0"
                               "b\xFF")
                         .bytes),
         [](const nrbf::Graph& g) {
             EXPECT_EQ(g.stringAt(memberM(g))->value,
                       "a\xEF\xBF\xBD"
                       "b\xEF\xBF\xBD");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nrbf::ReadResult r = nrbf::read(c.bytes);
        ASSERT_TRUE(r) << r.error.reason;
        c.check(*r.graph);
    }
}

TEST(ReaderStreams, RejectsMalformedStreamsWithAReason) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"empty input", {}, "end of stream"},
        {"no header", SB().library(2, "L").end().bytes, "header"},
        {"format version 2", SB().u8(0).i32(1).i32(-1).i32(2).i32(0).end().bytes, "version"},
        {"no end record", SB().header().library(2, "L").intClass(1, "R", {"a"}, 2).i32(1).bytes, "end of stream"},
        {"dangling reference", rootHolding(SB().u8(9).i32(99).bytes), "missing object 99"},
        {"root id not in the stream", SB().header(5).library(2, "L").intClass(1, "R", {"a"}, 2).i32(1).end().bytes,
         "root object"},
        {"same id twice", rootHolding(SB().u8(6).i32(1).text("dup").bytes), "used twice"},
        {"class names an unknown library", SB().header().intClass(1, "R", {"a"}, 9).i32(1).end().bytes,
         "unknown library"},
        {"ClassWithId before any layout", rootHolding(SB().u8(1).i32(4).i32(77).bytes), "not defined"},
        {"null run longer than its array", rootHolding(SB().u8(17).i32(4).i32(2).u8(13).u8(3).bytes),
         "longer than the array"},
        {"null run outside an array", rootHolding(SB().u8(13).u8(2).bytes), "outside an array"},
        {"two-dimensional array", rootHolding(SB().u8(7).i32(4).u8(2).i32(2).i32(1).i32(1).u8(0).u8(8).i32(0).bytes),
         "single-dimension"},
        {"array starting at 1", rootHolding(SB().u8(7).i32(4).u8(3).i32(1).i32(1).i32(1).u8(0).u8(8).i32(0).bytes),
         "index 0"},
        {"string length with a sixth length byte",
         rootHolding(SB().u8(6).i32(4).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).bytes), "out of range"},
        {"unknown record type", rootHolding(SB().u8(21).bytes), "unexpected record type 21"},
        {"primitive type String as a value", rootHolding(SB().u8(8).u8(18).text("x").bytes), "bad primitive type"},
        {"negative array length", rootHolding(SB().u8(15).i32(4).i32(-1).u8(8).bytes), "negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nrbf::ReadResult r = nrbf::read(c.bytes);
        ASSERT_FALSE(r);
        EXPECT_NE(r.error.reason.find(c.reason), std::string::npos) << r.error.reason;
    }
}

}  // namespace
