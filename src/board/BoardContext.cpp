#include "board/BoardContext.hpp"

#include "board/ContentPaths.hpp"
#include "engine/Log.hpp"
#include "localisation/LangList.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "menus/LevelBulding.hpp"
#include "menus/PlayScene.hpp"

namespace board_context {

std::size_t language() { return LangList::language(); }

std::size_t level() {
    const std::int32_t index = LevelBulding::indexT;
    // Kept signed so that a negative index compares as negative instead of turning into a huge
    // unsigned number.
    const auto last = static_cast<std::int32_t>(TranslateVariableText::kLevelCount) - 1;
    if (index < 0 || index > last) {
        engine::Log::error("level index " + std::to_string(index) + " is outside the 50 levels");
        // With 50 levels, -3 gives 0 and 73 gives 49; both are logged first.
        return index < 0 ? 0 : static_cast<std::size_t>(last);
    }
    return static_cast<std::size_t>(index);
}

bool bigTiles() { return PlayScene::sizeTiles == 1; }

std::string levelFolder(std::size_t level) { return content_paths::resource(content_paths::levelFolder(level)); }

std::string wordListPath(std::size_t level, std::size_t language) {
    return content_paths::resource(content_paths::wordList(level, language));
}

std::string pictureFolder(std::size_t level) { return content_paths::resource(content_paths::pictureFolder(level)); }

}  // namespace board_context

namespace board_context {

// Order and duplicates are kept: with 5 words, {4, -1, 5, 2} becomes {4, 2}, and countOutOfRange
// gives 2.
std::vector<std::int32_t> wordsInRange(const std::vector<std::int32_t>& entries, std::size_t wordCount) {
    std::vector<std::int32_t> kept;
    kept.reserve(entries.size());
    for (const std::int32_t w : entries)
        if (w >= 0 && static_cast<std::size_t>(w) < wordCount) kept.push_back(w);
    return kept;
}

std::size_t countOutOfRange(const std::vector<std::int32_t>& entries, std::size_t wordCount) {
    return entries.size() - wordsInRange(entries, wordCount).size();
}

}  // namespace board_context
