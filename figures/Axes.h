#pragma once
// The sheet's axes: the first object of every drawing. They carry the sheet
// record (size, origin and scale in pixels, ticks per unit, unit, axes kind
// and colour) into the drawing file, and paint the background of the sheet:
// the grid, the two axes, their ticks and their unit labels.
#include "core/Cmplx.h"
#include "objects/MyObj.h"
#include "platform/CString.h"
#include "platform/GdiObjects.h"
#include "platform/Types.h"

class CArchive;

// The sheet record, 64 bytes stored field by field in this order
// (little-endian): zoom at 0, ox 8, oy 12, sclx 16, scly 20, width 24,
// height 28, xL 32, yL 40, bInch 48, axesKind 52, axesColor 56, reserved 60.
struct AxesRange {
    double zoom = 1.2;     // factor of the sheet-zoom keys
    int ox = 0;            // origin, pixels from the left edge
    int oy = 0;            // origin, pixels from the top edge
    int sclx = 96;         // pixels per unit
    int scly = 96;
    int width = 0;         // sheet size in pixels
    int height = 0;
    double xL = 2.0;       // ticks per unit
    double yL = 2.0;
    int bInch = 1;         // non-zero: inches (unit factor 1), else centimetres
    int axesKind = 2;      // 0 none, 1 the two axes, 2 axes with ticks and labels
    COLORREF axesColor = RGB(192, 192, 192);
    int reserved = 0;      // not read

    // zoom := 1.2 unless it lies in [1.000001, 20].
    void ValidateZoom();
    // width and height times f, rounded half away from zero; above 32766
    // pixels message 880 is shown and the record is left as it was (false).
    // Otherwise the scales and the origin follow, rounded the same way.
    bool Scale(const double& f);

    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
};

// The largest sheet side, in pixels.
constexpr int kMaxSheetSide = 32766;

// The default sheet records: the first is the sheet of new drawings. Until
// InitDefaultSheet runs they hold the sheet of a page without a printer.
extern AxesRange s_defaultSheet[2];
// Fills both records for a page of the given size at 96 dots per inch
// (793 x 1120 pixels without a printer): zoom 1.2, the origin in the middle,
// 96 pixels per unit, 2 ticks per unit, inches, axes with ticks, grey.
void InitDefaultSheet(int pageWidth = 793, int pageHeight = 1120);

// Whether tick i of an axis with perUnit ticks a unit carries its label:
// it stands at a whole unit other than the origin.
bool IsLabelledTick(int i, double perUnit);
// label := the unit number written at tick i; false, label untouched, at a
// tick without one.
bool TickLabel(int i, double perUnit, CString& label);

class CAxes : public CMyObj {
    DECLARE_SERIAL(CAxes)

public:
    // Kind kAxes with the class's tick length, font size and face.
    CAxes();
    // The same with range, extent computed.
    explicit CAxes(const AxesRange& range);

    // The CMyObj record, then the 64-byte range, the tick length (double),
    // the font size (int32) and the font face. A damaged sheet (a scale or
    // size outside what the program makes, a non-finite or unusable tick
    // density) is refused with CArchiveException.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // Grid, axes, ticks and labels in the current sheet mapping; the grid
    // comes from the document's grid code.
    void Draw(CDC* dc) override;
    void WriteEps(CEps* eps) override;

    void SetRange(const AxesRange& range);
    using CMyObj::CopyFrom;
    void CopyFrom(const CAxes& other);
    // The object's face (size) and the class's, for the next axes made.
    void SetFont(const CString& face);
    void SetFontSize(int points);
    // The box (the whole sheet in world units), the tick counts and the pen.
    void UpdateExtent();

    static CString s_axesFont;
    static int s_axesFontSize;
    static double s_defaultTickLength;

    AxesRange m_range;
    double m_tickLength = 0.05; // units
    int m_fontSize = 12;        // points
    LOGPEN m_pen = {PS_INSIDEFRAME, {1, 0}, RGB(192, 192, 192)};
    CString m_fontFace;
    // Ticks left of, right of, above and below the origin.
    int m_tickCounts[4] = {};
};
