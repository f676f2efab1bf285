/*
 * Makes the sound event and the operation that fires it bindable.
 */
#include "menus/SoundClass.hpp"

void SoundClass::bind(engine::TypeBinder<SoundClass>& b) {
    b.field("soundS", &SoundClass::soundS);
    b.op("ClickSound", &SoundClass::ClickSound);
}
