#include "InputMapper.hpp"

#include <algorithm>

namespace engine_sdl {

namespace {
constexpr int kBackKey = 27;
// One notch of a mouse wheel moves a list by this many reference units: about
// a third of a level list's row, as far as desktop programs move per notch.
constexpr float kUnitsPerNotch = 120.0f;
using Kind = engine::InputEvent::Kind;
}  // namespace

void InputMapper::setGeometry(int windowWidth, int windowHeight, const Letterbox& letterbox) {
    // At least 1, because mouse positions are divided by the window size.
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    letterbox_ = letterbox;
}

// Positions are not clamped: a press in the bars gives coordinates outside the layout column.
engine::InputEvent InputMapper::pointer(Kind kind, float pixelX, float pixelY) const {
    PixelPoint reference = letterbox_.toReference(pixelX, pixelY);
    engine::InputEvent event;
    event.kind = kind;
    event.x = reference.x;
    event.y = reference.y;
    return event;
}

engine::InputEvent InputMapper::fromWindowPoint(Kind kind, Sint32 x, Sint32 y) const {
    // The middle of the pixel under the pointer.
    float pixelX = (static_cast<float>(x) + 0.5f) * static_cast<float>(letterbox_.outputWidth()) /
                   static_cast<float>(windowWidth_);
    float pixelY = (static_cast<float>(y) + 0.5f) * static_cast<float>(letterbox_.outputHeight()) /
                   static_cast<float>(windowHeight_);
    return pointer(kind, pixelX, pixelY);
}

engine::InputEvent InputMapper::fromFinger(Kind kind, const SDL_TouchFingerEvent& finger) const {
    // Finger positions are fractions of the window.
    return pointer(kind, finger.x * static_cast<float>(letterbox_.outputWidth()),
                   finger.y * static_cast<float>(letterbox_.outputHeight()));
}

bool InputMapper::translate(const SDL_Event& event, engine::InputEvent& out) {
    switch (event.type) {
    case SDL_QUIT:
        out = {};
        out.kind = Kind::Quit;
        return true;
    case SDL_KEYDOWN:
        if (event.key.repeat) return false;
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK ||
            event.key.keysym.sym == SDLK_AC_BACK) {
            out = {};
            out.kind = Kind::Key;
            out.key = kBackKey;
            return true;
        }
        return false;
    // SDL also reports every touch as a mouse event; those are dropped so
    // that a tap arrives once, from the finger events.
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
        mouseDown_ = true;
        out = fromWindowPoint(Kind::PointerDown, event.button.x, event.button.y);
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
        out = fromWindowPoint(Kind::PointerMove, event.motion.x, event.motion.y);
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
            return false;
        mouseDown_ = false;
        out = fromWindowPoint(Kind::PointerUp, event.button.x, event.button.y);
        return true;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
        // SDL counts away from the user as positive (the view goes up the
        // list); a "natural" trackpad setting arrives flipped.
        float notches = event.wheel.preciseY;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        if (notches == 0) return false;
        out = fromWindowPoint(Kind::Wheel, event.wheel.mouseX, event.wheel.mouseY);
        out.scroll = -notches * kUnitsPerNotch;
        return true;
    }
    case SDL_FINGERDOWN:
        if (fingerDown_) return false;
        fingerDown_ = true;
        finger_ = event.tfinger.fingerId;
        out = fromFinger(Kind::PointerDown, event.tfinger);
        return true;
    case SDL_FINGERMOTION:
        if (!fingerDown_ || event.tfinger.fingerId != finger_) return false;
        out = fromFinger(Kind::PointerMove, event.tfinger);
        return true;
    case SDL_FINGERUP:
        if (!fingerDown_ || event.tfinger.fingerId != finger_) return false;
        fingerDown_ = false;
        out = fromFinger(Kind::PointerUp, event.tfinger);
        return true;
    default: return false;
    }
}

}  // namespace engine_sdl
