#include "state/SaveManagement.hpp"

// Buttons bind the operations without a result; the coin text and the
// two-argument coin change are for code.
void SaveManagement::bind(engine::TypeBinder<SaveManagement>& b) {
    b.op("LoadSave", &SaveManagement::LoadSave);
    b.op("ValueSave", &SaveManagement::ValueSave);
}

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
