#pragma once
// A picture file's pixel size, read from its header without decoding it, so
// that a picture too large to use is refused before it takes any memory.
// SDL_image can only tell a size by decoding the whole picture, so the two
// headers the game ships (PNG, JPEG) are read here.
#include <filesystem>
#include <optional>
#include <string>

namespace engine_sdl {

struct PictureSize {
    int width = 0, height = 0;
};

// The size in the header of a PNG or JPEG file, or nothing with the reason in
// `error` (no such regular file, another format, a damaged header).
std::optional<PictureSize> readPictureSize(const std::filesystem::path& file, std::string& error);

}  // namespace engine_sdl
