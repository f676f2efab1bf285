#pragma once
// The play scene's windows, each hidden until opened, and the one way to open
// them: show the window, then play its opening clip.
#include <string>

#include "engine/Registry.hpp"

class WindowsPrefab : public engine::Component {
public:
    engine::ObjectRef winVictory;
    engine::ObjectRef RateWindow;
    engine::ObjectRef BIGImageWindow;
    engine::ObjectRef reglamentwindow;

    static void bind(engine::TypeBinder<WindowsPrefab>& b);

    // Shows `obj`; a non-empty `animName` is then played on the first
    // animation player found in it or below it.
    void ShowWindow(engine::GameObject* obj, const std::string& animName);
};
