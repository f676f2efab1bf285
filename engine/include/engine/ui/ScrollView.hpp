#pragma once
// A vertical scroll view: its children are clipped to its rectangle, its
// content object is as tall as the grid on it holds and moves up by the
// scroll offset. Dragging the pointer vertically over it scrolls (and taps
// nothing). With a scroll bar colour set, a thin bar along its right edge
// shows how much of the content is in view and where, whenever the content is
// taller than the view.
#include "engine/Platform.hpp"
#include "engine/Registry.hpp"
#include "engine/Widget.hpp"

namespace engine {

class ScrollView : public Widget {
public:
    ObjectRef content;
    Color scrollBarColor{0, 0, 0, 0};  // transparent: no bar

    static void bind(TypeBinder<ScrollView>& b);

    float scrollOffset() const { return scroll_; }
    // Scrolls to `offset` reference units from the top (clamped at layout).
    void setScrollOffset(float offset);
    void scrollBy(float delta) { setScrollOffset(scroll_ + delta); }
    float maxScrollOffset() const;
    // The visible rectangle, on screen.
    Rect viewportRect() const;

    void Awake() override;
    void OnDestroy() override;
    void draw(DrawList& list, const ObjectGeometry& geometry, float alpha) const override;
    bool catchesTaps() const override { return true; }
    bool clipsChildren() const override { return true; }
    Rect clipRect() const override { return viewportRect(); }
    void driveRect(const GameObject& target, Rect& rect) const override;

private:
    mutable float scroll_ = 0;
    mutable float contentHeight_ = 0;
};

}  // namespace engine
