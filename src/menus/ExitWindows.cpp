/*
 * Each operation acts on the object that game refers to and does nothing when there is none.
 */
#include "menus/ExitWindows.hpp"

#include "engine/Animation.hpp"
#include "engine/Log.hpp"

void ExitWindows::bind(engine::TypeBinder<ExitWindows>& b) {
    b.field("game", &ExitWindows::game);
    b.op("Show", &ExitWindows::Show);
    b.op("Close", &ExitWindows::Close);
    b.op("ExitAnim", &ExitWindows::ExitAnim);
}

void ExitWindows::Show() {
    if (engine::GameObject* window = game.get()) window->setActive(true);
}

void ExitWindows::Close() {
    if (engine::GameObject* window = game.get()) window->setActive(false);
}

// Only starts the clip; showing and hiding stay with Show and Close. A missing window is passed
// over silently, while a window without a player is logged.
void ExitWindows::ExitAnim(const std::string& nameAnim) {
    engine::GameObject* window = game.get();
    if (!window) return;
    auto* player = window->getComponentInChildren<engine::Animation>(true);
    if (!player) {
        engine::Log::error("ExitAnim: no animation player in " + window->name());
        return;
    }
    player->Play(nameAnim);
}
