/*
 * Copies the summary of the tool's last run into the scene's label once, at start; a later run
 * does not change the text by itself.
 */
#include "tools/ToolRunLabel.hpp"

#include "engine/Log.hpp"

void ToolRunLabel::bind(engine::TypeBinder<ToolRunLabel>& b) {
    b.field("tool", &ToolRunLabel::tool);
    b.field("label", &ToolRunLabel::label);
}

void ToolRunLabel::Start() {
    engine::Text* text = label.get();
    const CreateTXT* run = tool.get();
    if (!text || !run) {
        engine::Log::error("ToolRunLabel needs its tool and its label set in the scene");
        return;
    }
    text->text = run->lastRun().summary();
}
