// The save record against the streams .NET writes and reads.
#include <gtest/gtest.h>

#include "SaveTestSupport.hpp"
#include "state/SaveJson.hpp"
#include "state/SaveRecordFormat.hpp"
#include "state/SaveValue.hpp"
#include "state/SavesValuesData.hpp"

namespace {

// Checks the save record's encoder and decoder against streams written by .NET and against each
// other. Fixture files are read whole into bytes, decoded and compared as records or as JSON,
// while records built from a SaveValue go through encode and back through decode. Damaged copies
// of a good stream must give an error and no record. Records near the size limits must either be
// refused with a reason or be written so that they read back equal.
std::vector<std::uint8_t> fixture(const std::string& name) {
    std::ifstream in(std::string(LUMORRA_SOURCE_DIR) + "/tests/nrbf/fixtures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// These values must stay in step with midgame.bin, since their encoding is compared with that file
// byte for byte. sound is not set, so it keeps its default of true. The test of broken streams
// also edits this encoding and relies on the three-item list {4, 0, 7}.
SavesValuesData midGame() {
    SaveValue v;
    v.progress_ended_levels = {3, 0, 12, 0, 0, 1, 0};
    v.languageCount = 2;
    v.sizeTiles = 1;
    v.coins = 345;
    v.rate = true;
    v.indexSolvedWords[2] = {4, 0, 7};
    v.indexTakeHintSmall[2] = {5, 5};
    v.iTHS[2] = {1, 2};
    v.indexTakeHint[2] = {5};
    // Lengths in UTF-8 are counted in bytes: "ЖУ" is two letters but four bytes, while the single
    // "Ы" is two.
    v.falseName[2] = {"ЖУ", "КО", "ЩЁ", "ЭЙ", "Ы"};
    v.indexSolvedWords[0] = {1};
    v.falseName[0] = {"QU", "ZX"};
    return SavesValuesData(v);
}

TEST(SaveRecordFormat, EncodesTheBytesDotNetWrites) {
    // Both fixtures were written by .NET for a class in a library named as
    // ours, so every byte must agree: layout, order, ids and padding.
    struct Case {
        const char* file;
        SavesValuesData record;
    };
    for (const Case& c : {Case{"defaults.bin", SavesValuesData(SaveValue{})}, Case{"midgame.bin", midGame()}}) {
        SCOPED_TRACE(c.file);
        const auto ours = save_format::encode(c.record);
        ASSERT_TRUE(ours);
        EXPECT_EQ(*ours, fixture(c.file));
        const save_format::Decoded back = save_format::decode(*ours);
        ASSERT_TRUE(back.record) << back.error;
        EXPECT_EQ(*back.record, c.record);
    }
}

TEST(SaveRecordFormat, ReadsWhatDotNetWrites) {
    struct Case {
        const char* file;
        const char* json;
    };
    const std::vector<Case> cases = {
        {"defaults.bin",
         R"({"progress_ended_levels":[0,0,0,0,0,0,0],"indexTakeHintSmall":[[],[],[],[],[],[],[]],"indexSolvedWords":[[],[],[],[],[],[],[]],"indexTakeHint":[[],[],[],[],[],[],[]],"iTHS":[[],[],[],[],[],[],[]],"falseName":[[],[],[],[],[],[],[]],"languageCount":-1,"sizeTiles":0,"sound":true,"rate":false,"coins":180})"},
        // Only the counted items; stale ones past _size are dropped.
        {"stale-capacity.bin",
         R"({"progress_ended_levels":[3,0,12,0,0,1,0],"indexTakeHintSmall":[[],[],[5,5],[],[6],[],[]],"indexSolvedWords":[[1],[],[4,0,7],[],[],[],[]],"indexTakeHint":[[],[],[5],[],[],[],[]],"iTHS":[[],[],[1,2],[],[],[],[]],"falseName":[["QU","ZX"],[],["ЖУ","КО","ЩЁ","ЭЙ","Ы"],[],[],[],[]],"languageCount":2,"sizeTiles":1,"sound":true,"rate":true,"coins":345})"},
        {"repeated-strings.bin",
         R"({"progress_ended_levels":[3,0,12,0,0,1,0],"indexTakeHintSmall":[[],[],[5,5],[],[],[],[]],"indexSolvedWords":[[1],[],[4,0,7],[],[],[],[4,0,7]],"indexTakeHint":[[],[],[5],[],[],[],[]],"iTHS":[[],[],[1,2],[],[],[],[]],"falseName":[["QU","ZX"],[],["ЖУ","КО","ЩЁ","ЭЙ","Ы","ПО"],["ПО","ПО"],[],["ЖУ","КО","ЩЁ","ЭЙ","Ы","ПО"],[]],"languageCount":2,"sizeTiles":1,"sound":true,"rate":true,"coins":345})"},
        // A null list reads as an empty one.
        {"null-list.bin",
         R"({"progress_ended_levels":[3,0,12,0,0,1,0],"indexTakeHintSmall":[[],[],[5,5],[],[],[],[]],"indexSolvedWords":[[1],[],[4,0,7],[],[],[],[]],"indexTakeHint":[[],[],[5],[],[],[],[]],"iTHS":[[],[],[1,2],[],[],[],[]],"falseName":[["QU","ZX"],[],["ЖУ","КО","ЩЁ","ЭЙ","Ы"],[],[],[],[]],"languageCount":2,"sizeTiles":1,"sound":true,"rate":true,"coins":345})"},
        // A null string reads as "".
        {"null-string.bin",
         R"({"progress_ended_levels":[3,0,12,0,0,1,0],"indexTakeHintSmall":[[],[],[5,5],[],[],[],[]],"indexSolvedWords":[[1],[],[4,0,7],[],[],[],[]],"indexTakeHint":[[],[],[5],[],[],[],[]],"iTHS":[[],[],[1,2],[],[],[],[]],"falseName":[["QU","ZX"],[],["ЖУ","","КО","ЩЁ","ЭЙ","Ы","",""],[],[],[],[]],"languageCount":2,"sizeTiles":1,"sound":true,"rate":true,"coins":345})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const save_format::Decoded d = save_format::decode(fixture(c.file));
        ASSERT_TRUE(d.record) << d.error;
        EXPECT_EQ(save_json::toJson(*d.record), c.json);
        // And what we write from it reads back the same.
        const auto again = save_format::encode(*d.record);
        ASSERT_TRUE(again);
        EXPECT_EQ(save_format::decode(*again).record, d.record);
    }
}

TEST(SaveRecordFormat, StreamsThatAreNotTheRecordGiveNoRecord) {
    const auto good = *save_format::encode(midGame());
    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string s(good.begin(), good.end());
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos);
        s.replace(at, from.size(), to);
        return std::vector<std::uint8_t>(s.begin(), s.end());
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"another root class", replaced("SavesValuesData", "SavesValuesDatX"), "no SavesValuesData"},
        {"a member missing (renamed)", replaced("sizeTiles", "sizeTileZ"), "sizeTiles missing"},
        {"a list _size past its items",
         replaced(std::string("\x03\x00\x00\x00\x03\x00\x00\x00", 8),
                  std::string("\x09\x00\x00\x00\x03\x00\x00\x00", 8)),
         "_size past"},
        {"not a stream at all", {'h', 'i'}, "header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const save_format::Decoded d = save_format::decode(c.bytes);
        EXPECT_FALSE(d.record);
        EXPECT_NE(d.error.find(c.reason), std::string::npos) << d.error;
    }
}

TEST(SaveRecordFormat, NamespacedRecordClassIsTheSameRecord) {
    // .NET's binder maps by name, so a file whose class sits in a namespace is still ours.
    auto bytes = fixture("defaults.bin");
    std::string s(bytes.begin(), bytes.end());
    // The byte before the name is its length: 0x0F is 15 for SavesValuesData, and 0x14 is 20 once
    // the five characters of "Game." are added. Name and length have to change together or the
    // stream would be cut in the wrong place.
    const std::string from = std::string("\x0F") + "SavesValuesData";
    const std::string to = std::string("\x14") + "Game.SavesValuesData";
    s.replace(s.find(from), from.size(), to);
    EXPECT_TRUE(save_format::decode(std::vector<std::uint8_t>(s.begin(), s.end())).record);
}

// The writer holds to the limits the reader keeps, so every save it writes
// reads back, and it says which limit a record passes.
TEST(SaveRecordFormat, TheWriterRefusesWhatTheReaderWouldRefuse) {
    auto everyList = [](std::size_t count, const std::string& decoy) {
        SaveValue v;
        for (auto* lists : {&v.indexTakeHintSmall, &v.indexSolvedWords, &v.indexTakeHint, &v.iTHS}) {
            for (auto& list : *lists) list.assign(count, 3);
        }
        for (auto& list : v.falseName) list.assign(count, decoy);
        return SavesValuesData(v);
    };
    auto oneDecoy = [](std::size_t length) {
        SaveValue v;
        v.falseName[6] = {std::string(length, 'z')};
        return SavesValuesData(v);
    };
    auto manyDecoys = [](std::size_t perLanguage, std::size_t length) {
        SaveValue v;
        for (auto& list : v.falseName) list.assign(perLanguage, std::string(length, 'y'));
        return SavesValuesData(v);
    };
    struct Case {
        const char* what;
        SavesValuesData record;
        const char* refusedFor;
    };
    const std::vector<Case> cases = {
        {"4096 entries in every list", everyList(4096, "ЖУ"), nullptr},
        {"4097 entries in every list", everyList(4097, "ЖУ"), "members and elements"},
        {"a decoy of 4,180,000 bytes", oneDecoy(4180000), nullptr},
        {"a decoy past the text limit", oneDecoy(save_format::kLimits.maxTextBytes + 1), "bytes of text"},
        {"3.9 MB of text in 196,000 decoys: over 4 MB with their records", manyDecoys(28000, 20), "bytes, more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string whyNot;
        const auto bytes = save_format::encode(c.record, &whyNot);
        if (c.refusedFor) {
            EXPECT_FALSE(bytes);
            EXPECT_NE(whyNot.find(c.refusedFor), std::string::npos) << whyNot;
            continue;
        }
        ASSERT_TRUE(bytes) << whyNot;
        EXPECT_LE(bytes->size(), save_format::kLimits.maxBytes);
        const save_format::Decoded back = save_format::decode(*bytes);
        ASSERT_TRUE(back.record) << back.error;
        EXPECT_TRUE(*back.record == c.record);
    }
}

}  // namespace
