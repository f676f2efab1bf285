#pragma once
// Timed sequences: C++20 coroutines that wait given seconds across frames.
//
//   engine::Sequence Lamp::HideWindow() {
//       co_await engine::wait(7.0);
//       lampWindow->setActive(false);
//   }
//   ...
//   startSequence(HideWindow());        // or startSequence("HideWindow")
//
// A started sequence runs at once up to its first wait; the frame loop resumes
// it in the first frame whose time has reached the end of the wait (a wait of
// 0 resumes in the next frame). Time is counted in whole microseconds, so
// waits add up exactly. A sequence is never stopped early, except that it ends
// with the component that started it when that component is destroyed.
#include <cstdint>
#include <utility>
#include "engine/Coroutine.hpp"

namespace engine {

class Sequence {
public:
    struct promise_type {
        std::int64_t resumeAtMicros = 0;
        std::uint64_t resumeAfterFrame = 0;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Failures are never thrown to the game: the sequence ends and the
        // reason goes to the log.
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the runner.
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {
std::int64_t sequenceClockMicros();
std::uint64_t sequenceClockFrame();
}  // namespace detail

struct WaitAwaiter {
    std::int64_t micros;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept {
        handle.promise().resumeAtMicros = detail::sequenceClockMicros() + micros;
        handle.promise().resumeAfterFrame = detail::sequenceClockFrame();
    }
    void await_resume() const noexcept {}
};

// Whole microseconds of `seconds`, rounded to the nearest; negative is 0.
std::int64_t toMicros(double seconds);

// Suspends the sequence for `seconds` (0: until the next frame).
inline WaitAwaiter wait(double seconds) { return WaitAwaiter{toMicros(seconds)}; }
// Whole seconds; also keeps wait(0) from meaning POSIX wait(int*) where both are visible.
inline WaitAwaiter wait(int seconds) { return WaitAwaiter{toMicros(seconds)}; }

}  // namespace engine
