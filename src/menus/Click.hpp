#pragma once
// The click sound of taps. A starting Click copies the stored sound setting
// into `souStatus`; the static ClickSou plays by that copy (so a change of
// the setting reaches it when the next Click starts), ClickSou2 by the save
// file at once.
#include "engine/Registry.hpp"
#include "state/SaveValue.hpp"

class Click : public engine::Component {
public:
    SaveValue newsaves;
    static inline bool souStatus = false;

    static void bind(engine::TypeBinder<Click>& b);
    void Start() override;

    // Restarts the click of the "soundgame" object when souStatus is set, stops it otherwise.
    static void ClickSou();
    void ClickSou2();

private:
    static void playOrStop(bool play);
};
