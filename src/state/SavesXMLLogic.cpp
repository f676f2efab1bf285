#include "state/SavesXMLLogic.hpp"

#include "engine/DataFolder.hpp"
#include "engine/Log.hpp"
#include "state/SaveFileIO.hpp"
#include "state/SaveRecordFormat.hpp"
#include "state/SaveValue.hpp"

namespace {

constexpr const char* kMissingOnRead = "файл сохранений не найден";
constexpr const char* kWriteFailed = "Филе сохранений не найден";

// The save file as it was when we last read a record from it or wrote it. A
// file with this stamp is known to be readable, so saving over it needs no
// check; any other file is read and checked first. Only readability is
// remembered here, never content: the file stays the one source of truth.
struct KnownReadable {
    std::filesystem::path path;
    save_io::FileStamp stamp;
    bool matches(const std::filesystem::path& p, const save_io::FileStamp& s) const { return path == p && stamp == s; }
};
std::optional<KnownReadable>& knownReadable() {
    static std::optional<KnownReadable> known;
    return known;
}

// Moves an unreadable save out of the way so the next write cannot destroy
// what may still be recovered from it. False when it could not be moved.
bool setAside(const std::filesystem::path& path, const std::string& reason) {
    std::string error;
    if (auto aside = save_io::moveAside(path, error)) {
        engine::Log::error("unreadable save file moved aside to " + aside->string() + " (" + reason + ")");
        return true;
    }
    engine::Log::error("unreadable save file " + path.string() + " (" + reason + ") could not be moved aside: " + error);
    return false;
}

}  // namespace

std::filesystem::path SavesXMLLogic::savePath() { return engine::dataFolder() / "lumorra.tessikgame"; }

std::optional<SavesValuesData> SavesXMLLogic::LoadSave() {
    const std::filesystem::path path = savePath();
    save_io::FileBytes file = save_io::readWholeFile(path, kMaxFileBytes);
    switch (file.status) {
    case save_io::FileBytes::Status::Missing:
        engine::Log::error(kMissingOnRead);
        return std::nullopt;
    case save_io::FileBytes::Status::TooLarge:
        setAside(path, file.error);
        return std::nullopt;
    case save_io::FileBytes::Status::Failed:
        // Not a fault of the content: leave the file where it is.
        engine::Log::error("cannot read save file " + path.string() + ": " + file.error);
        return std::nullopt;
    case save_io::FileBytes::Status::Read:
        break;
    }
    save_format::Decoded decoded = save_format::decode(file.bytes);
    if (decoded.record) {
        knownReadable() = KnownReadable{path, file.stamp};
    } else {
        setAside(path, decoded.error);
    }
    return std::move(decoded.record);
}

void SavesXMLLogic::SavesValues(const SaveValue& saveVal, bool flushToDisk) {
    const std::filesystem::path path = savePath();

    // A file that is there but unreadable is set aside before we replace it.
    const auto current = save_io::stampOf(path);
    std::string unreadable;  // why the file there cannot be read, if it cannot
    if (current && !(knownReadable() && knownReadable()->matches(path, *current))) {
        save_io::FileBytes existing = save_io::readWholeFile(path, kMaxFileBytes);
        if (existing.status == save_io::FileBytes::Status::TooLarge) {
            unreadable = existing.error;
        } else if (existing.status == save_io::FileBytes::Status::Read) {
            save_format::Decoded decoded = save_format::decode(existing.bytes);
            if (!decoded.record) unreadable = decoded.error;
        }
    }
    if (!unreadable.empty()) {
        if (!setAside(path, unreadable)) {
            engine::Log::error(kWriteFailed);
            return;
        }
    }

    const auto bytes = save_format::encode(SavesValuesData(saveVal));
    if (!bytes) {
        engine::Log::error(kWriteFailed);
        engine::Log::info("save record too large to serialise");
        return;
    }
    save_io::FileStamp written;
    if (auto error = save_io::replaceFile(path, *bytes, flushToDisk, &written)) {
        engine::Log::error(kWriteFailed);
        engine::Log::info("saving " + path.string() + " failed: " + *error);
        return;
    }
    knownReadable() = KnownReadable{path, written};
}
