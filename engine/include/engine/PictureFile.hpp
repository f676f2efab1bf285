#pragma once
// A picture file checked before any decoder sees it: within a size bound,
// its structure walked so that every part it announces lies within its
// bytes, and its pixel size taken from its header. A PNG decoder fed a
// chunk whose length runs past the end of the file can spin on the short
// read for ever; a decoder given bytes that passed this check and read from
// memory never reads past them. The game's picture loader and the content
// checker both run this one check, so the checker refuses what the game
// would refuse.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PictureSize {
    int width = 0, height = 0;
    bool png = false;  // else JPEG
};

// More pixels a side than any picture drawn on a screen needs.
inline constexpr int kLargestPictureSide = 4096;
// A picture file larger than this is refused unread: a PNG of the largest
// side stored without compression fits in it.
inline constexpr std::uintmax_t kLargestPictureFileBytes = std::uintmax_t{80} << 20;

// The file's bytes, or nothing with the reason in `error` (no such regular
// file, larger than kLargestPictureFileBytes, unreadable).
std::optional<std::vector<unsigned char>> readPictureFile(const std::filesystem::path& file, std::string& error);

// The pixel size of a PNG or JPEG held in `bytes`, or nothing with the reason
// in `error`: another format, a damaged header, a part (PNG chunk, JPEG
// segment before the image data) running past the end, no PNG end chunk, no
// pixels, or more than kLargestPictureSide a side.
std::optional<PictureSize> checkPictureBytes(std::span<const unsigned char> bytes, std::string& error);

// The same check over the file itself, read part by part as the walk goes:
// its bytes are never all in memory. `fileBytes` is its size.
std::optional<PictureSize> checkPictureFile(const std::filesystem::path& file, std::uintmax_t& fileBytes,
                                            std::string& error);

// Both: the file read and checked; `bytes` holds it when it passed.
std::optional<PictureSize> readCheckedPicture(const std::filesystem::path& file, std::vector<unsigned char>& bytes,
                                              std::string& error);

}  // namespace engine
