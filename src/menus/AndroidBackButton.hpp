#pragma once
// The device's back key: one scene back by build index, except on the start
// screen, where it quits the app. GoBack does the same for a control on screen.
#include "engine/Registry.hpp"

class AndroidBackButton : public engine::Component {
public:
    static constexpr int kBackKey = 27;
    static constexpr int kStartScreenScene = 3;

    int numScene = 0;  // build index of the scene this sits in, taken at its start

    static void bind(engine::TypeBinder<AndroidBackButton>& b);

    void Start() override;
    void Update() override;
    // What the back key does, for an on-screen back control.
    void GoBack();
};
