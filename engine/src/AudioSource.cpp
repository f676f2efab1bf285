/*
 * Plays or stops the sound named by `clip`, at start or through operations called by name.
 */
#include "engine/AudioSource.hpp"

#include "engine/Engine.hpp"

namespace engine {

void AudioSource::bind(TypeBinder<AudioSource>& b) {
    b.field("clip", &AudioSource::clip);
    b.field("playOnStart", &AudioSource::playOnStart);
    b.op("Play", &AudioSource::Play);
    b.op("Stop", &AudioSource::Stop);
}

void AudioSource::Start() {
    if (playOnStart) Play();
}

void AudioSource::Play() {
    if (clip.empty()) return;
    // An empty name or an id that tests false makes the call do nothing.
    if (const SoundId id = engine().sound(clip)) engine().platform().playSound(id);
}

void AudioSource::Stop() {
    if (clip.empty()) return;
    if (const SoundId id = engine().sound(clip)) engine().platform().stopSound(id);
}

}  // namespace engine
