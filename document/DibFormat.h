#pragma once
// The stored form of device-independent bitmaps: the Windows bitmap info
// header, the colour table of RGBQUAD entries, the 14-byte file header of a
// .bmp file, and the rules that derive the colour count and the image size
// from a header. Every size a header gives is checked (CheckInfoHeader)
// before anything is allocated or read for it.
#include <cstdint>
#include <span>
#include <string>

#include "platform/Archive.h"
#include "platform/Types.h"

constexpr DWORD kInfoHeaderSize = 40;
constexpr size_t kFileHeaderSize = 14;
constexpr WORD kBmpFileType = 0x4D42; // "BM"
constexpr int kMaxColorEntries = 256;

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFOHEADER {
    DWORD biSize = kInfoHeaderSize;
    LONG biWidth = 0;
    LONG biHeight = 0;
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = BI_RGB;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

struct BITMAPFILEHEADER {
    WORD bfType = kBmpFileType;
    DWORD bfSize = 0;
    WORD bfReserved1 = 0;
    WORD bfReserved2 = 0;
    DWORD bfOffBits = 0;
};

// The 40 stored bytes at p, little-endian.
BITMAPINFOHEADER ReadInfoHeader(const BYTE* p);
void WriteInfoHeader(const BITMAPINFOHEADER& header, BYTE* p);
BITMAPFILEHEADER ReadFileHeader(const BYTE* p);
void WriteFileHeader(const BITMAPFILEHEADER& header, BYTE* p);

// Bytes of one pixel row: a multiple of four.
std::uint64_t DibRowBytes(const BITMAPINFOHEADER& header);
// biClrUsed when not 0, else 2, 16 or 256 for 1, 4 or 8 bits, else 0.
int DibColorEntries(const BITMAPINFOHEADER& header);
// biSizeImage when not 0, else height x the row bytes.
std::uint64_t DibImageSize(const BITMAPINFOHEADER& header);

// What is wrong with the header, empty when it can be used: the size field
// must be 40; width and height positive and within the picture limits; 1, 4,
// 8, 16, 24 or 32 bits; at most 256 colours; no compression, or run-length
// encoding of 8 or 4 bits; uncompressed bits no fewer than the rows need.
std::string CheckInfoHeader(const BITMAPINFOHEADER& header);

// The text of a header whose size field is not 40.
extern const char kNotWindowsBitmapText[];

// Throws CArchiveException(generic) with the text.
[[noreturn]] void ThrowBadBitmap(const std::string& text);
