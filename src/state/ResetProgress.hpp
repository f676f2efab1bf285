#pragma once
// The erase-progress button and its confirmation window: once the player
// has completed `value` levels in the current language, the button is
// offered; confirming sends that language back to its first level.
#include <cstdint>

#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"
#include "state/SaveValue.hpp"

class ResetProgress : public engine::Component {
public:
    SaveValue newsaves;
    engine::ObjectRef ResetButton;  // hidden until the threshold is reached
    engine::ObjectRef ResetWindow;  // hidden until the button is pressed
    engine::Ref<engine::Text> textReset;
    engine::Ref<engine::Text> reglament;
    engine::Ref<engine::Text> uppanel;
    engine::Ref<engine::Text> ok;
    int value = 0;  // completed levels from which the reset is offered

    static void bind(engine::TypeBinder<ResetProgress>& b);

    void Start() override;
    void Show();
    void ClearProgress();
};
