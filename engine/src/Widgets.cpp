/*
 * Registers the built-in components with the global registry under fixed names and binds
 * EventSource's event and operation; the registry is given these strings, so changing one changes
 * the name it knows.
 */
#include "engine/Widgets.hpp"

namespace engine {

void EventSource::bind(TypeBinder<EventSource>& b) {
    b.field("onInvoke", &EventSource::onInvoke);
    b.op("Invoke", &EventSource::Invoke);
}

void registerEngineComponents() {
    Registry& r = Registry::global();
    r.add<Text>("Text");
    r.add<Image>("Image");
    r.add<Button>("Button");
    r.add<Toggle>("Toggle");
    r.add<Slider>("Slider");
    r.add<GridLayout>("GridLayout");
    r.add<ScrollView>("ScrollView");
    r.add<Animation>("Animation");
    r.add<AudioSource>("AudioSource");
    r.add<EventSource>("EventSource");
}

}  // namespace engine
