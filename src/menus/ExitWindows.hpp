#pragma once
// A window control for buttons and clip events: shows or hides its window,
// or plays a clip on it.
#include <string>

#include "engine/Registry.hpp"

class ExitWindows : public engine::Component {
public:
    engine::ObjectRef game;

    static void bind(engine::TypeBinder<ExitWindows>& b);
    void Show();
    void Close();
    void ExitAnim(const std::string& nameAnim);
};
