#include "GeometryBatch.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Log.hpp"

namespace engine_sdl {

namespace {
Uint8 channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

SDL_Color toSdlColor(const engine::Color& color) {
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

GeometryBatch::GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {
    vertices_.reserve(16384);
    indices_.reserve(49152);
}

void GeometryBatch::use(SDL_Texture* texture) {
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
}

int GeometryBatch::vertex(float x, float y, SDL_Color color, float u, float v) {
    vertices_.push_back({{x, y}, color, {u, v}});
    return static_cast<int>(vertices_.size()) - 1;
}

void GeometryBatch::triangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void GeometryBatch::flush() {
    if (!indices_.empty()) {
        if (SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size())) != 0) {
            engine::Log::error(std::string("SDL_RenderGeometry failed: ") + SDL_GetError());
        }
    }
    // Cleared even after a failed draw, so that batch is dropped rather than retried.
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine_sdl
