/*
 * Moves the two bitmap headers between structs and their packed bytes, and derives row length,
 * colour count and image size from an info header. The readers copy the fields without judging
 * them, so CheckInfoHeader has to pass before the derived sizes are relied on. It returns its
 * finding as text, which ThrowBadBitmap can turn into an exception.
 */
#include "document/DibFormat.h"

#include "platform/PictureBytes.h"
#include "platform/PictureLimits.h"

using kvl_picture::GetDword;
using kvl_picture::GetWord;
using kvl_picture::PutDword;
using kvl_picture::PutWord;

const char kNotWindowsBitmapText[] = "Not a valid Windows bitmap -- probably an OS/2 bitmap\n";

// The caller must have 40 readable bytes at p, as nothing is checked here. Width and height are
// cast to signed, so a stored 0xFFFFFFFF becomes -1 and is later refused as a size.
BITMAPINFOHEADER ReadInfoHeader(const BYTE* p)
{
    BITMAPINFOHEADER h;
    h.biSize = GetDword(p);
    h.biWidth = static_cast<LONG>(GetDword(p + 4));
    h.biHeight = static_cast<LONG>(GetDword(p + 8));
    h.biPlanes = GetWord(p + 12);
    h.biBitCount = GetWord(p + 14);
    h.biCompression = GetDword(p + 16);
    h.biSizeImage = GetDword(p + 20);
    h.biXPelsPerMeter = static_cast<LONG>(GetDword(p + 24));
    h.biYPelsPerMeter = static_cast<LONG>(GetDword(p + 28));
    h.biClrUsed = GetDword(p + 32);
    h.biClrImportant = GetDword(p + 36);
    return h;
}

void WriteInfoHeader(const BITMAPINFOHEADER& h, BYTE* p)
{
    PutDword(p, h.biSize);
    PutDword(p + 4, static_cast<DWORD>(h.biWidth));
    PutDword(p + 8, static_cast<DWORD>(h.biHeight));
    PutWord(p + 12, h.biPlanes);
    PutWord(p + 14, h.biBitCount);
    PutDword(p + 16, h.biCompression);
    PutDword(p + 20, h.biSizeImage);
    PutDword(p + 24, static_cast<DWORD>(h.biXPelsPerMeter));
    PutDword(p + 28, static_cast<DWORD>(h.biYPelsPerMeter));
    PutDword(p + 32, h.biClrUsed);
    PutDword(p + 36, h.biClrImportant);
}

// Fields are read one by one because the packed layout puts double words at offsets 2 and 10,
// where the struct's own alignment would not.
BITMAPFILEHEADER ReadFileHeader(const BYTE* p)
{
    BITMAPFILEHEADER h;
    h.bfType = GetWord(p);
    h.bfSize = GetDword(p + 2);
    h.bfReserved1 = GetWord(p + 6);
    h.bfReserved2 = GetWord(p + 8);
    h.bfOffBits = GetDword(p + 10);
    return h;
}

void WriteFileHeader(const BITMAPFILEHEADER& h, BYTE* p)
{
    PutWord(p, h.bfType);
    PutDword(p + 2, h.bfSize);
    PutWord(p + 6, h.bfReserved1);
    PutWord(p + 8, h.bfReserved2);
    PutDword(p + 10, h.bfOffBits);
}

std::uint64_t DibRowBytes(const BITMAPINFOHEADER& h)
{
    if (h.biWidth <= 0)
        return 0;
    // Rounds the bits up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, so 16 bytes. The 64-bit arithmetic keeps a huge width from overflowing.
    return (std::uint64_t{h.biBitCount} * static_cast<std::uint64_t>(h.biWidth) + 31) / 32 * 4;
}

int DibColorEntries(const BITMAPINFOHEADER& h)
{
    // Any count above 256 comes out as 257, which still shows as too large but fits an int
    // whatever the header held.
    if (h.biClrUsed != 0)
        return h.biClrUsed > static_cast<DWORD>(kMaxColorEntries) + 1 ? kMaxColorEntries + 1
                                                                     : static_cast<int>(h.biClrUsed);
    switch (h.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

std::uint64_t DibImageSize(const BITMAPINFOHEADER& h)
{
    if (h.biSizeImage != 0)
        return h.biSizeImage;
    return h.biHeight <= 0 ? 0 : DibRowBytes(h) * static_cast<std::uint64_t>(h.biHeight);
}

std::string CheckInfoHeader(const BITMAPINFOHEADER& h)
{
    if (h.biSize != kInfoHeaderSize)
        return kNotWindowsBitmapText;
    if (!PictureSizeAllowed(h.biWidth, h.biHeight))
        return "bitmap size " + std::to_string(h.biWidth) + " x " + std::to_string(h.biHeight) + " not allowed";
    const WORD bits = h.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "bitmap of " + std::to_string(bits) + " bits a pixel not supported";
    if (h.biClrUsed > static_cast<DWORD>(kMaxColorEntries))
        return "bitmap colour table of " + std::to_string(h.biClrUsed) + " entries (at most 256)";
    const bool rle = (h.biCompression == BI_RLE8 && bits == 8) || (h.biCompression == BI_RLE4 && bits == 4);
    if (h.biCompression != BI_RGB && !rle)
        return "bitmap compression " + std::to_string(h.biCompression) + " with " + std::to_string(bits) +
               " bits a pixel not supported";
    // Height is known to be positive by now, so the cast is sound. A 10 x 10 bitmap of 24 bits
    // needs 32 x 10 = 320 bytes: a stated 300 is refused, while 0 passes because DibImageSize then
    // derives the size. Run-length data is exempt, its length depending on the content.
    if (h.biCompression == BI_RGB && h.biSizeImage != 0 &&
        h.biSizeImage < DibRowBytes(h) * static_cast<std::uint64_t>(h.biHeight))
        return "bitmap image of " + std::to_string(h.biSizeImage) + " bytes is too short for its size";
    return {};
}

void ThrowBadBitmap(const std::string& text)
{
    throw CArchiveException(CArchiveException::generic, text);
}
