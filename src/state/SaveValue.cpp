#include "state/SaveValue.hpp"

#include "engine/Log.hpp"
#include "localisation/LangList.hpp"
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
    if (auto record = SavesXMLLogic::LoadSave()) apply(std::move(*record));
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
