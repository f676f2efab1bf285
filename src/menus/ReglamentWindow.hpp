#pragma once
// The rules window's texts in the current language.
#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"

class ReglamentWindow : public engine::Component {
public:
    engine::Ref<engine::Text> uppanel;
    engine::Ref<engine::Text> reglament;
    engine::Ref<engine::Text> ok;

    static void bind(engine::TypeBinder<ReglamentWindow>& b);
    void Start() override;
};
