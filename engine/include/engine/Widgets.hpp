#pragma once
// Every component type of the engine itself; the engine registers them when
// it starts, under the names the scene files use.
#include "engine/Animation.hpp"
#include "engine/AudioSource.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/GridLayout.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace engine {

// "Text", "Image", "Button", "Toggle", "Slider", "GridLayout", "ScrollView",
// "Animation", "AudioSource", "EventSource".
void registerEngineComponents();

// A component whose only content is an event the scene fills: code raises it
// with Invoke (also a bound operation).
class EventSource : public Component {
public:
    Event onInvoke;
    static void bind(TypeBinder<EventSource>& b);
    void Invoke() { onInvoke.invoke(); }
};

}  // namespace engine
