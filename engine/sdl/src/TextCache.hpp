#pragma once
// Text rendered by SDL_ttf in white, kept by what decides its pixels (text,
// pixel size, wrap width, weight, line alignment); colour and alpha are
// applied when drawing, so a label that only changes colour reuses its image.
// Images live in the shared atlas (texts too large for it get a texture of
// their own); entries unused for a while are forgotten.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Atlas.hpp"
#include "Fonts.hpp"
#include "Shapes.hpp"
#include "SpareNodes.hpp"
#include "engine/Platform.hpp"

namespace engine_sdl {

struct TextImage {
    SDL_Texture* texture = nullptr;  // the atlas or a texture of its own; null: nothing to draw
    TextureSpan span;
    int width = 0, height = 0;  // pixels
};

struct TextStyle {
    int pixelSize = 0;
    int wrapWidth = 0;  // pixels; 0 breaks only at '\n'
    bool bold = false;
    engine::HAlign align = engine::HAlign::Center;
    int outline = 0;  // pixels: the glyphs' rim alone, grown by this much on every side
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, Atlas& atlas, Fonts& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    const TextImage& get(const std::string& text, const TextStyle& style, std::uint64_t frame);
    // The image when it is rendered already, else null (nothing is rendered).
    const TextImage* find(const std::string& text, const TextStyle& style, std::uint64_t frame);
    void evictUnusedSince(std::uint64_t frame);

private:
    struct KeyView {
        std::string_view text;
        TextStyle style;
    };
    struct Key {
        std::string text;
        TextStyle style;
        operator KeyView() const { return {text, style}; }
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
        std::size_t operator()(const Key& k) const { return (*this)(KeyView(k)); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(const KeyView& a, const KeyView& b) const { return a.text == b.text && a.style == b.style; }
    };
    struct Entry {
        TextImage image;
        bool ownTexture = false;
        std::uint32_t generation = 0;  // of the atlas, for images in it
        std::uint64_t lastUsed = 0;
    };
    void render(const std::string& text, const TextStyle& style, Entry& entry);
    static void release(const Entry& entry);

    SDL_Renderer* renderer_;
    Atlas& atlas_;
    std::vector<std::uint32_t> padded_;  // a rendered text with a clear border, on its way to the atlas
    Fonts& fonts_;
    // Room kept ahead for the texts to come: TextCacheRoom.
    using Entries = std::unordered_map<Key, Entry, Hash, Equal>;
    Entries entries_;
    SpareNodes<Entries> spare_;
};

}  // namespace engine_sdl
