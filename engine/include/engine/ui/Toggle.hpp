#pragma once
// A toggle: on or off. A tap flips it and runs onValueChanged with the new
// state; setting it from code (setIsOn) runs nothing. The optional graphic
// object is shown while the toggle is on.
#include "engine/Registry.hpp"
#include "engine/Widget.hpp"

namespace engine {

class Toggle : public Widget {
public:
    bool interactable = true;
    BoolEvent onValueChanged;
    ObjectRef graphic;

    static void bind(TypeBinder<Toggle>& b);

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);

    void Awake() override;
    bool catchesTaps() const override { return true; }
    bool isControl() const override { return true; }
    bool interactableControl() const override { return interactable; }
    void tap() override;

private:
    void showGraphic();
    bool isOn_ = true;
};

}  // namespace engine
