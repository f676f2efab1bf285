#include "Damage.hpp"

#include "engine/Digest.hpp"

#include <algorithm>
#include <cmath>

namespace engine_sdl {

namespace {

// A command's digest covers everything it shows and the clip it is drawn in.
std::uint64_t digestOf(const engine::DrawCommand& c, const SDL_Rect& clip) {
    engine::Digest d;
    for (int v : {clip.x, clip.y, clip.w, clip.h}) d.integer(v);
    engine::addToDigest(d, c);
    return d.value();
}

SDL_Rect pixelBounds(const engine::Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    if (empty(a)) return b;
    if (empty(b)) return a;
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// Where a command can put pixels, generously: a turned one anywhere in its
// circumscribed square, text a line beyond its box (a line that does not
// wrap, anywhere across its clip), and every edge's soft rim.
SDL_Rect reach(const engine::DrawCommand& c, const Letterbox& letterbox, const SDL_Rect& clip) {
    engine::Rect r = letterbox.toPixels(c.rect);
    if (c.rotationDegrees != 0) {
        const float half = std::sqrt(r.w * r.w + r.h * r.h) / 2;
        r = {r.x + r.w / 2 - half, r.y + r.h / 2 - half, 2 * half, 2 * half};
    }
    if (c.kind == engine::DrawCommand::Kind::Text) {
        const float margin = (std::fabs(c.fontSize) + std::fabs(c.outlineWidth)) * letterbox.scale();
        r = {r.x - margin, r.y - margin, r.w + 2 * margin, r.h + 2 * margin};
        if (!c.wrap) {
            r.x = static_cast<float>(clip.x);
            r.w = static_cast<float>(clip.w);
        }
    }
    constexpr float kRim = 2;
    r = {r.x - kRim, r.y - kRim, r.w + 2 * kRim, r.h + 2 * kRim};
    return intersect(pixelBounds(r), clip);
}

// Past this share of the output a partial repaint saves too little to matter.
constexpr double kMostOfTheWindow = 0.6;

}  // namespace

SDL_Rect Damage::next(std::span<const engine::DrawCommand> commands, const Letterbox& letterbox, bool whole) {
    const SDL_Rect output{0, 0, letterbox.outputWidth(), letterbox.outputHeight()};
    digests_.clear();
    bounds_.clear();
    clips_.clear();
    clips_.push_back(output);
    for (const engine::DrawCommand& c : commands) {
        using Kind = engine::DrawCommand::Kind;
        if (c.kind == Kind::PushClip) {
            clips_.push_back(intersect(clips_.back(), pixelBounds(letterbox.toPixels(c.rect))));
            continue;
        }
        if (c.kind == Kind::PopClip) {
            if (clips_.size() > 1) clips_.pop_back();
            continue;
        }
        digests_.push_back(digestOf(c, clips_.back()));
        bounds_.push_back(reach(c, letterbox, clips_.back()));
    }
    SDL_Rect part{0, 0, 0, 0};
    if (!whole) {
        const std::size_t n = digests_.size(), m = lastDigests_.size();
        std::size_t head = 0;
        while (head < n && head < m && digests_[head] == lastDigests_[head]) ++head;
        std::size_t tail = 0;
        while (tail < n - head && tail < m - head && digests_[n - 1 - tail] == lastDigests_[m - 1 - tail]) ++tail;
        for (std::size_t i = head; i < n - tail; ++i) part = unite(part, bounds_[i]);
        for (std::size_t i = head; i < m - tail; ++i) part = unite(part, lastBounds_[i]);
        part = intersect(part, output);
    }
    lastDigests_.swap(digests_);
    lastBounds_.swap(bounds_);
    const double area = static_cast<double>(part.w) * part.h, all = static_cast<double>(output.w) * output.h;
    if (whole || area > kMostOfTheWindow * all) return output;
    return part;
}

}  // namespace engine_sdl
