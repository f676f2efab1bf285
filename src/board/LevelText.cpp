#include "board/LevelText.hpp"

#include <utf8proc.h>

#include "engine/Log.hpp"
#include "localisation/Utf8Text.hpp"

namespace level_text {

bool startsWithByteOrderMark(std::string_view text) { return text.starts_with(kByteOrderMark); }

std::string_view withoutByteOrderMark(std::string_view text) {
    if (startsWithByteOrderMark(text)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

bool isValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t codePoint = 0;
        // utf8proc_iterate returns the bytes it used, or a negative error code; stopping at zero
        // or less also keeps the loop from standing still. Empty text counts as valid.
        const utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &codePoint);
        if (used <= 0) return false;
        bytes += used;
        left -= used;
    }
    return true;
}

std::vector<std::string> parseWordList(std::string_view fileText) {
    return utf8::split(utf8::trim(withoutByteOrderMark(fileText)), U',');
}

TaggedSourceWords readTaggedSource(const std::vector<std::string>& sourceTexts, std::string_view key) {
    TaggedSourceWords result;
    std::string running;
    for (std::size_t source = 0; source < sourceTexts.size(); ++source) {
        // Lines end at line feeds only; a carriage return stays in its line
        // until the trim below removes it.
        const std::string_view text = withoutByteOrderMark(sourceTexts[source]);
        std::size_t start = 0;
        // The end is included so that the text after the last line feed is still visited; start
        // then becomes size + 1 and ends the loop.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view line = text.substr(start, end - start);
            start = end + 1;
            if (line.empty() || key.empty() || line.find(key) == std::string_view::npos) continue;
            if (!isValidUtf8(line)) {
                result.invalidSource = source;
                return result;
            }
            // The key is replaced before upper-casing, as "e:" would no longer match "E:". The
            // line "e:cat e:dog" becomes ",CAT ,DOG", and the comma in front keeps its first word
            // apart from the line before.
            running += utf8::trim(utf8::toUpper(utf8::replaceAll(line, key, ",")));
        }
    }
    const std::size_t firstWord = running.find_first_not_of(',');
    running.erase(0, firstWord == std::string::npos ? running.size() : firstWord);
    result.words = utf8::split(running, U',');
    return result;
}

std::vector<std::string> wordsFromTaggedSource(const std::vector<std::string>& sourceTexts, std::string_view key) {
    TaggedSourceWords read = readTaggedSource(sourceTexts, key);
    if (read.invalidSource) {
        engine::Log::error("tagged source text " + std::to_string(*read.invalidSource + 1) +
                           " holds invalid UTF-8 in a line for the key " + std::string(key) +
                           "; no words are read for it");
    }
    return std::move(read.words);
}

AuthoredWordList authorWordList(const std::vector<std::string>& pieces) {
    AuthoredWordList list;
    for (std::size_t j = 0; j < pieces.size(); ++j) {
        if (pieces[j].empty()) continue;
        const std::string word = utf8::trim(pieces[j]);
        if (word.empty() && list.problem.empty())
            list.problem = "word " + std::to_string(j + 1) + " is white space only";
        list.text += word;
        // The comma depends on the piece's position, not on what follows it: "A", "", "B" give
        // "A,B", while "A", "" give "A,", which the check after the loop reports.
        if (j + 1 != pieces.size()) list.text += ',';
    }
    if (list.problem.empty() && !list.text.empty() && list.text.back() == ',')
        list.problem = "the words end with a comma";
    return list;
}

std::vector<std::string> cutIntoFragments(std::string_view word) {
    std::vector<std::string> fragments;
    const std::vector<std::string> characters = utf8::codePoints(word);
    // Steps by code point, not by byte, so "ПАРТА" gives "ПА", "РТ", "А".
    for (std::size_t i = 0; i < characters.size(); i += 2) {
        std::string piece = characters[i];
        if (i + 1 < characters.size()) piece += characters[i + 1];
        fragments.push_back(std::move(piece));
    }
    return fragments;
}

}  // namespace level_text
