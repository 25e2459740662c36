/*
 * Turns the header block and stored bits of a .bmp file into the one form the bitmap keeps.
 * ReadBmpFileLayout must run first: it checks the header and any masks, then records both the
 * header to produce and the row sizes as stored. ConvertBmpFileBits works from that layout without
 * checking bounds again, so its caller must first make sure that storedSize bytes are there.
 */
#include "document/BmpFileForms.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "platform/PictureBytes.h"
#include "platform/PictureCodecs.h"

using kvl_picture::GetDword;
using kvl_picture::GetWord;

namespace {

// The headers after the Windows info header: with the masks of red, green
// and blue, then of alpha, then the colour space, then the profile.
constexpr DWORD kMaskHeaderSize = 52;
constexpr DWORD kAlphaMaskHeaderSize = 56;
constexpr DWORD kColourSpaceHeaderSize = 108;
constexpr DWORD kProfileHeaderSize = 124;
// The three masks that follow a 40-byte header.
constexpr size_t kBmpMaskBytes = 12;

bool IsBmpHeaderSize(DWORD size)
{
    return size == kInfoHeaderSize || size == kMaskHeaderSize || size == kAlphaMaskHeaderSize ||
           size == kColourSpaceHeaderSize || size == kProfileHeaderSize;
}

// One run of set bits, within the pixel's bits.
bool IsBmpMaskRun(DWORD mask, WORD bits)
{
    // A mask of 0 fails here, so a caller that permits an absent mask tests for it first. The
    // shift runs only below 32 bits, because shifting a DWORD by 32 is undefined.
    if (mask == 0 || (bits < 32 && (mask >> bits) != 0))
        return false;
    // Without its low zeros a single run is a power of two less one. 0x07E0 becomes 0x3F, and 0x3F
    // & 0x40 is 0; 0x05 stays 5, and 5 & 6 is 4, so it fails.
    const DWORD run = mask >> std::countr_zero(mask);
    return (run & (run + 1)) == 0;
}

// The channel of a pixel under its mask, scaled to 0..255; 0 without a mask.
int BmpMaskedChannel(DWORD pixel, DWORD mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    // top is the channel's largest value, and adding half of it rounds to the nearest. Under
    // 0xF800 a stored 16 gives (16 * 255 + 15) / 31 = 132. A wide channel times 255 would overflow
    // 32 bits.
    const std::uint64_t top = std::uint64_t{mask} >> shift;
    const std::uint64_t value = std::uint64_t{pixel & mask} >> shift;
    return static_cast<int>((value * 255 + top / 2) / top);
}

DWORD BmpStoredPixel(const BYTE* row, int x, WORD bits)
{
    return bits == 16 ? GetWord(row + 2 * static_cast<size_t>(x)) : GetDword(row + 4 * static_cast<size_t>(x));
}

// The colour masks start at offset 40 in both cases, right after a 40-byte header or as fields of
// a longer one, so one read serves both.
std::string ReadBmpMasks(std::span<const BYTE> block, DWORD size, WORD bits, BmpFileLayout& layout)
{
    if (bits != 16 && bits != 32)
        return "bitmap bit masks with " + std::to_string(bits) + " bits a pixel not supported";
    if (block.size() < kInfoHeaderSize + kBmpMaskBytes)
        return "the bitmap's bit masks are cut short";
    for (int i = 0; i < 3; ++i)
        layout.masks[i] = GetDword(block.data() + kInfoHeaderSize + 4 * static_cast<size_t>(i));
    // The caller has checked that the block holds size bytes, so offsets 52 to 55 are within it.
    // With a shorter header masks[3] stays 0, meaning no alpha.
    if (size >= kAlphaMaskHeaderSize)
        layout.masks[3] = GetDword(block.data() + kMaskHeaderSize);
    for (int i = 0; i < 4; ++i) {
        if ((i < 3 || layout.masks[i] != 0) && !IsBmpMaskRun(layout.masks[i], bits))
            return "bitmap bit masks that are not runs of bits within the pixel";
    }
    return {};
}

} // namespace

std::string ReadBmpFileLayout(std::span<const BYTE> block, BmpFileLayout& layout)
{
    layout = BmpFileLayout();
    if (block.size() < 4)
        return "the bitmap header is cut short";
    const DWORD size = GetDword(block.data());
    if (!IsBmpHeaderSize(size))
        return kNotWindowsBitmapText;
    if (block.size() < size)
        return "the bitmap header is cut short";
    BITMAPINFOHEADER stored = ReadInfoHeader(block.data());
    size_t tableStart = size;
    layout.masked = stored.biCompression == BI_BITFIELDS;
    if (layout.masked) {
        const std::string error = ReadBmpMasks(block, size, stored.biBitCount, layout);
        if (!error.empty())
            return error;
        if (size == kInfoHeaderSize)
            tableStart += kBmpMaskBytes;
    }
    layout.topDown = stored.biHeight < 0;
    if (layout.topDown) {
        if (stored.biCompression == BI_RLE8 || stored.biCompression == BI_RLE4)
            return "a bitmap stored from the top cannot be run-length encoded";
        // The lowest LONG has no positive counterpart, so it is refused before the sign is turned.
        if (stored.biHeight == std::numeric_limits<LONG>::min())
            return "bitmap height " + std::to_string(stored.biHeight) + " not allowed";
        stored.biHeight = -stored.biHeight;
    }
    // From here stored describes the rows in the file and own the rows to produce; CheckInfoHeader
    // judges the latter, with its positive height.
    BITMAPINFOHEADER own = stored;
    own.biSize = kInfoHeaderSize;
    if (layout.masked) {
        own.biBitCount = 32;
        own.biCompression = BI_RGB;
        own.biClrUsed = 0;
        own.biClrImportant = 0;
    }
    // Rows that are turned or converted get the image size of their own rows.
    if (layout.masked || layout.topDown)
        own.biSizeImage = 0;
    const std::string error = CheckInfoHeader(own);
    if (!error.empty())
        return error;
    layout.storedBits = stored.biBitCount;
    // Three 16-bit pixels take 8 bytes in a stored row, padded to a multiple of four, but 12 once
    // they are 32-bit pixels.
    layout.storedRowBytes = DibRowBytes(stored);
    if (layout.masked || layout.topDown) {
        layout.storedSize = layout.storedRowBytes * static_cast<std::uint64_t>(stored.biHeight);
        if (stored.biSizeImage != 0 && stored.biSizeImage < layout.storedSize)
            return "bitmap image of " + std::to_string(stored.biSizeImage) + " bytes is too short for its size";
    } else {
        layout.storedSize = DibImageSize(own);
    }
    layout.header = own;
    if (!layout.masked)
        layout.colourTable = block.subspan(std::min(tableStart, block.size()));
    return {};
}

void ConvertBmpFileBits(const BmpFileLayout& layout, std::span<const BYTE> stored, std::uint64_t imageSize,
                        std::vector<BYTE>& out)
{
    out.assign(static_cast<size_t>(imageSize), 0);
    if (!layout.masked && !layout.topDown) {
        std::memcpy(out.data(), stored.data(), static_cast<size_t>(std::min<std::uint64_t>(imageSize, stored.size())));
        return;
    }
    const int width = layout.header.biWidth;
    const int height = layout.header.biHeight;
    const std::uint64_t ownRowBytes = DibRowBytes(layout.header);
    auto storedRow = [&](int row) {
        // In a top-down picture of height 3, row 0 of the result comes from file row 2.
        const int fileRow = layout.topDown ? height - 1 - row : row;
        return stored.data() + layout.storedRowBytes * static_cast<std::uint64_t>(fileRow);
    };
    // An alpha mask whose every value is 0 was left unused by its writer.
    bool useAlpha = false;
    // The search comes before the conversion because a single nonzero alpha decides for the whole
    // picture; it stops at the first one found.
    for (int row = 0; layout.masked && layout.masks[3] != 0 && !useAlpha && row < height; ++row)
        for (int x = 0; x < width && !useAlpha; ++x)
            useAlpha = (BmpStoredPixel(storedRow(row), x, layout.storedBits) & layout.masks[3]) != 0;
    for (int row = 0; row < height; ++row) {
        const BYTE* src = storedRow(row);
        BYTE* dst = out.data() + ownRowBytes * static_cast<std::uint64_t>(row);
        if (!layout.masked) {
            std::memcpy(dst, src, static_cast<size_t>(ownRowBytes));
            continue;
        }
        // The fourth byte of each pixel keeps the 0 that assign gave it.
        for (int x = 0; x < width; ++x, dst += 4) {
            const DWORD pixel = BmpStoredPixel(src, x, layout.storedBits);
            const int alpha = useAlpha ? BmpMaskedChannel(pixel, layout.masks[3]) : 255;
            dst[0] = kvl_picture::OnWhite(BmpMaskedChannel(pixel, layout.masks[2]), alpha);
            dst[1] = kvl_picture::OnWhite(BmpMaskedChannel(pixel, layout.masks[1]), alpha);
            dst[2] = kvl_picture::OnWhite(BmpMaskedChannel(pixel, layout.masks[0]), alpha);
        }
    }
}
