/*
 * Keeps the sheet's size, origin and scale, and paints the axes, ticks, numbers and grid from
 * them. CAxes holds one AxesRange, from which UpdateExtent derives the world corners, the tick
 * counts and the pen. SetRange and CopyFrom do this themselves, but Serialize does not, so
 * UpdateExtent has to run after a load before the tick counts fit the range. Draw takes origin,
 * scale and sheet size from the shared s_ variables, but tick density, counts, kind and colour
 * from the object, so both must describe the same sheet.
 */
#include "figures/Axes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <string>

#include "core/KindIds.h"
#include "core/RealFunctions.h"
#include "core/SmallUtilities.h"
#include "core/Tolerance.h"
#include "objects/DrawingBase.h"
#include "objects/TextStyle.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

IMPLEMENT_SERIAL(CAxes, CMyObj, 0)

static_assert(sizeof(AxesRange) == 64);
// An 8-byte zoom and six 4-byte integers end at 32, two doubles at 48, and four 4-byte fields at
// 64, which leaves no padding.
static_assert(offsetof(AxesRange, xL) == 32 && offsetof(AxesRange, bInch) == 48 &&
              offsetof(AxesRange, reserved) == 60);

namespace {

// What a drawing of this program holds: anything beyond is a damaged record.
constexpr int kMaxScale = 1000000;
constexpr int kMaxOrigin = 1 << 24;
// The lower bound also keeps the divisions by ticks per unit away from zero.
constexpr double kMinTicksPerUnit = 1e-3;
constexpr double kMaxTicksPerUnit = 1e3;
constexpr double kMaxTickLength = 1e6;
constexpr int kMaxFontSize = 1000;

// The grid codes (grid code / 100 of the document) that draw a grid.
constexpr int kGridOfLines = 22;
constexpr int kGridOfPoints = 21;

AxesRange DefaultSheetForPage(int width, int height)
{
    AxesRange r;
    r.zoom = 1.2;
    // Integer halves: a 793 by 1120 page gets its origin at (396, 560).
    r.ox = width / 2;
    r.oy = height / 2;
    r.sclx = 96;
    r.scly = 96;
    r.width = width;
    r.height = height;
    r.xL = 2.0;
    r.yL = 2.0;
    r.bInch = 1;
    // Draw adds ticks and numbers for kind 2 alone; any positive kind gets the axis lines.
    r.axesKind = 2;
    r.axesColor = RGB(192, 192, 192);
    r.reserved = 0;
    return r;
}

void Refuse(const std::string& what)
{
    throw CArchiveException(CArchiveException::badLength, "axes record: " + what);
}

void CheckRange(const AxesRange& r)
{
    if (r.sclx < 1 || r.scly < 1 || r.sclx > kMaxScale || r.scly > kMaxScale)
        Refuse("scale " + std::to_string(r.sclx) + " x " + std::to_string(r.scly));
    if (r.width < 1 || r.height < 1 || r.width > kMaxSheetSide || r.height > kMaxSheetSide)
        Refuse("sheet " + std::to_string(r.width) + " x " + std::to_string(r.height));
    if (r.ox < -kMaxOrigin || r.ox > kMaxOrigin || r.oy < -kMaxOrigin || r.oy > kMaxOrigin)
        Refuse("origin " + std::to_string(r.ox) + ", " + std::to_string(r.oy));
    // Written as a range that must hold, so a NaN is refused too.
    const auto ticksOk = [](double t) { return t >= kMinTicksPerUnit && t <= kMaxTicksPerUnit; };
    if (!ticksOk(r.xL) || !ticksOk(r.yL))
        Refuse("ticks per unit");
}

// Strokes (x, 0) -> (x, H/2) -> (x, H).
void VerticalLine(CDC* dc, int x, int h)
{
    dc->MoveTo(x, 0);
    dc->LineTo(x, h / 2);
    dc->LineTo(x, h);
}

void HorizontalLine(CDC* dc, int y, int w)
{
    dc->MoveTo(0, y);
    dc->LineTo(w / 2, y);
    dc->LineTo(w, y);
}

// The grid's nodes along one axis: origin + k cells, rounded to a pixel,
// from the first at or after low to the last at or before high (within the
// sheet's size); the cells are exact, so every cell-count'th node lies on a
// unit tick.
template <class Node>
void ForEachNode(int origin, double cell, int size, int low, int high, Node node)
{
    // With origin 396, cell 9.6 and size 793, an unclipped pass runs k from -41 to 41. When the
    // clip misses the sheet, first exceeds last and nothing is visited.
    const double first = std::ceil((std::max(low, 0) - origin) / cell);
    const double last = std::floor((std::min(high, size - 1) - origin) / cell);
    // Computing each node from k keeps rounding errors from adding up: k = 1 gives 406, and k = 10
    // gives 492 exactly.
    for (double k = first; k <= last; ++k)
        node(origin + static_cast<int>(std::lround(k * cell)));
}

void DrawGrid(CDC* dc, int grid, const CRect& clip)
{
    // The value packs two numbers: 2205 is code 22, lines, with every fifth line thick.
    const int code = grid / 100;
    const double cx = s_gridCellX;
    const double cy = s_gridCellY;
    // A grid finer than two pixels would only grey the sheet.
    if ((code != kGridOfLines && code != kGridOfPoints) || !(cx >= 2) || !(cy >= 2))
        return;
    const int w = s_sheetWidth;
    const int h = s_sheetHeight;
    const int ox = s_originX;
    const int oy = s_originY;
    if (code == kGridOfLines) {
        ForEachNode(ox, cx, w, clip.left - 1, clip.right + 1, [&](int x) { VerticalLine(dc, x, h); });
        ForEachNode(oy, cy, h, clip.top - 1, clip.bottom + 1, [&](int y) { HorizontalLine(dc, y, w); });
        // Every k-th line is drawn twice as thick.
        const int k = grid % 100;
        // Zero means no thick lines, and would otherwise make a cell of size zero.
        if (k != 0) {
            // The second stroke lies at x + 1, so the node bounds are one less than in the first
            // pass to cover the same pixels.
            ForEachNode(ox, k * cx, w, clip.left - 2, clip.right, [&](int x) { VerticalLine(dc, x + 1, h); });
            ForEachNode(oy, k * cy, h, clip.top - 2, clip.bottom, [&](int y) { HorizontalLine(dc, y + 1, w); });
        }
        return;
    }
    ForEachNode(ox, cx, w, clip.left - 2, clip.right + 2, [&](int px) {
        ForEachNode(oy, cy, h, clip.top - 2, clip.bottom + 2, [&](int py) {
            dc->MoveTo(px - 1, py);
            // LineTo leaves out its end pixel, so this paints px - 1 to px + 1, the bar of a
            // three-pixel cross.
            dc->LineTo(px + 2, py);
            dc->MoveTo(px, py - 1);
            dc->LineTo(px, py + 2);
        });
    });
}

// The tick indexes from -before to after whose ticks fall on the sheet.
void VisibleTicks(int before, int after, int origin, double spacing, int size, int& first, int& last)
{
    first = -before;
    last = after;
    if (!(spacing > 0))
        return;
    // One tick is spare at either end. The limits stay doubles until they are known to be tighter
    // than the counts, so a huge value is not converted.
    const double lowest = std::floor(-origin / spacing) - 1;
    const double highest = std::ceil((size - origin) / spacing) + 1;
    if (first < lowest)
        first = TruncateToInt(lowest);
    if (last > highest)
        last = TruncateToInt(highest);
}

} // namespace

bool IsLabelledTick(int i, double perUnit)
{
    // Truncating to a whole unit and back must return the same tick. With 2 ticks per unit, 4
    // gives 2 and then 4, so it is labelled; 3 gives 1 and then 2, so it is not. The origin gets
    // no number.
    return i != 0 && TruncateToInt(TruncateToInt(i / perUnit) * perUnit) == i;
}

bool TickLabel(int i, double perUnit, CString& label)
{
    if (!IsLabelledTick(i, perUnit))
        return false;
    label.Format("%d", TruncateToInt(i / perUnit));
    return true;
}

AxesRange s_defaultSheet[2] = {DefaultSheetForPage(793, 1120), DefaultSheetForPage(793, 1120)};

CString CAxes::s_axesFont("Times New Roman");
int CAxes::s_axesFontSize = 12;
double CAxes::s_defaultTickLength = 0.05;

void InitDefaultSheet(int pageWidth, int pageHeight)
{
    s_defaultSheet[0] = DefaultSheetForPage(pageWidth, pageHeight);
    s_defaultSheet[1] = s_defaultSheet[0];
}

// --- AxesRange -------------------------------------------------------------

void AxesRange::ValidateZoom()
{
    // The negated test also replaces a NaN.
    if (!(zoom >= 1.000001 && zoom <= 20.0))
        zoom = 1.2;
}

bool AxesRange::Scale(const double& f)
{
    // The sides are scaled before they are tested, so a refusal puts the whole range back and the
    // caller keeps a consistent sheet.
    const AxesRange saved = *this;
    width = RoundScaled(width, f);
    height = RoundScaled(height, f);
    if (width > kMaxSheetSide || height > kMaxSheetSide) {
        MessageBoxString(kTooManyPixelsText);
        *this = saved;
        return false;
    }
    // Scale and origin grow with the sides, so the world extent stays the same up to rounding: 396
    // / 96 and 792 / 192 are both 4.125. Ticks per unit need no change.
    sclx = RoundScaled(sclx, f);
    scly = RoundScaled(scly, f);
    ox = RoundScaled(ox, f);
    oy = RoundScaled(oy, f);
    return true;
}

void AxesRange::Store(CArchive& ar) const
{
    // Load must read in this same order, with the colour as a DWORD.
    ar << zoom << ox << oy << sclx << scly << width << height << xL << yL << bInch << axesKind
       << static_cast<DWORD>(axesColor) << reserved;
}

void AxesRange::Load(CArchive& ar)
{
    DWORD color = 0;
    ar >> zoom >> ox >> oy >> sclx >> scly >> width >> height >> xL >> yL >> bInch >> axesKind >> color >> reserved;
    axesColor = color;
}

// --- CAxes -------------------------------------------------------------------

CAxes::CAxes()
    : m_tickLength(s_defaultTickLength), m_fontSize(s_axesFontSize), m_fontFace(s_axesFont)
{
    m_kind = kAxes;
}

CAxes::CAxes(const AxesRange& range) : CAxes()
{
    m_range = range;
    UpdateExtent();
}

void CAxes::Serialize(CArchive& ar)
{
    CMyObj::Serialize(ar);
    if (ar.IsStoring()) {
        m_range.Store(ar);
        ar << m_tickLength << m_fontSize << m_fontFace;
        return;
    }
    // Read into locals and checked first, so a refused record throws before the axes' own fields
    // change.
    AxesRange range;
    range.Load(ar);
    double tickLength = 0;
    int fontSize = 0;
    CString face;
    ar >> tickLength >> fontSize >> face;
    CheckRange(range);
    if (!(std::fabs(tickLength) <= kMaxTickLength))
        Refuse("tick length");
    if (fontSize < 1 || fontSize > kMaxFontSize)
        Refuse("font size " + std::to_string(fontSize));
    // A zoom out of range is replaced, not refused.
    range.ValidateZoom();
    m_range = range;
    m_tickLength = tickLength;
    m_fontSize = fontSize;
    m_fontFace = face;
}

CMyObj* CAxes::Clone() const
{
    auto* copy = new (std::nothrow) CAxes;
    if (copy == nullptr)
        return nullptr;
    // Assigns the base part alone; CopyFrom then fills the axes' own fields and derives the
    // extent.
    static_cast<CMyObj&>(*copy) = *this;
    copy->CopyFrom(*this);
    return copy;
}

void CAxes::SetRange(const AxesRange& range)
{
    m_range = range;
    UpdateExtent();
}

void CAxes::CopyFrom(const CAxes& other)
{
    m_range = other.m_range;
    m_tickLength = other.m_tickLength;
    m_fontSize = other.m_fontSize;
    m_pen = other.m_pen;
    m_fontFace = other.m_fontFace;
    // Must come last: it works from the range just copied and sets the pen's colour from it.
    UpdateExtent();
}

void CAxes::SetFont(const CString& face)
{
    // The choice also becomes the default for axes made later.
    m_fontFace = face;
    s_axesFont = face;
}

void CAxes::SetFontSize(int points)
{
    // Stored as given; Draw limits it to 1 to 1000 when it makes the font.
    m_fontSize = points;
    s_axesFontSize = points;
}

void CAxes::UpdateExtent()
{
    const AxesRange& r = m_range;
    // A scale of zero counts as 1, so the divisions below stay defined.
    const double sx = r.sclx != 0 ? r.sclx : 1;
    const double sy = r.scly != 0 ? r.scly : 1;
    // World y runs up and device y down, so m_a is the top left corner. A 793 by 1120 sheet with
    // origin (396, 560) and scale 96 gives about (-4.13, 5.83).
    m_a = Ccmplx(-r.ox / sx, r.oy / sy);
    m_b = Ccmplx((static_cast<double>(r.width) - r.ox) / sx, (static_cast<double>(r.oy) - r.height) / sy);
    // Whole ticks left, right, above and below the origin, in that order: 2 * 396 / 96 = 8.25
    // gives 8.
    m_tickCounts[0] = TruncateToInt(r.xL * r.ox / sx);
    m_tickCounts[1] = TruncateToInt((static_cast<double>(r.width) - r.ox) * r.xL / sx);
    m_tickCounts[2] = TruncateToInt(r.yL * r.oy / sy);
    m_tickCounts[3] = TruncateToInt((static_cast<double>(r.height) - r.oy) * r.yL / sy);
    m_pen.lopnStyle = PS_INSIDEFRAME;
    m_pen.lopnWidth = {1, 0};
    m_pen.lopnColor = r.axesColor;
}

void CAxes::Draw(CDC* dc)
{
    if (dc == nullptr)
        return;
    CPen pen;
    if (!pen.CreatePenIndirect(&m_pen))
        return;
    const CPen oldPen = dc->SelectObject(pen);
    const COLORREF oldColor = dc->SetTextColor(m_range.axesColor);
    const UINT oldAlign = dc->SetTextAlign(TA_LEFT | TA_TOP);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CFont font;
    const int points = m_fontSize < 1 ? 1 : (m_fontSize > kMaxFontSize ? kMaxFontSize : m_fontSize);
    CreateScaledPointFont(font, points, m_fontFace);
    // Selected before the metrics are read, since they describe the font currently in the context.
    const CFont oldFont = dc->SelectObject(font);
    TEXTMETRIC metrics = {};
    dc->GetTextMetrics(&metrics);

    const int ox = s_originX;
    const int oy = s_originY;
    const int sx = s_scaleX;
    const int sy = s_scaleY;
    const int w = s_sheetWidth;
    const int h = s_sheetHeight;
    // The document is checked before m_doc is followed; without a live one there is no grid.
    const int grid = CDrawingBase::IsLiveDocument(m_doc) ? m_doc->m_iShowUseGrid : 0;
    CRect clip;
    dc->GetClipBox(&clip);

    if (m_range.axesKind > 0) {
        VerticalLine(dc, ox, h);
        HorizontalLine(dc, oy, w);
        // Over a grid of lines the axes are two pixels thick, to stand out from it.
        if (grid / 100 == kGridOfLines) {
            VerticalLine(dc, ox - 1, h);
            HorizontalLine(dc, oy - 1, w);
        }
    }
    DrawGrid(dc, grid, clip);
    // Over a shown grid the numbers, grey like the grid, stand on white.
    const bool gridShown = grid / 100 == kGridOfLines || grid / 100 == kGridOfPoints;
    const COLORREF oldBack = dc->SetBkColor(RGB(255, 255, 255));
    if (gridShown)
        dc->SetBkMode(OPAQUE);

    if (m_range.axesKind == 2 && m_range.xL > 0 && m_range.yL > 0) {
        // Length in pixels, at least 5: 0.05 * 96 is 4.8, cut to 4 and raised to 5.
        int tick = TruncateToInt(m_tickLength * sx);
        if (tick < 5)
            tick = 5;
        const double wx = sx / m_range.xL;
        const double wy = sy / m_range.yL;
        const int textHeight = metrics.tmHeight;
        const int charWidth = metrics.tmAveCharWidth;
        int first = 0;
        int last = 0;
        VisibleTicks(m_tickCounts[0], m_tickCounts[1], ox, wx, w, first, last);
        for (int i = first; i <= last; ++i) {
            const int x = ox + TruncateToInt(i * wx);
            dc->MoveTo(x, oy);
            dc->LineTo(x, oy + tick);
            CString label;
            // Numbers left of the origin move a whole character width instead of half, which makes
            // room for the minus sign.
            if (TickLabel(i, m_range.xL, label))
                dc->TextOut(x - (i < 1 ? charWidth : charWidth / 2), oy + textHeight / 4, label);
        }
        // Index j counts upwards while device y runs down, so the count below comes first and the
        // origin is measured from the sheet's bottom edge.
        VisibleTicks(m_tickCounts[3], m_tickCounts[2], h - oy, wy, h, first, last);
        for (int j = first; j <= last; ++j) {
            const int y = oy - TruncateToInt(j * wy);
            dc->MoveTo(ox, y);
            dc->LineTo(ox + tick, y);
            CString label;
            if (TickLabel(j, m_range.yL, label))
                dc->TextOut(ox + textHeight / 4, y - 2 * (textHeight / 4), label);
        }
    }

    // Puts back what was selected and set above while the local font and pen still exist.
    dc->SelectObject(oldFont);
    dc->SetBkColor(oldBack);
    dc->SetBkMode(oldMode);
    dc->SetTextAlign(oldAlign);
    dc->SetTextColor(oldColor);
    dc->SelectObject(oldPen);
}
