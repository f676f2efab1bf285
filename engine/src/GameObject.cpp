#include "engine/GameObject.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Scene.hpp"
#include "engine/Widget.hpp"

namespace engine {

// With scale 2 and offset 10, a local 10 maps to 30; the inverse has scale 0.5 and offset -5 and
// takes 30 back to 10. A transform squashed to no area has no inverse, and the all-zero result
// avoids a division by zero.
Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f) return Affine{0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Affine{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine operator*(const Affine& m, const Affine& n) {
    return Affine{m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
                  m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
}

Vec2 ObjectGeometry::worldCenter() const {
    return transform.apply({layoutRect.x + layoutRect.w * 0.5f, layoutRect.y + layoutRect.h * 0.5f});
}

// An upright box around the true centre: rotation moves the centre but does not widen the box. The
// absolute value keeps the size positive for mirrored objects.
Rect ObjectGeometry::worldRect() const {
    const Vec2 c = worldCenter();
    const float w = layoutRect.w * std::fabs(scale.x);
    const float h = layoutRect.h * std::fabs(scale.y);
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

// Brings the point into the object's own space instead of testing worldRect, so rotated objects
// are hit by their real shape.
bool ObjectGeometry::contains(Vec2 screenPoint) const {
    const Vec2 local = transform.inverse().apply(screenPoint);
    return layoutRect.contains(local.x, local.y);
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

// Needs an object that belongs to a scene.
Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::markLayoutDirty() const {
    if (scene_) scene_->markLayoutDirty();
}

void GameObject::setRectDriver(Widget* driver) {
    rectDriver_ = driver;
    markLayoutDirty();
}

void GameObject::setActive(bool active) {
    if (active_ == active || destroyed_) return;
    active_ = active;
    markLayoutDirty();
    // Under an inactive ancestor only the flag changes; activation requires the whole chain to be
    // active.
    if (active && scene_ && activeInHierarchy()) scene_->activate(*this);
}

// Looking at this object's own destroyed flag is enough, because destroy() sets it on the entire
// subtree.
bool GameObject::activeInHierarchy() const {
    if (destroyed_) return false;
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

// Hides the scene root, so a top-level object reports no parent. Code in this class that must
// reach the root uses parent_ instead.
GameObject* GameObject::parent() const { return parent_ && !parent_->isSceneRoot_ ? parent_ : nullptr; }

std::size_t GameObject::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

// The index is the final position, clamped to the last one. Moving A to 2 in A B C D first leaves
// B C D and then gives B C A D.
void GameObject::setSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const std::size_t from = siblingIndex();
    index = std::min(index, siblings.size() - 1);
    if (from == index) return;
    // Holds the object alive while it is out of the list.
    std::shared_ptr<GameObject> self = siblings[from];
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    markLayoutDirty();
}

void GameObject::setAsLastSibling() {
    if (parent_) setSiblingIndex(parent_->children_.size() - 1);
}

// Expects a child already detached from its former parent. An index past the end appends.
void GameObject::attachChild(std::shared_ptr<GameObject> child, std::size_t index) {
    child->parent_ = this;
    if (child->scene_ != scene_) child->setSceneRecursive(scene_);
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    markLayoutDirty();
}

// Hands the owning pointer to the caller. The parent's list may have held the last one, so
// dropping the result can free the object.
std::shared_ptr<GameObject> GameObject::detachFromParent() {
    if (!parent_) return shared_from_this();
    auto& siblings = parent_->children_;
    std::shared_ptr<GameObject> self;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            self = std::move(*it);
            siblings.erase(it);
            break;
        }
    }
    markLayoutDirty();
    parent_ = nullptr;
    return self ? self : shared_from_this();
}

void GameObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->setSceneRecursive(scene);
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
    if (destroyed_ || !scene_) return;
    // Walks up from the new parent; meeting this object on the way would mean a loop that no scene
    // root reaches.
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Log::error("cannot move " + name_ + " under itself");
            return;
        }
    }
    // Must be read before detaching, since afterwards the old parent's transform no longer
    // applies.
    const Vec3 world = keepWorldPosition ? worldPosition() : Vec3{};
    GameObject& target = newParent ? *newParent : scene_->rootObject();
    std::shared_ptr<GameObject> self = detachFromParent();
    target.attachChild(std::move(self), target.children_.size());
    if (keepWorldPosition) setWorldPosition(world);
    // The move may have brought the object out from under an inactive parent.
    if (scene_ && activeInHierarchy()) scene_->activate(*this);
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (const auto& child : children_)
        if (!child->destroyed_ && child->name_ == name) return child.get();
    return nullptr;
}

// Follows a slash-separated path from this object, one level per step; an empty path gives the
// object itself. Destroyed children are passed over and do not count as occurrences.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const PathStep step = parsePathStep(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const GameObject* next = nullptr;
        std::size_t seen = 0;
        for (const auto& child : at->children_) {
            if (child->destroyed_ || child->name_ != step.name) continue;
            // Occurrences count from 0, so among three children called Row, occurrence 1 picks the
            // second.
            if (seen++ == step.occurrence) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

Component* GameObject::addComponent(std::shared_ptr<Component> component, const TypeInfo* type) {
    if (destroyed_) return nullptr;
    Component* c = component.get();
    c->object_ = this;
    // Without an explicit type, the registry is asked by the object's dynamic class.
    c->type_ = type ? type : Registry::global().find(std::type_index(typeid(*c)));
    c->creationIndex_ = scene_ ? scene_->engine().nextCreationIndex() : 0;
    if (Widget* w = c->asWidget()) {
        // The first widget of each kind takes the role; later ones do not replace it.
        if (w->placesChildren() && !childLayout_) childLayout_ = w;
        if (w->clipsChildren() && !clipper_) clipper_ = w;
    }
    components_.push_back(std::move(component));
    markLayoutDirty();
    // While the scene holds activation back, the component is attached but not activated from
    // here.
    if (scene_ && !scene_->activationHeld() && activeInHierarchy()) scene_->activate(*this);
    return c;
}

Component* GameObject::findComponentOfType(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->type_ == &type) return c.get();
    return nullptr;
}

void GameObject::removeComponent(Component& component) {
    if (component.destroyed_) return;
    // OnDestroy goes just to components that were awoken, and runs before the flag is set, so the
    // component still counts as present during the call.
    if (component.awoken_) component.OnDestroy();
    component.destroyed_ = true;
    if (scene_) scene_->engine().endSequencesOf(component);
    // These are raw pointers that layout, drawing and hit testing would otherwise keep using.
    if (childLayout_ == &component) childLayout_ = nullptr;
    if (clipper_ == &component) clipper_ = nullptr;
    if (rectDriver_ == &component) rectDriver_ = nullptr;
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() == &component) {
            // The component may be removing itself, so ownership passes to the engine rather than
            // ending here.
            std::shared_ptr<Component> held = std::move(*it);
            components_.erase(it);
            if (scene_) scene_->engine().bury(std::move(held));
            break;
        }
    }
    markLayoutDirty();
}

namespace {
void collectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (const auto& child : object.children()) collectSubtree(*child, out);
}
}  // namespace

// A repeated call does nothing, which also covers an OnDestroy that destroys part of the same
// subtree again. The scene root cannot be destroyed this way.
void GameObject::destroy() {
    if (destroyed_ || isSceneRoot_) return;
    // Gathered before any callback runs, parents ahead of their children, which is also the order
    // of the OnDestroy calls.
    std::vector<GameObject*> subtree;
    collectSubtree(*this, subtree);
    // Every reference to the subtree reads as empty before any OnDestroy runs.
    for (GameObject* o : subtree) o->destroyed_ = true;
    for (GameObject* o : subtree) {
        for (const auto& c : o->components_) {
            if (c->destroyed_) continue;
            if (c->awoken_) c->OnDestroy();
            c->destroyed_ = true;
            if (scene_) scene_->engine().endSequencesOf(*c);
        }
    }
    // Only the top object leaves its parent; the rest of the subtree stays attached and is buried
    // with it.
    std::shared_ptr<GameObject> self = detachFromParent();
    if (scene_) scene_->engine().bury(std::move(self));
}

// This and the setters below store a value and mark the layout; positions on screen follow at the
// next layout.
void GameObject::setPlacement(const Placement& placement) {
    placement_ = placement;
    markLayoutDirty();
}
void GameObject::setAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    placement_.anchorMin = anchorMin;
    placement_.anchorMax = anchorMax;
    markLayoutDirty();
}
void GameObject::setPivot(Vec2 pivot) {
    placement_.pivot = pivot;
    markLayoutDirty();
}
void GameObject::setPosition(Vec2 position) {
    placement_.position = position;
    markLayoutDirty();
}
void GameObject::setSize(Vec2 size) {
    placement_.size = size;
    markLayoutDirty();
}
void GameObject::setScale(Vec2 scale) {
    placement_.scale = scale;
    markLayoutDirty();
}
void GameObject::setRotation(float degrees) {
    placement_.rotation = degrees;
    markLayoutDirty();
}
void GameObject::setAnimationOffset(Vec2 offset) {
    placement_.animationOffset = offset;
    markLayoutDirty();
}
void GameObject::setAlpha(float alpha) {
    placement_.alpha = alpha;
    markLayoutDirty();
}

// The reference shows the stored geometry, which a later layout rewrites, so copy it if it must
// outlast a change.
const ObjectGeometry& GameObject::geometry() const {
    if (scene_) scene_->ensureLayout();
    return geometry_;
}

// Reports where the pivot lands, in world units. With a pivot of 0.5, 0.5 this is the centre of
// the rectangle.
Vec3 GameObject::worldPosition() const {
    const ObjectGeometry& g = geometry();
    const Rect& r = g.layoutRect;
    const Vec2 pivot = g.transform.apply({r.x + r.w * placement_.pivot.x, r.y + r.h * placement_.pivot.y});
    return {pivot.x / kReferenceUnitsPerWorldUnit, pivot.y / kReferenceUnitsPerWorldUnit, 0};
}

void GameObject::setWorldPosition(Vec3 position) {
    const Vec3 now = worldPosition();
    const Vec2 delta{(position.x - now.x) * kReferenceUnitsPerWorldUnit,
                     (position.y - now.y) * kReferenceUnitsPerWorldUnit};
    const Affine parentTransform = parent_ ? parent_->geometry().transform : Affine{};
    const Vec2 local = parentTransform.inverse().applyLinear(delta);
    setPosition(placement_.position + local);
}

}  // namespace engine
