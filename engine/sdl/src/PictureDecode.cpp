#include "PictureDecode.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <system_error>

#include "PngToSize.hpp"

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

// `picture` shrunk to `width` x `height` by halvings (each an exact 2 x 2
// average) and one last step; takes ownership of `picture`. Null on failure.
SDL_Surface* shrunkTo(SDL_Surface* picture, int width, int height) {
    if (picture->w == width && picture->h == height) return picture;
    // The linear stretch works on 32-bit pixels only; a picture decoded with
    // them is shrunk as it is, without a full-size copy.
    SDL_Surface* current = picture;
    if (picture->format->BytesPerPixel != 4 || SDL_ISPIXELFORMAT_INDEXED(picture->format->format)) {
        current = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(picture);
    }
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

int scaled(int side, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * scale)));
}

// The power of two the halvings to `width` x `height` would reach: the
// factor a PNG is decoded down by straight away.
int halvingFactor(int ownWidth, int ownHeight, int width, int height) {
    int factor = 1;
    while (ownWidth / (factor * 2) >= width && ownHeight / (factor * 2) >= height) factor *= 2;
    return factor;
}

// A PNG drawn at half its size or less, decoded straight to size by
// `decode(factor, error, interlaced)`. False when it is to be decoded whole
// instead (no PNG, drawn larger, interlaced, a build without it); `out` is
// then untouched.
template <class Decode>
bool decodedToSize(const engine::PictureSize& own, float scale, DecodedPicture& out, Decode&& decode) {
    if (!own.png || scale >= 1 || !pngToSizeAvailable()) return false;
    const int width = scaled(own.width, scale), height = scaled(own.height, scale);
    const int factor = halvingFactor(own.width, own.height, width, height);
    if (factor < 2) return false;
    bool interlaced = false;
    std::string error;
    SDL_Surface* shrunk = decode(factor, error, interlaced);
    if (!shrunk && interlaced) return false;
    out.width = own.width;
    out.height = own.height;
    out.scale = scale;
    out.surface = shrunk ? shrunkTo(shrunk, width, height) : nullptr;
    if (!out.surface) out.error = shrunk ? SDL_GetError() : error;
    return true;
}

// SDL_image's decode of the whole picture from memory, then the shrink.
DecodedPicture decodedWhole(std::vector<unsigned char> bytes, float scale) {
    DecodedPicture out;
    out.scale = std::min(scale, 1.0f);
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
    out.surface = out.scale >= 1 ? full : shrunkTo(full, scaled(full->w, out.scale), scaled(full->h, out.scale));
    if (!out.surface) out.error = SDL_GetError();
    return out;
}

}  // namespace

DecodedPicture decodePictureAt(std::vector<unsigned char> bytes, float scale) {
    DecodedPicture out;
    std::string error;
    const std::optional<engine::PictureSize> own = engine::checkPictureBytes(bytes, error);
    if (own && decodedToSize(*own, std::min(scale, 1.0f), out, [&](int factor, std::string& e, bool& interlaced) {
            return decodePngShrunk(bytes, factor, e, interlaced);
        }))
        return out;
    return decodedWhole(std::move(bytes), scale);
}

DecodedPicture decodeCheckedFile(const std::filesystem::path& file, std::uintmax_t fileBytes,
                                 const engine::PictureSize& own, float scale) {
    DecodedPicture out;
    if (decodedToSize(own, std::min(scale, 1.0f), out, [&](int factor, std::string& error, bool& interlaced) {
            return decodePngShrunk(file, fileBytes, factor, error, interlaced);
        }))
        return out;
    // Read whole and checked again from memory: SDL_image then reads nothing else.
    std::vector<unsigned char> bytes;
    if (!engine::readCheckedPicture(file, bytes, out.error)) return out;
    return decodedWhole(std::move(bytes), scale);
}

std::size_t decodePeakBytes(const std::filesystem::path& file, const std::function<float(int, int)>& scaleFor) {
    std::error_code error;
    const std::uintmax_t fileBytes =
        std::min(std::filesystem::file_size(file, error), engine::kLargestPictureFileBytes);
    int width = engine::kLargestPictureSide, height = engine::kLargestPictureSide;
    bool png = false;
    unsigned char head[24] = {};
    std::ifstream in(file, std::ios::binary);
    if (in.read(reinterpret_cast<char*>(head), sizeof head) && head[0] == 0x89 && head[1] == 'P' &&
        std::string_view(reinterpret_cast<const char*>(head + 12), 4) == "IHDR") {
        auto side = [&](int at) {
            const std::uint32_t v = (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
                                    (std::uint32_t{head[at + 2]} << 8) | head[at + 3];
            return static_cast<int>(std::clamp<std::uint32_t>(v, 1, engine::kLargestPictureSide));
        };
        width = side(16);
        height = side(20);
        png = true;
    }
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const float scale = std::min(1.0f, scaleFor(width, height));
    const int factor = png && pngToSizeAvailable() && scale < 1
                           ? halvingFactor(width, height, scaled(width, scale), scaled(height, scale))
                           : 1;
    // Decoded to size: a row of the picture and the shrunk one, twice for the last step.
    if (factor >= 2) return static_cast<std::size_t>(width) * 4 + pixels / (factor * factor) * 4 * 2;
    return static_cast<std::size_t>(error ? 0 : fileBytes) + pixels * 4 * 2;
}

}  // namespace engine_sdl
