/*
 * Keeps the stored setting, soundFlags, the two indicator objects and Click::souStatus in step:
 * Start fills the first three from the save, and a press updates them all.
 */
#include "menus/ButtonSoundLogic.hpp"

#include "menus/Click.hpp"

void ButtonSoundLogic::bind(engine::TypeBinder<ButtonSoundLogic>& b) {
    b.field("iftrue", &ButtonSoundLogic::iftrue);
    b.field("ifalse", &ButtonSoundLogic::ifalse);
    b.field("soundFlags", &ButtonSoundLogic::soundFlags);
    b.op("IftrueOrfalse", &ButtonSoundLogic::IftrueOrfalse);
}

void ButtonSoundLogic::Start() {
    newsaves.LoadSave();
    Flags(newsaves.sound, !newsaves.sound);
    soundFlags = newsaves.sound;
}

void ButtonSoundLogic::Flags(bool boo1, bool boo2) {
    if (engine::GameObject* on = iftrue.get()) on->setActive(boo1);
    if (engine::GameObject* off = ifalse.get()) off->setActive(boo2);
}

void ButtonSoundLogic::IftrueOrfalse() {
    // Loading again lets the store below start from the current save. The flip itself uses
    // soundFlags, not the loaded value.
    newsaves.LoadSave();
    soundFlags = !soundFlags;
    Flags(soundFlags, !soundFlags);
    newsaves.sound = soundFlags;
    newsaves.ValueSave();
    // The taps' click follows the new setting at once, not from the next scene on.
    Click::souStatus = soundFlags;
}
