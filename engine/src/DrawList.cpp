#include "engine/DrawList.hpp"

#include "engine/Digest.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// Where a command can put pixels, a little generously: a turned rectangle
// anywhere within its circumscribed square; text may overhang its box by a
// line, and a line that does not wrap may run out of it sideways.
Rect reach(const DrawCommand& c) {
    Rect r = c.rect;
    if (c.rotationDegrees != 0) {
        const float half = std::sqrt(r.w * r.w + r.h * r.h) / 2;
        r = {r.x + r.w / 2 - half, r.y + r.h / 2 - half, 2 * half, 2 * half};
    }
    if (c.kind == DrawCommand::Kind::Text) {
        const float margin = std::fabs(c.fontSize);
        r = {r.x - margin, r.y - margin, r.w + 2 * margin, r.h + 2 * margin};
        if (!c.wrap) {
            r.x = -std::numeric_limits<float>::max() / 4;
            r.w = std::numeric_limits<float>::max() / 2;
        }
    }
    return r;
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool isDrawing(const DrawCommand& c) {
    return c.kind != DrawCommand::Kind::PushClip && c.kind != DrawCommand::Kind::PopClip;
}

// The part of a plate that surely hides what is under it: an unturned plate
// of full alpha (a border is drawn over its fill, so it hides too), less its
// rounded corners (the largest square within each corner's quarter circle
// stays) and the soft rim its edges get. Empty for anything else: a picture
// may have transparent pixels, text is mostly gaps. A square-cornered edge
// at or past the window's edge keeps its rim out of sight.
Rect opaqueCore(const DrawCommand& c, const Rect& window) {
    if (c.kind != DrawCommand::Kind::Plate || c.color.a < 1 || c.rotationDegrees != 0 || c.rect.w <= 0 || c.rect.h <= 0)
        return {};
    constexpr float kRim = 2;  // reference units, more than the rim of one pixel at any scale up to 2x
    const float radius = std::clamp(c.cornerRadius, 0.0f, std::min(c.rect.w, c.rect.h) / 2);
    const float inset = radius * (1 - 1 / std::sqrt(2.0f)) + kRim;
    const bool square = radius <= 0;
    const float x0 = square && c.rect.x <= window.x ? c.rect.x : c.rect.x + inset;
    const float y0 = square && c.rect.y <= window.y ? c.rect.y : c.rect.y + inset;
    const float x1 =
        square && c.rect.x + c.rect.w >= window.x + window.w ? c.rect.x + c.rect.w : c.rect.x + c.rect.w - inset;
    const float y1 =
        square && c.rect.y + c.rect.h >= window.y + window.h ? c.rect.y + c.rect.h : c.rect.y + c.rect.h - inset;
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// Hiders kept while walking back through a frame: a few large plates do the
// hiding on every screen (backgrounds, panels, full-screen layers), and a
// short list keeps the walk linear.
constexpr std::size_t kMostHiders = 8;

}  // namespace

void DrawList::dropHidden(const Rect& window) {
    const std::size_t n = commands_.size();
    shown_.resize(n);
    cores_.resize(n);
    // (assign would take exactly n, growing again at each longer list)
    keep_.resize(n);
    std::fill(keep_.begin(), keep_.end(), std::uint8_t{1});
    // Forward: where each command can show, and each plate's covering core,
    // both within the clips in force.
    clips_.clear();
    clips_.push_back(window);
    for (std::size_t i = 0; i < n; ++i) {
        const DrawCommand& c = commands_[i];
        if (c.kind == DrawCommand::Kind::PushClip) {
            clips_.push_back(intersection(clips_.back(), c.rect));
        } else if (c.kind == DrawCommand::Kind::PopClip) {
            if (clips_.size() > 1) clips_.pop_back();
        } else {
            shown_[i] = intersection(reach(c), clips_.back());
            cores_[i] = intersection(opaqueCore(c, window), clips_.back());
            if (shown_[i].w <= 0 || shown_[i].h <= 0) keep_[i] = 0;
        }
    }
    clips_.clear();
    // Backward: a command wholly inside a later plate's core is hidden.
    Rect hiders[kMostHiders];
    std::size_t hiderCount = 0;
    for (std::size_t i = n; i-- > 0;) {
        if (!keep_[i] || !isDrawing(commands_[i])) continue;
        for (std::size_t h = 0; h < hiderCount; ++h)
            if (inside(shown_[i], hiders[h])) {
                keep_[i] = 0;
                break;
            }
        if (!keep_[i]) continue;
        const Rect& core = cores_[i];
        const float area = core.w * core.h;
        if (area <= 0) continue;
        if (hiderCount < kMostHiders) {
            hiders[hiderCount++] = core;
            continue;
        }
        std::size_t smallest = 0;
        for (std::size_t h = 1; h < hiderCount; ++h)
            if (hiders[h].w * hiders[h].h < hiders[smallest].w * hiders[smallest].h) smallest = h;
        if (hiders[smallest].w * hiders[smallest].h < area) hiders[smallest] = core;
    }
    // Compacts the kept commands; a clip pushed and popped with nothing
    // drawn in between goes with them.
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!keep_[i]) continue;
        if (commands_[i].kind == DrawCommand::Kind::PopClip && out > 0 &&
            commands_[out - 1].kind == DrawCommand::Kind::PushClip) {
            --out;
            continue;
        }
        commands_[out++] = commands_[i];
    }
    commands_.resize(out);
}

void DrawList::pushClip(const Rect& rect) {
    add(DrawCommand::Kind::PushClip).rect = rect;
    clips_.push_back(clips_.empty() ? rect : intersection(clips_.back(), rect));
}

void DrawList::popClip() {
    add(DrawCommand::Kind::PopClip);
    if (!clips_.empty()) clips_.pop_back();
}

void DrawList::cullFrom(std::size_t first) {
    if (clips_.empty() || first >= commands_.size()) return;
    const Rect& clip = clips_.back();
    auto outside = [&](const DrawCommand& c) {
        const bool drawing = c.kind != DrawCommand::Kind::PushClip && c.kind != DrawCommand::Kind::PopClip;
        return drawing && !overlaps(reach(c), clip);
    };
    commands_.erase(std::remove_if(commands_.begin() + static_cast<std::ptrdiff_t>(first), commands_.end(), outside),
                    commands_.end());
}

// addToDigest below must hash every field of DrawCommand, or a window whose
// only change is in a field it skips never redraws (and the SDL backend never
// repaints that spot). Binding the fields
// by name stops the build when one is added or removed: add it to the digest,
// then here, then to the table of fieldChanges in StillLoopTest.
[[maybe_unused]] constexpr auto kEveryDrawCommandField = [](const DrawCommand& c) {
    const auto& [kind, rect, rotationDegrees, color, cornerRadius, borderWidth, borderColor, preserveAspect, resource,
                 fontSize, hAlign, vAlign, wrap, maxLines, bold, outlineColor, outlineWidth] = c;
    return sizeof(kind) + sizeof(rect) + sizeof(rotationDegrees) + sizeof(color) + sizeof(cornerRadius) +
           sizeof(borderWidth) + sizeof(borderColor) + sizeof(preserveAspect) + sizeof(resource) + sizeof(fontSize) +
           sizeof(hAlign) + sizeof(vAlign) + sizeof(wrap) + sizeof(maxLines) + sizeof(bold) + sizeof(outlineColor) +
           sizeof(outlineWidth);
};

void addToDigest(Digest& d, const DrawCommand& c) {
    const std::uint8_t flags[7] = {static_cast<std::uint8_t>(c.kind),
                                   c.preserveAspect,
                                   static_cast<std::uint8_t>(c.hAlign),
                                   static_cast<std::uint8_t>(c.vAlign),
                                   c.wrap,
                                   c.bold,
                                   c.maxLines};
    d.bytes(flags, sizeof flags);
    d.rect(c.rect);
    if (c.kind == DrawCommand::Kind::PopClip || c.kind == DrawCommand::Kind::PushClip) return;
    d.number(c.rotationDegrees);
    d.color(c.color);
    d.number(c.cornerRadius);
    d.number(c.borderWidth);
    d.color(c.borderColor);
    d.number(c.fontSize);
    d.color(c.outlineColor);
    d.number(c.outlineWidth);
    d.text(c.resource);
}

std::uint64_t DrawList::fingerprint() const {
    Digest d;
    for (const DrawCommand& c : commands_) addToDigest(d, c);
    return d.value();
}

}  // namespace engine
