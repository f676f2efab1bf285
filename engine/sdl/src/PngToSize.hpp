#pragma once
// A PNG decoded straight to a fraction of its size: libpng hands over one
// row at a time and each block of factor x factor pixels is averaged as its
// rows arrive, so the full-size picture (64 MiB for one of 4096 x 4096) is
// never in memory. SDL_image decodes only to full size, hence libpng here.
// Reads only the bytes it is given: a chunk running past them is libpng's
// error, never a short read it carries on from.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine_sdl {

// Whether this build decodes PNGs to size (the desktop's, with libpng).
bool pngToSizeAvailable();

// The PNG in `bytes` at 1/`factor` of its size (factor a power of two, at
// least 2; each side rounded down, at least 1 pixel), 32-bit RGBA. Null with
// `error` when it cannot be decoded; null with `interlaced` set for an
// interlaced PNG, whose rows come in seven passes: decode it whole instead.
SDL_Surface* decodePngShrunk(std::span<const unsigned char> bytes, int factor, std::string& error, bool& interlaced);
// The same from the first `fileBytes` bytes of `file`, read as decoding goes.
SDL_Surface* decodePngShrunk(const std::filesystem::path& file, std::uintmax_t fileBytes, int factor,
                             std::string& error, bool& interlaced);

}  // namespace engine_sdl
