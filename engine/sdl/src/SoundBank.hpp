#pragma once
// Sounds with SDL_mixer: one decoded chunk per resource path, played on a
// free channel. Without a sound device the bank stays silent: sounds are
// still registered (missing files are still reported) but nothing plays.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Platform.hpp"

struct Mix_Chunk;

namespace engine_sdl {

class SoundBank {
public:
    explicit SoundBank(std::filesystem::path assetsRoot);
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    engine::SoundId load(const std::filesystem::path& file);
    void play(engine::SoundId sound);
    void stop(engine::SoundId sound);

    bool silent() const { return !open_; }
    // The channel a sound last started on while it still plays it, else -1.
    int playingChannel(engine::SoundId sound) const;

private:
    struct Sound {
        std::string path;
        Mix_Chunk* chunk = nullptr;  // null when silent
        int channel = -1;
        bool arrivesLater = false;  // a web page fetches its file after the first frame
    };
    // Loads a sound whose file was still on its way when it was registered.
    void loadArrived(Sound& sound);
    Sound* find(engine::SoundId sound);

    std::filesystem::path assetsRoot_;
    bool open_ = false;
    std::vector<Sound> sounds_;  // SoundId n is sounds_[n - 1]
};

}  // namespace engine_sdl
