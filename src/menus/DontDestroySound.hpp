#pragma once
// Keeps its object (the "soundgame" sound object) alive across scene changes.
// The scene that makes it can be loaded again: a second copy, finding one of
// its name already kept, removes itself, so one sound object serves the run.
#include "engine/Registry.hpp"

class DontDestroySound : public engine::Component {
public:
    static void bind(engine::TypeBinder<DontDestroySound>& b);
    void Start() override;
};
