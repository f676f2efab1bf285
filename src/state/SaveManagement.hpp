#pragma once
// Exposes the state operations to the buttons of a scene. It owns one
// SaveValue and, like every user of the state, works against the save file.
#include <cstdint>
#include <string>

#include "engine/Registry.hpp"
#include "state/SaveValue.hpp"

class SaveManagement : public engine::Component {
public:
    SaveValue newsaves;

    static void bind(engine::TypeBinder<SaveManagement>& b);

    void LoadSave();
    std::string HowManyCoins();
    // Adds (added) or subtracts val against the stored balance; does not write.
    void PlusCoins(std::int32_t val, bool added);
    void ValueSave();
};
