#pragma once
// Decoding a picture file into a surface at the size it is drawn. The file
// is checked (engine/PictureFile.hpp) before any decoder sees it; libpng
// then reads a PNG to be shrunk from the file with a reader that fails on a
// short read, and SDL_image reads any other picture from memory: neither can
// read past the bytes that passed the check, so every decode ends, in time
// proportional to the bounded file and pixel count.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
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

// `file` (which passed engine::checkPictureFile, of `fileBytes` and `own`
// size) decoded and shrunk to `scale` of its own size. A PNG drawn at half
// its size or less is decoded to size as the file is read, never whole;
// other pictures are read whole, checked again and decoded from memory.
DecodedPicture decodeCheckedFile(const std::filesystem::path& file, std::uintmax_t fileBytes,
                                 const engine::PictureSize& own, float scale);

// At most how much memory decoding `file` takes at once, told from its size
// and its header alone (the file is not checked here), with `scaleFor`
// picking the share of the own size it is decoded at: a row and the shrunk
// picture for a PNG decoded to size, else the file's bytes, the full-size
// surface and the first halving or a 32-bit copy. A picture whose size
// cannot be told so counts as one of the largest side.
std::size_t decodePeakBytes(const std::filesystem::path& file, const std::function<float(int, int)>& scaleFor);

// The file, its check and the decode, for `scaleFor` picking the share of
// the own size from the header's size.
template <class ScaleFor>
DecodedPicture decodePictureFile(const std::filesystem::path& file, ScaleFor&& scaleFor) {
    DecodedPicture out;
    std::uintmax_t fileBytes = 0;
    const std::optional<engine::PictureSize> size = engine::checkPictureFile(file, fileBytes, out.error);
    if (!size) return out;
    return decodeCheckedFile(file, fileBytes, *size, scaleFor(size->width, size->height));
}

}  // namespace engine_sdl
