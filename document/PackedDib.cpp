/*
 * Reads, checks, builds and saves bitmaps held in one run of bytes. DibColorCount is the base of
 * the size sums: ParsePackedDib uses it directly, FindDibBits and WriteBmpFile through
 * DibPaletteSize. Towards an image, DibToBitmap hands the slices cut by ParsePackedDib to
 * DibBitsToImage; the other way, BitmapToPackedDIB lays the parts from ImageToDibParts end to end
 * in a new block.
 */
#include "document/PackedDib.h"

#include <cstring>

#include "document/DibPixels.h"
#include "platform/Archive.h"
#include "platform/PictureBytes.h"

namespace {

constexpr size_t kCoreHeaderSize = 12;

UINT CountForBits(UINT bits)
{
    switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// The first four bytes of a header give its own size. Any size but 40 counts as the core kind, and
// so do fewer than four bytes, which the core branch's length check then turns into 0 colours.
bool IsInfoHeader(std::span<const BYTE> header)
{
    return header.size() >= 4 && kvl_picture::GetDword(header.data()) == kInfoHeaderSize;
}

} // namespace

UINT DibColorCount(std::span<const BYTE> header)
{
    if (IsInfoHeader(header)) {
        if (header.size() < kInfoHeaderSize)
            return 0;
        const DWORD used = kvl_picture::GetDword(header.data() + 32);
        if (used != 0)
            return used;
        return CountForBits(kvl_picture::GetWord(header.data() + 14));
    }
    if (header.size() < kCoreHeaderSize)
        return 0;
    return CountForBits(kvl_picture::GetWord(header.data() + 10));
}

UINT DibPaletteSize(std::span<const BYTE> header)
{
    // A count of 0x40000000 times 4 would wrap to 0 in 32 bits, hence the cap before the product.
    const UINT count = DibColorCount(header);
    // An absurd count is not multiplied past what a block can hold.
    if (count > kMaxGlobalBlock / 4)
        return static_cast<UINT>(kMaxGlobalBlock);
    return count * (IsInfoHeader(header) ? 4 : 3);
}

const BYTE* FindDibBits(std::span<const BYTE> block)
{
    if (block.size() < 4)
        return nullptr;
    // Summed in 64 bits so that a huge header size cannot wrap round to a small offset. An 8-bit
    // info header with biClrUsed 0 gives 40 + 1024 = 1064; a block of exactly that size still
    // yields a pointer, one past its end with no bits to read.
    const std::uint64_t offset = std::uint64_t{kvl_picture::GetDword(block.data())} + DibPaletteSize(block);
    return offset <= block.size() ? block.data() + offset : nullptr;
}

// The spans set in out point into block and copy nothing, so the block must outlive them.
std::string ParsePackedDib(std::span<const BYTE> block, PackedDibView& out)
{
    if (block.size() < kInfoHeaderSize)
        return "the bitmap header is cut short";
    out.header = ReadInfoHeader(block.data());
    std::string error = CheckInfoHeader(out.header);
    if (!error.empty())
        return error;
    out.colorEntries = static_cast<int>(DibColorCount(block));
    const size_t tableBytes = 4 * static_cast<size_t>(out.colorEntries);
    const std::uint64_t imageSize = DibImageSize(out.header);
    // Neither subtraction can go below zero: the header is known to fit, and the image is compared
    // only once the table fits. With 256 colours, a block of 1100 bytes leaves 1100 - 40 - 1024 =
    // 36 for the image.
    if (block.size() - kInfoHeaderSize < tableBytes || block.size() - kInfoHeaderSize - tableBytes < imageSize)
        return "the bitmap's colour table or bits lie beyond its data";
    out.colourTable = block.subspan(kInfoHeaderSize, tableBytes);
    out.bits = block.subspan(kInfoHeaderSize + tableBytes, static_cast<size_t>(imageSize));
    return {};
}

QImage DibToBitmap(const GlobalBlock* dib, const CPalette* /*palette*/)
{
    if (dib == nullptr)
        return QImage();
    PackedDibView view;
    if (!ParsePackedDib(dib->bytes, view).empty())
        return QImage();
    return DibBitsToImage(view.header, view.colourTable, view.bits);
}

HGLOBAL BitmapToPackedDIB(const QImage& bitmap, const CPalette* palette)
{
    DibParts parts;
    if (!ImageToDibParts(bitmap, palette, parts))
        return nullptr;
    parts.header.biSizeImage = static_cast<DWORD>(parts.bits.size());
    HGLOBAL block = GlobalAlloc(kInfoHeaderSize + parts.colourTable.size() + parts.bits.size());
    if (block == nullptr)
        return nullptr;
    BYTE* p = block->bytes.data();
    WriteInfoHeader(parts.header, p);
    // memcpy must not be given a null pointer even for zero bytes, and an empty table may have
    // one.
    if (!parts.colourTable.empty())
        std::memcpy(p + kInfoHeaderSize, parts.colourTable.data(), parts.colourTable.size());
    std::memcpy(p + kInfoHeaderSize + parts.colourTable.size(), parts.bits.data(), parts.bits.size());
    return block;
}

HGLOBAL CopyGlobalBlock(const GlobalBlock* block)
{
    if (block == nullptr)
        return nullptr;
    HGLOBAL copy = GlobalAlloc(block->bytes.size());
    if (copy != nullptr)
        copy->bytes = block->bytes;
    return copy;
}

BOOL WriteBmpFile(GlobalBlock* dib, CFile& file)
{
    if (dib == nullptr || dib->bytes.size() < kInfoHeaderSize)
        return FALSE;
    BITMAPINFOHEADER header = ReadInfoHeader(dib->bytes.data());
    if (!CheckInfoHeader(header).empty())
        return FALSE;
    const UINT tableBytes = DibPaletteSize(dib->bytes);
    // The length of run-length data does not follow from the dimensions, so for those two kinds
    // biSizeImage stands and is held against the block below.
    std::uint64_t imageSize = header.biSizeImage;
    if (header.biCompression != BI_RLE8 && header.biCompression != BI_RLE4)
        imageSize = DibRowBytes(header) * static_cast<std::uint64_t>(header.biHeight);
    const std::uint64_t dibSize = kInfoHeaderSize + std::uint64_t{tableBytes} + imageSize;
    // The bitmap must lie inside its block, and the file size fit its field.
    if (imageSize == 0 || dibSize > dib->bytes.size() || dibSize + kFileHeaderSize > 0xFFFFFFFFu)
        return FALSE;
    // Comes after the checks, so a refused block keeps its header as it was.
    if (header.biCompression != BI_RLE8 && header.biCompression != BI_RLE4) {
        header.biSizeImage = static_cast<DWORD>(imageSize);
        WriteInfoHeader(header, dib->bytes.data());
    }

    BITMAPFILEHEADER fileHeader;
    fileHeader.bfSize = static_cast<DWORD>(dibSize + kFileHeaderSize);
    // With a table of 256 colours this is 14 + 40 + 1024 = 1078.
    fileHeader.bfOffBits = static_cast<DWORD>(kFileHeaderSize + kInfoHeaderSize + tableBytes);
    BYTE bytes[kFileHeaderSize];
    WriteFileHeader(fileHeader, bytes);
    file.Write(bytes, kFileHeaderSize);
    // Bytes of the block beyond dibSize stay out of the file.
    file.Write(dib->bytes.data(), static_cast<UINT>(dibSize));
    return TRUE;
}
