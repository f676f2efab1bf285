#pragma once
// FNV-1a over the bytes of each value, 64 bits: a frame has a few hundred
// commands, so a simple byte hash costs microseconds, and a chance collision
// would cost one skipped frame (or one unrepainted spot) until the next change.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Platform.hpp"

namespace engine {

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
    void integer(int i) { bytes(&i, sizeof i); }
    void rect(const Rect& r) {
        for (float f : {r.x, r.y, r.w, r.h}) number(f);
    }
    void color(const Color& c) {
        for (float f : {c.r, c.g, c.b, c.a}) number(f);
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

// Adds everything a command shows (texts and picture names by their
// contents); a clip command by its rectangle only.
void addToDigest(Digest& d, const DrawCommand& c);

}  // namespace engine
