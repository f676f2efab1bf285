// The level text readers over any text: a word list file, a tagged source
// for a key taken from the input's first two bytes, and every word cut into
// tile fragments.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelText.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string& word : level_text::parseWordList(text)) (void)level_text::cutIntoFragments(word);
    const std::string_view key = text.substr(0, 2);
    const std::vector<std::string> sources{std::string(text), std::string(text.substr(text.size() / 2))};
    for (const std::string& word : level_text::wordsFromTaggedSource(sources, key))
        (void)level_text::cutIntoFragments(word);
    return 0;
}
