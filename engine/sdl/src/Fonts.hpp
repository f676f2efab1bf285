#pragma once
// The game's two font files, read once into memory, and the SDL_ttf fonts
// opened from them at the sizes asked for. Measuring (TextFitter) and
// rendering (TextCache) share them: a size one of them opened is there for
// the other, and every size keeps the glyphs it has loaded (one font resized
// from size to size would load them again each time, hinting and all).
// A font is kept per weight, pixel size and outline width; beyond kMostOpen
// the one unused for longest is closed.
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine_sdl {

class Fonts {
public:
    static constexpr std::size_t kMostOpen = 32;

    Fonts(const std::filesystem::path& regular, const std::filesystem::path& bold);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool loaded() const { return regular_.loaded; }
    // The font at `pixelSize` (only the rim of the glyphs, `outline` pixels
    // wide, when that is above 0); without its own file the bold weight is
    // the regular one. Null when the file could not be read or opened. The
    // pointer holds until the next call.
    TTF_Font* get(int pixelSize, bool bold, int outline = 0);

private:
    struct FontFile {
        std::vector<unsigned char> bytes;  // TTF_Font reads from here while it lives
        bool loaded = false;
    };
    struct SizedFont {
        int pixelSize;
        bool bold;
        int outline;
        TTF_Font* font;
        std::uint64_t lastUsed;
    };
    FontFile regular_, bold_;
    std::vector<SizedFont> open_;
    std::uint64_t uses_ = 0;
};

}  // namespace engine_sdl
