#pragma once
// The largest pictures the program reads or makes: every width and height
// taken from a file, an archive or the clipboard is checked against these
// before anything is allocated for it.
#include <cstdint>

constexpr std::int64_t kMaxPictureSide = 16384;
constexpr std::int64_t kMaxPicturePixels = std::int64_t{64} << 20;

constexpr bool PictureSizeAllowed(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}
