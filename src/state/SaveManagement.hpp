#pragma once
// Exposes the state operations to the buttons of a scene. It owns one
// SaveValue and, like every user of the state, works against the save file.
#include <cstdint>
#include <string>

#include "state/SaveValue.hpp"

class SaveManagement {
public:
    SaveValue newsaves;

    void LoadSave();
    std::string HowManyCoins();
    // Adds (added) or subtracts val against the stored balance; does not write.
    void PlusCoins(std::int32_t val, bool added);
    void ValueSave();
};
