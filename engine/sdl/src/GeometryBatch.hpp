#pragma once
// Collects triangles that share one texture (or none) and hands them to
// SDL_RenderGeometry in one call, so a grid of plates costs one draw call
// instead of one per plate. The vectors are kept between frames.
#include <SDL.h>

#include <vector>

#include "engine/Platform.hpp"

namespace engine_sdl {

SDL_Color toSdlColor(const engine::Color& color);

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer);

    // Starts (or continues) a run for `texture`; a different texture flushes first.
    void use(SDL_Texture* texture);
    // Adds a vertex to the current run and returns its index for triangles.
    int vertex(float x, float y, SDL_Color color, float u = 0, float v = 0);
    void triangle(int a, int b, int c);
    void flush();

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine_sdl
