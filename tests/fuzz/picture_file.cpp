// The picture path over any bytes: the structure and size check every
// picture passes first, then, for bytes that pass it, the decodes the
// picture cache runs: whole (SDL_image from memory) and shrunk to half size,
// and a PNG decoded straight to a fifth of its size (libpng, row by row).
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PictureDecode.hpp"
#include "engine/PictureFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::span<const unsigned char> bytes(data, size);
    const std::optional<engine::PictureSize> picture = engine::checkPictureBytes(bytes, error);
    if (!picture) return 0;
    for (const float scale : {0.5f, 0.2f}) {
        engine_sdl::DecodedPicture decoded =
            engine_sdl::decodePictureAt(std::vector<unsigned char>(bytes.begin(), bytes.end()), scale);
        if (decoded.surface) SDL_FreeSurface(decoded.surface);
    }
    return 0;
}
