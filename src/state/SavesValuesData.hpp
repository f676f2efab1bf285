#pragma once
// The record the save file holds: the eleven fields of SaveValue in the order
// they stand in the file (coins last). It lives for one read or one write.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "localisation/Languages.hpp"

class SaveValue;

class SavesValuesData {
public:
    std::array<std::int32_t, languages::kLanguageCount> progress_ended_levels{};
    std::array<std::vector<std::int32_t>, languages::kLanguageCount> indexTakeHintSmall;
    std::array<std::vector<std::int32_t>, languages::kLanguageCount> indexSolvedWords;
    std::array<std::vector<std::int32_t>, languages::kLanguageCount> indexTakeHint;
    std::array<std::vector<std::int32_t>, languages::kLanguageCount> iTHS;
    std::array<std::vector<std::string>, languages::kLanguageCount> falseName;
    std::int32_t languageCount = 0;
    std::int32_t sizeTiles = 0;
    bool sound = false;
    bool rate = false;
    std::int32_t coins = 0;

    SavesValuesData() = default;
    explicit SavesValuesData(const SaveValue& saveVal);

    friend bool operator==(const SavesValuesData&, const SavesValuesData&) = default;
};
