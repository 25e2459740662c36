#pragma once
// Bitmaps for the tests: packed bitmaps built byte by byte, and a fixture
// with recorded messages and a folder for files.
#include <QTemporaryDir>
#include <vector>

#include "TestSupport.h"
#include "document/Dib.h"
#include "document/PackedDib.h"
#include "support/ImageMagick.h"

namespace kvltest {

struct DibShape {
    int width = 3;
    int height = 2;
    int bits = 24;
    DWORD clrUsed = 0;
    DWORD compression = BI_RGB;
    DWORD sizeImage = 0;
};

// Header, colour table (entry i = (i, 2i, 3i) mod 256 as red, green, blue)
// and bits (byte k = k * 7 + 1), the image size by the rules.
inline std::vector<BYTE> PackedDibBytes(const DibShape& s)
{
    BITMAPINFOHEADER h;
    h.biWidth = s.width;
    h.biHeight = s.height;
    h.biBitCount = static_cast<WORD>(s.bits);
    h.biClrUsed = s.clrUsed;
    h.biCompression = s.compression;
    h.biSizeImage = s.sizeImage;
    const int entries = DibColorEntries(h);
    const std::uint64_t imageSize = DibImageSize(h);
    std::vector<BYTE> bytes(kInfoHeaderSize + 4 * static_cast<size_t>(entries) + imageSize);
    WriteInfoHeader(h, bytes.data());
    for (int i = 0; i < entries; ++i) {
        BYTE* q = bytes.data() + kInfoHeaderSize + 4 * i;
        q[0] = static_cast<BYTE>(3 * i);
        q[1] = static_cast<BYTE>(2 * i);
        q[2] = static_cast<BYTE>(i);
    }
    for (size_t k = 0; k < imageSize; ++k)
        bytes[kInfoHeaderSize + 4 * static_cast<size_t>(entries) + k] = static_cast<BYTE>(k * 7 + 1);
    return bytes;
}

inline HGLOBAL BlockOf(const std::vector<BYTE>& bytes)
{
    HGLOBAL block = GlobalAlloc(bytes.size());
    block->bytes = bytes;
    return block;
}

inline std::unique_ptr<CDib> DibOf(const DibShape& s)
{
    auto dib = std::make_unique<CDib>();
    dib->AttachGlobal(BlockOf(PackedDibBytes(s)));
    return dib;
}

// The header block and image of a bitmap, for comparing two.
inline std::vector<BYTE> ContentOf(const CDib& dib)
{
    std::vector<BYTE> out = dib.GetHeaderBlock();
    out.insert(out.end(), dib.GetImage().begin(), dib.GetImage().end());
    return out;
}

class DibFilesTest : public MessagesTest {
protected:
    std::string PathOf(const std::string& name) const { return m_dir.path().toStdString() + "/" + name; }

    QTemporaryDir m_dir;
};

} // namespace kvltest
