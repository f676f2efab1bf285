#include "PictureCache.hpp"

#include <SDL_image.h>

#include <system_error>

#include "engine/Log.hpp"

namespace engine_sdl {

PictureCache::PictureCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot)
    : renderer_(renderer), assetsRoot_(std::move(assetsRoot)) {}

PictureCache::~PictureCache() {
    for (auto& [path, entry] : entries_) {
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
    }
}

const Picture& PictureCache::get(const std::string& resource, std::uint64_t frame) {
    auto found = entries_.find(std::string_view(resource));
    if (found == entries_.end()) found = entries_.emplace(resource, Entry{load(resource), frame}).first;
    found->second.lastUsed = frame;
    return found->second.picture;
}

Picture PictureCache::load(const std::string& resource) const {
    std::filesystem::path file = assetsRoot_ / resource;
    std::error_code error;
    // Scenes name pictures without an extension; the files are PNG.
    if (!file.has_extension() || !std::filesystem::exists(file, error)) {
        std::filesystem::path png = file;
        png += ".png";
        if (std::filesystem::exists(png, error)) file = png;
    }
    SDL_Texture* texture = IMG_LoadTexture(renderer_, file.string().c_str());
    if (!texture) {
        engine::Log::error("cannot load picture " + resource + ": " + IMG_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Picture picture{texture, 0, 0};
    SDL_QueryTexture(texture, nullptr, nullptr, &picture.width, &picture.height);
    return picture;
}

void PictureCache::evictUnusedSince(std::uint64_t frame) {
    std::erase_if(entries_, [frame](auto& item) {
        if (item.second.lastUsed >= frame) return false;
        if (item.second.picture.texture) SDL_DestroyTexture(item.second.picture.texture);
        return true;
    });
}

}  // namespace engine_sdl
