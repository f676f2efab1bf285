#pragma once
// File operations behind the save file: reading it whole, replacing it so a
// crash never leaves it missing or half written, and moving an unreadable one
// aside under a name that never overwrites an earlier one.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace save_io {

// What identifies one version of a file on disk: a rewrite gives another
// inode, an edit in place another size or modification time.
struct FileStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at `file` now, if there is one.
std::optional<FileStamp> stampOf(const std::filesystem::path& file);

struct FileBytes {
    enum class Status {
        Read,
        Missing,
        TooLarge,
        // Cannot be read for a reason that stays until someone acts: no
        // permission, a symlink loop, something other than a regular file.
        Unreadable,
        Folder,  // a directory stands at the path
        // Cannot be read just now (too many open files, an I/O error...):
        // the next try may succeed, and the file may well be good.
        Failed,
    } status = Status::Failed;
    std::vector<std::uint8_t> bytes;
    std::string error;  // unless Read or Missing
    FileStamp stamp;    // when Read
};

// Whether an errno from opening a file is one that lasts (Unreadable) rather
// than one that passes (Failed).
bool isLastingOpenError(int error);

// The whole file, refused when longer than maxBytes. Only a regular file is
// read: it is opened without blocking, so a named pipe or a device at the
// path is reported (Unreadable), never waited on.
FileBytes readWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

// Removes the temporary files replaceFile leaves when the process is killed
// mid-write: regular files beside `file` named as replaceFile names them,
// last changed more than `minAge` ago (a younger one may belong to a save in
// progress in another process). Returns how many were removed.
std::size_t removeLeftoverTemporaries(const std::filesystem::path& file, std::chrono::seconds minAge);

// Writes `bytes` to a temporary file beside `file` and renames it over
// `file`. With flushToDisk the data is synced before the rename and the folder
// after it, so a crash leaves either the old file or the new one. Returns the
// reason on failure, in which case `file` is untouched and no temporary remains.
// On success `written`, when given, receives the stamp of the new file.
std::optional<std::string> replaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                       bool flushToDisk, FileStamp* written = nullptr);

// The name an unreadable `file` is moved to: its own name + ".unreadable-" +
// the UTC time as YYYYMMDDTHHMMSSZ, + "-N" from the second try on.
std::filesystem::path asideName(const std::filesystem::path& file, std::time_t when, int attempt);

// Renames `file` to the first asideName not yet taken. Returns the new path,
// or nullopt with `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error);

}  // namespace save_io
