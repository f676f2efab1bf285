/*
 * Finds a picture's pixel size from the first bytes of its file. readPictureSize checks the
 * leading bytes, not the file extension, and hands the open stream to the PNG or JPEG reader. Each
 * reader returns a size or fills `error` and returns nothing; on success `error` is left
 * untouched.
 */
#include "PictureHeader.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <system_error>

namespace engine_sdl {

namespace {

// Each step shifts the value up a byte and adds the next: 0x04, 0x38 gives 4 * 256 + 56 = 1080.
// More than 4 bytes would push the first ones out.
std::uint32_t bigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// PNG: the signature, then the IHDR chunk with width and height first.
std::optional<PictureSize> pngSize(std::istream& in, std::string& error) {
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        error = "PNG header cut short";
        return std::nullopt;
    }
    if (std::string_view(reinterpret_cast<const char*>(head.data()) + 12, 4) != "IHDR") {
        error = "PNG without an IHDR chunk first";
        return std::nullopt;
    }
    // Capped before the cast, since a damaged header can hold a value above INT32_MAX, which would
    // turn negative as an int and slip under an upper size limit.
    return PictureSize{static_cast<int>(std::min<std::uint32_t>(bigEndian(&head[16], 4), INT32_MAX)),
                       static_cast<int>(std::min<std::uint32_t>(bigEndian(&head[20], 4), INT32_MAX))};
}

// JPEG: segments after the start marker until a start-of-frame segment,
// whose height and width follow its sample precision.
std::optional<PictureSize> jpegSize(std::istream& in, std::string& error) {
    in.seekg(2);
    for (;;) {
        unsigned char marker[2];
        if (!in.read(reinterpret_cast<char*>(marker), 2) || marker[0] != 0xFF) break;
        const unsigned char kind = marker[1];
        if (kind == 0xFF) {  // fill byte
            // Steps back one byte so that this 0xFF can be the first half of the next marker.
            in.seekg(-1, std::ios::cur);
            continue;
        }
        if (kind == 0xD8 || (kind >= 0xD0 && kind <= 0xD7) || kind == 0x01) continue;  // no length
        if (kind == 0xD9 || kind == 0xDA) break;  // end of image, start of scan: no frame header came
        unsigned char length[2];
        if (!in.read(reinterpret_cast<char*>(length), 2)) break;
        const std::uint32_t size = bigEndian(length, 2);
        // The length counts its own two bytes, so 16 leaves 14 to skip; below 2 the unsigned
        // subtraction further down would wrap around.
        if (size < 2) break;
        // C4, C8 and CC lie within the range but do not start a frame.
        const bool startOfFrame = kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC;
        if (startOfFrame) {
            unsigned char frame[5];
            if (!in.read(reinterpret_cast<char*>(frame), 5)) break;
            return PictureSize{static_cast<int>(bigEndian(&frame[3], 2)), static_cast<int>(bigEndian(&frame[1], 2))};
        }
        in.seekg(static_cast<std::streamoff>(size - 2), std::ios::cur);
    }
    error = "JPEG without a readable frame header";
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> readPictureSize(const std::filesystem::path& file, std::string& error) {
    std::error_code code;
    // Only a regular file: opening a named pipe would wait for a writer.
    if (!std::filesystem::is_regular_file(file, code)) {
        error = "no such file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    unsigned char magic[8] = {};
    if (!in.read(reinterpret_cast<char*>(magic), 8)) {
        error = "file too short for a picture";
        return std::nullopt;
    }
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // pngSize reads from the signature on; jpegSize sets its own position.
    in.seekg(0);
    if (std::equal(std::begin(kPng), std::end(kPng), magic)) return pngSize(in, error);
    if (magic[0] == 0xFF && magic[1] == 0xD8) return jpegSize(in, error);
    error = "not a PNG or JPEG picture";
    return std::nullopt;
}

}  // namespace engine_sdl
