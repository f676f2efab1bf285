/*
 * Start compares its own object with one of the same name in the kept scene and then either
 * destroys its own or has it kept.
 */
#include "menus/DontDestroySound.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"

void DontDestroySound::bind(engine::TypeBinder<DontDestroySound>&) {}

void DontDestroySound::Start() {
    engine::GameObject& self = gameObject();
    engine::SceneManager& scenes = engine().scenes();
    engine::GameObject* kept = scenes.keptScene().findByName(self.name(), true);
    // Finding itself does not count as a duplicate.
    if (kept && kept != &self) {
        engine::Log::info(self.name() + " is already kept; the new copy removes itself");
        self.destroy();
        return;
    }
    scenes.dontDestroyOnLoad(self);
}
