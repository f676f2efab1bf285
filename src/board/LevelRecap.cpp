#include "board/LevelRecap.hpp"

#include <algorithm>
#include <memory>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"

void LevelRecap::bind(engine::TypeBinder<LevelRecap>& b) {
    b.field("cells", &LevelRecap::cells);
    b.field("cellTemplate", &LevelRecap::cellTemplate);
    b.field("coinsEarned", &LevelRecap::coinsEarned);
    b.field("columns", &LevelRecap::columns);
    b.field("areaSize", &LevelRecap::areaSize);
    b.field("tallestCell", &LevelRecap::tallestCell);
    b.field("shortestCell", &LevelRecap::shortestCell);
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

    // Ten words get more room than twenty; rows never get so short that a
    // word shrinks past reading, the recap scrolls instead.
    const int perRow = std::max(1, columns);
    const auto rows =
        static_cast<float>((words.size() + static_cast<std::size_t>(perRow) - 1) / static_cast<std::size_t>(perRow));
    const float cellWidth = areaSize.x / static_cast<float>(perRow);
    if (auto* layout = grid->getComponent<engine::GridLayout>(); layout && rows > 0) {
        layout->setColumns(perRow);
        layout->setCellSize({cellWidth, std::clamp(areaSize.y / rows, shortestCell, tallestCell)});
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        engine::GameObject* cell = engine().instantiate(cellTemplate, grid, engine::InstanceMode::TakeContainerLayout);
        if (!cell) return;
        // A long word is drawn smaller or on two lines by its label.
        if (engine::GameObject* word = cell->find("Word"))
            if (auto* label = word->getComponent<engine::Text>()) label->text = words[i];
        if (engine::GameObject* photo = cell->find("Photo"))
            if (auto* image = photo->getComponent<engine::Image>(); image && i < pictures.size())
                image->picture = pictures[i];
    }
}
