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
// Decoding in the background (a window's cache), a frame never waits for a
// decode: the pictures it draws are queued, and startDecodes() hands them
// to decode threads, as many side by side as a memory budget for decoding
// allows. A picture not decoded yet draws nothing, or its smaller texture
// while a larger one is made. A finished decode wakes the event loop;
// collect() makes its texture on the frame's thread. Decoding inline (the
// tests of sizes and budgets, a web page without threads), a picture is
// decoded where it is first drawn, and a frame that brings several has them
// decoded side by side first.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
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

    enum class Decoding { Inline, Background };

    // With Background, `wakeEvent` is the SDL event type pushed when a decode
    // finishes (0: none).
    PictureCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot, std::size_t budgetBytes,
                 Decoding decoding = Decoding::Inline, Uint32 wakeEvent = 0);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Decodes, in parallel, every picture of `commands` that is not loaded
    // yet or is drawn larger than it was decoded (in the background: queues
    // them); `scale` turns reference units into pixels.
    void prefetch(std::span<const engine::DrawCommand> commands, float scale, std::uint64_t frame);
    // The picture for drawing into `pixels` (stretched, or fitted when
    // `preserveAspect`): inline, decoded now when needed; in the background,
    // what is ready (a null texture until the first decode is collected).
    const Picture& get(const std::string& resource, const engine::Rect& pixels, bool preserveAspect,
                       std::uint64_t frame);
    // Starts the decodes queued since the last call (the window's frame
    // calls it once it has listed its pictures, and after it is presented).
    void startDecodes();
    // Makes the textures of the decodes finished since the last call; true
    // when there was any (what is drawn changed).
    bool collect(std::uint64_t frame);
    // Waits until every queued decode has finished, then collects them.
    bool finishDecodes(std::uint64_t frame);
    // Decodes queued, running, or finished and not collected yet.
    std::size_t decodesPending() const;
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
        bool queued = false;   // a background decode of it is queued or running
    };
    struct Decoded;
    struct Job;
    class Workers;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::filesystem::path fileOf(const std::string& resource) const;
    Decoded decode(const std::string& resource, const PictureNeed& need) const;
    void install(const std::string& resource, Decoded& decoded, std::uint64_t frame);
    bool sharpEnough(const Entry& entry, const PictureNeed& need) const;
    void keepWithinBudget(std::uint64_t frame);
    void queue(const std::string& resource, const PictureNeed& need);

    SDL_Renderer* renderer_;
    std::filesystem::path assetsRoot_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
    // Reused by prefetch: the pictures to decode and how large they are drawn.
    std::vector<std::pair<const std::string*, PictureNeed>> wanted_;
    std::unique_ptr<Workers> workers_;                       // null: inline
    std::vector<std::pair<std::string, Decoded>> finished_;  // reused by collect
};

}  // namespace engine_sdl
