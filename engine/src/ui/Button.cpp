/*
 * Fires onClick when pressed, but only while interactable is set; otherwise Press does nothing.
 */
#include "engine/ui/Button.hpp"

namespace engine {

void Button::bind(TypeBinder<Button>& b) {
    b.field("interactable", &Button::interactable);
    b.field("onClick", &Button::onClick);
    b.op("Press", &Button::Press);
}

void Button::Press() {
    if (interactable) onClick.invoke();
}

}  // namespace engine
