// The save file's whole path in the game: any bytes as the save file, loaded,
// changed as play changes it, saved and loaded again. What was saved must be
// what loads.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchFolder.hpp"
#include "engine/DataFolder.hpp"
#include "engine/Log.hpp"
#include "state/SaveValue.hpp"
#include "state/SavesXMLLogic.hpp"

namespace {

// One data folder for the whole run, emptied before each input (an
// unreadable save is moved aside there).
const std::filesystem::path& folder() {
    static const ScratchFolder scratch("lumorra-fuzz-save");
    static const bool once = [] {
        engine::setDataFolder(scratch.path());
        engine::Log::setStderr(false);
        return true;
    }();
    (void)once;
    return scratch.path();
}

bool sameFields(const SaveValue& a, const SaveValue& b) {
    return a.progress_ended_levels == b.progress_ended_levels && a.indexTakeHintSmall == b.indexTakeHintSmall &&
           a.indexSolvedWords == b.indexSolvedWords && a.indexTakeHint == b.indexTakeHint && a.iTHS == b.iTHS &&
           a.falseName == b.falseName && a.languageCount == b.languageCount && a.sizeTiles == b.sizeTiles &&
           a.coins == b.coins && a.sound == b.sound && a.rate == b.rate;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
    {
        std::ofstream out(SavesXMLLogic::savePath(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SaveValue played;
    played.LoadSave();
    played.ChangeCoins(size % 2 ? 5 : -5);
    const std::size_t language = size % played.indexSolvedWords.size();
    played.indexSolvedWords[language].push_back(static_cast<std::int32_t>(size));
    played.falseName[language].push_back("СЛОВО");
    // Unsynced: the sync is not what is under test, and it would slow every run.
    SavesXMLLogic::SavesValues(played, false);
    SaveValue loaded;
    // Differs from what was saved, so a save that did not happen shows.
    loaded.coins = played.coins ^ 1;
    loaded.LoadSave();
    if (!sameFields(played, loaded)) std::abort();
    return 0;
}
