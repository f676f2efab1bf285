#include "tools/ContentBuildRange.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "board/ContentPaths.hpp"
#include "localisation/TranslateVariableText.hpp"

namespace fs = std::filesystem;

namespace content_build {

namespace {

// The number of a level folder's name; -1 for another name, and for a
// number past the game's levels (which may not even fit an integer).
std::int64_t levelOf(const std::string& name, bool& levelName) {
    levelName = false;
    if (!name.starts_with(content_paths::kLevelFolderPrefix)) return -1;
    const std::string_view digits = std::string_view(name).substr(content_paths::kLevelFolderPrefix.size());
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        (digits.size() > 1 && digits[0] == '0'))
        return -1;
    levelName = true;
    std::int64_t level = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    if (error != std::errc() || level >= static_cast<std::int64_t>(TranslateVariableText::kLevelCount)) return -1;
    return level;
}

// Whether `path` lies inside `root` (both already canonical).
bool inside(const fs::path& path, const fs::path& root) {
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

}  // namespace

LevelFolders levelFolders(const fs::path& dir) {
    LevelFolders out;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        bool levelName = false;
        const std::int64_t level = levelOf(name, levelName);
        if (!levelName || !entry.is_directory(error)) continue;
        if (level < 0) out.strays.push_back(name);
        else out.last = std::max(out.last, static_cast<std::int32_t>(level));
    }
    std::sort(out.strays.begin(), out.strays.end());
    return out;
}

std::vector<std::string> linksOut(const fs::path& dir, std::int32_t level) {
    std::vector<std::string> out;
    std::error_code error;
    const fs::path root = fs::canonical(dir, error);
    auto check = [&](const fs::path& path) {
        if (!fs::is_symlink(fs::symlink_status(path, error))) return;
        const fs::path target = fs::weakly_canonical(path, error);
        if (error || !inside(target, root))
            out.push_back(path.string() + " leads to " + (error ? "nowhere" : target.string()));
    };
    const fs::path folder = dir / (std::string(content_paths::kLevelFolderPrefix) + std::to_string(level));
    const fs::path text = folder / "text";
    check(folder);
    check(text);
    // Reading the files inside a linked folder would read outside already.
    if (!out.empty()) return out;
    for (const auto& entry : fs::directory_iterator(text, error)) check(entry.path());
    return out;
}

}  // namespace content_build
