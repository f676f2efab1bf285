#pragma once
// The label of the authoring tool's scene: shows what the tool's last run
// did, once the tool has run at the scene's start (give it a later start
// order than the tool).
#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"
#include "tools/CreateTXT.hpp"

class ToolRunLabel : public engine::Component {
public:
    engine::Ref<CreateTXT> tool;
    engine::Ref<engine::Text> label;

    static void bind(engine::TypeBinder<ToolRunLabel>& b);
    void Start() override;
};
