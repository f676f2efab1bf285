#include "engine/DataFolder.hpp"

namespace engine {
namespace {
// Built on first use, so it can be called during static initialisation too.
std::filesystem::path& folderRef() {
    static std::filesystem::path folder;
    return folder;
}

std::function<bool()>& persistRef() {
    static std::function<bool()> persist;
    return persist;
}
}  // namespace

void setDataFolder(std::filesystem::path folder) { folderRef() = std::move(folder); }

void setDataFolderPersist(std::function<bool()> persist) { persistRef() = std::move(persist); }

// With no persist function set there is nothing to do, which counts as success.
bool persistDataFolder() { return !persistRef() || persistRef()(); }

const std::filesystem::path& dataFolder() { return folderRef(); }

// Returns nothing on success, otherwise the reason as text.
std::optional<std::string> makeDataFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return error.message();
    // create_directories succeeds without a word when the path names a file.
    if (!std::filesystem::is_directory(folder, error)) return error ? error.message() : "not a folder";
    return std::nullopt;
}

}  // namespace engine
