// The known-layout reader against the general one: it must read what .NET
// and our encoder write, and whatever it accepts the general reader must
// accept with the very same record; anything else it leaves to the general one.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "state/SaveRecordDirect.hpp"
#include "state/SaveRecordFormat.hpp"
#include "state/SaveValue.hpp"
#include "state/SavesValuesData.hpp"

namespace {

std::vector<std::uint8_t> fixture(const std::string& name) {
    std::ifstream in(std::string(LUMORRA_SOURCE_DIR) + "/tests/nrbf/fixtures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::vector<std::string> kFixtures = {"defaults.bin",         "midgame.bin",   "stale-capacity.bin",
                                            "repeated-strings.bin", "null-list.bin", "null-string.bin"};

// A record with lists of random lengths (some empty), texts in several scripts, some empty.
SavesValuesData randomRecord(std::mt19937& random) {
    static const std::vector<std::string> texts = {"", "QU", "ЖУ", "ÄÖ", "ẞ", "Щ", "ÉÈÇ", "ZZ", "Ы"};
    SaveValue v;
    v.languageCount = static_cast<std::int32_t>(random() % 9) - 1;
    v.sizeTiles = static_cast<std::int32_t>(random() % 3);
    v.coins = static_cast<std::int32_t>(random());
    v.sound = random() % 2 == 0;
    v.rate = random() % 2 == 0;
    for (std::size_t lang = 0; lang < languages::kLanguageCount; ++lang) {
        v.progress_ended_levels[lang] = static_cast<std::int32_t>(random() % 40);
        for (auto* lists : {&v.indexTakeHintSmall, &v.indexSolvedWords, &v.indexTakeHint, &v.iTHS}) {
            (*lists)[lang].resize(random() % 3 == 0 ? 0 : random() % 20);
            for (auto& n : (*lists)[lang]) n = static_cast<std::int32_t>(random() % 50) - 5;
        }
        v.falseName[lang].resize(random() % 3 == 0 ? 0 : random() % 12);
        for (auto& t : v.falseName[lang]) t = texts[random() % texts.size()];
    }
    return SavesValuesData(v);
}

TEST(SaveRecordKnownLayout, ReadsWhatDotNetAndOurEncoderWriteAsTheGeneralReaderDoes) {
    for (const std::string& name : kFixtures) {
        SCOPED_TRACE(name);
        const auto bytes = fixture(name);
        const auto known = save_format::decodeKnownLayout(bytes);
        const save_format::Decoded any = save_format::decodeAnyLayout(bytes);
        ASSERT_TRUE(any.record) << any.error;
        ASSERT_TRUE(known) << "a file .NET wrote in the usual layout should not need the general reader";
        EXPECT_EQ(*known, *any.record);
    }
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const SavesValuesData record = randomRecord(random);
        const auto bytes = save_format::encode(record);
        ASSERT_TRUE(bytes);
        const auto known = save_format::decodeKnownLayout(*bytes);
        ASSERT_TRUE(known) << "round " << round;
        EXPECT_EQ(*known, record);
        EXPECT_EQ(save_format::decodeAnyLayout(*bytes).record, record);
    }
}

TEST(SaveRecordKnownLayout, AcceptsOnlyWhatTheGeneralReaderAcceptsAndReadsItAlike) {
    std::vector<std::vector<std::uint8_t>> originals;
    for (const std::string& name : kFixtures) originals.push_back(fixture(name));
    std::mt19937 random(20261223);
    originals.push_back(*save_format::encode(randomRecord(random)));

    int acceptedMutations = 0;
    for (int round = 0; round < 30000; ++round) {
        std::vector<std::uint8_t> bytes = originals[static_cast<std::size_t>(round) % originals.size()];
        const int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 7) {
            case 6:  // a small number over four bytes: another id, count or length
                if (at + 4 <= bytes.size()) {
                    const auto n = static_cast<std::uint32_t>(random() % 150);
                    for (int k = 0; k < 4; ++k)
                        bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(n >> (8 * k));
                }
                break;
            case 0: bytes[at] = static_cast<std::uint8_t>(random()); break;
            case 1: bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8)); break;
            case 2: bytes[at] = static_cast<std::uint8_t>(random() % 20); break;  // record kinds, small ids and counts
            case 3: bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at)); break;
            case 4:
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random() % 20));
                break;
            default: bytes.resize(at); break;  // cut short
            }
        }
        const auto known = save_format::decodeKnownLayout(bytes);
        if (!known) continue;
        ++acceptedMutations;
        const save_format::Decoded any = save_format::decodeAnyLayout(bytes);
        ASSERT_TRUE(any.record) << "round " << round
                                << ": the general reader refuses what the known-layout one read: " << any.error;
        ASSERT_EQ(*known, *any.record) << "round " << round;
    }
    // Changed numbers, ids and counts keep many streams readable: the comparison must have had work to do.
    EXPECT_GT(acceptedMutations, 1000);
}

TEST(SaveRecordKnownLayout, LeavesOtherStreamsToTheGeneralReader) {
    // A decoy with broken UTF-8: the general reader mends it as .NET would.
    SaveValue v;
    v.falseName[2] = {"ЖУ"};
    auto bytes = *save_format::encode(SavesValuesData(v));
    const std::uint8_t zhe[] = {0xD0, 0x96};
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(zhe), std::end(zhe));
    ASSERT_NE(at, bytes.end());
    *(at + 1) = 'A';
    EXPECT_FALSE(save_format::decodeKnownLayout(bytes));
    const save_format::Decoded d = save_format::decode(bytes);
    ASSERT_TRUE(d.record) << d.error;
    EXPECT_EQ(d.record->falseName[2], std::vector<std::string>{"\xEF\xBF\xBD"
                                                               "A\xD0\xA3"});

    // A stale slot past a list's count that refers to no object: the stream is
    // broken even though the record never looks there, so neither reader takes it.
    SaveValue three;
    three.falseName[0] = {"QU", "ZX", "VY"};  // capacity 4: one null slot after "VY"
    auto stale = *save_format::encode(SavesValuesData(three));
    const std::uint8_t vyThenNull[] = {2, 'V', 'Y', 10};
    auto slot = std::search(stale.begin(), stale.end(), std::begin(vyThenNull), std::end(vyThenNull));
    ASSERT_NE(slot, stale.end());
    slot += 3;
    *slot = 9;  // MemberReference to id 99
    stale.insert(slot + 1, {99, 0, 0, 0});
    EXPECT_FALSE(save_format::decodeKnownLayout(stale));
    EXPECT_NE(save_format::decode(stale).error.find("missing object 99"), std::string::npos);

    // Not a stream at all: declined here, explained by the general reader.
    const std::vector<std::uint8_t> junk = {'h', 'i'};
    EXPECT_FALSE(save_format::decodeKnownLayout(junk));
    EXPECT_NE(save_format::decode(junk).error.find("header"), std::string::npos);
}

}  // namespace
