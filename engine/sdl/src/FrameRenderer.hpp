#pragma once
// Draws one frame's command list onto the current render target: plates,
// pictures and texts as batched geometry, clips as a stack of intersected
// pixel rectangles. Everything it keeps between frames is reused, so a frame
// whose pictures and texts are already cached allocates nothing.
//
// The texts and shape masks a frame lacks are made before any of it is
// drawn: putting an image into the atlas while queued geometry still samples
// the atlas makes the driver finish that geometry first, a stall for every
// new label in the middle of a frame (a solved word brings several).
#include <SDL.h>

#include <cstddef>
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
    // A text command's images, decided before the frame is drawn.
    struct PreparedText {
        const TextImage* fill = nullptr;  // null: nothing to draw
        const TextImage* rim = nullptr;
        float scale = 1;  // the images drawn at another size than their own
        int rimOutline = 0;
        std::uint32_t generation = 0;  // of the atlas when decided
        std::size_t label = SIZE_MAX;  // its entry in labels_
    };
    // Every text command's images and every plate's masks, made now.
    void prepare(std::span<const engine::DrawCommand> commands, const SDL_Rect& outermost);
    void prepareText(const engine::DrawCommand& command, PreparedText& out);
    void plate(const engine::DrawCommand& command);
    void picture(const engine::DrawCommand& command);
    void text(const engine::DrawCommand& command, PreparedText& prepared);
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
    std::vector<PreparedText> prepared_;  // by command index
    bool approximated_ = false;
    double paintedPixels_ = 0;
};

}  // namespace engine_sdl
