#pragma once
// Reads and writes the save file. Static operations only; it holds no state.
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "state/SaveFileIO.hpp"
#include "state/SaveRecordFormat.hpp"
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

    // Removes what saves killed mid-write left in the data folder (see
    // save_io::removeLeftoverTemporaries); run once at start.
    static void removeLeftovers();

    // What writing a save over whatever stood at its path came to.
    struct Replaced {
        std::optional<std::string> error;                 // why nothing was written
        std::optional<std::filesystem::path> movedAside;  // where an unreadable old file went
        std::string unreadable;                           // why it did not read
        save_io::FileStamp stamp;                         // of the new file, when written
    };
    // Writes `bytes` as the save file at `path`, the one way the game and
    // lumorra-save both do it. What stands there is looked at first, unless
    // its stamp is `knownReadable`: a file that does not read as a save (for
    // a lasting reason) is moved aside under a name of its own; a file that
    // cannot be read just now, or a folder, stays and nothing is written.
    static Replaced replaceSaveFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                    bool flushToDisk, const std::optional<save_io::FileStamp>& knownReadable);

    // A save file is a few kilobytes; anything far larger is not one.
    static constexpr std::size_t kMaxFileBytes = save_format::kLimits.maxBytes;
};
