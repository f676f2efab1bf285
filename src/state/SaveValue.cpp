#include "state/SaveValue.hpp"

#include <algorithm>

#include "engine/DataFolder.hpp"
#include "engine/Log.hpp"
#include "localisation/LangList.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "state/SavesValuesData.hpp"
#include "state/SavesXMLLogic.hpp"

namespace {
// Plain 32-bit signed arithmetic that wraps like the platform's int: done in
// unsigned, where overflow is defined, and converted back (modular since C++20).
std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t wrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Brings stored settings and progress back into the ranges the game works
// with, so a save edited or damaged into other values still plays: a tile
// size other than standard (0) or big (1) becomes standard, and a level count
// below 0 or past the last level is clamped. Coins keep any value. The
// corrected values reach the file at the next save; the log says so once a run.
void correctRanges(SaveValue& v) {
    bool corrected = false;
    if (v.sizeTiles != 0 && v.sizeTiles != 1) {
        v.sizeTiles = 0;
        corrected = true;
    }
    constexpr auto kLevels = static_cast<std::int32_t>(TranslateVariableText::kLevelCount);
    for (std::int32_t& levels : v.progress_ended_levels) {
        const std::int32_t within = std::clamp(levels, 0, kLevels);
        corrected = corrected || within != levels;
        levels = within;
    }
    // Once per data folder, which a run of the game has one of.
    static std::filesystem::path loggedFor;
    if (corrected && loggedFor != engine::dataFolder()) {
        loggedFor = engine::dataFolder();
        engine::Log::error(
            "the save file holds a tile size or level progress out of range; corrected at the next save");
    }
}

}  // namespace

void SaveValue::apply(SavesValuesData&& record) {
    languageCount = record.languageCount;
    sizeTiles = record.sizeTiles;
    sound = record.sound;
    rate = record.rate;
    coins = record.coins;
    progress_ended_levels = record.progress_ended_levels;
    indexTakeHintSmall = std::move(record.indexTakeHintSmall);
    indexSolvedWords = std::move(record.indexSolvedWords);
    indexTakeHint = std::move(record.indexTakeHint);
    iTHS = std::move(record.iTHS);
    falseName = std::move(record.falseName);
}

void SaveValue::LoadSave() {
    if (auto record = SavesXMLLogic::LoadSave()) {
        apply(std::move(*record));
        correctRanges(*this);
    }
}

void SaveValue::ValueSave() { SavesXMLLogic::SavesValues(*this); }

std::string SaveValue::LoadSaveCoins() {
    if (auto record = SavesXMLLogic::LoadSave()) coins = record->coins;
    return std::to_string(coins);
}

void SaveValue::ChangeCoins(std::int32_t val) {
    auto record = SavesXMLLogic::LoadSave();
    coins = wrappingAdd(record ? record->coins : coins, val);
}

void SaveValue::Change_Coins(std::int32_t val) {
    auto record = SavesXMLLogic::LoadSave();
    coins = wrappingSub(record ? record->coins : coins, val);
}

void SaveValue::PlusCoins(std::int32_t val, bool added) {
    if (added) {
        ChangeCoins(val);
    } else {
        Change_Coins(val);
    }
}

void SaveValue::DeleteProgress() {
    // Completing English's level for an unknown language would be worse than nothing.
    if (!LangList::languageKnown()) {
        engine::Log::error("DeleteProgress: language index " + std::to_string(LangList::translate) + " out of range");
        return;
    }
    const std::size_t i = LangList::language();
    LoadSave();
    progress_ended_levels[i] = wrappingAdd(progress_ended_levels[i], 1);
    indexTakeHintSmall[i].clear();
    indexSolvedWords[i].clear();
    indexTakeHint[i].clear();
    iTHS[i].clear();
    falseName[i].clear();
    ValueSave();
}
