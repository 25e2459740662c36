#pragma once
// One device-independent bitmap in memory: the Windows info header with its
// colour table (the header block), the image bits, and a palette made from
// the colour table. The bitmap of every picture object, the carrier of
// pictures on the clipboard, and the intermediate form of every raster
// export.
//
// Invariants: the header block is exactly 40 + 4 x colour entries bytes and
// its size field is 40; the image size is biSizeImage when that is not 0,
// else height x the row bytes; the palette exists exactly when there are
// colour entries. Every way of filling a bitmap (a .bmp file, an archive
// record, a packed block) checks each size it is given before it is used
// (CheckInfoHeader, and the colour table and bits inside the data); bad data
// leaves the bitmap empty.
#include <QImage>
#include <memory>
#include <span>
#include <vector>

#include "document/DibFormat.h"
#include "platform/GlobalMemory.h"
#include "platform/NonCopyable.h"
#include "platform/Object.h"
#include "platform/Palette.h"
#include "platform/Rect.h"

class CDC;
class CFile;
class CKorvalineDoc;
class CObList;

class CDib : public CObject, private CNonCopyable {
    DECLARE_SERIAL(CDib)
public:
    CDib() = default;
    ~CDib() override;

    void Empty();
    bool IsEmpty() const { return m_header.empty(); }

    // The archive record: int32 header size (40 + 4 x colour entries), the
    // header block, then the image bits (their count derived from the
    // header). An empty bitmap is the header size 0 alone. Loading a record
    // that is not a valid bitmap throws CArchiveException and leaves the
    // bitmap empty.
    void Serialize(CArchive& ar) override;

    // The image size from the header (whose size field must be 40; else, as
    // for any header CheckInfoHeader refuses, CArchiveException).
    void ComputeSizes();
    // The colour entries by the header's biClrUsed, else by bitCount.
    void ComputeColorEntries(int bitCount);
    // FALSE without colour entries; otherwise the palette of the colour table.
    BOOL MakePalette();

    // A copy of other's header block, palette and image.
    void CopyFrom(const CDib& other);
    // The packed bitmap (header block then image) in a new block; null for an
    // empty bitmap or when the block cannot be had.
    HGLOBAL CopyToGlobal() const;
    // Takes a packed bitmap; the block is consumed. A block that is not a
    // valid bitmap throws CArchiveException and leaves the bitmap empty.
    void AttachGlobal(HGLOBAL block);
    // A new bitmap of a packed block; null, after the message "Read error",
    // when the block is not a valid bitmap.
    static std::unique_ptr<CDib> FromGlobal(HGLOBAL block);

    // Stretches the whole bitmap into the rectangle at origin; FALSE without a header.
    BOOL Draw(CDC* dc, CPoint origin, CSize size) const;
    CSize GetDimensions() const;

    // Reads a .bmp file from the file's position, in any of the forms of
    // document/BmpFileForms.h, into the bitmap's own form. A short file
    // header, a type other than "BM", or any size the checks refuse: the
    // message "Read error", FALSE, and an empty bitmap.
    BOOL Read(CFile* file);
    // The same from the bytes of a whole .bmp file.
    BOOL ReadBmp(std::span<const BYTE> bytes);

    // The objects, drawn in full colour on white into the area (logical
    // coordinates of dc, whose resolution the drawing takes; dc may be
    // null), as an 8-bit bitmap of the drawing palette (DrawingPalette).
    // FALSE, with an empty bitmap, for an empty or over-large area.
    BOOL CreateFromObjects(CDC* dc, CObList* objects, const CRect& area);
    // Writes the bitmap through the imaging kit in the format (CXIMAGE_FORMAT_
    // JPG, PNG, TIF, TGA, PCX), grey bitmaps at their depth and others at 24
    // bits, the quality for JPEG. Whether the file was written (in full: a
    // failed write leaves no file behind). dc is not used.
    BOOL SaveAsImage(CDC* dc, const CString& path, int quality, int format);
    // Writes the bitmap as a .bmp file. Needs the document's first view
    // (else message 805); a file that cannot be opened or written is
    // reported; a bitmap the writer refuses gives message 6. The document's
    // modified flag is left as it was: the drawing itself is not saved.
    BOOL SaveBmpFile(CKorvalineDoc* doc, const CString& path);

    int GetColorEntries() const { return m_nColorTableEntries; }
    DWORD GetImageSize() const { return m_dwSizeImage; }
    const std::vector<BYTE>& GetHeaderBlock() const { return m_header; }
    const std::vector<BYTE>& GetImage() const { return m_image; }
    // The colour table (4 bytes an entry).
    std::span<const BYTE> GetColorTable() const;
    BITMAPINFOHEADER GetInfoHeader() const;
    // Null without colour entries.
    const CPalette* GetPalette() const { return m_palette.IsCreated() ? &m_palette : nullptr; }
    // The picture as an image (see DibBitsToImage); null for an empty bitmap.
    QImage ToImage() const;

private:
    // Keeps only the header block's first 40 + 4 x entries bytes, which must
    // be there; throws CArchiveException otherwise.
    void TrimHeaderBlock();
    void TakeImage(const BYTE* bits, std::uint64_t available);

    std::vector<BYTE> m_header; // info header and colour table
    std::vector<BYTE> m_image;
    DWORD m_dwSizeImage = 0;
    CPalette m_palette;
    int m_nColorTableEntries = 0;
    mutable QImage m_drawn; // ToImage, made once
};

// A new bitmap of the objects in the area written as an image file in the
// format; whether the file was written.
BOOL SaveDCAreaAsImage(CDC* dc, CObList* objects, const CRect& area, int quality, const CString& path, int format);
