#pragma once
// Picture textures by resource path, loaded on first use with SDL_image.
// A picture that cannot be loaded is logged once and remembered as missing.
// Textures unused for a while are released (levels bring their own photos).
// A frame that brings several new pictures (a level's photos) has them
// decoded on several threads first; textures are made on the frame's thread.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/Platform.hpp"

namespace engine_sdl {

struct Picture {
    SDL_Texture* texture = nullptr;  // null: missing
    int width = 0, height = 0;
};

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Decodes, in parallel, every picture of `commands` not loaded yet.
    void prefetch(std::span<const engine::DrawCommand> commands, std::uint64_t frame);
    const Picture& get(const std::string& resource, std::uint64_t frame);
    void evictUnusedSince(std::uint64_t frame);

private:
    struct Entry {
        Picture picture;
        std::uint64_t lastUsed = 0;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::filesystem::path fileOf(const std::string& resource) const;
    Picture load(const std::string& resource) const;
    Picture textureOf(SDL_Surface* surface, const std::string& resource) const;

    SDL_Renderer* renderer_;
    std::filesystem::path assetsRoot_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
    std::vector<const std::string*> missing_;  // reused by prefetch
};

}  // namespace engine_sdl
