#pragma once
// The table of what each level picture is called in each language
// (picture-names.json in the content folder, written by the content build
// from the same name data the words are taken from). The content checker
// reads it to find a word that also names another picture of its level.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/Languages.hpp"

namespace level_text {

inline constexpr const char* kPictureNamesFile = "picture-names.json";

struct PictureNames {
    std::string emoji;  // what the picture shows
    // Its names by language index (0 English ... 6 Italian), as written in
    // the table: spoken name first, then the keywords.
    std::array<std::vector<std::string>, languages::kLanguageCount> byLanguage;
};

// By picture file, relative to the content folder ("level_0/image/00.png").
using PictureNameTable = std::map<std::string, PictureNames>;

// The table in `json`; nullopt with `error` set when the text is not valid
// JSON or not laid out as the table is (every picture with its emoji and a
// list of names in each of the seven languages).
std::optional<PictureNameTable> readPictureNames(std::string_view json, std::string& error);

}  // namespace level_text
