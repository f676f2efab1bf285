#pragma once
// Reads and writes the save file. Static operations only; it holds no state.
#include <filesystem>
#include <optional>

#include "state/SavesValuesData.hpp"

class SaveValue;

class SavesXMLLogic {
public:
    // The app's data folder + "/lumorra.tessikgame".
    static std::filesystem::path savePath();

    // Writes `saveVal` as the whole save file. Failures are logged, never thrown.
    static void SavesValues(const SaveValue& saveVal) { SavesValues(saveVal, true); }
    // The same; without flushToDisk the data is not synced before and after
    // the rename (for measuring what the sync costs).
    static void SavesValues(const SaveValue& saveVal, bool flushToDisk);

    // The record in the save file, or none when there is no file or it holds
    // no readable record. An unreadable file is moved aside first, so nothing
    // is ever written over it.
    static std::optional<SavesValuesData> LoadSave();

    // A save file is a few kilobytes; anything far larger is not one.
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
};
