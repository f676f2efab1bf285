/*
 * Packs images into one static texture by shelves: add() asks place() for a free rectangle and
 * uploads the pixels there. When no shelf or strip is left, it runs the callback, forgets all
 * shelves, bumps the generation and packs again from the top. Rectangles handed out under an older
 * generation may then be overwritten, so callers compare generation() around their calls.
 */
#include "Atlas.hpp"

#include <algorithm>

#include "engine/Log.hpp"

namespace engine_sdl {

Atlas::Atlas(SDL_Renderer* renderer, int preferredSize, std::function<void()> beforeReset)
    : renderer_(renderer), beforeReset_(std::move(beforeReset)) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    size_ = preferredSize;
    // A limit of 0 means the renderer reports none, so the preferred size stands.
    if (info.max_texture_width > 0) size_ = std::min(size_, info.max_texture_width);
    if (info.max_texture_height > 0) size_ = std::min(size_, info.max_texture_height);
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size_, size_);
    if (!texture_) {
        engine::Log::error(std::string("no atlas texture, drawing text and plates one by one: ") + SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    shelves_.reserve(256);
}

Atlas::~Atlas() {
    if (texture_) SDL_DestroyTexture(texture_);
}

std::optional<SDL_Rect> Atlas::place(int width, int height) {
    // The shelf that wastes the least height, else a new shelf below the last.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height >= height && shelf.x + width <= size_ && (!best || shelf.height < best->height)) best = &shelf;
    }
    // A shelf over twice the needed height is passed over while a new one still fits: a 20-high
    // image skips a 50-high shelf.
    if (best && best->height <= height * 2) {
        SDL_Rect r{best->x, best->y, width, height};
        best->x += width;
        return r;
    }
    if (nextY_ + height > size_) {
        // With no height left for a new shelf, the wasteful one is better than a reset.
        if (!best) return std::nullopt;
        SDL_Rect r{best->x, best->y, width, height};
        best->x += width;
        return r;
    }
    shelves_.push_back({nextY_, height, width});
    SDL_Rect r{0, nextY_, width, height};
    nextY_ += height;
    return r;
}

std::optional<SDL_Rect> Atlas::add(int width, int height, const std::uint32_t* pixels) {
    if (!texture_ || width <= 0 || height <= 0 || width > size_ || height > size_) return std::nullopt;
    std::optional<SDL_Rect> region = place(width, height);
    if (!region) {
        // Must come before any upload, since queued triangles still sample the old texels.
        if (beforeReset_) beforeReset_();
        shelves_.clear();
        nextY_ = 0;
        ++generation_;
        engine::Log::info("atlas full, starting it over");
        region = place(width, height);
        if (!region) return std::nullopt;
    }
    SDL_UpdateTexture(texture_, &*region, pixels, width * 4);
    return region;
}

}  // namespace engine_sdl
