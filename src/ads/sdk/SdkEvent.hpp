#pragma once
// An event of an ad SDK object: handlers are added and removed by their
// target and method, as a phone SDK's delegates are, so one manager removing
// its handlers never takes another's. Raising calls the handlers present at
// that moment, in the order they were added.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace ads {

template <class... Args>
class SdkEvent {
public:
    template <auto Method, class T>
    void add(T& target) {
        handlers_.push_back({&target, &call<Method, T>});
    }
    // Removes the last handler added for this target and method, if any.
    template <auto Method, class T>
    void remove(T& target) {
        const Handler wanted{&target, &call<Method, T>};
        auto found = std::find(handlers_.rbegin(), handlers_.rend(), wanted);
        if (found != handlers_.rend()) handlers_.erase(std::next(found).base());
    }

    void raise(Args... args) const {
        // A handler may add or remove handlers while it runs.
        const std::vector<Handler> now = handlers_;
        for (const Handler& h : now)
            if (std::find(handlers_.begin(), handlers_.end(), h) != handlers_.end()) h.thunk(h.target, args...);
    }

    std::size_t handlerCount() const { return handlers_.size(); }
    // For tests: whether `target` has a handler here.
    bool hasHandlerOf(const void* target) const {
        return std::any_of(handlers_.begin(), handlers_.end(), [&](const Handler& h) { return h.target == target; });
    }

private:
    struct Handler {
        void* target;
        void (*thunk)(void*, Args...);
        friend bool operator==(const Handler&, const Handler&) = default;
    };
    template <auto Method, class T>
    static void call(void* target, Args... args) {
        (static_cast<T*>(target)->*Method)(args...);
    }

    std::vector<Handler> handlers_;
};

}  // namespace ads
