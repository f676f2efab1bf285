#pragma once
// Scene objects: a tree of named objects, each shown or hidden, each with
// components and a placement in reference units (1080 x 1920, y down)
// relative to its parent. Layout is brought up to date lazily before
// hit-testing, drawing and any position read.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Platform.hpp"
#include "engine/Ref.hpp"

namespace engine {

class Scene;

// Placement relative to the parent, as in the scene files: the anchors pick
// a box inside the parent's rectangle (0..1 on each axis; equal anchors give a
// point); `size` is added to the box's size and `position` moves the pivot
// away from its anchored place. Scale and rotation (degrees, clockwise) turn
// about the pivot. The animation offset is where clips move an object,
// on top of its layout.
struct Placement {
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{0, 0};
    Vec2 scale{1, 1};
    float rotation = 0;
    Vec2 animationOffset{0, 0};
    float alpha = 1;  // multiplies the alpha of everything drawn for it and below it
    // Fills the whole window, past the layout column (a background that
    // leaves no bars); anchors, size and position are then not used.
    bool bleed = false;
};

// The rectangle a placement gives inside `parent` (layout space).
Rect anchoredRect(const Placement& placement, const Rect& parent);

// 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyLinear(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    Affine inverse() const;
    friend Affine operator*(const Affine& m, const Affine& n);
};

// Where an object ended up after layout.
struct ObjectGeometry {
    Rect layoutRect;     // before any scale or rotation, in reference units
    Affine transform;    // layout space to screen, scales and rotations of it and its ancestors
    Vec2 scale{1, 1};    // accumulated scale
    float rotation = 0;  // accumulated rotation, degrees clockwise
    float alpha = 1;     // accumulated alpha

    Vec2 worldCenter() const;
    // The rectangle as drawn, before rotation about its centre.
    Rect worldRect() const;
    bool contains(Vec2 screenPoint) const;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Shown flag of the object itself; it is shown in the hierarchy when it and
    // all its ancestors are.
    bool activeSelf() const { return active_; }
    void setActive(bool active);
    bool activeInHierarchy() const;

    // Parent object; nullptr for a scene's root objects.
    GameObject* parent() const;
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    std::span<const std::shared_ptr<GameObject>> children() const { return children_; }
    std::size_t siblingIndex() const;
    // Moves the object among its siblings (clamped to the last place).
    void setSiblingIndex(std::size_t index);
    void setAsLastSibling();
    // Moves the object under `newParent` (nullptr: a root of its scene) as last child.
    void setParent(GameObject* newParent, bool keepWorldPosition = false);

    // A direct child by name, or an object below by "A/B#1" path (see Scene::find).
    GameObject* findChild(std::string_view name) const;
    GameObject* find(std::string_view path) const;

    template <class T>
    T* addComponent();
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeHidden = false) const;
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeHidden = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeHidden = false) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // Adds a component made elsewhere (by the registry): used by scene loading.
    Component* addComponent(std::shared_ptr<Component> component, const TypeInfo* type);

    // Placement (each setter marks the layout out of date).
    const Placement& placement() const { return placement_; }
    void setPlacement(const Placement& placement);
    void setAnchors(Vec2 anchorMin, Vec2 anchorMax);
    void setPivot(Vec2 pivot);
    void setPosition(Vec2 position);
    void setSize(Vec2 size);
    void setScale(Vec2 scale);
    void setRotation(float degrees);
    void setAnimationOffset(Vec2 offset);
    void setAlpha(float alpha);
    // Something changed that layout depends on (widgets call this from their setters).
    void markLayoutDirty() const;
    // The component that adjusts this object's rectangle at layout (a scroll
    // view drives its content, a slider its fill); nullptr for none.
    void setRectDriver(Widget* driver);
    Widget* rectDriver() const { return rectDriver_; }

    // Layout results, brought up to date first.
    const ObjectGeometry& geometry() const;
    Rect worldRect() const { return geometry().worldRect(); }
    // The pivot's place in world units (1 world unit = 192 reference units,
    // origin top left, y down).
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 position);

    Scene* scene() const { return scene_; }
    Engine& engine() const;

    // Destroys the object, its children and their components: OnDestroy runs
    // now and every reference to them reads as empty from now on.
    void destroy();
    bool isDestroyed() const { return destroyed_; }

private:
    friend class Scene;
    friend class Engine;
    friend class SceneLoader;
    friend class Component;
    friend class SceneManager;
    friend std::string pathStepOf(const GameObject& object);

    void attachChild(std::shared_ptr<GameObject> child, std::size_t index);
    std::shared_ptr<GameObject> detachFromParent();
    void setSceneRecursive(Scene* scene);
    void removeComponent(Component& component);
    Component* findComponentOfType(const TypeInfo& type) const;

    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    bool isSceneRoot_ = false;  // the hidden root that holds a scene's root objects
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Placement placement_;
    mutable ObjectGeometry geometry_;
    // Layout helpers among this object's components (set when they are added).
    Widget* childLayout_ = nullptr;  // places this object's shown children (a grid)
    Widget* clipper_ = nullptr;      // clips this object's children (a scroll view)
    Widget* rectDriver_ = nullptr;   // adjusts this object's own rectangle (a scroll view's content)
};

// ---------------------------------------------------------------------------
// Templates of GameObject and Component.

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_) {
        if (c->isDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeHidden) const {
    if (!includeHidden && !activeInHierarchy()) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (const auto& child : children_) {
        if (child->destroyed_ || (!includeHidden && !child->active_)) continue;
        if (T* found = child->getComponentInChildren<T>(includeHidden)) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeHidden) const {
    if (!includeHidden && !activeInHierarchy()) return;
    for (const auto& c : components_) {
        if (c->isDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
    for (const auto& child : children_) {
        if (child->destroyed_ || (!includeHidden && !child->active_)) continue;
        child->getComponentsInChildren<T>(out, includeHidden);
    }
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeHidden) const {
    std::vector<T*> out;
    getComponentsInChildren<T>(out, includeHidden);
    return out;
}

template <class T>
T* GameObject::addComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(addComponent(std::make_shared<T>(), nullptr));
}

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeHidden) const {
    return object_->getComponentInChildren<T>(includeHidden);
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeHidden) const {
    return object_->getComponentsInChildren<T>(includeHidden);
}

}  // namespace engine
