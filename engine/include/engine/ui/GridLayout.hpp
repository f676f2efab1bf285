#pragma once
// Lays out its object's shown children in a grid of equal cells, row by row,
// with a fixed column count (0: as many as fit the width).
#include "engine/Registry.hpp"
#include "engine/Widget.hpp"

namespace engine {

class GridLayout : public Widget {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    int columns = 0;
    HAlign alignment = HAlign::Left;  // where a narrower grid sits in the width

    static void bind(TypeBinder<GridLayout>& b);
    // Setters for code: they mark the layout out of date.
    void setCellSize(Vec2 size);
    void setColumns(int count);

    int columnsFor(float width, std::size_t count) const;
    // Height that `count` shown children take at `width`, padding included.
    float preferredHeight(float width, std::size_t count) const;

    bool placesChildren() const override { return true; }
    void placeChild(std::size_t shownIndex, std::size_t shownCount, const Rect& parentRect,
                    Rect& childRect) const override;
};

}  // namespace engine
