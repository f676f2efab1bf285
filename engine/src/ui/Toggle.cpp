/*
 * Keeps a graphic's active state equal to an on/off flag, at start and at each change made through
 * its methods.
 */
#include "engine/ui/Toggle.hpp"

namespace engine {

void Toggle::bind(TypeBinder<Toggle>& b) {
    b.field("isOn", &Toggle::isOn_);
    b.field("interactable", &Toggle::interactable);
    b.field("graphic", &Toggle::graphic);
    b.field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::Awake() { showGraphic(); }

void Toggle::setIsOn(bool on) {
    isOn_ = on;
    showGraphic();
}

// Only a tap invokes onValueChanged; setIsOn() stays silent.
void Toggle::tap() {
    setIsOn(!isOn_);
    onValueChanged.invoke(isOn_);
}

void Toggle::showGraphic() {
    if (GameObject* g = graphic.get()) g->setActive(isOn_);
}

}  // namespace engine
