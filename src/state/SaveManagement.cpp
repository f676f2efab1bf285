#include "state/SaveManagement.hpp"

void SaveManagement::LoadSave() { newsaves.LoadSave(); }

std::string SaveManagement::HowManyCoins() { return newsaves.LoadSaveCoins(); }

void SaveManagement::PlusCoins(std::int32_t val, bool added) {
    if (added) {
        newsaves.ChangeCoins(val);
    } else {
        newsaves.Change_Coins(val);
    }
}

void SaveManagement::ValueSave() { newsaves.ValueSave(); }
