#pragma once
// Events: lists of listeners that a scene file sets (an operation of a
// component on some object, with an optional fixed argument) and listeners
// added from code. Buttons, toggles and any component field of type Event use
// them. Listeners run in order: the scene's first, then those added by code.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.hpp"

namespace engine {

// The argument of a bound operation.
struct Arg {
    enum class Kind : std::uint8_t { None, Int, Bool, String };
    Kind kind = Kind::None;
    int intValue = 0;
    bool boolValue = false;
    std::string stringValue;

    static Arg none() { return {}; }
    static Arg of(int v) {
        Arg a;
        a.kind = Kind::Int;
        a.intValue = v;
        return a;
    }
    static Arg of(bool v) {
        Arg a;
        a.kind = Kind::Bool;
        a.boolValue = v;
        return a;
    }
    static Arg of(std::string v) {
        Arg a;
        a.kind = Kind::String;
        a.stringValue = std::move(v);
        return a;
    }
    static Arg of(const char* v) { return of(std::string(v)); }
};

struct OpInfo;

// One listener set by a scene file: `operation` of the component of type
// `componentType` on `target`, with `arg` when the binding gives one.
struct SceneListener {
    ObjectRef target;
    std::string componentType;
    std::string operation;
    Arg arg;
};

namespace detail {
// Calls a scene listener; `eventArg` is the value the event carries (a
// toggle's new state), passed on when the binding gives no argument of its own.
void invokeSceneListener(const SceneListener& listener, const Arg* eventArg);
}  // namespace detail

template <class... Args>
class BasicEvent {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener listener) { codeListeners_.push_back(std::make_shared<Listener>(std::move(listener))); }
    // Removes the listeners added by code; the scene's stay, as they are data.
    void removeAllListeners() { codeListeners_.clear(); }

    void invoke(Args... args) const {
        for (std::size_t i = 0; i < sceneListeners_.size(); ++i) invokeScene(sceneListeners_[i], args...);
        // A listener may add listeners while it runs: hold each one while calling it.
        const std::size_t count = codeListeners_.size();
        for (std::size_t i = 0; i < count && i < codeListeners_.size(); ++i) {
            std::shared_ptr<Listener> held = codeListeners_[i];
            (*held)(args...);
        }
    }

    std::vector<SceneListener>& sceneListeners() { return sceneListeners_; }
    const std::vector<SceneListener>& sceneListeners() const { return sceneListeners_; }
    std::size_t codeListenerCount() const { return codeListeners_.size(); }

private:
    static void invokeScene(const SceneListener& l) { detail::invokeSceneListener(l, nullptr); }
    static void invokeScene(const SceneListener& l, bool value) {
        const Arg arg = Arg::of(value);
        detail::invokeSceneListener(l, &arg);
    }
    static void invokeScene(const SceneListener& l, int value) {
        const Arg arg = Arg::of(value);
        detail::invokeSceneListener(l, &arg);
    }

    std::vector<SceneListener> sceneListeners_;
    std::vector<std::shared_ptr<Listener>> codeListeners_;
};

using Event = BasicEvent<>;
using BoolEvent = BasicEvent<bool>;

}  // namespace engine
