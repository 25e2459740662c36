#pragma once
// Enhanced metafiles: the vector picture form of the metafile pictures, the
// Save As ".emf" of a drawing and the overview of a sheet. A metafile is the
// standard sequence of little-endian records, a header first and an
// end-of-file record last; CEnhMetaFile keeps its bytes exactly as they were
// made or read, with the header's facts parsed out of them.
//
// Every size in the bytes is checked before it is used: records that do not
// fit, a header that does not describe the bytes, counts beyond the record
// that holds them. Bad bytes give an error text, never a metafile.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Rect.h"
#include "platform/Types.h"

class CDC;

namespace emr {
// Record types.
constexpr DWORD kHeader = 1;
constexpr DWORD kPolyBezier = 2;
constexpr DWORD kPolygon = 3;
constexpr DWORD kPolyline = 4;
constexpr DWORD kPolyBezierTo = 5;
constexpr DWORD kPolylineTo = 6;
constexpr DWORD kPolyPolyline = 7;
constexpr DWORD kPolyPolygon = 8;
constexpr DWORD kSetWindowExtEx = 9;
constexpr DWORD kSetWindowOrgEx = 10;
constexpr DWORD kSetViewportExtEx = 11;
constexpr DWORD kSetViewportOrgEx = 12;
constexpr DWORD kEof = 14;
constexpr DWORD kSetPixelV = 15;
constexpr DWORD kSetMapMode = 17;
constexpr DWORD kSetBkMode = 18;
constexpr DWORD kSetPolyFillMode = 19;
constexpr DWORD kSetRop2 = 20;
constexpr DWORD kSetTextAlign = 22;
constexpr DWORD kSetTextColor = 24;
constexpr DWORD kSetBkColor = 25;
constexpr DWORD kMoveToEx = 27;
constexpr DWORD kSaveDC = 33;
constexpr DWORD kRestoreDC = 34;
constexpr DWORD kSetWorldTransform = 35;
constexpr DWORD kModifyWorldTransform = 36;
constexpr DWORD kSelectObject = 37;
constexpr DWORD kCreatePen = 38;
constexpr DWORD kCreateBrushIndirect = 39;
constexpr DWORD kDeleteObject = 40;
constexpr DWORD kEllipse = 42;
constexpr DWORD kRectangle = 43;
constexpr DWORD kLineTo = 54;
constexpr DWORD kBeginPath = 59;
constexpr DWORD kEndPath = 60;
constexpr DWORD kCloseFigure = 61;
constexpr DWORD kFillPath = 62;
constexpr DWORD kStrokeAndFillPath = 63;
constexpr DWORD kStrokePath = 64;
constexpr DWORD kStretchDIBits = 81;
constexpr DWORD kExtCreateFontIndirectW = 82;
constexpr DWORD kExtTextOutW = 84;
constexpr DWORD kPolyBezier16 = 85;
constexpr DWORD kPolygon16 = 86;
constexpr DWORD kPolyline16 = 87;
constexpr DWORD kPolyBezierTo16 = 88;
constexpr DWORD kPolylineTo16 = 89;
constexpr DWORD kPolyPolyline16 = 90;
constexpr DWORD kPolyPolygon16 = 91;
constexpr DWORD kExtCreatePen = 95;

constexpr DWORD kSignature = 0x464D4520; // " EMF"
constexpr DWORD kStockObject = 0x80000000;
constexpr std::size_t kHeaderBytes = 88; // without the extensions
} // namespace emr

// The largest metafile read or kept.
constexpr std::uint64_t kMaxMetafileBytes = std::uint64_t{128} << 20;

struct EnhMetaHeader {
    CRect bounds;     // device units, inclusive
    CRect frame;      // 0.01 mm, inclusive
    DWORD bytes = 0;
    DWORD records = 0;
    WORD handles = 0;
    DWORD palEntries = 0;
    CSize device;      // the reference device in pixels
    CSize millimeters; // and in millimetres
    DWORD headerSize = 0;
    CString description; // the first of its zero-separated texts
};

// The header's facts; an empty text when the bytes are a whole metafile
// whose every record fits, else what is wrong.
std::string ParseEnhMetaFile(std::span<const BYTE> bytes, EnhMetaHeader& out);

class CEnhMetaFile {
public:
    // Null, error set, for bytes that are not a metafile.
    static std::unique_ptr<CEnhMetaFile> FromBytes(std::vector<BYTE> bytes, std::string& error);
    static std::unique_ptr<CEnhMetaFile> FromFile(const CString& path, std::string& error);

    const std::vector<BYTE>& Bytes() const { return m_bytes; }
    const EnhMetaHeader& Header() const { return m_header; }
    std::unique_ptr<CEnhMetaFile> Copy() const;
    // The whole file or nothing; false with error set.
    bool SaveToFile(const CString& path, std::string& error) const;

private:
    CEnhMetaFile() = default;
    std::vector<BYTE> m_bytes;
    EnhMetaHeader m_header;
};

// Plays the metafile into target (logical coordinates of dc): the frame is
// stretched onto the rectangle. The records of lines, polylines, polygons,
// Bézier curves, rectangles, ellipses, paths, text, pens, brushes, fonts,
// the page and world transforms, saved states and stretched bitmaps are
// drawn; others are skipped. False when the target is empty.
bool PlayEnhMetaFile(CDC* dc, const CEnhMetaFile& metafile, const RECT& target);
