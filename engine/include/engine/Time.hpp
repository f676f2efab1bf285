#pragma once
// Static views of the running engine's clock and keys, for code that has no
// component at hand. Time comes only from the engine clock, never from the
// wall clock, so runs step frame by frame.
#include <cstdint>

namespace engine {

struct Time {
    // Duration of the last frame, seconds.
    static float deltaTime();
    // Engine time since the engine started, seconds and microseconds.
    static double time();
    static std::int64_t micros();
};

struct Input {
    inline static constexpr int kBack = 27;  // Escape and the phone's back key
    // True in the frame in which the key went down.
    static bool keyDown(int key);
};

}  // namespace engine
