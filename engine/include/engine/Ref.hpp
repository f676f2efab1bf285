#pragma once
// Weak handles to scene objects and components. A handle reads as empty once
// what it names has been destroyed (even while the engine still holds the
// memory until the end of the frame), so no code ever follows a dangling
// pointer.
#include <memory>
#include <type_traits>

namespace engine {

class GameObject;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : target_(target) {}
    // From a raw pointer to something the engine owns (a component or
    // object). Empty for something not yet owned (a component inside its own
    // constructor): take references from Awake on.
    explicit Ref(T* target) {
        if (target)
            if (auto owned = target->weak_from_this().lock()) target_ = std::static_pointer_cast<T>(owned);
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.weakPointer()) {}

    // The target, or nullptr once it has been destroyed.
    T* get() const {
        std::shared_ptr<T> locked = target_.lock();
        if (!locked || locked->isDestroyed()) return nullptr;
        return locked.get();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { target_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    const std::weak_ptr<T>& weakPointer() const { return target_; }

private:
    std::weak_ptr<T> target_;
};

using ObjectRef = Ref<GameObject>;

}  // namespace engine
