#pragma once
// Button actions that change scenes: straight to a build index, the same
// with the banner hidden first, and back to the language list with the
// stored language choice cleared.
#include "engine/Registry.hpp"
#include "state/SaveValue.hpp"

class LoadScene : public engine::Component {
public:
    SaveValue newsaves;  // used only by LoadingLangScene

    static void bind(engine::TypeBinder<LoadScene>& b);

    void Loadingnext(int i);
    void AdLoadingnext(int i);
    // Clears the stored language choice, so the language scene `i` shows its list.
    void LoadingLangScene(int i);
};
