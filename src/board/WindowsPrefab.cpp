/*
 * Opens a window by making its object active and then starting its clip, with a null window logged
 * and otherwise ignored.
 */
#include "board/WindowsPrefab.hpp"

#include "board/PrefabComponentTiles.hpp"
#include "engine/Log.hpp"

void WindowsPrefab::bind(engine::TypeBinder<WindowsPrefab>& b) {
    b.field("winVictory", &WindowsPrefab::winVictory);
    b.field("RateWindow", &WindowsPrefab::RateWindow);
    b.field("BIGImageWindow", &WindowsPrefab::BIGImageWindow);
    b.field("reglamentwindow", &WindowsPrefab::reglamentwindow);
}

void WindowsPrefab::ShowWindow(engine::GameObject* obj, const std::string& animName) {
    if (!obj) {
        engine::Log::error("ShowWindow: the window is not set in the scene");
        return;
    }
    // Activation comes first because a clip started on a hidden object would show nothing.
    obj->setActive(true);
    // The result is dropped: a window without an animation player still opens, just without a
    // clip.
    if (!animName.empty()) playFirstAnimation(*obj, animName);
}
