#pragma once
// Read-only resources below the assets root, addressed by paths with "/" and
// without extension ("content/level_0/text/en"). Folder listings come in
// plain byte order of the file names, so names can fix an order.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextResource {
    std::string path;  // resource path, without extension
    std::string text;
};

class Resources {
public:
    // Text resources larger than this, alone or all of one folder together,
    // are refused unread, with one log line: no data file or level text comes
    // near it, and a file of any size would otherwise be read whole.
    static constexpr std::uintmax_t kLargestText = std::uintmax_t{4} << 20;

    explicit Resources(std::filesystem::path root = {});

    const std::filesystem::path& root() const { return root_; }
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }

    // One text resource (".txt", ".json", ".csv" or ".xml", or the exact file);
    // nullopt (logged) when missing or larger than kLargestText.
    std::optional<std::string> loadText(std::string_view path) const;
    // Every text resource of a folder, in name order; empty (logged) when the
    // folder is missing or its text resources together are larger than
    // kLargestText, `refused` then set when given.
    std::vector<TextResource> loadTexts(std::string_view folder, bool* refused = nullptr) const;
    // A text file by its file-system path, read whole; nullopt when it cannot
    // be read or is larger than kLargestText (then not read at all).
    static std::optional<std::string> readTextFile(const std::filesystem::path& file);
    // The text resource files of a folder, in name order (none when it is missing).
    static std::vector<std::filesystem::path> textFilesOf(const std::filesystem::path& folder);
    // Why `files` together are past kLargestText, as a line that names them
    // by `what` and gives their size; nothing when they fit.
    static std::optional<std::string> tooMuchText(std::span<const std::filesystem::path> files, std::string_view what);
    // The resource paths of every picture (".png", ".jpg") of a folder, in name order.
    std::vector<std::string> listPictures(std::string_view folder) const;

    // Runs before a folder's pictures are listed, for backends whose files
    // arrive only when first needed (a web page fetches a level's pictures
    // when the level opens).
    void setFolderFetch(std::function<void(std::string_view folder)> fetch) { fetchFolder_ = std::move(fetch); }

    // The file of a picture's resource path (".png", ".jpg", or the exact file), if it exists.
    std::optional<std::filesystem::path> pictureFile(std::string_view path) const;

    // The file of a resource path with one of the extensions, if it exists.
    std::optional<std::filesystem::path> fileOf(std::string_view path,
                                                std::span<const std::string_view> extensions) const;

private:
    std::filesystem::path root_;
    std::function<void(std::string_view)> fetchFolder_;
};

}  // namespace engine
