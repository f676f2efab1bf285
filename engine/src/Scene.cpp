#include "engine/Scene.hpp"

#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Widget.hpp"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex), root_(std::make_shared<GameObject>("")) {
    root_->isSceneRoot_ = true;
    root_->scene_ = this;
    root_->geometry_.layoutRect = {0, 0, kReferenceWidth, engine_.screen().height};
}

Scene::~Scene() { destroyAll(); }

void Scene::destroyAll() {
    // Relies on destroy() taking the object out of the root's children; otherwise the loop would
    // not end. The local shared_ptr keeps the object alive until the call returns.
    while (!root_->children_.empty()) {
        std::shared_ptr<GameObject> first = root_->children_.front();
        first->destroy();
    }
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(std::move(name));
    GameObject& target = parent ? *parent : *root_;
    GameObject& made = *object;
    target.attachChild(std::move(object), target.children_.size());
    return made;
}

GameObject* Scene::find(std::string_view path) const { return path.empty() ? nullptr : root_->find(path); }

namespace {
GameObject* findByNameBelow(const GameObject& object, std::string_view name, bool includeHidden) {
    for (const auto& child : object.children()) {
        if (child->isDestroyed() || (!includeHidden && !child->activeSelf())) continue;
        if (child->name() == name) return child.get();
        if (GameObject* found = findByNameBelow(*child, name, includeHidden)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* Scene::findByName(std::string_view name, bool includeHidden) const {
    return findByNameBelow(*root_, name, includeHidden);
}

void Scene::activate(GameObject& object) {
    if (holdActivation_ > 0 || !object.activeInHierarchy()) return;
    const std::size_t first = waking_.size();
    auto collect = [this](auto& self, GameObject& o) -> void {
        if (o.destroyed_ || !o.active_) return;
        for (const auto& c : o.components_)
            if (!c->destroyed_ && !c->started_) waking_.push_back(c.get());
        for (const auto& child : o.children_) self(self, *child);
    };
    collect(collect, object);
    const std::size_t end = waking_.size();
    // Everything stays alive while Awake runs: destroyed things are buried
    // until the end of the frame. By index: an Awake may activate more.
    for (std::size_t i = first; i < end; ++i) {
        Component* c = waking_[i];
        if (c->destroyed_ || !c->object_->activeInHierarchy()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (!c->destroyed_) engine_.queueStart(*c);
    }
    waking_.resize(first);
}

// The anchors mark a part of the parent and size is added to it; pivot is the point of the result
// that position moves. With a parent 100 wide at x 0, both anchors at 0.5, size 40, pivot 0.5 and
// position 10, px is 60 and the result runs from 40 to 80.
Rect anchoredRect(const Placement& p, const Rect& parent) {
    const float x0 = parent.x + p.anchorMin.x * parent.w;
    const float x1 = parent.x + p.anchorMax.x * parent.w;
    const float y0 = parent.y + p.anchorMin.y * parent.h;
    const float y1 = parent.y + p.anchorMax.y * parent.h;
    const float w = (x1 - x0) + p.size.x;
    const float h = (y1 - y0) + p.size.y;
    const float px = x0 + (x1 - x0) * p.pivot.x + p.position.x;
    const float py = y0 + (y1 - y0) * p.pivot.y + p.position.y;
    return {px - w * p.pivot.x, py - h * p.pivot.y, w, h};
}

namespace {

// T(pivot) * R(rotation) * S(scale) * T(-pivot)
Affine localTransform(Vec2 pivot, float rotationDegrees, Vec2 scale) {
    const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    Affine m{cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, 0, 0};
    const Vec2 moved = m.applyLinear(pivot);
    // The translation makes up for how far the linear part moves the pivot, so the pivot maps to
    // itself.
    m.tx = pivot.x - moved.x;
    m.ty = pivot.y - moved.y;
    return m;
}

}  // namespace

void Scene::ensureLayout() {
    const ScreenShape& screen = engine_.screen();
    if (!layoutDirty_ && screen == laidOutFor_) return;
    // Cleared before the walk, so a change marked during layout is kept for the next call.
    layoutDirty_ = false;
    laidOutFor_ = screen;
    root_->geometry_ = ObjectGeometry{};
    root_->geometry_.layoutRect = {0, 0, kReferenceWidth, screen.height};
    layoutAll(*root_);
}

namespace {

std::size_t shownChildCount(std::span<const std::shared_ptr<GameObject>> children) {
    std::size_t n = 0;
    for (const auto& c : children)
        if (!c->isDestroyed() && c->activeSelf()) ++n;
    return n;
}

}  // namespace

void Scene::layoutObject(GameObject& child, const ObjectGeometry& pg, Widget* grid, std::size_t shownIndex,
                         std::size_t shownCount) {
    Rect r = child.placement_.bleed ? laidOutFor_.window : anchoredRect(child.placement_, pg.layoutRect);
    // The grid may rewrite the anchored rectangle, the driver then sees the grid's result, and the
    // animation offset comes last so that neither overwrites it.
    if (grid && child.active_) grid->placeChild(shownIndex, shownCount, pg.layoutRect, r);
    if (child.rectDriver_) child.rectDriver_->driveRect(child, r);
    r.x += child.placement_.animationOffset.x;
    r.y += child.placement_.animationOffset.y;
    const Vec2 pivot{r.x + r.w * child.placement_.pivot.x, r.y + r.h * child.placement_.pivot.y};
    ObjectGeometry& g = child.geometry_;
    g.layoutRect = r;
    g.transform = pg.transform * localTransform(pivot, child.placement_.rotation, child.placement_.scale);
    g.scale = {pg.scale.x * child.placement_.scale.x, pg.scale.y * child.placement_.scale.y};
    g.rotation = pg.rotation + child.placement_.rotation;
    g.alpha = pg.alpha * child.placement_.alpha;
    layoutAll(child);
}

void Scene::layoutAll(GameObject& parent) {
    Widget* grid = parent.childLayout_;
    const std::size_t shownCount = grid ? shownChildCount(parent.children_) : 0;
    std::size_t shownIndex = 0;
    // Hidden children are laid out too but take no grid slot: with A shown, B hidden and C shown,
    // the count is 2 and C gets index 1.
    for (const auto& child : parent.children_) {
        if (child->destroyed_) continue;
        layoutObject(*child, parent.geometry_, grid, shownIndex, shownCount);
        if (child->active_) ++shownIndex;
    }
}

// "Row#2" gives {"Row", 2}. When the text after the last '#' is not wholly a number, as in "Row#"
// or "Row#x", the '#' belongs to the name and the occurrence is 0.
PathStep parsePathStep(std::string_view step) {
    const std::size_t hash = step.rfind('#');
    if (hash == std::string_view::npos || hash + 1 >= step.size()) return {step, 0};
    std::size_t occurrence = 0;
    const char* first = step.data() + hash + 1;
    const char* last = step.data() + step.size();
    const auto [end, error] = std::from_chars(first, last, occurrence);
    if (error != std::errc() || end != last) return {step, 0};
    return {step.substr(0, hash), occurrence};
}

// Counts live siblings of the same name ahead of the object: the first Row is "Row", the third
// "Row#2".
std::string pathStepOf(const GameObject& object) {
    const GameObject* parent = object.parent_;
    if (!parent) return object.name();
    std::size_t before = 0;
    for (const auto& sibling : parent->children_) {
        if (sibling.get() == &object) break;
        if (!sibling->destroyed_ && sibling->name_ == object.name_) ++before;
    }
    return before == 0 ? object.name() : object.name() + "#" + std::to_string(before);
}

std::string pathOf(const GameObject& object) {
    if (object.scene()) return object.scene()->engine().scenes().pathOf(object);
    return object.name();
}

}  // namespace engine
