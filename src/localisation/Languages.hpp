#pragma once
// The game's languages, one row each, in the column order of every
// per-language table: the interface texts, the save record's per-language
// members, the level content's files. A language is added here first; the
// tables sized by kLanguageCount then fail to build until they have its column.
#include <array>
#include <cstddef>
#include <string_view>

namespace languages {

struct Language {
    std::string_view code;       // in level content file names ("en" in text/en.txt)
    std::string_view sourceKey;  // starts its line of a level's tagged source ("e:")
    std::string_view ownName;    // on the language list, in the language itself
};

inline constexpr std::array<Language, 7> kLanguages = {{
    {"en", "e:", "English"},
    {"fr", "f:", "Français"},
    {"ru", "r:", "Русский"},
    {"sp", "s:", "Español"},
    {"pt", "p:", "Português"},
    {"ge", "g:", "Deutsch"},
    {"it", "i:", "Italiano"},
}};

inline constexpr std::size_t kLanguageCount = kLanguages.size();

}  // namespace languages
