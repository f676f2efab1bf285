#include "engine/PictureFile.hpp"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The largest chunk length a PNG may announce.
constexpr std::uint32_t kLargestPngChunk = 0x7FFFFFFFu;

std::uint32_t bigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

std::string sizeText(std::uint32_t width, std::uint32_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

std::optional<PictureSize> usableSize(std::uint32_t width, std::uint32_t height, std::string& error) {
    if (width == 0 || height == 0) {
        error = "the picture has no pixels";
        return std::nullopt;
    }
    const auto largest = static_cast<std::uint32_t>(kLargestPictureSide);
    if (width > largest || height > largest) {
        error = sizeText(width, height) + " pixels, more than " + std::to_string(kLargestPictureSide) + " a side";
        return std::nullopt;
    }
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

// PNG: the signature, IHDR first, then chunks of length, type, data and
// CRC, each wholly inside the bytes, up to and including IEND.
std::optional<PictureSize> pngSize(std::span<const unsigned char> bytes, std::string& error) {
    std::size_t at = sizeof kPngSignature;
    std::uint32_t width = 0, height = 0;
    bool first = true;
    while (bytes.size() - at >= 12) {
        const std::uint32_t length = bigEndian(&bytes[at], 4);
        const std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        if (length > kLargestPngChunk || length > bytes.size() - at - 12) {
            error = "PNG chunk " + std::string(type) + " at byte " + std::to_string(at) + " runs past the end of the file";
            return std::nullopt;
        }
        if (first) {
            if (type != "IHDR" || length != 13) {
                error = "PNG without an IHDR chunk first";
                return std::nullopt;
            }
            width = bigEndian(&bytes[at + 8], 4);
            height = bigEndian(&bytes[at + 12], 4);
            first = false;
        }
        at += 12 + std::size_t{length};
        if (type == "IEND") return usableSize(width, height, error);
    }
    error = first ? "PNG header cut short" : "PNG cut short: no IEND chunk";
    return std::nullopt;
}

// JPEG: segments after the start marker, each wholly inside the bytes, until
// the start of the image data; the frame header gives the size. The image
// data itself has no lengths: its decoder ends at the end of the bytes.
std::optional<PictureSize> jpegSize(std::span<const unsigned char> bytes, std::string& error) {
    std::size_t at = 2;
    std::optional<PictureSize> size;
    while (at + 2 <= bytes.size() && bytes[at] == 0xFF) {
        const unsigned char kind = bytes[at + 1];
        if (kind == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        at += 2;
        if (kind == 0xD8 || (kind >= 0xD0 && kind <= 0xD7) || kind == 0x01) continue;  // no length
        if (kind == 0xD9) break;  // end of image before any image data
        if (at + 2 > bytes.size()) break;
        const std::uint32_t length = bigEndian(&bytes[at], 2);
        if (length < 2 || length > bytes.size() - at) {
            error = "JPEG segment at byte " + std::to_string(at - 2) + " runs past the end of the file";
            return std::nullopt;
        }
        const bool startOfFrame = kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC;
        if (startOfFrame) {
            if (length < 7) break;
            if (!size)
                if (!(size = usableSize(bigEndian(&bytes[at + 5], 2), bigEndian(&bytes[at + 3], 2), error)))
                    return std::nullopt;
        }
        if (kind == 0xDA) {
            if (size) return size;
            break;
        }
        at += length;
    }
    error = "JPEG without a readable frame header before its image data";
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<unsigned char>> readPictureFile(const std::filesystem::path& file, std::string& error) {
    std::error_code code;
    // Only a regular file: opening a named pipe would wait for a writer.
    if (!std::filesystem::is_regular_file(file, code)) {
        error = "no such file";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, code);
    if (code || size > kLargestPictureFileBytes) {
        error = code ? code.message()
                     : std::to_string(size) + " bytes, more than " + std::to_string(kLargestPictureFileBytes) + " for a picture";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    // A file that shrank since its size was taken reads short and is refused;
    // one that grew is read only as far as that size.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read the file";
        return std::nullopt;
    }
    return bytes;
}

std::optional<PictureSize> checkPictureBytes(std::span<const unsigned char> bytes, std::string& error) {
    if (bytes.size() < 8) {
        error = "file too short for a picture";
        return std::nullopt;
    }
    if (std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin())) return pngSize(bytes, error);
    if (bytes[0] == 0xFF && bytes[1] == 0xD8) return jpegSize(bytes, error);
    error = "not a PNG or JPEG picture";
    return std::nullopt;
}

std::optional<PictureSize> readCheckedPicture(const std::filesystem::path& file, std::vector<unsigned char>& bytes,
                                              std::string& error) {
    std::optional<std::vector<unsigned char>> read = readPictureFile(file, error);
    if (!read) return std::nullopt;
    const std::optional<PictureSize> size = checkPictureBytes(*read, error);
    if (size) bytes = std::move(*read);
    return size;
}

}  // namespace engine
