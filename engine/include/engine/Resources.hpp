#pragma once
// Read-only resources below the assets root, addressed by paths with "/" and
// without extension ("content/level_0/text/en"). Folder listings come in
// plain byte order of the file names, so names can fix an order.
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
    explicit Resources(std::filesystem::path root = {});

    const std::filesystem::path& root() const { return root_; }
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }

    // One text resource (".txt", ".json", ".csv" or ".xml", or the exact file);
    // nullopt (logged) when missing.
    std::optional<std::string> loadText(std::string_view path) const;
    // Every text resource of a folder, in name order; empty (logged) when the folder is missing.
    std::vector<TextResource> loadTexts(std::string_view folder) const;
    // The resource paths of every picture (".png", ".jpg") of a folder, in name order.
    std::vector<std::string> listPictures(std::string_view folder) const;

    // Runs before a folder's pictures are listed, for backends whose files
    // arrive only when first needed (a web page fetches a level's pictures
    // when the level opens).
    void setFolderFetch(std::function<void(std::string_view folder)> fetch) { fetchFolder_ = std::move(fetch); }

    // The file of a picture's resource path (".png", ".jpg", or the exact file), if it exists.
    std::optional<std::filesystem::path> pictureFile(std::string_view path) const;

    // The file of a resource path with one of the extensions, if it exists.
    std::optional<std::filesystem::path> fileOf(std::string_view path, std::span<const std::string_view> extensions) const;

private:
    std::filesystem::path root_;
    std::function<void(std::string_view)> fetchFolder_;
};

}  // namespace engine
