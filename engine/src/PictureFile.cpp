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

// The bytes the walks below read, from memory or from a file: `read`
// copies `n` bytes at `at` into `into`, false when they are not all there.
class MemorySource {
public:
    explicit MemorySource(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    std::uint64_t size() const { return bytes_.size(); }
    bool read(std::uint64_t at, unsigned char* into, std::size_t n) const {
        if (at > bytes_.size() || n > bytes_.size() - at) return false;
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at), n, into);
        return true;
    }

private:
    std::span<const unsigned char> bytes_;
};

class FileSource {
public:
    FileSource(std::ifstream& in, std::uint64_t size) : in_(in), size_(size) {}
    std::uint64_t size() const { return size_; }
    bool read(std::uint64_t at, unsigned char* into, std::size_t n) const {
        if (at > size_ || n > size_ - at) return false;
        in_.seekg(static_cast<std::streamoff>(at));
        return static_cast<bool>(in_.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(n)));
    }

private:
    std::ifstream& in_;
    std::uint64_t size_;
};

// PNG: the signature, IHDR first, then chunks of length, type, data and
// CRC, each wholly inside the bytes, up to and including IEND.
template <class Source>
std::optional<PictureSize> pngSize(const Source& bytes, std::string& error) {
    std::uint64_t at = sizeof kPngSignature;
    std::uint32_t width = 0, height = 0;
    bool first = true;
    unsigned char head[16];
    while (bytes.size() - at >= 12 && bytes.read(at, head, 8)) {
        const std::uint32_t length = bigEndian(head, 4);
        const std::string type(reinterpret_cast<const char*>(head + 4), 4);
        if (length > kLargestPngChunk || length > bytes.size() - at - 12) {
            error = "PNG chunk " + type + " at byte " + std::to_string(at) + " runs past the end of the file";
            return std::nullopt;
        }
        if (first) {
            if (type != "IHDR" || length != 13 || !bytes.read(at + 8, head + 8, 8)) {
                error = "PNG without an IHDR chunk first";
                return std::nullopt;
            }
            width = bigEndian(head + 8, 4);
            height = bigEndian(head + 12, 4);
            first = false;
        }
        at += 12 + std::uint64_t{length};
        if (type == "IEND") return usableSize(width, height, error);
    }
    error = first ? "PNG header cut short" : "PNG cut short: no IEND chunk";
    return std::nullopt;
}

// JPEG: segments after the start marker, each wholly inside the bytes, until
// the start of the image data; the frame header gives the size. The image
// data itself has no lengths: its decoder ends at the end of the bytes.
template <class Source>
std::optional<PictureSize> jpegSize(const Source& bytes, std::string& error) {
    std::uint64_t at = 2;
    std::optional<PictureSize> size;
    unsigned char marker[2], length2[2], frame[5];
    while (bytes.read(at, marker, 2) && marker[0] == 0xFF) {
        const unsigned char kind = marker[1];
        if (kind == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        at += 2;
        if (kind == 0xD8 || (kind >= 0xD0 && kind <= 0xD7) || kind == 0x01) continue;  // no length
        if (kind == 0xD9) break;  // end of image before any image data
        if (!bytes.read(at, length2, 2)) break;
        const std::uint32_t length = bigEndian(length2, 2);
        if (length < 2 || length > bytes.size() - at) {
            error = "JPEG segment at byte " + std::to_string(at - 2) + " runs past the end of the file";
            return std::nullopt;
        }
        const bool startOfFrame = kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC;
        if (startOfFrame) {
            if (length < 7 || !bytes.read(at + 2, frame, 5)) break;
            if (!size)
                if (!(size = usableSize(bigEndian(&frame[3], 2), bigEndian(&frame[1], 2), error))) return std::nullopt;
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

// The size of `file` when it is a regular file within the bound; else nothing with `error`.
std::optional<std::uintmax_t> boundedFileSize(const std::filesystem::path& file, std::string& error) {
    std::error_code code;
    // Only a regular file: opening a named pipe would wait for a writer.
    if (!std::filesystem::is_regular_file(file, code)) {
        error = "no such file";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, code);
    if (code || size > kLargestPictureFileBytes) {
        error = code ? code.message()
                     : std::to_string(size) + " bytes, more than " + std::to_string(kLargestPictureFileBytes) +
                           " for a picture";
        return std::nullopt;
    }
    return size;
}

template <class Source>
std::optional<PictureSize> checkPicture(const Source& bytes, std::string& error) {
    unsigned char magic[8];
    if (!bytes.read(0, magic, 8)) {
        error = "file too short for a picture";
        return std::nullopt;
    }
    if (std::equal(std::begin(kPngSignature), std::end(kPngSignature), magic)) {
        std::optional<PictureSize> size = pngSize(bytes, error);
        if (size) size->png = true;
        return size;
    }
    if (magic[0] == 0xFF && magic[1] == 0xD8) return jpegSize(bytes, error);
    error = "not a PNG or JPEG picture";
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> checkPictureBytes(std::span<const unsigned char> bytes, std::string& error) {
    return checkPicture(MemorySource(bytes), error);
}

std::optional<PictureSize> checkPictureFile(const std::filesystem::path& file, std::uintmax_t& fileBytes,
                                            std::string& error) {
    const std::optional<std::uintmax_t> size = boundedFileSize(file, error);
    if (!size) return std::nullopt;
    fileBytes = *size;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return std::nullopt;
    }
    return checkPicture(FileSource(in, *size), error);
}

std::optional<std::vector<unsigned char>> readPictureFile(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::uintmax_t> size = boundedFileSize(file, error);
    if (!size) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(*size));
    // A file that shrank since its size was taken reads short and is refused;
    // one that grew is read only as far as that size.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read the file";
        return std::nullopt;
    }
    return bytes;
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
