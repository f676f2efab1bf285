#pragma once
// The level-complete sound: an event whose listeners, set in the scene, play it.
#include "engine/Registry.hpp"

class SoundClass : public engine::Component {
public:
    using Sound = engine::Event;
    Sound soundS;

    static void bind(engine::TypeBinder<SoundClass>& b);
    void ClickSound() { soundS.invoke(); }
};
