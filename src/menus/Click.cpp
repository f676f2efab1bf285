/*
 * Both click entry points end in playOrStop, which looks up the sound object by name on every
 * call.
 */
#include "menus/Click.hpp"

#include "engine/AudioSource.hpp"
#include "engine/Engine.hpp"

void Click::bind(engine::TypeBinder<Click>& b) { b.op("ClickSou2", &Click::ClickSou2); }

void Click::Start() {
    newsaves.LoadSave();
    souStatus = newsaves.sound;
}

void Click::ClickSou() { playOrStop(souStatus); }

void Click::ClickSou2() {
    newsaves.LoadSave();
    playOrStop(newsaves.sound);
}

void Click::playOrStop(bool play) {
    // ClickSou is static and has no component to reach the engine through, so the running engine
    // is fetched here and may be absent.
    engine::Engine* running = engine::Engine::currentOrNull();
    if (!running) return;
    engine::GameObject* soundObject = running->scenes().findByName("soundgame", true);
    if (!soundObject) return;
    auto* player = soundObject->getComponentInChildren<engine::AudioSource>(true);
    if (!player) return;
    if (play) player->Play();
    else player->Stop();
}
