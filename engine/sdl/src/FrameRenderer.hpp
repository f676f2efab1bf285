#pragma once
// Draws one frame's command list onto the current render target: plates,
// pictures and texts as batched geometry, clips as a stack of intersected
// pixel rectangles. Everything it keeps between frames is reused, so a frame
// whose pictures and texts are already cached allocates nothing.
#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "Atlas.hpp"
#include "GeometryBatch.hpp"
#include "Letterbox.hpp"
#include "PictureCache.hpp"
#include "ShapeMasks.hpp"
#include "TextCache.hpp"
#include "TextFit.hpp"
#include "engine/Platform.hpp"

namespace engine_sdl {

class FrameRenderer {
public:
    FrameRenderer(SDL_Renderer* renderer, GeometryBatch& batch, Atlas& atlas, ShapeMasks& masks, PictureCache& pictures,
                  TextCache& texts, TextFitter& fitter);

    // Only the pixels inside `part` are painted (the whole output if null).
    void draw(std::span<const engine::DrawCommand> commands, const Letterbox& letterbox, std::uint64_t frame,
              const SDL_Rect* part = nullptr);
    // True when the last frame drew a label from its image at another size
    // (its size was changing); drawn again once its size holds still, it
    // gets an image of its own size.
    bool approximated() const { return approximated_; }
    // Pixels the last frame's commands covered, each command's bounds within
    // its clip: what the rasteriser had to touch, overlaps counted each time.
    double paintedPixels() const { return paintedPixels_; }

private:
    void plate(const engine::DrawCommand& command);
    void picture(const engine::DrawCommand& command);
    void text(const engine::DrawCommand& command);
    void pushClip(const engine::Rect& reference);
    void popClip();
    void applyClip();
    void paint(const engine::Rect& pixels);

    SDL_Renderer* renderer_;
    GeometryBatch& batch_;
    Atlas& atlas_;
    ShapeMasks& masks_;
    PictureCache& pictures_;
    TextCache& texts_;
    TextFitter& fitter_;
    Letterbox letterbox_;
    std::uint64_t frame_ = 0;
    std::vector<SDL_Rect> clips_;  // clips_[0] is the letterbox content
    // Labels by their text's address: the style asked for and the styles of
    // the images drawn (the fill and the rim), in the last frame and in this one.
    struct SizedLabel {
        const std::string* text;
        TextStyle asked, drawn, drawnRim;
        TextBox fitBox;                      // what the fitter was asked
        const FittedText* fitted = nullptr;  // its answer, kept by the fitter at least until the next frame
        std::size_t textHash = 0;
    };
    const SizedLabel* lastFrameLabel(const std::string* text) const;
    std::vector<SizedLabel> lastLabels_, labels_;
    bool approximated_ = false;
    double paintedPixels_ = 0;
};

}  // namespace engine_sdl
