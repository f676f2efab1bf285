/*
 * Scrolls a content object by acting as its rect driver: layout calls driveRect, which sizes the
 * content, limits the scroll offset and shifts the content up. The content height stored there
 * also gives draw the length and position of the scroll bar.
 */
#include "engine/ui/ScrollView.hpp"

#include <algorithm>

#include "engine/DrawList.hpp"
#include "engine/ui/GridLayout.hpp"

namespace engine {

void ScrollView::bind(TypeBinder<ScrollView>& b) {
    b.field("content", &ScrollView::content);
    b.field("scrollBarColor", &ScrollView::scrollBarColor);
}

void ScrollView::draw(DrawList& list, const ObjectGeometry& geometry, float alpha) const {
    const float maxOffset = maxScrollOffset();
    const float barAlpha = scrollBarColor.a * alpha;
    const Rect view = geometry.worldRect();
    const float viewHeight = geometry.layoutRect.h;
    if (maxOffset <= 0 || barAlpha <= 0 || viewHeight <= 0 || contentHeight_ <= 0) return;
    // Reference units to screen pixels, as the view itself is drawn.
    const float k = view.h / viewHeight;
    constexpr float kWidth = 12, kInset = 10, kMinLength = 80;
    // The bar's share of the view matches the view's share of the content: view 400 and content
    // 1600 give length 100 and travel 280, so halfway down top is 150.
    const float length = std::max(kMinLength, viewHeight * viewHeight / contentHeight_);
    const float travel = viewHeight - 2 * kInset - length;
    const float top = kInset + travel * std::clamp(scroll_ / maxOffset, 0.0f, 1.0f);
    DrawCommand& c = list.add(DrawCommand::Kind::Plate);
    c.rect = {view.x + view.w - (kInset + kWidth) * k, view.y + top * k, kWidth * k, length * k};
    c.color = {scrollBarColor.r, scrollBarColor.g, scrollBarColor.b, barAlpha};
    c.cornerRadius = kWidth * k / 2;
}

void ScrollView::Awake() {
    if (GameObject* c = content.get()) c->setRectDriver(this);
}

void ScrollView::OnDestroy() {
    // Lets go only if this view is still the driver, so one set later by something else is left in
    // place.
    if (GameObject* c = content.get(); c && c->rectDriver() == this) c->setRectDriver(nullptr);
}

void ScrollView::setScrollOffset(float offset) {
    // Only the lower limit is applied here; driveRect applies the upper one once the new content
    // height is known.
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
        // Hidden and destroyed children take no cell, so they must not add to the height.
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
