#include "engine/DrawList.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// FNV-1a over the bytes of each value, 64 bits: a frame has a few hundred
// commands, so a simple byte hash costs microseconds, and a chance collision
// would cost one skipped frame until the next change.
class Digest {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= 1099511628211ULL;
        }
    }
    void number(float f) {
        // -0 and 0 draw the same.
        std::uint32_t bits = 0;
        if (f != 0.0f) std::memcpy(&bits, &f, sizeof bits);
        bytes(&bits, sizeof bits);
    }
    void rect(const Rect& r) {
        number(r.x);
        number(r.y);
        number(r.w);
        number(r.h);
    }
    void color(const Color& c) {
        number(c.r);
        number(c.g);
        number(c.b);
        number(c.a);
    }
    void text(const std::string* s) {
        const std::uint64_t size = s ? s->size() : ~0ULL;
        bytes(&size, sizeof size);
        if (s) bytes(s->data(), s->size());
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ULL;
};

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

}  // namespace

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

// The fingerprint below must hash every field of DrawCommand, or a window
// whose only change is in a field it skips never redraws. Binding the fields
// by name stops the build when one is added or removed: add it to the digest,
// then here, then to the table of fieldChanges in StillLoopTest.
[[maybe_unused]] constexpr auto kEveryDrawCommandField = [](const DrawCommand& c) {
    const auto& [kind, rect, rotationDegrees, color, cornerRadius, borderWidth, borderColor, preserveAspect, resource,
                 fontSize, hAlign, vAlign, wrap, maxLines, bold, outlineColor, outlineWidth] = c;
    return sizeof(kind) + sizeof(rect) + sizeof(rotationDegrees) + sizeof(color) + sizeof(cornerRadius) +
           sizeof(borderWidth) + sizeof(borderColor) + sizeof(preserveAspect) + sizeof(resource) + sizeof(fontSize) +
           sizeof(hAlign) + sizeof(vAlign) + sizeof(wrap) + sizeof(maxLines) + sizeof(bold) + sizeof(outlineColor) + sizeof(outlineWidth);
};

std::uint64_t DrawList::fingerprint() const {
    Digest d;
    for (const DrawCommand& c : commands_) {
        const std::uint8_t flags[7] = {static_cast<std::uint8_t>(c.kind), c.preserveAspect, static_cast<std::uint8_t>(c.hAlign),
                                       static_cast<std::uint8_t>(c.vAlign), c.wrap, c.bold, c.maxLines};
        d.bytes(flags, sizeof flags);
        d.rect(c.rect);
        if (c.kind == DrawCommand::Kind::PopClip || c.kind == DrawCommand::Kind::PushClip) continue;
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
    return d.value();
}

}  // namespace engine
