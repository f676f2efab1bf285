// The picture path over any bytes: the structure and size check every
// picture passes first, then, for bytes that pass it, SDL_image's decode from
// memory and the shrink to half size, as the picture cache runs them.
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
    engine_sdl::DecodedPicture decoded =
        engine_sdl::decodePictureAt(std::vector<unsigned char>(bytes.begin(), bytes.end()), 0.5f);
    if (decoded.surface) SDL_FreeSurface(decoded.surface);
    return 0;
}
