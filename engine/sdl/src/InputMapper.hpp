#pragma once
// Turns SDL's mouse, touch and key events into the engine's pointer and key
// events in reference units. Window points become renderer pixels (they
// differ on high-DPI screens) and then go back through the letterbox.
#include <SDL.h>

#include "Letterbox.hpp"
#include "engine/Platform.hpp"

namespace engine_sdl {

class InputMapper {
public:
    // Window size in points, and the letterbox of the renderer's output.
    void setGeometry(int windowWidth, int windowHeight, const Letterbox& letterbox);

    // False when the event means nothing to the engine.
    bool translate(const SDL_Event& event, engine::InputEvent& out);

private:
    engine::InputEvent pointer(engine::InputEvent::Kind kind, float pixelX, float pixelY) const;
    engine::InputEvent fromWindowPoint(engine::InputEvent::Kind kind, Sint32 x, Sint32 y) const;
    engine::InputEvent fromFinger(engine::InputEvent::Kind kind, const SDL_TouchFingerEvent& finger) const;

    int windowWidth_ = 1, windowHeight_ = 1;
    Letterbox letterbox_;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace engine_sdl
