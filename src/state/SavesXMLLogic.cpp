#include "state/SavesXMLLogic.hpp"

#include "engine/DataFolder.hpp"
#include "engine/Log.hpp"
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
};
std::optional<KnownReadable>& knownReadable() {
    static std::optional<KnownReadable> known;
    return known;
}

void logMovedAside(const std::filesystem::path& aside, const std::string& reason) {
    engine::Log::error("unreadable save file moved aside to " + aside.string() + " (" + reason + ")");
}

// Moves an unreadable save out of the way so the next write cannot destroy
// what may still be recovered from it. The reason it could not, if it could not.
std::optional<std::string> setAside(const std::filesystem::path& path, const std::string& reason,
                                    std::optional<std::filesystem::path>& aside) {
    std::string error;
    aside = save_io::moveAside(path, error);
    if (aside) return std::nullopt;
    return "unreadable save file " + path.string() + " (" + reason + ") could not be moved aside: " + error;
}

}  // namespace

std::filesystem::path SavesXMLLogic::savePath() { return engine::dataFolder() / "lumorra.tessikgame"; }

std::optional<SavesValuesData> SavesXMLLogic::LoadSave() {
    const std::filesystem::path path = savePath();
    save_io::FileBytes file = save_io::readWholeFile(path, kMaxFileBytes);
    std::string unreadable;
    switch (file.status) {
    case save_io::FileBytes::Status::Missing: engine::Log::error(kMissingOnRead); return std::nullopt;
    case save_io::FileBytes::Status::TooLarge:
    case save_io::FileBytes::Status::Unreadable: unreadable = file.error; break;
    case save_io::FileBytes::Status::Folder:
    case save_io::FileBytes::Status::Failed:
        // Nothing wrong with the content that we know of: leave it where it is.
        engine::Log::error("cannot read save file " + path.string() + ": " + file.error);
        return std::nullopt;
    case save_io::FileBytes::Status::Read: {
        save_format::Decoded decoded = save_format::decode(file.bytes);
        if (decoded.record) {
            knownReadable() = KnownReadable{path, file.stamp};
            return std::move(decoded.record);
        }
        unreadable = decoded.error;
        break;
    }
    }
    std::optional<std::filesystem::path> aside;
    if (auto error = setAside(path, unreadable, aside)) {
        engine::Log::error(*error);
    } else {
        logMovedAside(*aside, unreadable);
    }
    return std::nullopt;
}

SavesXMLLogic::Replaced SavesXMLLogic::replaceSaveFile(const std::filesystem::path& path,
                                                       std::span<const std::uint8_t> bytes, bool flushToDisk,
                                                       const std::optional<save_io::FileStamp>& knownReadable) {
    Replaced out;
    const auto current = save_io::stampOf(path);
    if (!(current && knownReadable && *current == *knownReadable)) {
        save_io::FileBytes existing = save_io::readWholeFile(path, kMaxFileBytes);
        switch (existing.status) {
        case save_io::FileBytes::Status::Missing: break;
        case save_io::FileBytes::Status::Read: {
            save_format::Decoded decoded = save_format::decode(existing.bytes);
            if (!decoded.record) out.unreadable = decoded.error;
            break;
        }
        case save_io::FileBytes::Status::TooLarge:
        case save_io::FileBytes::Status::Unreadable: out.unreadable = existing.error; break;
        case save_io::FileBytes::Status::Folder:
        case save_io::FileBytes::Status::Failed:
            // It may be a good save we merely cannot read now: never write over it.
            out.error = "the save file there cannot be read (" + existing.error + "), so it is left as it is";
            return out;
        }
    }
    if (!out.unreadable.empty()) {
        if (auto error = setAside(path, out.unreadable, out.movedAside)) {
            out.error = *error;
            return out;
        }
    }
    if (auto error = save_io::replaceFile(path, bytes, flushToDisk, &out.stamp)) out.error = *error;
    return out;
}

void SavesXMLLogic::SavesValues(const SaveValue& saveVal, bool flushToDisk) {
    const std::filesystem::path path = savePath();
    std::string tooLarge;
    const auto bytes = save_format::encode(SavesValuesData(saveVal), &tooLarge);
    if (!bytes) {
        // Written, it would not read back: the file there stays as it is.
        engine::Log::error(kWriteFailed);
        engine::Log::info("saving " + path.string() + " refused: " + tooLarge);
        return;
    }
    std::optional<save_io::FileStamp> known;
    if (knownReadable() && knownReadable()->path == path) known = knownReadable()->stamp;
    const Replaced done = replaceSaveFile(path, *bytes, flushToDisk, known);
    if (done.movedAside) logMovedAside(*done.movedAside, done.unreadable);
    if (done.error) {
        engine::Log::error(kWriteFailed);
        engine::Log::info("saving " + path.string() + " failed: " + *done.error);
        return;
    }
    knownReadable() = KnownReadable{path, done.stamp};
}

void SavesXMLLogic::removeLeftovers() {
    if (const std::size_t removed = save_io::removeLeftoverTemporaries(savePath(), std::chrono::minutes(1))) {
        engine::Log::info("removed " + std::to_string(removed) + " temporary file(s) left by interrupted saves");
    }
}
