// The reader on streams .NET's BinaryFormatter wrote (under Mono).
#include <gtest/gtest.h>

#include <set>

#include "FixtureFiles.hpp"
#include "nrbf/Reader.hpp"

namespace {

// A failed read is recorded as a non-fatal failure naming the fixture, the reason and the byte
// offset. The caller then gets an empty graph and its test runs on, so rootOf has to cope with a
// graph that has no root.
nrbf::Graph readFixture(const std::string& name) {
    const auto bytes = fixtureBytes(name);
    nrbf::ReadResult result = nrbf::read(bytes);
    if (!result) ADD_FAILURE() << name << ": " << result.error.reason << " at " << result.error.offset;
    return result ? std::move(*result.graph) : nrbf::Graph{};
}

// Falls back to an empty record when the root is missing or is not a class; std::get_if takes a
// null pointer and gives null back. The fallback is static so the returned reference outlives the
// call, and noLayout comes first because the record keeps its address, which leaves `layout` safe
// to dereference.
const nrbf::ClassRecord& rootOf(const nrbf::Graph& g) {
    static const nrbf::ClassLayout noLayout;
    static const nrbf::ClassRecord none{&noLayout, {}};
    const auto* root = std::get_if<nrbf::ClassRecord>(g.root());
    return root ? *root : none;
}

// The list objects of one per-language member, in language order.
std::vector<const nrbf::ClassRecord*> listsOf(const nrbf::Graph& g, const char* member) {
    // The result holds plain pointers into g, so g must outlive it. The member has to exist, since
    // its lookup is dereferenced unchecked; a member that is not an array gives an empty vector.
    std::vector<const nrbf::ClassRecord*> lists;
    const nrbf::ArrayRecord* array = g.arrayAt(*g.member(rootOf(g), member));
    if (!array) return lists;
    // A null slot is pushed as nullptr rather than skipped, so position 3 is still language 3.
    for (const nrbf::Value& v : g.elements(*array)) lists.push_back(g.classAt(v));
    return lists;
}

TEST(ReaderFixtures, RootClassLayoutAndLibraryAsDotNetWroteThem) {
    const nrbf::Graph g = readFixture("defaults.bin");
    const nrbf::ClassRecord& root = rootOf(g);
    // Fatal, because the lines below index into the member list and dereference lookups that a
    // wrong root would not satisfy.
    ASSERT_EQ(root.name(), "SavesValuesData");
    EXPECT_EQ(root.layout->libraryName, "Lumorra, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    std::vector<std::string> names;
    for (const auto& m : root.layout->members) names.emplace_back(m.name);
    // The order matters as well as the names: the indexes 0, 5 and 8 used below are
    // progress_ended_levels, falseName and sound in this list.
    EXPECT_EQ(names, (std::vector<std::string>{"progress_ended_levels", "indexTakeHintSmall", "indexSolvedWords",
                                               "indexTakeHint", "iTHS", "falseName", "languageCount", "sizeTiles",
                                               "sound", "rate", "coins"}));
    EXPECT_EQ(root.layout->members[0].type, nrbf::BinaryType::PrimitiveArray);
    EXPECT_EQ(root.layout->members[5].type, nrbf::BinaryType::SystemClass);
    // rfind with start 0 can match only at position 0, so this is a prefix test; the rest of the
    // long generic name is left open.
    EXPECT_EQ(root.layout->members[5].className.rfind("System.Collections.Generic.List`1[[System.String", 0), 0u);
    EXPECT_EQ(root.layout->members[8].primitive, nrbf::PrimitiveType::Boolean);
    EXPECT_EQ(std::get<nrbf::Primitive>(*g.member(root, "languageCount")).asInt32(), -1);
    EXPECT_EQ(std::get<nrbf::Primitive>(*g.member(root, "coins")).asInt32(), 180);
    EXPECT_EQ(std::get<nrbf::Primitive>(*g.member(root, "sound")).asBool(), true);
}

TEST(ReaderFixtures, LaterListsShareTheFirstListsLayoutAndEmptyListsShareOneArray) {
    const nrbf::Graph g = readFixture("defaults.bin");
    // Four members of seven lists put 28 entries into each set. Layouts are compared by address,
    // so an equal copy per list would fail too, and item arrays are compared by the id their
    // reference carries.
    std::set<nrbf::ObjectId> emptyItemArrays;
    std::set<const nrbf::ClassLayout*> layouts;
    for (const char* member : {"indexTakeHintSmall", "indexSolvedWords", "indexTakeHint", "iTHS"}) {
        const auto lists = listsOf(g, member);
        ASSERT_EQ(lists.size(), 7u) << member;
        for (const nrbf::ClassRecord* list : lists) {
            ASSERT_NE(list, nullptr);
            layouts.insert(list->layout);
            emptyItemArrays.insert(std::get<nrbf::Reference>(*g.member(*list, "_items")).id);
        }
    }
    EXPECT_EQ(layouts.size(), 1u) << "ClassWithId records must reuse the first list's layout";
    EXPECT_EQ(emptyItemArrays.size(), 1u);
}

TEST(ReaderFixtures, SpareCapacityKeepsStaleItemsPastTheCount) {
    const nrbf::Graph g = readFixture("stale-capacity.bin");
    EXPECT_EQ(rootOf(g).layout->libraryName.rfind("FixtureMaker, Version=2.3.0.0", 0), 0u);
    const nrbf::ClassRecord* solved = listsOf(g, "indexSolvedWords")[2];
    ASSERT_NE(solved, nullptr);
    // The list counts 3 items while its array has 8 slots. The reader hands back all 8, so code
    // that wants the real contents must stop at `_size`; index 3 still yields the leftover 9.
    EXPECT_EQ(std::get<nrbf::Primitive>(*g.member(*solved, "_size")).asInt32(), 3);
    const nrbf::ArrayRecord* items = g.arrayAt(*g.member(*solved, "_items"));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(g.elements(*items).size(), 8u);
    EXPECT_EQ(std::get<nrbf::Primitive>(g.elements(*items)[3]).asInt32(), 9);  // stale, past _size

    const nrbf::ClassRecord* roomy = listsOf(g, "indexTakeHintSmall")[4];
    ASSERT_NE(roomy, nullptr);
    EXPECT_EQ(g.elements(*g.arrayAt(*g.member(*roomy, "_items"))).size(), 32u);
}

TEST(ReaderFixtures, SharedObjectsAreOneRecordReferencedByEveryUser) {
    const nrbf::Graph g = readFixture("repeated-strings.bin");
    const auto decoys = listsOf(g, "falseName");
    EXPECT_EQ(decoys[2], decoys[5]) << "the same list object serves languages 2 and 5";
    const nrbf::ArrayRecord* items = g.arrayAt(*g.member(*decoys[3], "_items"));
    ASSERT_NE(items, nullptr);
    // Elements stay references in the array, so equal ids show that slots 0 and 1 share one string
    // object. stringAt then follows the reference to its text.
    const auto first = std::get<nrbf::Reference>(g.elements(*items)[0]);
    EXPECT_EQ(first, std::get<nrbf::Reference>(g.elements(*items)[1]));
    EXPECT_EQ(g.stringAt(g.elements(*items)[0])->value, "ПО");
}

TEST(ReaderFixtures, NullListsAndNullStringsReadAsNulls) {
    const nrbf::Graph lists = readFixture("null-list.bin");
    EXPECT_EQ(listsOf(lists, "indexTakeHint")[3], nullptr);
    EXPECT_EQ(listsOf(lists, "falseName")[6], nullptr);

    const nrbf::Graph strings = readFixture("null-string.bin");
    const nrbf::ClassRecord* decoys = listsOf(strings, "falseName")[2];
    const nrbf::ArrayRecord* items = strings.arrayAt(*strings.member(*decoys, "_items"));
    ASSERT_NE(items, nullptr);
    // A null inside the array keeps its slot, so the string after it is still found at index 2. A
    // null list, by contrast, shows up above as a nullptr from listsOf.
    EXPECT_TRUE(std::holds_alternative<nrbf::Null>(strings.elements(*items)[1]));
    EXPECT_EQ(strings.stringAt(strings.elements(*items)[2])->value, "КО");
}

}  // namespace
