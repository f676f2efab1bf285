#pragma once
// Components: the behaviour attached to scene objects. Game components derive
// from Component and override the hooks they need:
//   Awake()     once, when the component is created on an object shown in the
//               hierarchy (or the first time its object is shown);
//   Start()     once, before its first frame: at scene start ordered by start
//               order (scene data) and then file order; later for components
//               that came to life during play;
//   Update()    once per frame while its object is shown in the hierarchy;
//   OnDestroy() when it, its object or its scene goes.
// Every type also has `static void bind(TypeBinder<Self>&)` (see Registry.hpp).
// The engine's own drawn, tapped and layout components derive from Widget
// (Widget.hpp) for the hooks only they have.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.hpp"
#include "engine/Platform.hpp"
#include "engine/Sequence.hpp"

namespace engine {

class GameObject;
class Scene;
class Engine;
struct TypeInfo;
class Widget;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    // A key went down this frame (Escape and the phone's back key are 27).
    virtual void onKey(int /*key*/) {}

    GameObject& gameObject() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;

    // Components on this object, or on it and below it in hierarchy order (an
    // object before its children). Hidden objects count only when asked.
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeHidden = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeHidden = false) const;

    // Runs the sequence on the frame loop; it ends with this component.
    void startSequence(Sequence sequence);
    // Starts the sequence bound under `name` in this type's bind(); false
    // (logged) when there is none.
    bool startSequence(std::string_view name);
    // Calls the operation bound under `name`; false (logged) when there is none.
    bool invoke(std::string_view operation, const Arg& arg = {});

    // Destroys this component alone; its object stays.
    void destroy();
    bool isDestroyed() const { return destroyed_; }
    bool isStarted() const { return started_; }

    // Start order: lower starts first among the components starting together.
    int startOrder() const { return startOrder_; }
    void setStartOrder(int order) { startOrder_ = order; }

    const TypeInfo* typeInfo() const { return type_; }
    std::string_view typeName() const;

    // The widget this component is, or nullptr for a plain component.
    Widget* asWidget() const { return widget_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class SceneLoader;
    friend class Widget;

    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    Widget* widget_ = nullptr;  // set by Widget's constructor: the engine asks no plain component
    std::uint64_t creationIndex_ = 0;
    int startOrder_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
