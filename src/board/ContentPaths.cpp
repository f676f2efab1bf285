#include "board/ContentPaths.hpp"

#include <charconv>

#include "localisation/TranslateVariableText.hpp"

namespace content_paths {

std::string levelFolder(std::size_t level) { return std::string(kLevelFolderPrefix) + std::to_string(level); }

std::string wordList(std::size_t level, std::size_t language) {
    return taggedSources(level) + "/" + TranslateVariableText::fileName[language];
}

std::string taggedSources(std::size_t level) { return levelFolder(level) + "/text"; }

std::string pictureFolder(std::size_t level) { return levelFolder(level) + "/image"; }

std::string picture(std::size_t level, std::size_t word) {
    std::string name = std::to_string(word);
    if (name.size() < kPictureDigits) name.insert(0, kPictureDigits - name.size(), '0');
    return pictureFolder(level) + "/" + name;
}

std::optional<std::size_t> levelOfFolder(std::string_view name) {
    if (!name.starts_with(kLevelFolderPrefix)) return std::nullopt;
    const std::string_view digits = name.substr(kLevelFolderPrefix.size());
    // Six digits at most: no folder name stands for a level past any table.
    if (digits.empty() || digits.size() > 6 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    std::size_t level = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return level;
}

std::string resource(std::string_view path) { return std::string(kContentFolder) + "/" + std::string(path); }

std::string levelResourcePrefix() { return resource(kLevelFolderPrefix); }

}  // namespace content_paths
