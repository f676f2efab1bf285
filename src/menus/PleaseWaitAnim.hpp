#pragma once
// The please-wait overlay shown while the next scene loads. Its text takes
// the language stored in the save file.
#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"

class PleaseWaitAnim : public engine::Component {
public:
    engine::ObjectRef objectwait;
    engine::Ref<engine::Text> pleasewaittext;

    static void bind(engine::TypeBinder<PleaseWaitAnim>& b);
    void Start() override;
    void ShowPleaseWait();
};
