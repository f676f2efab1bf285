#include "PngToSize.hpp"

#ifdef LUMORRA_PNG_TO_SIZE

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine_sdl {

namespace {

// The bytes in memory, or a file read as far as its checked size.
struct Reader {
    std::span<const unsigned char> bytes;
    std::FILE* file = nullptr;
    std::uintmax_t size = 0;
    std::uintmax_t at = 0;
    std::string error;
};

// Fails on a short read: the bytes end where the file ended when it was checked.
void readBytes(png_structp png, png_bytep into, png_size_t size) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    if (size > reader->size - reader->at) png_error(png, "the picture ends before its data");
    if (reader->file) {
        if (std::fread(into, 1, size, reader->file) != size) png_error(png, "the picture file ends before its data");
    } else {
        std::memcpy(into, reader->bytes.data() + reader->at, size);
    }
    reader->at += size;
}

void onError(png_structp png, png_const_charp message) {
    static_cast<Reader*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

// Ancillary chunks libpng skips (a damaged text chunk, say) are no concern of the game's.
void onWarning(png_structp, png_const_charp) {}

SDL_Surface* decodeShrunk(Reader& reader, int factor, std::string& error, bool& interlaced) {
    interlaced = false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "no memory to decode the picture";
        return nullptr;
    }
    // Everything that lives across a jump out of libpng is made before it
    // (or is volatile) and freed after it.
    std::vector<unsigned char> row;
    std::vector<std::uint32_t> sums;
    SDL_Surface* volatile out = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (out) SDL_FreeSurface(out);
        error = "PNG: " + reader.error;
        return nullptr;
    }
    png_set_read_fn(png, &reader, readBytes);
    png_read_info(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        interlaced = true;
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    // Every kind of PNG as 8-bit red, green, blue and alpha.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4) png_error(png, "unexpected row layout");

    const auto f = static_cast<png_uint_32>(factor);
    const int outWidth = static_cast<int>(std::max<png_uint_32>(1, width / f));
    const int outHeight = static_cast<int>(std::max<png_uint_32>(1, height / f));
    out = SDL_CreateRGBSurfaceWithFormat(0, outWidth, outHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) png_error(png, "no memory for the shrunk picture");
    row.resize(std::size_t{width} * 4);
    sums.assign(static_cast<std::size_t>(outWidth) * 4, 0);
    // A block is f x f pixels, but a side smaller than f makes a block of what there is.
    const png_uint_32 blockWidth = std::min(f, width), blockHeight = std::min(f, height);
    const std::uint32_t perBlock = blockWidth * blockHeight;
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, row.data(), nullptr);
        const png_uint_32 outY = y / blockHeight;
        if (outY >= static_cast<png_uint_32>(outHeight)) continue;  // the rows past the last whole block
        for (int x = 0; x < outWidth; ++x) {
            std::uint32_t* sum = &sums[static_cast<std::size_t>(x) * 4];
            const unsigned char* pixel = &row[static_cast<std::size_t>(x) * blockWidth * 4];
            for (png_uint_32 i = 0; i < blockWidth; ++i, pixel += 4)
                for (int c = 0; c < 4; ++c) sum[c] += pixel[c];
        }
        if ((y + 1) % blockHeight != 0) continue;
        auto* line = static_cast<unsigned char*>(out->pixels) + static_cast<std::size_t>(outY) * out->pitch;
        for (std::size_t i = 0; i < sums.size(); ++i)
            line[i] = static_cast<unsigned char>((sums[i] + perBlock / 2) / perBlock);
        std::fill(sums.begin(), sums.end(), 0);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

}  // namespace

bool pngToSizeAvailable() { return true; }

SDL_Surface* decodePngShrunk(std::span<const unsigned char> bytes, int factor, std::string& error, bool& interlaced) {
    Reader reader;
    reader.bytes = bytes;
    reader.size = bytes.size();
    return decodeShrunk(reader, factor, error, interlaced);
}

SDL_Surface* decodePngShrunk(const std::filesystem::path& file, std::uintmax_t fileBytes, int factor,
                             std::string& error, bool& interlaced) {
    interlaced = false;
    Reader reader;
    reader.file = std::fopen(file.c_str(), "rb");
    reader.size = fileBytes;
    if (!reader.file) {
        error = "cannot read the file";
        return nullptr;
    }
    SDL_Surface* out = decodeShrunk(reader, factor, error, interlaced);
    std::fclose(reader.file);
    return out;
}

}  // namespace engine_sdl

#else

namespace engine_sdl {

bool pngToSizeAvailable() { return false; }

SDL_Surface* decodePngShrunk(std::span<const unsigned char>, int, std::string& error, bool& interlaced) {
    interlaced = false;
    error = "this build decodes pictures whole";
    return nullptr;
}

SDL_Surface* decodePngShrunk(const std::filesystem::path&, std::uintmax_t, int, std::string& error, bool& interlaced) {
    interlaced = false;
    error = "this build decodes pictures whole";
    return nullptr;
}

}  // namespace engine_sdl

#endif
