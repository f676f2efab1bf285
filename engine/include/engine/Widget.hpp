#pragma once
// Widgets: the components the engine itself draws, hit-tests, taps and lays
// out with (Image, Text, Button, GridLayout, ScrollView, ...). A component
// that derives from Widget instead of Component overrides the hooks it needs;
// the engine calls them on widgets alone, so a plain component carries none.
#include <cstddef>

#include "engine/Component.hpp"
#include "engine/Platform.hpp"

namespace engine {

class DrawList;
struct ObjectGeometry;

class Widget : public Component {
public:
    Widget() { widget_ = this; }

    // Appends what this widget draws for its object.
    virtual void draw(DrawList& /*list*/, const ObjectGeometry& /*geometry*/, float /*alpha*/) const {}
    // True when taps on the object stop here (raycast images, controls).
    virtual bool catchesTaps() const { return false; }
    // Controls: true when this widget acts on taps; `tap` acts (only called
    // when interactableControl() is true).
    virtual bool isControl() const { return false; }
    virtual bool interactableControl() const { return false; }
    virtual void tap() {}
    // Layout helpers: a widget that places its object's shown children
    // (placeChild), clips them (clipsChildren, clipRect), or adjusts the
    // rectangle of an object it drives (driveRect).
    virtual void placeChild(std::size_t /*shownIndex*/, std::size_t /*shownCount*/, const Rect& /*parentRect*/,
                            Rect& /*childRect*/) const {}
    virtual bool clipsChildren() const { return false; }
    virtual bool placesChildren() const { return false; }
    virtual Rect clipRect() const { return {}; }
    virtual void driveRect(const GameObject& /*target*/, Rect& /*rect*/) const {}
};

}  // namespace engine
