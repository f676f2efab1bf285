#pragma once
// One large texture that text images and shape masks share, so that a run
// of plates and labels is a single draw call. Regions are packed on shelves
// and never freed one by one: when the atlas is full it is emptied as a
// whole (its `generation` changes) and users re-render what they still need.
// It starts small, which is cheap to make before the first frame, and the
// first times it fills it starts over at twice the size, up to its largest.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine_sdl {

class Atlas {
public:
    // `beforeReset` runs before regions are handed out again, so that queued
    // geometry still pointing at the old contents can be drawn first.
    Atlas(SDL_Renderer* renderer, int initialSize, int largestSize, std::function<void()> beforeReset);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    bool valid() const { return texture_ != nullptr; }
    SDL_Texture* texture() const { return texture_; }
    int size() const { return size_; }
    std::uint32_t generation() const { return generation_; }

    // A region of width x height texels filled from ARGB8888 `pixels` (rows
    // of `width`); nullopt when it cannot fit even an empty atlas.
    std::optional<SDL_Rect> add(int width, int height, const std::uint32_t* pixels);

private:
    struct Shelf {
        int y, height, x;
    };
    std::optional<SDL_Rect> place(int width, int height);
    SDL_Texture* makeTexture(int size);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int size_ = 0;
    int largest_ = 0;
    std::uint32_t generation_ = 1;
    std::function<void()> beforeReset_;
    std::vector<Shelf> shelves_;
    int nextY_ = 0;
};

}  // namespace engine_sdl
