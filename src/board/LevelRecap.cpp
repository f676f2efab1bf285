/*
 * Rebuilds the recap grid for a finished level. fill() writes the coins label, destroys the cells
 * already in the grid, sizes the grid layout for the new word count, then makes one cell from the
 * template per word. The layout is sized before the cells are made, and the width worked out for
 * it also limits each word's font size. Cells find their parts by the child names "Word" and
 * "Photo", so a template without one of them simply leaves that part out.
 */
#include "board/LevelRecap.hpp"

#include <algorithm>
#include <memory>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "localisation/Utf8Text.hpp"

void LevelRecap::bind(engine::TypeBinder<LevelRecap>& b) {
    b.field("cells", &LevelRecap::cells);
    b.field("cellTemplate", &LevelRecap::cellTemplate);
    b.field("coinsEarned", &LevelRecap::coinsEarned);
    b.field("columns", &LevelRecap::columns);
    b.field("areaSize", &LevelRecap::areaSize);
    b.field("tallestCell", &LevelRecap::tallestCell);
}

void LevelRecap::fill(const std::vector<std::string>& words, const std::vector<std::string>& pictures,
                      std::int32_t coins) {
    if (engine::Text* label = coinsEarned.get()) label->text = "+" + std::to_string(coins);
    engine::GameObject* grid = cells.get();
    if (!grid) {
        engine::Log::error("LevelRecap: cells is not set");
        return;
    }
    // destroy() detaches each cell, so walk a copy.
    const std::vector<std::shared_ptr<engine::GameObject>> old(grid->children().begin(), grid->children().end());
    for (const auto& cell : old) cell->destroy();

    // Ten words get bigger photos than twenty: the rows share the room.
    const int perRow = std::max(1, columns);
    // Division rounded up: 12 words in 5 columns give (12 + 4) / 5 = 3 rows. No words give 0 rows,
    // which the test below keeps out of the division by rows.
    const auto rows = static_cast<float>((words.size() + static_cast<std::size_t>(perRow) - 1) / static_cast<std::size_t>(perRow));
    const float cellWidth = areaSize.x / static_cast<float>(perRow);
    if (auto* layout = grid->getComponent<engine::GridLayout>(); layout && rows > 0) {
        layout->setColumns(perRow);
        // With the default sizes, 10 words make 2 rows of 280, cut to tallestCell's 250; 20 words
        // make 4 rows of 140.
        layout->setCellSize({cellWidth, std::min(tallestCell, areaSize.y / rows)});
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        engine::GameObject* cell = engine().instantiate(cellTemplate, grid, engine::InstanceMode::TakeContainerLayout);
        if (!cell) return;
        if (engine::GameObject* word = cell->find("Word"))
            if (auto* label = word->getComponent<engine::Text>()) {
                label->text = words[i];
                // A long word gets a smaller size rather than running out of its cell.
                constexpr float kCapitalWidth = 0.7f;  // of the font size, bold capitals
                const float room = cellWidth + word->placement().size.x;
                const auto length = static_cast<float>(std::max<std::size_t>(1, utf8::length(words[i])));
                // The size is only ever lowered from the template's: with a room of 164, ten
                // letters allow at most 164 / 7, about 23.4. The minimum length of 1 keeps an
                // empty word from dividing by zero.
                label->fontSize = std::min(label->fontSize, room / (kCapitalWidth * length));
            }
        if (engine::GameObject* photo = cell->find("Photo"))
            if (auto* image = photo->getComponent<engine::Image>(); image && i < pictures.size())
                image->picture = pictures[i];
    }
}
