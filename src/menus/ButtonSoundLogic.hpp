#pragma once
// The sound toggle: shows `iftrue` while sound is on and `ifalse` while it is
// off, and flips and stores the setting on each press.
#include "engine/Registry.hpp"
#include "state/SaveValue.hpp"

class ButtonSoundLogic : public engine::Component {
public:
    SaveValue newsaves;
    engine::ObjectRef iftrue;
    engine::ObjectRef ifalse;
    bool soundFlags = true;

    static void bind(engine::TypeBinder<ButtonSoundLogic>& b);
    void Start() override;
    void IftrueOrfalse();
    void Flags(bool boo1, bool boo2);
};
