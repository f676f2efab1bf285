#include "state/SaveFileIO.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/DataFolder.hpp"

namespace save_io {
namespace {

std::string lastError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

FileStamp stampFrom(const struct stat& info) {
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    stamp.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::string> syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return lastError("open folder");
    const bool ok = ::fsync(fd) == 0;
    const std::string error = ok ? "" : lastError("fsync folder");
    ::close(fd);
    if (!ok) return error;
    // A folder kept in memory is only durable once its store has it.
    if (!engine::persistDataFolder()) return std::string("the data folder could not be stored");
    return std::nullopt;
}

}  // namespace

bool isLastingOpenError(int error) {
    switch (error) {
    case EACCES:  // permission denied
    case EPERM:   // not permitted
    case ELOOP:   // a symlink loop
    case ENXIO:   // a socket, or a device without its driver
    case ENODEV: return true;
    default:  // EMFILE, ENFILE, EIO, ENOMEM, EINTR...
        return false;
    }
}

FileBytes readWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    FileBytes out;
    // O_NONBLOCK: opening a named pipe with no writer would otherwise wait
    // for one; on a regular file it changes nothing.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            out.status = FileBytes::Status::Missing;
        } else {
            if (isLastingOpenError(errno)) out.status = FileBytes::Status::Unreadable;
            out.error = lastError("open");
        }
        return out;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        out.error = lastError("stat");
    } else if (S_ISDIR(info.st_mode)) {
        out.status = FileBytes::Status::Folder;
        out.error = "a folder, not a file";
    } else if (!S_ISREG(info.st_mode)) {
        out.status = FileBytes::Status::Unreadable;
        out.error = "not a regular file";
    } else if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        out.status = FileBytes::Status::TooLarge;
        out.error = "file larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        // One read of the size fstat gave; a byte more tells a file that grew meanwhile.
        out.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t done = 0;
        while (done < out.bytes.size()) {
            const ssize_t n = ::read(fd, out.bytes.data() + done, out.bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                out.error = lastError("read");
                break;
            }
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (out.error.empty() && done > static_cast<std::size_t>(info.st_size)) out.error = "file changed while read";
        if (out.error.empty()) {
            out.bytes.resize(done);
            out.status = FileBytes::Status::Read;
            out.stamp = stampFrom(info);
        }
    }
    if (out.status != FileBytes::Status::Read) out.bytes.clear();
    ::close(fd);
    return out;
}

std::optional<FileStamp> stampOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    return stampFrom(info);
}

std::optional<std::string> replaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                       bool flushToDisk, FileStamp* written) {
    // mkstemp gives a name of our own in the same folder, so the rename below
    // stays on one file system and is atomic.
    std::string temp = file.string() + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return lastError("create temporary file");
    std::optional<std::string> error;
    if (::fchmod(fd, 0644) != 0) {
        error = lastError("chmod temporary file");
    } else if (!writeAll(fd, bytes)) {
        error = lastError("write");
    } else if (flushToDisk && ::fsync(fd) != 0) {
        error = lastError("fsync");
    } else if (written) {
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            error = lastError("stat");
        } else {
            *written = stampFrom(info);  // the rename below keeps inode, size and time
        }
    }
    if (::close(fd) != 0 && !error) error = lastError("close");
    if (!error && ::rename(temp.c_str(), file.c_str()) != 0) error = lastError("rename");
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }
    if (flushToDisk) return syncFolder(file.parent_path());
    return std::nullopt;
}

std::size_t removeLeftoverTemporaries(const std::filesystem::path& file, std::chrono::seconds minAge) {
    // The names mkstemp makes from replaceFile's pattern: the file's own name,
    // ".tmp-" and six letters or digits.
    const std::string prefix = file.filename().string() + ".tmp-";
    const auto ours = [&](const std::string& name) {
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
        return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                           [](unsigned char c) { return std::isalnum(c) != 0; });
    };
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const std::time_t cutoff = std::time(nullptr) - static_cast<std::time_t>(minAge.count());
    std::size_t removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        struct stat info {};
        // lstat: a link by that name is not ours to follow or remove.
        if (!ours(name) || ::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (info.st_mtime >= cutoff) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

std::filesystem::path asideName(const std::filesystem::path& file, std::time_t when, int attempt) {
    std::tm utc{};
    ::gmtime_r(&when, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string name = file.string() + ".unreadable-" + stamp;
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name;
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error) {
    const std::time_t now = std::time(nullptr);
    for (int attempt = 1; attempt <= 10000; ++attempt) {
        const std::filesystem::path target = asideName(file, now, attempt);
        std::error_code ec;
        if (std::filesystem::symlink_status(target, ec).type() != std::filesystem::file_type::not_found) continue;
        // link() refuses an existing name, so even a file that appeared since
        // the check above is never overwritten.
        if (::link(file.c_str(), target.c_str()) != 0) {
            if (errno == EEXIST) continue;
            if (errno == EPERM || errno == EOPNOTSUPP) {
                // A file system without hard links: the check above has to do.
                if (::rename(file.c_str(), target.c_str()) == 0) return target;
            }
            error = lastError("move");
            return std::nullopt;
        }
        if (::unlink(file.c_str()) != 0) {
            error = lastError("unlink");
            ::unlink(target.c_str());
            return std::nullopt;
        }
        return target;
    }
    error = "every aside name is taken";
    return std::nullopt;
}

}  // namespace save_io
