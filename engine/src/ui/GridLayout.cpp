#include "engine/ui/GridLayout.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void GridLayout::bind(TypeBinder<GridLayout>& b) {
    b.field("cellSize", &GridLayout::cellSize);
    b.field("spacing", &GridLayout::spacing);
    b.field("paddingLeft", &GridLayout::paddingLeft);
    b.field("paddingRight", &GridLayout::paddingRight);
    b.field("paddingTop", &GridLayout::paddingTop);
    b.field("paddingBottom", &GridLayout::paddingBottom);
    b.field("columns", &GridLayout::columns);
    b.field("alignment", &GridLayout::alignment);
}

void GridLayout::setCellSize(Vec2 size) {
    cellSize = size;
    gameObject().markLayoutDirty();
}

void GridLayout::setColumns(int count) {
    columns = count;
    gameObject().markLayoutDirty();
}

int GridLayout::columnsFor(float width, std::size_t /*count*/) const {
    if (columns > 0) return columns;
    const float inner = width - paddingLeft - paddingRight;
    const float step = cellSize.x + spacing.x;
    // n columns have n - 1 gaps, so one spacing is added before dividing: inner 300, cell 90 and
    // spacing 10 give 310 / 100, so 3 columns. The result is never below 1, since callers divide
    // by it.
    return step > 0 ? std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step))) : 1;
}

float GridLayout::preferredHeight(float width, std::size_t count) const {
    const std::size_t cols = static_cast<std::size_t>(columnsFor(width, count));
    const std::size_t rows = (count + cols - 1) / cols;
    // With no children rows is 0, and the unsigned rows - 1 would wrap round to a huge number.
    const float gaps = rows > 0 ? static_cast<float>(rows - 1) * spacing.y : 0.0f;
    return paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y + gaps;
}

void GridLayout::placeChild(std::size_t shownIndex, std::size_t shownCount, const Rect& parentRect,
                            Rect& childRect) const {
    const std::size_t cols = static_cast<std::size_t>(columnsFor(parentRect.w, shownCount));
    const std::size_t col = shownIndex % cols;
    const std::size_t row = shownIndex / cols;
    const std::size_t used = std::min(cols, shownCount);
    const float usedWidth =
        static_cast<float>(used) * cellSize.x + static_cast<float>(used > 0 ? used - 1 : 0) * spacing.x;
    const float inner = parentRect.w - paddingLeft - paddingRight;
    float offset = 0;
    if (alignment == HAlign::Center) offset = (inner - usedWidth) / 2;
    else if (alignment == HAlign::Right) offset = inner - usedWidth;
    childRect = {parentRect.x + paddingLeft + offset + static_cast<float>(col) * (cellSize.x + spacing.x),
                 parentRect.y + paddingTop + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.x,
                 cellSize.y};
}

}  // namespace engine
