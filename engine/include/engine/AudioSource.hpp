#pragma once
// An audio player: plays its sound clip from the start, or stops it.
#include <string>

#include "engine/Platform.hpp"
#include "engine/Registry.hpp"

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;  // sound resource path below the assets root (with extension)
    bool playOnStart = false;

    static void bind(TypeBinder<AudioSource>& b);

    void Play();
    void Stop();

    void Start() override;
};

}  // namespace engine
