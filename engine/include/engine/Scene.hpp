#pragma once
// A scene: the tree of objects loaded from one scene file (or the engine's
// own scene of kept objects). Scenes are owned and switched by the
// SceneManager.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Template.hpp"

namespace engine {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Position in the scene list; -1 for a scene loaded by file path or by a name outside the list.
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return engine_; }

    std::span<const std::shared_ptr<GameObject>> roots() const { return root_->children(); }
    // A new empty object (shown) as the last child of `parent`, or as a root.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);

    // The object at `path`: names from a root joined by "/"; the second and
    // later siblings of one name are "Name#1", "Name#2", ...
    GameObject* find(std::string_view path) const;
    // The first object of that name in hierarchy order.
    GameObject* findByName(std::string_view name, bool includeHidden = false) const;

    // Lays out every object when something changed since the last layout.
    void ensureLayout();
    void markLayoutDirty() { layoutDirty_ = true; }

    // The hidden object above the roots; its rectangle is the reference screen.
    GameObject& rootObject() { return *root_; }
    const GameObject& rootObject() const { return *root_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneLoader;
    friend class SceneManager;

    // Wakes the components of `object` and below that are now shown and
    // queues them for Start.
    void activate(GameObject& object);
    bool activationHeld() const { return holdActivation_ > 0; }
    void destroyAll();
    void layoutAll(GameObject& parent);
    void layoutObject(GameObject& child, const ObjectGeometry& parentGeometry, Widget* grid, std::size_t shownIndex,
                      std::size_t shownCount);

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    std::shared_ptr<GameObject> root_;
    bool layoutDirty_ = true;
    ScreenShape laidOutFor_;  // the screen the last layout was made for
    int holdActivation_ = 0;  // while a file is being built, nothing wakes
    // The components activate() is waking, kept so that showing an object
    // allocates nothing; an Awake that shows another object adds its own
    // behind them and takes them off again.
    std::vector<Component*> waking_;
};

// Splits "Name#2" into its name and sibling number (0 without "#").
struct PathStep {
    std::string_view name;
    std::size_t occurrence = 0;
};
PathStep parsePathStep(std::string_view step);
// The step that names `object` among its siblings ("Name" or "Name#k").
std::string pathStepOf(const GameObject& object);
// The object's full path from its scene's roots.
std::string pathOf(const GameObject& object);

}  // namespace engine
