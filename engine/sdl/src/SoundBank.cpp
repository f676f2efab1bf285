#include "SoundBank.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <system_error>

#include "WebPage.hpp"
#include "engine/Log.hpp"

namespace engine_sdl {

namespace {

constexpr int kChannels = 16;

// Scenes may name sounds without an extension; try the formats we ship.
std::filesystem::path existingSoundFile(const std::filesystem::path& file) {
    // The error_code overloads report a failed check as false instead of throwing. "hit" is tried
    // as "hit.wav", then "hit.ogg"; an empty path means nothing was found.
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) return file;
    if (!file.has_extension()) {
        for (const char* extension : {".wav", ".ogg"}) {
            std::filesystem::path candidate = file;
            candidate += extension;
            if (std::filesystem::is_regular_file(candidate, error)) return candidate;
        }
    }
    return {};
}

}  // namespace

SoundBank::SoundBank(std::filesystem::path assetsRoot) : assetsRoot_(std::move(assetsRoot)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::info(std::string("no sound device, sounds are off: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::info(std::string("no sound device, sounds are off: ") + Mix_GetError());
        // Undo what was started here, because the destructor returns early while open_ is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SoundBank::~SoundBank() {
    if (!open_) return;
    // Halt all channels first, so that no chunk is freed while it plays.
    Mix_HaltChannel(-1);
    for (Sound& sound : sounds_) {
        if (sound.chunk) Mix_FreeChunk(sound.chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

engine::SoundId SoundBank::load(const std::filesystem::path& file) {
    const std::string path = file.generic_string();
    for (std::size_t i = 0; i < sounds_.size(); ++i) {
        if (sounds_[i].path == path) return static_cast<engine::SoundId>(i + 1);
    }
    std::filesystem::path resolved = existingSoundFile(assetsRoot_ / file);
#ifdef __EMSCRIPTEN__
    if (resolved.empty() && web::arrivesLater(path)) {
        sounds_.push_back(Sound{path, nullptr, -1, true});
        return static_cast<engine::SoundId>(sounds_.size());
    }
#endif
    if (resolved.empty()) {
        engine::Log::error("no sound file " + path);
        return 0;
    }
    Sound sound{path, nullptr, -1, false};
    if (open_) {
        sound.chunk = Mix_LoadWAV(resolved.string().c_str());
        if (!sound.chunk) {
            engine::Log::error("cannot load sound " + path + ": " + Mix_GetError());
            return 0;
        }
    }
    sounds_.push_back(std::move(sound));
    return static_cast<engine::SoundId>(sounds_.size());
}

SoundBank::Sound* SoundBank::find(engine::SoundId sound) {
    if (sound == 0 || sound > sounds_.size()) return nullptr;
    return &sounds_[sound - 1];
}

void SoundBank::loadArrived(Sound& sound) {
    const std::filesystem::path resolved = existingSoundFile(assetsRoot_ / sound.path);
    if (resolved.empty()) {
#ifdef __EMSCRIPTEN__
        if (web::arrivesLater(sound.path)) return;  // still on its way: this play is silent
#endif
        engine::Log::error("no sound file " + sound.path);
    } else if (open_) {
        sound.chunk = Mix_LoadWAV(resolved.string().c_str());
        if (!sound.chunk) engine::Log::error("cannot load sound " + sound.path + ": " + Mix_GetError());
    }
    sound.arrivesLater = false;
}

void SoundBank::play(engine::SoundId id) {
    Sound* sound = find(id);
    if (sound && sound->arrivesLater) loadArrived(*sound);
    if (!sound || !sound->chunk) return;
    // Playing again restarts: stop the previous run of this sound first.
    stop(id);
    sound->channel = Mix_PlayChannel(-1, sound->chunk, 0);
    if (sound->channel < 0) engine::Log::info("no free sound channel for " + sound->path);
}

void SoundBank::stop(engine::SoundId id) {
    int channel = playingChannel(id);
    if (channel >= 0) Mix_HaltChannel(channel);
    if (Sound* sound = find(id)) sound->channel = -1;
}

int SoundBank::playingChannel(engine::SoundId id) const {
    if (id == 0 || id > sounds_.size()) return -1;
    const Sound& sound = sounds_[id - 1];
    // The channel may since have been taken by another sound.
    if (sound.channel < 0 || !sound.chunk) return -1;
    // Each entry has a chunk of its own, so comparing chunks shows whether the channel still plays
    // this sound.
    if (!Mix_Playing(sound.channel) || Mix_GetChunk(sound.channel) != sound.chunk) return -1;
    return sound.channel;
}

}  // namespace engine_sdl
