#include "Atlas.hpp"

#include <algorithm>
#include <string>

#include "engine/Log.hpp"

namespace engine_sdl {

Atlas::Atlas(SDL_Renderer* renderer, int initialSize, int largestSize, std::function<void()> beforeReset)
    : renderer_(renderer), beforeReset_(std::move(beforeReset)) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    largest_ = std::max(initialSize, largestSize);
    if (info.max_texture_width > 0) largest_ = std::min(largest_, info.max_texture_width);
    if (info.max_texture_height > 0) largest_ = std::min(largest_, info.max_texture_height);
    size_ = std::min(initialSize, largest_);
    texture_ = makeTexture(size_);
    if (!texture_) {
        engine::Log::error(std::string("no atlas texture, drawing text and plates one by one: ") + SDL_GetError());
        return;
    }
    shelves_.reserve(256);
}

SDL_Texture* Atlas::makeTexture(int size) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

Atlas::~Atlas() {
    if (texture_) SDL_DestroyTexture(texture_);
}

std::optional<SDL_Rect> Atlas::place(int width, int height) {
    if (width > size_ || height > size_) return std::nullopt;
    // The shelf that wastes the least height, else a new shelf below the last.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height >= height && shelf.x + width <= size_ && (!best || shelf.height < best->height)) best = &shelf;
    }
    if (best && best->height <= height * 2) {
        SDL_Rect r{best->x, best->y, width, height};
        best->x += width;
        return r;
    }
    if (nextY_ + height > size_) {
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
    if (!texture_ || width <= 0 || height <= 0 || width > largest_ || height > largest_) return std::nullopt;
    std::optional<SDL_Rect> region = place(width, height);
    if (!region) {
        if (beforeReset_) beforeReset_();
        shelves_.clear();
        nextY_ = 0;
        ++generation_;
        int grown = std::min(size_ * 2, largest_);
        while (grown < largest_ && grown < std::max(width, height)) grown = std::min(grown * 2, largest_);
        SDL_Texture* larger = grown > size_ ? makeTexture(grown) : nullptr;
        if (larger) {
            SDL_DestroyTexture(texture_);
            texture_ = larger;
            size_ = grown;
            engine::Log::info("atlas full, starting it over at " + std::to_string(size_) + " texels");
        } else {
            engine::Log::info("atlas full, starting it over");
        }
        region = place(width, height);
        if (!region) return std::nullopt;
    }
    SDL_UpdateTexture(texture_, &*region, pixels, width * 4);
    return region;
}

}  // namespace engine_sdl
