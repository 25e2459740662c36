/*
 * Keeps a bitmap as a header block (a 40-byte info header and its colour table) and a block of
 * pixel bytes, and moves it between archives, packed memory blocks, files and the screen. Loading
 * starts from Empty, then sets the header block, because the image size, the colour count and the
 * palette are all worked out from it before the bits are taken. Bad data is thrown as an
 * exception: Serialize and AttachGlobal let it through, while FromGlobal, Read and ReadBmp turn it
 * into a message and a null or FALSE result.
 */
#include "document/Dib.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "document/BmpFileForms.h"
#include "document/DibPalette.h"
#include "document/DibPixels.h"
#include "document/FileFailure.h"
#include "document/FirstView.h"
#include "document/KorvalineDoc.h"
#include "document/PackedDib.h"
#include "objects/ObjectLists.h"
#include "platform/Archive.h"
#include "platform/FileBytes.h"
#include "platform/Messages.h"
#include "platform/Picture.h"
#include "platform/PictureLimits.h"
#include "platform/QtDC.h"
#include "platform/StringIds.h"

IMPLEMENT_SERIAL(CDib, CObject, 1)

namespace {

const char kReadErrorText[] = "Read error";

} // namespace

CDib::~CDib()
{
    Empty();
}

// Clearing m_drawn matters as much as the data: ToImage would otherwise go on returning the
// picture of the previous contents.
void CDib::Empty()
{
    m_header.clear();
    m_header.shrink_to_fit();
    m_image.clear();
    m_image.shrink_to_fit();
    m_palette.DeleteObject();
    m_dwSizeImage = 0;
    m_nColorTableEntries = 0;
    m_drawn = QImage();
}

BITMAPINFOHEADER CDib::GetInfoHeader() const
{
    return m_header.size() >= kInfoHeaderSize ? ReadInfoHeader(m_header.data()) : BITMAPINFOHEADER();
}

// The result is a view into m_header and is invalid once that vector is resized or assigned.
std::span<const BYTE> CDib::GetColorTable() const
{
    if (m_header.size() < kInfoHeaderSize)
        return {};
    return std::span<const BYTE>(m_header).subspan(kInfoHeaderSize);
}

void CDib::ComputeSizes()
{
    if (m_header.size() < kInfoHeaderSize)
        ThrowBadBitmap("the bitmap header is cut short");
    const BITMAPINFOHEADER header = ReadInfoHeader(m_header.data());
    const std::string error = CheckInfoHeader(header);
    if (!error.empty())
        ThrowBadBitmap(error);
    // CheckInfoHeader bounds the size, so it fits 32 bits.
    m_dwSizeImage = static_cast<DWORD>(DibImageSize(header));
}

// A usable biClrUsed wins over the depth: a 4-bit picture that states 10 colours gets 10, one that
// states 0 gets 16. A depth not listed leaves the count as it was, which is 0 after Empty.
void CDib::ComputeColorEntries(int bitCount)
{
    const DWORD used = m_header.size() >= kInfoHeaderSize ? ReadInfoHeader(m_header.data()).biClrUsed : 0;
    if (used != 0 && used <= static_cast<DWORD>(kMaxColorEntries)) {
        m_nColorTableEntries = static_cast<int>(used);
        return;
    }
    switch (bitCount) {
    case 1: m_nColorTableEntries = 2; break;
    case 4: m_nColorTableEntries = 16; break;
    case 8: m_nColorTableEntries = 256; break;
    case 16:
    case 24:
    case 32: m_nColorTableEntries = 0; break;
    default: break;
    }
}

BOOL CDib::MakePalette()
{
    if (m_nColorTableEntries == 0)
        return FALSE;
    const std::span<const BYTE> table = GetColorTable();
    std::vector<PALETTEENTRY> entries;
    // Table entries are stored blue, green, red and a spare byte, so the order is turned for the
    // palette. The second condition stops at the last whole entry if the table is shorter than the
    // count.
    for (int i = 0; i < m_nColorTableEntries && 4 * static_cast<size_t>(i) + 4 <= table.size(); ++i) {
        const BYTE* q = table.data() + 4 * i;
        entries.push_back({q[2], q[1], q[0], 0});
    }
    m_palette.DeleteObject();
    return m_palette.CreatePalette(entries) ? TRUE : FALSE;
}

// Cuts the block to exactly the header and its table, so ComputeColorEntries must have run before.
// With 16 colours 40 + 64 = 104 bytes stay, and anything a file put after the table is dropped.
void CDib::TrimHeaderBlock()
{
    const size_t needed = kInfoHeaderSize + 4 * static_cast<size_t>(m_nColorTableEntries);
    if (m_header.size() < needed)
        ThrowBadBitmap("the bitmap's colour table of " + std::to_string(m_nColorTableEntries) +
                       " entries lies beyond its header");
    m_header.resize(needed);
}

void CDib::TakeImage(const BYTE* bits, std::uint64_t available)
{
    if (m_dwSizeImage > available)
        ThrowBadBitmap("the bitmap's bits lie beyond its data");
    m_image.assign(bits, bits + m_dwSizeImage);
}

// The stored form is the header block's size, the block, then the bits. The number of bit bytes is
// not written, since loading works it out from the header; an empty bitmap is a single 0.
void CDib::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_header.size());
        if (!m_header.empty()) {
            ar.Write(m_header.data(), static_cast<UINT>(m_header.size()));
            ar.Write(m_image.data(), static_cast<UINT>(m_image.size()));
        }
        return;
    }
    Empty();
    try {
        int headerSize = 0;
        ar >> headerSize;
        if (headerSize == 0)
            return;
        // The size comes from the archive, so it is held within a header and the largest table
        // before any memory is taken for it.
        if (headerSize < static_cast<int>(kInfoHeaderSize) ||
            headerSize > static_cast<int>(kInfoHeaderSize) + 4 * kMaxColorEntries)
            ThrowBadBitmap("bitmap header size " + std::to_string(headerSize) + " not allowed");
        ar.RequireRemaining(static_cast<std::uint64_t>(headerSize), 1, "bitmap header");
        m_header.resize(static_cast<size_t>(headerSize));
        ar.Read(m_header.data(), static_cast<UINT>(headerSize));
        ComputeSizes();
        ComputeColorEntries(ReadInfoHeader(m_header.data()).biBitCount);
        // All headerSize bytes have been read by now, so shortening the block does not shift where
        // the bits are read from.
        TrimHeaderBlock();
        MakePalette();
        ar.RequireRemaining(m_dwSizeImage, 1, "bitmap bits");
        m_image.resize(m_dwSizeImage);
        ar.Read(m_image.data(), m_dwSizeImage);
    } catch (...) {
        // A failed load leaves an empty bitmap, not a header without its bits, and the caller
        // still gets the exception.
        Empty();
        throw;
    }
}

void CDib::CopyFrom(const CDib& other)
{
    Empty();
    m_nColorTableEntries = other.m_nColorTableEntries;
    m_header = other.m_header;
    // The palette is built anew from the copied table, so the colour count and the header must be
    // in place first.
    MakePalette();
    m_dwSizeImage = other.m_dwSizeImage;
    m_image = other.m_image;
}

// The block is a packed bitmap: header, table and bits with no gap, the layout that SaveAsImage
// and SaveBmpFile pass on. Null means an empty bitmap or no memory.
HGLOBAL CDib::CopyToGlobal() const
{
    if (IsEmpty())
        return nullptr;
    HGLOBAL block = GlobalAlloc(m_header.size() + m_image.size());
    if (block == nullptr)
        return nullptr;
    std::memcpy(block->bytes.data(), m_header.data(), m_header.size());
    if (!m_image.empty())
        std::memcpy(block->bytes.data() + m_header.size(), m_image.data(), m_image.size());
    return block;
}

void CDib::AttachGlobal(HGLOBAL block)
{
    Empty();
    if (block == nullptr)
        ThrowBadBitmap("no bitmap");
    PackedDibView view;
    const std::string error = ParsePackedDib(block->bytes, view);
    if (!error.empty())
        ThrowBadBitmap(error);
    m_nColorTableEntries = view.colorEntries;
    // The header and its table are taken in one piece from the start of the block; the bits follow
    // once ComputeSizes has set how many are needed.
    m_header.assign(block->bytes.begin(), block->bytes.begin() + static_cast<std::ptrdiff_t>(kInfoHeaderSize) +
                                               static_cast<std::ptrdiff_t>(view.colourTable.size()));
    ComputeSizes();
    MakePalette();
    TakeImage(view.bits.data(), view.bits.size());
}

std::unique_ptr<CDib> CDib::FromGlobal(HGLOBAL block)
{
    auto dib = std::make_unique<CDib>();
    try {
        dib->AttachGlobal(std::move(block));
    } catch (const CArchiveException&) {
        ShowMessage(kReadErrorText, MB_OK);
        return nullptr;
    }
    return dib;
}

QImage CDib::ToImage() const
{
    if (IsEmpty())
        return QImage();
    // The image is made at the first request and kept for later drawing. Only Empty drops it, so
    // code that changes the header or the bits must go through Empty.
    if (m_drawn.isNull())
        m_drawn = DibBitsToImage(GetInfoHeader(), GetColorTable(), m_image);
    return m_drawn;
}

BOOL CDib::Draw(CDC* dc, CPoint origin, CSize size) const
{
    if (IsEmpty() || dc == nullptr)
        return FALSE;
    const QImage image = ToImage();
    if (image.isNull())
        return FALSE;
    dc->DrawImage(CRect(origin, size), image);
    return TRUE;
}

CSize CDib::GetDimensions() const
{
    if (IsEmpty())
        return CSize(0, 0);
    const BITMAPINFOHEADER header = GetInfoHeader();
    return CSize(header.biWidth, header.biHeight);
}

BOOL CDib::Read(CFile* file)
{
    Empty();
    std::vector<BYTE> bytes;
    try {
        if (file == nullptr)
            ThrowBadBitmap("no file");
        const std::uint64_t start = file->GetPosition();
        const std::uint64_t length = file->GetLength();
        // Reading starts at the file's current position, not at its beginning. The limit is tested
        // before the buffer is made and before the length is narrowed to UINT.
        const std::uint64_t available = length > start ? length - start : 0;
        if (available > kMaxPictureFileBytes)
            ThrowBadBitmap("the file is longer than any picture read");
        bytes.resize(static_cast<size_t>(available));
        if (file->Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
            ThrowBadBitmap("the file cannot be read");
    } catch (const CArchiveException&) {
        ShowMessage(kReadErrorText, MB_OK);
        return FALSE;
    } catch (const std::bad_alloc&) {
        ShowMessage(kReadErrorText, MB_OK);
        return FALSE;
    }
    // This call stands outside the try block because ReadBmp reports its own failures; each
    // failure thus shows one message.
    return ReadBmp(bytes);
}

BOOL CDib::ReadBmp(std::span<const BYTE> bytes)
{
    Empty();
    try {
        if (bytes.size() < kFileHeaderSize)
            ThrowBadBitmap("the file header is cut short");
        const BITMAPFILEHEADER fileHeader = ReadFileHeader(bytes.data());
        if (fileHeader.bfType != kBmpFileType)
            ThrowBadBitmap("not a bitmap file");
        // The lower bound leaves room for a 40-byte header; the upper one keeps the subspan within
        // the file and the later subtraction from wrapping below 0.
        if (fileHeader.bfOffBits < kFileHeaderSize + kInfoHeaderSize || fileHeader.bfOffBits > bytes.size())
            ThrowBadBitmap("the bits offset " + std::to_string(fileHeader.bfOffBits) + " lies outside the file");
        // Everything between the file header and the bits: the info header
        // (of any size the file's writer chose), the bit masks, the colour
        // table and whatever else a writer put there.
        const std::span<const BYTE> block = bytes.subspan(kFileHeaderSize, fileHeader.bfOffBits - kFileHeaderSize);
        BmpFileLayout layout;
        const std::string error = ReadBmpFileLayout(block, layout);
        if (!error.empty())
            ThrowBadBitmap(error);
        // The bitmap keeps its own form: the 40-byte header and the table.
        m_header.assign(kInfoHeaderSize, 0);
        WriteInfoHeader(layout.header, m_header.data());
        // The layout's table is the whole rest of the block. For an 8-bit file with 256 colours
        // and its bits at offset 1100, that is 1046 bytes, of which TrimHeaderBlock keeps 1024.
        m_header.insert(m_header.end(), layout.colourTable.begin(), layout.colourTable.end());
        ComputeSizes();
        ComputeColorEntries(layout.header.biBitCount);
        TrimHeaderBlock();
        MakePalette();
        // ConvertBmpFileBits reads whole stored rows unchecked, so their presence is settled here.
        if (layout.storedSize > bytes.size() - fileHeader.bfOffBits)
            ThrowBadBitmap("the bitmap's bits lie beyond the file");
        // The two sizes can differ: a 3 by 2 picture of masked 16-bit pixels has 16 stored bytes
        // and becomes 24.
        ConvertBmpFileBits(layout, bytes.subspan(fileHeader.bfOffBits, static_cast<size_t>(layout.storedSize)),
                           m_dwSizeImage, m_image);
    } catch (const CArchiveException&) {
        Empty();
        ShowMessage(kReadErrorText, MB_OK);
        return FALSE;
    } catch (const std::bad_alloc&) {
        Empty();
        ShowMessage(kReadErrorText, MB_OK);
        return FALSE;
    }
    return TRUE;
}

BOOL CDib::CreateFromObjects(CDC* dc, CObList* objects, const CRect& area)
{
    Empty();
    const int width = area.Width();
    const int height = area.Height();
    if (!PictureSizeAllowed(width, height))
        return FALSE;
    const CPalette& palette = DrawingPalette();
    m_nColorTableEntries = palette.GetEntryCount();

    BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = 8;
    header.biClrUsed = static_cast<DWORD>(m_nColorTableEntries);
    header.biClrImportant = static_cast<DWORD>(m_nColorTableEntries);
    m_header.assign(kInfoHeaderSize + 4 * static_cast<size_t>(m_nColorTableEntries), 0);
    // ComputeSizes reads the header out of m_header, so it is written once now and again below,
    // when the image size is known.
    WriteInfoHeader(header, m_header.data());
    ComputeSizes();
    for (int i = 0; i < m_nColorTableEntries; ++i) {
        const PALETTEENTRY& e = palette.Entries()[static_cast<size_t>(i)];
        BYTE* q = m_header.data() + kInfoHeaderSize + 4 * static_cast<size_t>(i);
        q[0] = e.peBlue;
        q[1] = e.peGreen;
        q[2] = e.peRed;
    }
    MakePalette();
    header.biSizeImage = m_dwSizeImage;
    WriteInfoHeader(header, m_header.data());

    std::unique_ptr<CMemoryDC> memory = dc != nullptr ? std::make_unique<CMemoryDC>(*dc, width, height)
                                                      : std::make_unique<CMemoryDC>(width, height);
    // The area's top-left corner becomes pixel (0, 0): with area.left at 100, an object's point at
    // x = 130 falls 30 units from the left edge.
    memory->SetWindowOrg(area.left, area.top);
    if (objects != nullptr)
        DrawObjectList(*objects, memory.get());
    m_image.assign(m_dwSizeImage, 0);
    // The row length is passed because rows are padded: 5 pixels of 8 bits take 8 bytes.
    MapImageToPalette(memory->GetImage(), palette, m_image.data(), static_cast<size_t>(DibRowBytes(header)));
    return TRUE;
}

BOOL CDib::SaveAsImage(CDC* /*dc*/, const CString& path, int quality, int format)
{
    const HGLOBAL block = CopyToGlobal();
    CxImage image;
    if (!image.CreateFromHBITMAP(DibToBitmap(block.get(), nullptr)))
        return FALSE;
    if (!image.IsGrayScale())
        image.IncreaseBpp(24);
    if (!image.IsValid())
        return FALSE;
    // Clamping comes before the cast, as 300 cut to a BYTE would turn into 44 instead of 100.
    if (format == CXIMAGE_FORMAT_JPG)
        image.SetJpegQuality(static_cast<BYTE>(std::clamp(quality, 1, 100)));
    const bool written = image.Save(path, format);
    image.Destroy();
    return written ? TRUE : FALSE;
}

BOOL CDib::SaveBmpFile(CKorvalineDoc* doc, const CString& path)
{
    if (FirstViewOrMessage(doc) == nullptr)
        return FALSE;
    HGLOBAL block = CopyToGlobal();
    if (block == nullptr)
        return FALSE;
    CReplacingFile out;
    std::string error;
    if (!out.Open(path, error)) {
        ReportFileNotWritten(path);
        return FALSE;
    }
    // Writing can fail in two ways, by an exception or by a FALSE result, and each has its own
    // message. Both return before Commit, which is reached only after a complete write.
    BOOL written = FALSE;
    try {
        written = WriteBmpFile(block.get(), out.File());
    } catch (const CArchiveException&) {
        ReportFileNotWritten(path);
        return FALSE;
    }
    if (!written) {
        ShowMessage(LoadResString(kCannotSaveDibText), MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    if (!out.Commit(error)) {
        ReportFileNotWritten(path);
        return FALSE;
    }
    return TRUE;
}

BOOL SaveDCAreaAsImage(CDC* dc, CObList* objects, const CRect& area, int quality, const CString& path, int format)
{
    CDib dib;
    if (!dib.CreateFromObjects(dc, objects, area))
        return FALSE;
    return dib.SaveAsImage(dc, path, quality, format);
}
