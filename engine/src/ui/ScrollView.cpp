#include "engine/ui/ScrollView.hpp"

#include <algorithm>

#include "engine/ui/GridLayout.hpp"

namespace engine {

void ScrollView::bind(TypeBinder<ScrollView>& b) { b.field("content", &ScrollView::content); }

void ScrollView::Awake() {
    if (GameObject* c = content.get()) c->setRectDriver(this);
}

void ScrollView::OnDestroy() {
    if (GameObject* c = content.get(); c && c->rectDriver() == this) c->setRectDriver(nullptr);
}

void ScrollView::setScrollOffset(float offset) {
    scroll_ = std::max(0.0f, offset);
    gameObject().markLayoutDirty();
}

Rect ScrollView::viewportRect() const { return gameObject().geometry().worldRect(); }

float ScrollView::maxScrollOffset() const {
    return std::max(0.0f, contentHeight_ - gameObject().geometry().layoutRect.h);
}

void ScrollView::driveRect(const GameObject& target, Rect& rect) const {
    if (const auto* grid = target.getComponent<GridLayout>()) {
        std::size_t shown = 0;
        for (const auto& child : target.children())
            if (!child->isDestroyed() && child->activeSelf()) ++shown;
        rect.h = grid->preferredHeight(rect.w, shown);
    }
    contentHeight_ = rect.h;
    // Called while layout runs: this object's own rectangle is already in place.
    scroll_ = std::clamp(scroll_, 0.0f, maxScrollOffset());
    rect.y -= scroll_;
}

}  // namespace engine
