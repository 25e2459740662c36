#pragma once
// The pixels of a device-independent bitmap as an image and back: rows from
// the bottom, each padded to four bytes, indices into the colour table for
// 1, 4 and 8 bits (uncompressed or run-length encoded), blue-green-red for
// 16 (5 bits each), 24 and 32 bits.
#include <QImage>
#include <span>
#include <vector>

#include "document/DibFormat.h"

// The picture of bits under a header that passed CheckInfoHeader, with
// colourTable holding its entries (4 bytes each). Palette bitmaps become
// Format_Indexed8 with a colour table of 2, 16 or 256 entries (entries the
// table lacks are black); the others Format_RGB32. A null image when bits are
// fewer than the rows need.
QImage DibBitsToImage(const BITMAPINFOHEADER& header, std::span<const BYTE> colourTable, std::span<const BYTE> bits);

// A bitmap's header, colour table and bits.
struct DibParts {
    BITMAPINFOHEADER header;
    std::vector<BYTE> colourTable; // 4 bytes an entry
    std::vector<BYTE> bits;
};

// The bitmap of an image at the depth it has: 1 bit for a two-colour
// picture, 8 bits for palette and grey pictures (with a table of 256 entries,
// biClrUsed 0), 24 bits for anything else (transparent parts on white).
// palette, when given, stands for the colour table of a palette picture.
// False when the image is null or its size not allowed.
bool ImageToDibParts(const QImage& image, const class CPalette* palette, DibParts& out);
