/*
 * Turns the JSON text into a map from picture file to names on an all-or-nothing basis: the first
 * entry that breaks the layout ends the read with nullopt and a message, so a half-filled table
 * never reaches the caller. Checks run from the outside in, first the document, then "pictures",
 * then each row's emoji and its language lists, and a value's type is tested before its content is
 * read.
 */
#include "board/PictureNames.hpp"

#include <nlohmann/json.hpp>

#include "localisation/TranslateVariableText.hpp"

namespace level_text {

std::optional<PictureNameTable> readPictureNames(std::string_view json, std::string& error) {
    // With exceptions off, a syntax error yields a discarded value instead of a throw, so bad text
    // leaves through the same nullopt path as a bad layout.
    const nlohmann::json table = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (table.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    // end() stands for "not there", so a document that is an array or a number gets the same
    // message as an object without "pictures".
    const auto pictures = table.is_object() ? table.find("pictures") : table.end();
    if (pictures == table.end() || !pictures->is_object()) {
        error = "no \"pictures\" object";
        return std::nullopt;
    }
    PictureNameTable out;
    for (const auto& [file, row] : pictures->items()) {
        PictureNames names;
        const auto emoji = row.is_object() ? row.find("emoji") : row.end();
        if (emoji == row.end() || !emoji->is_string()) {
            error = file + ": no emoji";
            return std::nullopt;
        }
        names.emoji = emoji->get<std::string>();
        for (std::size_t lang = 0; lang < TranslateVariableText::kLanguageCount; ++lang) {
            const std::string& code = TranslateVariableText::fileName[lang];
            // The row is known to be an object here, since an emoji was found in it. Language 3,
            // for example, looks up the key "sp".
            const auto list = row.find(code);
            // An empty list passes and leaves that language without names; a missing key or a
            // value that is no array ends the read.
            if (list == row.end() || !list->is_array()) {
                error = file + ": no list of " + code + " names";
                return std::nullopt;
            }
            for (const nlohmann::json& name : *list) {
                if (!name.is_string()) {
                    error = file + ": a " + code + " name that is no text";
                    return std::nullopt;
                }
                names.byLanguage[lang].push_back(name.get<std::string>());
            }
        }
        out.emplace(file, std::move(names));
    }
    // Nothing has written to error on this path, so it still holds what the caller put there.
    return out;
}

}  // namespace level_text
