#pragma once
// The lasting game state of one component. Every component that touches the
// state owns one of these, reloads it from the save file right before reading
// or changing it and writes the whole record right after: the file, not any
// instance, is the single source of truth.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "localisation/Languages.hpp"

class SavesValuesData;

class SaveValue {
public:
    // Per language, indexed by the language index (0 English ... 6 Italian).
    std::array<std::int32_t, languages::kLanguageCount> progress_ended_levels{};
    std::array<std::vector<std::int32_t>, languages::kLanguageCount> indexTakeHintSmall;
    std::array<std::vector<std::int32_t>, languages::kLanguageCount> indexSolvedWords;
    std::array<std::vector<std::int32_t>, languages::kLanguageCount> indexTakeHint;
    std::array<std::vector<std::int32_t>, languages::kLanguageCount> iTHS;
    std::array<std::vector<std::string>, languages::kLanguageCount> falseName;
    std::int32_t languageCount = -1;  // -1: no language chosen yet
    std::int32_t sizeTiles = 0;
    std::int32_t coins = 180;
    bool sound = true;
    bool rate = false;

    // Refreshes every field from the save file; keeps the current values when
    // the file holds no record.
    void LoadSave();
    // Writes the whole instance to the save file.
    void ValueSave();
    // Sets coins to the stored balance and returns it as decimal text.
    std::string LoadSaveCoins();
    // coins = stored balance + val (wrapping at 32 bits); does not write.
    void ChangeCoins(std::int32_t val);
    // coins = stored balance - val (wrapping at 32 bits); does not write.
    void Change_Coins(std::int32_t val);
    // ChangeCoins(val) when added, else Change_Coins(val); does not write.
    void PlusCoins(std::int32_t val, bool added);
    // Completes the level in play of the current language and writes.
    void DeleteProgress();

    // Copies every field of a record read from the file into the instance.
    void apply(SavesValuesData&& record);
};
