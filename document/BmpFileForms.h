#pragma once
// The forms of .bmp files beyond the bitmap's own, as most programs write
// them: info headers of 52, 56, 108 and 124 bytes (bit masks, colour space
// and profile fields that nothing here uses), rows from the top (a negative
// height) and 16- or 32-bit pixels given by bit masks. A file is read into
// the bitmap's own form: the 40-byte header, rows from the bottom, and
// bit-mask pixels as 32-bit blue, green, red.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/DibFormat.h"

constexpr DWORD BI_BITFIELDS = 3;

struct BmpFileLayout {
    // The bitmap's own header: size 40, a positive height, no bit masks.
    BITMAPINFOHEADER header;
    // The colour table as the file gives it: the rest of the header block.
    std::span<const BYTE> colourTable;
    bool topDown = false;
    bool masked = false;
    DWORD masks[4] = {}; // red, green, blue, alpha
    WORD storedBits = 0;
    std::uint64_t storedRowBytes = 0;
    // The bytes of bits the file holds for the picture.
    std::uint64_t storedSize = 0;
};

// block: the bytes between a file's 14-byte header and its bits. What is
// wrong with them, empty when layout is set. A height that is negative gives
// rows from the top within the same bounds as a positive one.
std::string ReadBmpFileLayout(std::span<const BYTE> block, BmpFileLayout& layout);

// The stored bits (storedSize bytes) in the bitmap's own form: imageSize
// bytes, rows from the bottom. Bit-mask pixels with an alpha mask are put on
// white, unless every alpha is 0 (files that leave it unused).
void ConvertBmpFileBits(const BmpFileLayout& layout, std::span<const BYTE> stored, std::uint64_t imageSize,
                        std::vector<BYTE>& out);
