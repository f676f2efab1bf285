#pragma once
// Decoding a picture file into a surface at the size it is drawn. The file
// is read whole and checked (engine/PictureFile.hpp) before SDL_image sees
// it, and SDL_image reads it from memory: it can never read past the bytes
// that passed the check, so every decode ends, and ends in time proportional
// to the bounded file and pixel count.
#include <SDL.h>

#include <cstddef>
#include <filesystem>
#include <span>
#include <optional>
#include <string>
#include <vector>

#include "engine/PictureFile.hpp"

namespace engine_sdl {

struct DecodedPicture {
    SDL_Surface* surface = nullptr;  // owned by the caller
    int width = 0, height = 0;       // the picture's own size
    float scale = 0;                 // surface size / own size
    std::string error;               // not empty: the picture cannot be used
};

// `bytes` (which passed engine::checkPictureBytes) decoded and shrunk to
// `scale` of its own size (1: as it is); the bytes are let go as soon as
// the decoder is done with them. Safe on any thread: touches no renderer and
// logs nothing.
DecodedPicture decodePictureAt(std::vector<unsigned char> bytes, float scale);

// At most how much memory decoding `file` takes at once, told from its size
// and its header alone (the file is not checked here): the file's bytes,
// the full-size surface and the first halving or a 32-bit copy. A picture
// whose size cannot be told so counts as one of the largest side.
std::size_t decodePeakBytes(const std::filesystem::path& file);

// The file, its check and the decode, for `scaleFor` picking the share of
// the own size from the header's size.
template <class ScaleFor>
DecodedPicture decodePictureFile(const std::filesystem::path& file, ScaleFor&& scaleFor) {
    DecodedPicture out;
    std::vector<unsigned char> bytes;
    const std::optional<engine::PictureSize> size = engine::readCheckedPicture(file, bytes, out.error);
    if (!size) return out;
    return decodePictureAt(std::move(bytes), scaleFor(size->width, size->height));
}

}  // namespace engine_sdl
