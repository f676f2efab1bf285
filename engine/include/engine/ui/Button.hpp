#pragma once
// A button: a tap runs its onClick listeners (the scene's, then those added by
// code) while it is interactable; a disabled button swallows the tap.
#include "engine/Registry.hpp"
#include "engine/Widget.hpp"

namespace engine {

class Button : public Widget {
public:
    bool interactable = true;
    Event onClick;

    static void bind(TypeBinder<Button>& b);
    // Runs the click as a tap would (when interactable).
    void Press();

    bool catchesTaps() const override { return true; }
    bool isControl() const override { return true; }
    bool interactableControl() const override { return interactable; }
    void tap() override { onClick.invoke(); }
};

}  // namespace engine
