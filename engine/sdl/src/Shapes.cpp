#include "Shapes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine_sdl {

namespace {

constexpr float kFeather = 1.0f;  // pixels of fade at an edge
constexpr int kMaxSegments = 32;  // per corner
constexpr int kMaxOutline = 4 * (kMaxSegments + 1);

int segmentsFor(float radius) {
    if (radius < 0.5f) return 1;
    return std::clamp(static_cast<int>(std::sqrt(radius) * 2.5f), 2, kMaxSegments);
}

// Rotates points about a centre; the sine and cosine are taken once per shape.
struct Rotation {
    float cx = 0, cy = 0, cosA = 1, sinA = 0;
    Rotation(float degrees, float centreX, float centreY) : cx(centreX), cy(centreY) {
        if (degrees != 0) {
            float radians = degrees * std::numbers::pi_v<float> / 180.0f;
            cosA = std::cos(radians);
            sinA = std::sin(radians);
        }
    }
    SDL_FPoint apply(float x, float y) const {
        float dx = x - cx, dy = y - cy;
        return {cx + dx * cosA - dy * sinA, cy + dx * sinA + dy * cosA};
    }
};

// One outline of a rounded rectangle, moved outward by `offset` pixels
// (negative: inward). Every outline of a shape has the same number of points
// so that neighbouring outlines can be joined into strips.
struct Outline {
    std::array<SDL_FPoint, kMaxOutline> points;
    int count = 0;
};

void makeOutline(Outline& out, const engine::Rect& r, float radius, int segments, float offset) {
    // Corners clockwise from the top left (y down); each arc runs a quarter turn.
    const float centreX[4] = {r.x + radius, r.x + r.w - radius, r.x + r.w - radius, r.x + radius};
    const float centreY[4] = {r.y + radius, r.y + radius, r.y + r.h - radius, r.y + r.h - radius};
    const float cornerX[4] = {r.x, r.x + r.w, r.x + r.w, r.x};
    const float cornerY[4] = {r.y, r.y, r.y + r.h, r.y + r.h};
    const float outwardX[4] = {-1, 1, 1, -1};
    const float outwardY[4] = {-1, -1, 1, 1};
    const bool round = radius >= 0.5f && radius + offset >= 0;
    out.count = 0;
    for (int corner = 0; corner < 4; ++corner) {
        float start = std::numbers::pi_v<float> * (1.0f + 0.5f * static_cast<float>(corner));
        for (int i = 0; i <= segments; ++i) {
            SDL_FPoint& p = out.points[static_cast<std::size_t>(out.count++)];
            if (round) {
                float angle =
                    start + std::numbers::pi_v<float> * 0.5f * static_cast<float>(i) / static_cast<float>(segments);
                p = {centreX[corner] + (radius + offset) * std::cos(angle),
                     centreY[corner] + (radius + offset) * std::sin(angle)};
            } else {
                // A square corner (or one inset past its radius) is mitred.
                p = {cornerX[corner] + offset * outwardX[corner], cornerY[corner] + offset * outwardY[corner]};
            }
        }
    }
}

struct Emitter {
    GeometryBatch& batch;
    const Rotation& rotation;
    const engine::Rect* uv;

    int vertex(SDL_FPoint p, SDL_Color color) const {
        float u = 0, v = 0;
        if (uv) {
            u = std::clamp((p.x - uv->x) / uv->w, 0.0f, 1.0f);
            v = std::clamp((p.y - uv->y) / uv->h, 0.0f, 1.0f);
        }
        SDL_FPoint q = rotation.apply(p.x, p.y);
        return batch.vertex(q.x, q.y, color, u, v);
    }

    // Emits an outline's vertices and returns the index of the first.
    int outline(const Outline& o, SDL_Color color) const {
        int first = vertex(o.points[0], color);
        for (int i = 1; i < o.count; ++i) vertex(o.points[static_cast<std::size_t>(i)], color);
        return first;
    }

    void strip(int a, int b, int count) const {
        for (int i = 0; i < count; ++i) {
            int next = (i + 1) % count;
            batch.triangle(a + i, b + i, b + next);
            batch.triangle(a + i, b + next, a + next);
        }
    }
};

SDL_Color transparent(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

float clampRadius(const ShapePlacement& shape) {
    return std::clamp(shape.cornerRadius, 0.0f, std::min(shape.rect.w, shape.rect.h) / 2);
}

}  // namespace

void fillShape(GeometryBatch& batch, const ShapePlacement& shape, SDL_Color color, const engine::Rect* uv) {
    const engine::Rect& r = shape.rect;
    if (r.w <= 0 || r.h <= 0 || color.a == 0) return;
    if (uv && (uv->w <= 0 || uv->h <= 0)) return;
    float radius = clampRadius(shape);
    int segments = segmentsFor(radius);
    Rotation rotation(shape.rotationDegrees, r.x + r.w / 2, r.y + r.h / 2);
    Emitter emit{batch, rotation, uv};

    // Inset no more than half the smaller side, so thin shapes keep a body.
    float inset = std::min(kFeather / 2, std::min(r.w, r.h) / 2 * 0.99f);
    Outline inner, outer;
    makeOutline(inner, r, radius, segments, -inset);
    makeOutline(outer, r, radius, segments, kFeather / 2);

    int centre = emit.vertex({r.x + r.w / 2, r.y + r.h / 2}, color);
    int innerFirst = emit.outline(inner, color);
    int outerFirst = emit.outline(outer, transparent(color));
    for (int i = 0; i < inner.count; ++i) {
        batch.triangle(centre, innerFirst + i, innerFirst + (i + 1) % inner.count);
    }
    emit.strip(innerFirst, outerFirst, inner.count);
}

void strokeShape(GeometryBatch& batch, const ShapePlacement& shape, float width, SDL_Color color) {
    const engine::Rect& r = shape.rect;
    if (r.w <= 0 || r.h <= 0 || width <= 0 || color.a == 0) return;
    width = std::min(width, std::min(r.w, r.h) / 2);
    if (width < kFeather) {
        // A hairline: a full pixel band at proportionally lower opacity reads the same.
        color.a = static_cast<Uint8>(std::lround(color.a * width / kFeather));
        width = kFeather;
    }
    float radius = clampRadius(shape);
    int segments = segmentsFor(radius);
    Rotation rotation(shape.rotationDegrees, r.x + r.w / 2, r.y + r.h / 2);
    Emitter emit{batch, rotation, nullptr};

    Outline edgeOut, edgeIn, bandIn, bandOut;
    makeOutline(edgeOut, r, radius, segments, kFeather / 2);
    makeOutline(edgeIn, r, radius, segments, -kFeather / 2);
    makeOutline(bandIn, r, radius, segments, -width + kFeather / 2);
    makeOutline(bandOut, r, radius, segments, -width - kFeather / 2);

    int a = emit.outline(edgeOut, transparent(color));
    int b = emit.outline(edgeIn, color);
    int c = emit.outline(bandIn, color);
    int d = emit.outline(bandOut, transparent(color));
    emit.strip(a, b, edgeOut.count);
    emit.strip(b, c, edgeOut.count);
    emit.strip(c, d, edgeOut.count);
}

void maskedShape(GeometryBatch& batch, const ShapePlacement& shape, const ShapeMask& mask, int atlasSize,
                 SDL_Color color) {
    const engine::Rect& r = shape.rect;
    if (r.w <= 0 || r.h <= 0 || color.a == 0) return;
    const auto margin = static_cast<float>(ShapeMasks::kMargin);
    const auto slice = static_cast<float>(mask.slice);
    // Columns and rows of the 4 x 4 vertex grid; the mask's margin lies outside rect.
    float xs[4] = {r.x - margin, r.x - margin + slice, r.x + r.w + margin - slice, r.x + r.w + margin};
    float ys[4] = {r.y - margin, r.y - margin + slice, r.y + r.h + margin - slice, r.y + r.h + margin};
    // A plate smaller than its mask squeezes the corners together.
    if (xs[1] > xs[2]) xs[1] = xs[2] = (xs[0] + xs[3]) / 2;
    if (ys[1] > ys[2]) ys[1] = ys[2] = (ys[0] + ys[3]) / 2;
    if (shape.rotationDegrees == 0) {
        // Upright plates sit on whole pixels: crisp sides, and no seams
        // between slices on renderers that round each quad on its own.
        for (float& x : xs) x = std::round(x);
        for (float& y : ys) y = std::round(y);
    }
    const float texel = 1.0f / static_cast<float>(atlasSize);
    const SDL_Rect& m = mask.region;
    const float us[4] = {static_cast<float>(m.x) * texel, static_cast<float>(m.x + mask.slice) * texel,
                         static_cast<float>(m.x + m.w - mask.slice) * texel, static_cast<float>(m.x + m.w) * texel};
    const float vs[4] = {static_cast<float>(m.y) * texel, static_cast<float>(m.y + mask.slice) * texel,
                         static_cast<float>(m.y + m.h - mask.slice) * texel, static_cast<float>(m.y + m.h) * texel};
    Rotation rotation(shape.rotationDegrees, r.x + r.w / 2, r.y + r.h / 2);
    int first = 0;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            SDL_FPoint p = rotation.apply(xs[column], ys[row]);
            int index = batch.vertex(p.x, p.y, color, us[column], vs[row]);
            if (row == 0 && column == 0) first = index;
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // A band's middle is empty: no need to blend nothing over the fill.
            if (mask.hollow && row == 1 && column == 1) continue;
            int a = first + row * 4 + column;
            batch.triangle(a, a + 1, a + 5);
            batch.triangle(a, a + 5, a + 4);
        }
    }
}

void texturedQuad(GeometryBatch& batch, const engine::Rect& rect, const TextureSpan& span, float rotationDegrees,
                  float pivotX, float pivotY, SDL_Color color) {
    Rotation rotation(rotationDegrees, pivotX, pivotY);
    SDL_FPoint p0 = rotation.apply(rect.x, rect.y);
    SDL_FPoint p1 = rotation.apply(rect.x + rect.w, rect.y);
    SDL_FPoint p2 = rotation.apply(rect.x + rect.w, rect.y + rect.h);
    SDL_FPoint p3 = rotation.apply(rect.x, rect.y + rect.h);
    int a = batch.vertex(p0.x, p0.y, color, span.u0, span.v0);
    int b = batch.vertex(p1.x, p1.y, color, span.u1, span.v0);
    int c = batch.vertex(p2.x, p2.y, color, span.u1, span.v1);
    int d = batch.vertex(p3.x, p3.y, color, span.u0, span.v1);
    batch.triangle(a, b, c);
    batch.triangle(a, c, d);
}

}  // namespace engine_sdl
