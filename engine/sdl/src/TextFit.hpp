#pragma once
// How a label's text is set in its box, by the font's own metrics (SDL_ttf):
// the pixel size and where its lines break. A text wider than its box first
// shrinks, down to kSmallestShare of its size; a label that may wrap then
// takes more lines (breaking inside a word only when the word alone is wider
// than the box). The renderer draws exactly what this decides, so a test that
// fits a text here knows whether the window shows it whole.
//
// The breaks are made here, not by SDL_ttf's own wrapping, so that the size
// and the lines are decided in one place and a word too long for the box is
// broken between letters rather than run past the box's edge.
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Fonts.hpp"
#include "SpareNodes.hpp"
#include "engine/Platform.hpp"

namespace engine_sdl {

struct TextBox {
    int width = 0, height = 0;  // pixels
    int pixelSize = 0;          // the label's own size
    bool bold = false;
    bool wrap = true;
    int maxLines = 0;  // with wrap: 0 any number (paragraphs); else it shrinks on one line before it wraps
    engine::VAlign vAlign = engine::VAlign::Middle;
    friend bool operator==(const TextBox&, const TextBox&) = default;
};

// The box of a text draw command at `pixelsPerUnit` (the window's scale).
TextBox textBoxOf(const engine::DrawCommand& command, float pixelsPerUnit);

struct FittedText {
    int pixelSize = 0;
    std::string lines;          // the text with a '\n' at every break
    int width = 0, height = 0;  // pixels: the widest line's advance, and the rendered image's height
    int lineCount = 0;
    // Where the glyphs' ink lies, relative to the box's top, as the renderer
    // places the image (vAlign); the ink's width is the advance width.
    int inkTop = 0, inkBottom = 0;
    bool fits = false;  // every line within the box's width, the ink within its height
    // The frame that used it last: a renderer that keeps drawing from it
    // (a label on its way through a clip) marks it so it is not forgotten.
    mutable std::uint64_t lastUsed = 0;
};

class TextFitter {
public:
    // Nothing is drawn below this share of a label's size.
    static constexpr float kSmallestShare = 0.6f;

    // Measured by the fonts the renderer draws with.
    explicit TextFitter(Fonts& fonts);
    TextFitter(const TextFitter&) = delete;
    TextFitter& operator=(const TextFitter&) = delete;

    bool loaded() const { return fonts_.loaded(); }
    // The fitted text; remembered, so a label that holds still costs a lookup.
    const FittedText& fit(std::string_view text, const TextBox& box, std::uint64_t frame);
    void evictUnusedSince(std::uint64_t frame);

private:
    struct KeyView {
        std::string_view text;
        TextBox box;
    };
    struct Key {
        std::string text;
        TextBox box;
        operator KeyView() const { return {text, box}; }
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
        std::size_t operator()(const Key& k) const { return (*this)(KeyView(k)); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(const KeyView& a, const KeyView& b) const { return a.text == b.text && a.box == b.box; }
    };

    // The fitted text into `out`, whose buffers it reuses.
    void compute(std::string_view text, const TextBox& box, FittedText& out);
    // The text set at `pixelSize` into `out`: on its own lines only, or wrapped at the box's width.
    void setAt(std::string_view text, const TextBox& box, int pixelSize, bool wrapped, FittedText& out);
    TTF_Font* sized(bool bold, int pixelSize);
    int advance(TTF_Font* font, std::string_view line);
    // Where to break a word that two lines hold: `longest` bytes fit the first.
    std::size_t evenCut(TTF_Font* font, std::string_view word, int width, std::size_t longest);

    Fonts& fonts_;
    // Buffers kept between calls (a line being measured, a line being
    // filled, the line with the next word, a size being tried, a word's
    // cuts): a new text is set without allocating once they have grown.
    std::string scratch_, line_, joined_;
    FittedText candidate_;
    std::vector<std::size_t> cuts_;
    // Room kept ahead for the texts to come: TextCacheRoom.
    using Entries = std::unordered_map<Key, FittedText, Hash, Equal>;
    Entries entries_;
    SpareNodes<Entries> spare_;
};

}  // namespace engine_sdl
