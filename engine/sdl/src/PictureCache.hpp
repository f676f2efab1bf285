#pragma once
// Picture textures by resource path, loaded on first use (PictureDecode.hpp).
//
// A picture is decoded at the largest size it has been drawn at (rounded up
// to a step of halves and three-quarters of its own size, so a picture that
// grows a little in a clip is not decoded again every frame), never above its
// own size: a level button's thumbnail takes the memory of a thumbnail, and
// the same photo shown enlarged is decoded again, larger, when it first is.
// A PNG drawn at half its size or less is decoded straight to that size.
// A picture more than kLargestSide pixels a side, or one with a part that
// runs past the end of its file, is refused before decoding, logged once and
// drawn as missing.
//
// The textures share a budget of bytes; past it the least recently drawn
// ones are released (never one drawn in the current frame). Textures unused
// for a while are released as well (levels bring their own photos).
//
// A frame that brings several new pictures (a level's photos) has them
// decoded on several threads first, as many side by side as a memory budget
// for decoding allows; textures are made on the frame's thread.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/PictureFile.hpp"
#include "engine/Platform.hpp"

namespace engine_sdl {

struct Picture {
    SDL_Texture* texture = nullptr;  // null: missing
    int width = 0, height = 0;       // the picture's own size (the texture may be smaller)
};

// How large a picture is drawn: pixel boxes, stretched or fitted inside.
struct PictureNeed {
    float stretchWidth = 0, stretchHeight = 0;
    float fitWidth = 0, fitHeight = 0;
    void add(const engine::Rect& pixels, bool preserveAspect);
    // The share of its own size a picture of that size needs, at most 1.
    float scaleFor(int width, int height) const;
};

class PictureCache {
public:
    static constexpr int kLargestSide = engine::kLargestPictureSide;

    PictureCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot, std::size_t budgetBytes);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Decodes, in parallel, every picture of `commands` that is not loaded
    // yet or is drawn larger than it was decoded; `scale` turns reference
    // units into pixels.
    void prefetch(std::span<const engine::DrawCommand> commands, float scale, std::uint64_t frame);
    // The picture for drawing into `pixels` (stretched, or fitted when
    // `preserveAspect`), decoded now when needed.
    const Picture& get(const std::string& resource, const engine::Rect& pixels, bool preserveAspect,
                       std::uint64_t frame);
    void evictUnusedSince(std::uint64_t frame);

    std::size_t bytes() const { return bytes_; }
    std::size_t budget() const { return budget_; }

private:
    struct Entry {
        Picture picture;
        float scale = 0;        // decoded size / own size; 0 until decoded
        std::size_t bytes = 0;  // of the texture
        std::uint64_t lastUsed = 0;
        bool refused = false;  // missing or unusable: never tried again
    };
    struct Decoded;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::filesystem::path fileOf(const std::string& resource) const;
    Decoded decode(const std::string& resource, const PictureNeed& need) const;
    void install(const std::string& resource, Decoded& decoded, std::uint64_t frame);
    bool sharpEnough(const Entry& entry, const PictureNeed& need) const;
    void keepWithinBudget(std::uint64_t frame);

    SDL_Renderer* renderer_;
    std::filesystem::path assetsRoot_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
    // Reused by prefetch: the pictures to decode and how large they are drawn.
    std::vector<std::pair<const std::string*, PictureNeed>> wanted_;
};

}  // namespace engine_sdl
