#pragma once
// Packed device-independent bitmaps: one block holding the info header, the
// colour table and the bits, the clipboard's form of a bitmap; and the .bmp
// file writer. A block from elsewhere is checked before any size in it is
// used: nothing here reads outside the block.
#include <QImage>
#include <span>
#include <string>

#include "document/DibFormat.h"
#include "platform/GlobalMemory.h"
#include "platform/Palette.h"

class CFile;

// Colour-table bytes of a header: info header (size 40): biClrUsed x 4 when
// biClrUsed is not 0, else 8, 64 or 1024 for 1, 4 or 8 bits, else 0; core
// header (any other size, 12 bytes): 6, 48 or 768 for 1, 4 or 8 bits. 0 for
// a header shorter than its kind.
UINT DibPaletteSize(std::span<const BYTE> header);
// Colour count: info header: biClrUsed when not 0, else by its bit count;
// core header: by its bit count; 1 gives 2, 4 gives 16, 8 gives 256, else 0.
UINT DibColorCount(std::span<const BYTE> header);
// The bits: after the header and its colour table; null when that lies
// beyond the block.
const BYTE* FindDibBits(std::span<const BYTE> block);

// The parts of a packed bitmap with an info header, every size checked
// against the rules of CheckInfoHeader and against the block. Returns what
// is wrong, empty when the parts are set.
struct PackedDibView {
    BITMAPINFOHEADER header;
    int colorEntries = 0;
    std::span<const BYTE> colourTable;
    std::span<const BYTE> bits; // exactly the image size
};
std::string ParsePackedDib(std::span<const BYTE> block, PackedDibView& out);

// The device-dependent bitmap of a packed bitmap (see platform/Picture.h);
// null for no block or a block that is not a valid bitmap. The palette
// changes nothing on devices that paint in full colour.
QImage DibToBitmap(const GlobalBlock* dib, const CPalette* palette);
// The packed bitmap of a device-dependent bitmap at its depth, taken up to
// 1, 8 or 24 bits (ImageToDibParts); null for a null or over-large bitmap or
// when the block cannot be had.
HGLOBAL BitmapToPackedDIB(const QImage& bitmap, const CPalette* palette);
// A new block with the same bytes; null for no block.
HGLOBAL CopyGlobalBlock(const GlobalBlock* block);

// Writes the packed bitmap as a .bmp file: the 14-byte file header (type
// "BM", file size 14 + header + colour table + image, bits offset 14 + 40 +
// colour table), then the bitmap. For an uncompressed bitmap the image size
// is computed and written into the block's biSizeImage first. FALSE, with
// nothing written, for no block or a bitmap that is not valid; a failed
// write throws CArchiveException.
BOOL WriteBmpFile(GlobalBlock* dib, CFile& file);
