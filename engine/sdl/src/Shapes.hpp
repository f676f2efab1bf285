#pragma once
// Rounded rectangles as triangles, in pixels: a fan for the body and a one
// pixel wide ring whose outer vertices fade to transparent, which gives
// anti-aliased edges and corners at any rotation without multisampling.
#include <SDL.h>

#include "GeometryBatch.hpp"
#include "ShapeMasks.hpp"
#include "engine/Platform.hpp"

namespace engine_sdl {

struct ShapePlacement {
    engine::Rect rect;          // pixels, before rotation
    float cornerRadius = 0;     // pixels
    float rotationDegrees = 0;  // about the centre of rect
};

// Fills the shape. With a texture bound to the batch, `uv` is the rectangle
// (in pixels, unrotated) that the texture's 0..1 range spans.
void fillShape(GeometryBatch& batch, const ShapePlacement& shape, SDL_Color color, const engine::Rect* uv = nullptr);

// A band of `width` pixels along the inside of the shape's edge.
void strokeShape(GeometryBatch& batch, const ShapePlacement& shape, float width, SDL_Color color);

// The shape drawn as nine slices of `mask`, a texture region of `atlasSize`
// texels square, bound to the batch.
void maskedShape(GeometryBatch& batch, const ShapePlacement& shape, const ShapeMask& mask, int atlasSize,
                 SDL_Color color);

// Texture coordinates of a quad's corners, 0..1 across the bound texture.
struct TextureSpan {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// A textured quad (text, plain pictures), rotated about `pivot`.
void texturedQuad(GeometryBatch& batch, const engine::Rect& rect, const TextureSpan& span, float rotationDegrees,
                  float pivotX, float pivotY, SDL_Color color);

}  // namespace engine_sdl
