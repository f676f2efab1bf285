#include "PictureDecode.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <system_error>

namespace engine_sdl {

namespace {

SDL_Surface* stretched(SDL_Surface* from, int width, int height) {
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, from->format->format);
    if (to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) != 0) {
        SDL_FreeSurface(to);
        to = nullptr;
    }
    return to;
}

// `picture` shrunk to `scale` of its size by halvings (each an exact 2 x 2
// average) and one last step; takes ownership of `picture`. Null on failure.
SDL_Surface* shrunk(SDL_Surface* picture, float scale) {
    if (scale >= 1) return picture;
    // The linear stretch works on 32-bit pixels only; a picture decoded with
    // them is shrunk as it is, without a full-size copy.
    SDL_Surface* current = picture;
    if (picture->format->BytesPerPixel != 4 || SDL_ISPIXELFORMAT_INDEXED(picture->format->format)) {
        current = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(picture);
    }
    if (!current) return nullptr;
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(current->w) * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(current->h) * scale)));
    while (current && current->w / 2 >= width && current->h / 2 >= height) {
        SDL_Surface* half = stretched(current, current->w / 2, current->h / 2);
        SDL_FreeSurface(current);
        current = half;
    }
    if (current && (current->w != width || current->h != height)) {
        SDL_Surface* last = stretched(current, width, height);
        SDL_FreeSurface(current);
        current = last;
    }
    return current;
}

}  // namespace

DecodedPicture decodePictureAt(std::vector<unsigned char> bytes, float scale) {
    DecodedPicture out;
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* full = memory ? IMG_Load_RW(memory, 1) : nullptr;
    std::vector<unsigned char>().swap(bytes);
    if (!full) {
        out.error = memory ? IMG_GetError() : SDL_GetError();
        return out;
    }
    // The decoder has the last word on the size.
    out.width = full->w;
    out.height = full->h;
    out.scale = std::min(scale, 1.0f);
    out.surface = shrunk(full, out.scale);
    if (!out.surface) out.error = SDL_GetError();
    return out;
}

std::size_t decodePeakBytes(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t fileBytes = std::min(std::filesystem::file_size(file, error), engine::kLargestPictureFileBytes);
    std::size_t pixels = static_cast<std::size_t>(engine::kLargestPictureSide) * engine::kLargestPictureSide;
    unsigned char head[24] = {};
    std::ifstream in(file, std::ios::binary);
    if (in.read(reinterpret_cast<char*>(head), sizeof head) && head[0] == 0x89 && head[1] == 'P' &&
        std::string_view(reinterpret_cast<const char*>(head + 12), 4) == "IHDR") {
        auto side = [&](int at) {
            const std::uint32_t v = (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
                                    (std::uint32_t{head[at + 2]} << 8) | head[at + 3];
            return std::min<std::size_t>(v, engine::kLargestPictureSide);
        };
        pixels = side(16) * side(20);
    }
    return static_cast<std::size_t>(error ? 0 : fileBytes) + pixels * 4 * 2;
}

}  // namespace engine_sdl
