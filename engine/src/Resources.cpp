#include "engine/Resources.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "engine/Log.hpp"

namespace engine {

namespace {
constexpr std::array<std::string_view, 4> kTextExtensions{".txt", ".json", ".csv", ".xml"};
constexpr std::array<std::string_view, 3> kPictureExtensions{".png", ".jpg", ".jpeg"};

bool hasExtension(const std::filesystem::path& file, std::span<const std::string_view> extensions) {
    const std::string ext = file.extension().string();
    return std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
}

// At most `limit` bytes: a file that grew after its size was taken is still
// read no further than the bound.
std::optional<std::string> readWhole(const std::filesystem::path& file, std::uintmax_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::string text(static_cast<std::size_t>(error ? 0 : std::min(size, limit)), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// Files of a folder with one of the extensions, in plain byte order of their names.
std::vector<std::filesystem::path> filesOf(const std::filesystem::path& folder,
                                           std::span<const std::string_view> extensions) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && hasExtension(entry.path(), extensions)) files.push_back(entry.path());
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

// Trailing slashes go first, so "maps/" and "maps" both give "maps/a" for a.json. Files that
// differ only in extension get the same path.
std::string joinPath(std::string_view folder, const std::filesystem::path& file) {
    std::string path(folder);
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path + "/" + file.stem().string();
}
}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> Resources::fileOf(std::string_view path,
                                                       std::span<const std::string_view> extensions) const {
    const std::filesystem::path base = root_ / std::filesystem::path(path);
    // Table order decides between files of one stem: for "intro", intro.txt wins over intro.json.
    // The extension is appended, not swapped, so "v1.2" becomes "v1.2.txt". A path that already
    // names its file is tried last.
    for (std::string_view ext : extensions) {
        std::filesystem::path file = base;
        file += ext;
        if (std::filesystem::is_regular_file(file)) return file;
    }
    if (std::filesystem::is_regular_file(base)) return base;
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::pictureFile(std::string_view path) const {
    return fileOf(path, kPictureExtensions);
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
    if (auto file = fileOf(path, kTextExtensions)) {
        if (auto tooMuch = tooMuchText(std::span(&*file, 1), path)) {
            Log::error("text resource " + *tooMuch + ": not read");
            return std::nullopt;
        }
        if (auto text = readWhole(*file, kLargestText)) return text;
    }
    Log::error("no text resource " + std::string(path));
    return std::nullopt;
}

std::vector<TextResource> Resources::loadTexts(std::string_view folder, bool* refused) const {
    std::vector<TextResource> texts;
    const std::filesystem::path dir = root_ / std::filesystem::path(folder);
    if (!std::filesystem::is_directory(dir)) {
        Log::error("no resource folder " + std::string(folder));
        return texts;
    }
    const std::vector<std::filesystem::path> files = textFilesOf(dir);
    if (auto tooMuch = tooMuchText(files, folder)) {
        Log::error("resource folder " + *tooMuch + ": none of it is read");
        if (refused) *refused = true;
        return texts;
    }
    std::uintmax_t left = kLargestText;
    for (const auto& file : files) {
        if (auto text = readWhole(file, left)) {
            left -= text->size();
            texts.push_back({joinPath(folder, file), std::move(*text)});
        }
    }
    return texts;
}

std::optional<std::string> Resources::readTextFile(const std::filesystem::path& file) {
    if (tooMuchText(std::span(&file, 1), "")) return std::nullopt;
    return readWhole(file, kLargestText);
}

std::vector<std::filesystem::path> Resources::textFilesOf(const std::filesystem::path& folder) {
    return filesOf(folder, kTextExtensions);
}

std::optional<std::string> Resources::tooMuchText(std::span<const std::filesystem::path> files, std::string_view what) {
    std::uintmax_t total = 0;
    for (const std::filesystem::path& file : files) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        if (!error) total += size;
        if (total > kLargestText) {
            return std::string(what) + " holds " + std::to_string(total) + " bytes of text" +
                   (files.size() > 1 ? " (up to " + file.filename().string() + ")" : "") + ", more than " +
                   std::to_string(kLargestText);
        }
    }
    return std::nullopt;
}

std::vector<std::string> Resources::listPictures(std::string_view folder) const {
    // The hook runs before the folder check, so files it creates are part of the listing.
    if (fetchFolder_) fetchFolder_(folder);
    std::vector<std::string> pictures;
    const std::filesystem::path dir = root_ / std::filesystem::path(folder);
    if (!std::filesystem::is_directory(dir)) {
        Log::error("no resource folder " + std::string(folder));
        return pictures;
    }
    for (const auto& file : filesOf(dir, kPictureExtensions)) pictures.push_back(joinPath(folder, file));
    return pictures;
}

}  // namespace engine
