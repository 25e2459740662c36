#include "platform/MetaFileDC.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/EnhMetaFileBytes.h"
#include "platform/QtDC.h"

namespace {

// Pens, brushes and fonts each use two handle slots in turn: the new object
// is created in the free one and selected before the old one is deleted.
constexpr DWORD kMetaPenSlot = 1;
constexpr DWORD kMetaBrushSlot = 3;
constexpr DWORD kMetaFontSlot = 5;
constexpr WORD kMetaHandles = 7;
// The largest picture written into a metafile, in pixels.
constexpr std::int64_t kMetaMaxImagePixels = std::int64_t{4000} * 4000;

int MetaRound(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::lround(std::clamp(v, -1e9, 1e9)));
}

// The slot of the pair starting at first that is not selected now.
DWORD MetaFreeSlot(DWORD first, int selected)
{
    return first + (selected == 0 ? 0 : 1 - (selected - first));
}

void MetaAppendUtf16(EmfFieldWriter& w, const QString& s)
{
    for (const QChar c : s)
        w.U16(c.unicode());
}

} // namespace

struct CMetaFileDC::Emitted {
    bool penKnown = false;
    CPen pen;
    int penSlot = 0;
    bool brushKnown = false;
    CBrush brush;
    int brushSlot = 0;
    bool fontKnown = false;
    LOGFONT font{};
    int fontSlot = 0;
    DWORD textColor = 0;
    bool textColorKnown = false;
    DWORD bkColor = 0;
    bool bkColorKnown = false;
    DWORD bkMode = 0;
    bool bkModeKnown = false;
    DWORD textAlign = 0;
    bool textAlignKnown = false;
    DWORD fillMode = 0;
    bool fillModeKnown = false;
};

CMetaFileDC::CMetaFileDC(const CRect& frame, CSize pixels, const CString& description, int dpiX, int dpiY)
    : m_frame(frame), m_description(description), m_dpiX(std::max(dpiX, 1)), m_dpiY(std::max(dpiY, 1)),
      m_size(std::max<LONG>(pixels.cx, 1), std::max<LONG>(pixels.cy, 1)), m_emitted(std::make_unique<Emitted>())
{
}

CMetaFileDC::~CMetaFileDC() = default;

int CMetaFileDC::DeviceCaps(int index) const
{
    switch (index) {
    case LOGPIXELSX: return m_dpiX;
    case LOGPIXELSY: return m_dpiY;
    default: return CDC::DeviceCaps(index);
    }
}

// --- Records ---------------------------------------------------------------------

std::size_t CMetaFileDC::BeginRecord(DWORD type)
{
    const std::size_t start = m_bytes.size();
    EmfFieldWriter w(m_bytes);
    w.U32(type);
    w.U32(0);
    return start;
}

void CMetaFileDC::EndRecord(std::size_t start)
{
    EmfFieldWriter(m_bytes).PadTo4();
    const DWORD size = static_cast<DWORD>(m_bytes.size() - start);
    std::memcpy(m_bytes.data() + start + 4, &size, 4);
    ++m_records;
}

void CMetaFileDC::Include(int x, int y)
{
    if (!m_anyBounds) {
        m_bounds = CRect(x, y, x, y);
        m_anyBounds = true;
        return;
    }
    m_bounds.left = std::min<LONG>(m_bounds.left, x);
    m_bounds.top = std::min<LONG>(m_bounds.top, y);
    m_bounds.right = std::max<LONG>(m_bounds.right, x);
    m_bounds.bottom = std::max<LONG>(m_bounds.bottom, y);
}

void CMetaFileDC::WriteDWordRecord(DWORD type, DWORD value)
{
    const std::size_t r = BeginRecord(type);
    EmfFieldWriter(m_bytes).U32(value);
    EndRecord(r);
}

void CMetaFileDC::SetDWordState(DWORD type, DWORD value, DWORD& emitted, bool& known)
{
    if (known && emitted == value)
        return;
    WriteDWordRecord(type, value);
    emitted = value;
    known = true;
}

void CMetaFileDC::SelectCreated(DWORD slot, int& selected)
{
    WriteDWordRecord(emr::kSelectObject, slot);
    if (selected != 0)
        WriteDWordRecord(emr::kDeleteObject, static_cast<DWORD>(selected));
    selected = static_cast<int>(slot);
}

void CMetaFileDC::SelectPen(const CPen& pen)
{
    Emitted& e = *m_emitted;
    if (e.penKnown && e.pen == pen)
        return;
    if (pen.IsNullPen() || !pen.IsCreated()) {
        WriteDWordRecord(emr::kSelectObject, emr::kStockObject | (pen.IsCreated() ? NULL_PEN : BLACK_PEN));
    } else {
        const DWORD slot = MetaFreeSlot(kMetaPenSlot, e.penSlot);
        EmfFieldWriter w(m_bytes);
        const std::size_t r = BeginRecord(emr::kCreatePen);
        w.U32(slot);
        w.U32(static_cast<DWORD>(pen.GetStyle()));
        w.I32(pen.GetWidth());
        w.I32(0);
        w.U32(pen.GetColor());
        EndRecord(r);
        SelectCreated(slot, e.penSlot);
    }
    e.pen = pen;
    e.penKnown = true;
}

void CMetaFileDC::SelectBrush(const CBrush& brush)
{
    Emitted& e = *m_emitted;
    if (e.brushKnown && e.brush == brush)
        return;
    if (brush.IsNullBrush() || !brush.IsCreated()) {
        WriteDWordRecord(emr::kSelectObject, emr::kStockObject | (brush.IsCreated() ? NULL_BRUSH : WHITE_BRUSH));
    } else {
        const DWORD slot = MetaFreeSlot(kMetaBrushSlot, e.brushSlot);
        EmfFieldWriter w(m_bytes);
        const std::size_t r = BeginRecord(emr::kCreateBrushIndirect);
        w.U32(slot);
        w.U32(brush.GetStyle());
        w.U32(brush.GetColor());
        w.U32(static_cast<DWORD>(brush.GetHatch()));
        EndRecord(r);
        SelectCreated(slot, e.brushSlot);
    }
    e.brush = brush;
    e.brushKnown = true;
}

void CMetaFileDC::SelectFont(const LOGFONT& font)
{
    Emitted& e = *m_emitted;
    if (e.fontKnown && std::memcmp(&e.font, &font, sizeof font) == 0)
        return;
    EmfFieldWriter w(m_bytes);
    const DWORD slot = MetaFreeSlot(kMetaFontSlot, e.fontSlot);
    const std::size_t r = BeginRecord(emr::kExtCreateFontIndirectW);
    w.U32(slot);
    w.I32(font.lfHeight);
    w.I32(font.lfWidth);
    w.I32(font.lfEscapement);
    w.I32(font.lfOrientation);
    w.I32(font.lfWeight);
    const BYTE flags[8] = {font.lfItalic,        font.lfUnderline,     font.lfStrikeOut, font.lfCharSet,
                           font.lfOutPrecision,  font.lfClipPrecision, font.lfQuality,   font.lfPitchAndFamily};
    w.Raw(flags, 8);
    const std::string_view faceBytes(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    QString face = CString::FromBytes(faceBytes).ToQString().left(LF_FACESIZE - 1);
    MetaAppendUtf16(w, face);
    for (int i = static_cast<int>(face.size()); i < LF_FACESIZE; ++i)
        w.U16(0);
    EndRecord(r);
    SelectCreated(slot, e.fontSlot);
    e.font = font;
    e.fontKnown = true;
}

void CMetaFileDC::WritePolys(DWORD type, const std::vector<std::vector<CPoint>>& polys)
{
    DWORD total = 0;
    for (const auto& p : polys)
        total += static_cast<DWORD>(p.size());
    if (total == 0)
        return;
    int l = 0, t = 0, rr = 0, b = 0;
    bool first = true;
    for (const auto& poly : polys)
        for (const CPoint& p : poly) {
            if (first) {
                l = rr = p.x;
                t = b = p.y;
                first = false;
            }
            l = std::min<int>(l, p.x);
            t = std::min<int>(t, p.y);
            rr = std::max<int>(rr, p.x);
            b = std::max<int>(b, p.y);
            Include(p.x, p.y);
        }
    EmfFieldWriter w(m_bytes);
    const std::size_t r = BeginRecord(type);
    w.I32(l);
    w.I32(t);
    w.I32(rr);
    w.I32(b);
    w.U32(static_cast<DWORD>(polys.size()));
    w.U32(total);
    for (const auto& p : polys)
        w.U32(static_cast<DWORD>(p.size()));
    for (const auto& poly : polys)
        for (const CPoint& p : poly) {
            w.I32(p.x);
            w.I32(p.y);
        }
    EndRecord(r);
}

// --- What the context draws ---------------------------------------------------------

namespace {

std::vector<std::vector<CPoint>> MetaPolygonsOf(const QPainterPath& path, bool closedOnly)
{
    std::vector<std::vector<CPoint>> polys;
    for (const QPolygonF& poly : path.toSubpathPolygons()) {
        std::vector<CPoint> points;
        points.reserve(static_cast<size_t>(poly.size()));
        for (const QPointF& p : poly) {
            const CPoint q(MetaRound(p.x()), MetaRound(p.y()));
            if (points.empty() || points.back() != q)
                points.push_back(q);
        }
        if (points.size() >= (closedOnly ? 3u : 2u))
            polys.push_back(std::move(points));
    }
    return polys;
}

} // namespace

void CMetaFileDC::RenderPath(const QPainterPath& path, bool stroke, bool fill)
{
    if (m_closed || (!stroke && !fill))
        return;
    if (fill) {
        SetDWordState(emr::kSetPolyFillMode, static_cast<DWORD>(GetPolyFillMode()), m_emitted->fillMode,
                      m_emitted->fillModeKnown);
        SelectPen(stroke ? GetCurrentPen() : CPen::Stock(NULL_PEN));
        SelectBrush(GetCurrentBrush());
        WritePolys(emr::kPolyPolygon, MetaPolygonsOf(path, true));
        return;
    }
    SelectPen(GetCurrentPen());
    WritePolys(emr::kPolyPolyline, MetaPolygonsOf(path, false));
}

void CMetaFileDC::RenderArea(const QPainterPath& path, const CBrush& brush, DWORD /*rop*/)
{
    if (m_closed)
        return;
    SelectPen(CPen::Stock(NULL_PEN));
    SelectBrush(brush);
    WritePolys(emr::kPolyPolygon, MetaPolygonsOf(path, true));
}

bool CMetaFileDC::RenderEllipse(const QRectF& box)
{
    if (m_closed)
        return true;
    SelectPen(GetCurrentPen());
    SelectBrush(GetCurrentBrush());
    const int l = MetaRound(box.left()), t = MetaRound(box.top()), r = MetaRound(box.right()),
              b = MetaRound(box.bottom());
    Include(l, t);
    Include(r, b);
    EmfFieldWriter w(m_bytes);
    const std::size_t at = BeginRecord(emr::kEllipse);
    w.I32(l);
    w.I32(t);
    w.I32(r);
    w.I32(b);
    EndRecord(at);
    return true;
}

bool CMetaFileDC::RenderLine(const QPointF& from, const QPointF& to)
{
    if (m_closed)
        return true;
    SelectPen(GetCurrentPen());
    WritePolys(emr::kPolyPolyline, {{CPoint(MetaRound(from.x()), MetaRound(from.y())),
                                     CPoint(MetaRound(to.x()), MetaRound(to.y()))}});
    return true;
}

void CMetaFileDC::RenderText(int x, int y, const CString& text)
{
    if (m_closed || text.IsEmpty())
        return;
    const QTransform t = LogicalToDevice();
    const QPointF at = t.map(QPointF(x, y));
    const double scale = std::hypot(t.m12(), t.m22());
    LOGFONT font = GetCurrentFont().LogFont();
    font.lfHeight = MetaRound(font.lfHeight * scale);
    font.lfWidth = MetaRound(font.lfWidth * scale);
    SelectFont(font);
    Emitted& e = *m_emitted;
    SetDWordState(emr::kSetTextColor, GetTextColor(), e.textColor, e.textColorKnown);
    SetDWordState(emr::kSetBkColor, GetBkColor(), e.bkColor, e.bkColorKnown);
    SetDWordState(emr::kSetBkMode, static_cast<DWORD>(GetBkMode()), e.bkMode, e.bkModeKnown);
    SetDWordState(emr::kSetTextAlign, GetTextAlign() & ~TA_UPDATECP, e.textAlign, e.textAlignKnown);

    const QString s = text.ToQString();
    const QFontMetrics metrics(CQtDC::ToQFont(font));
    const int ref[2] = {MetaRound(at.x()), MetaRound(at.y())};
    const int width = metrics.horizontalAdvance(s);
    const int height = metrics.height();
    Include(ref[0] - width, ref[1] - height);
    Include(ref[0] + width, ref[1] + height);

    const DWORD chars = static_cast<DWORD>(s.size());
    const DWORD stringOffset = 76;
    const DWORD dxOffset = stringOffset + ((chars * 2 + 3) / 4) * 4;
    EmfFieldWriter w(m_bytes);
    const std::size_t r = BeginRecord(emr::kExtTextOutW);
    w.I32(ref[0] - width);
    w.I32(ref[1] - height);
    w.I32(ref[0] + width);
    w.I32(ref[1] + height);
    w.U32(GM_COMPATIBLE);
    w.F32(1.0f);
    w.F32(1.0f);
    w.I32(ref[0]);
    w.I32(ref[1]);
    w.U32(chars);
    w.U32(stringOffset);
    w.U32(0); // options
    w.I32(0);
    w.I32(0);
    w.I32(-1);
    w.I32(-1);
    w.U32(dxOffset);
    MetaAppendUtf16(w, s);
    w.PadTo4();
    for (const QChar c : s)
        w.I32(metrics.horizontalAdvance(c));
    EndRecord(r);
}

CSize CMetaFileDC::MeasureText(const CString& text) const
{
    const QFontMetrics fm(CQtDC::ToQFont(GetCurrentFont().LogFont()));
    return CSize(text.IsEmpty() ? 0 : fm.horizontalAdvance(text.ToQString()), fm.ascent() + fm.descent());
}

void CMetaFileDC::MeasureFont(TEXTMETRIC& tm) const
{
    const QFontMetrics fm(CQtDC::ToQFont(GetCurrentFont().LogFont()));
    tm = TEXTMETRIC{};
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    tm.tmHeight = fm.ascent() + fm.descent();
    tm.tmExternalLeading = fm.leading();
    tm.tmAveCharWidth = fm.averageCharWidth();
    tm.tmMaxCharWidth = fm.maxWidth();
    tm.tmWeight = GetCurrentFont().LogFont().lfWeight;
}

void CMetaFileDC::RenderPixel(int x, int y, COLORREF color)
{
    if (m_closed)
        return;
    Include(x, y);
    EmfFieldWriter w(m_bytes);
    const std::size_t r = BeginRecord(emr::kSetPixelV);
    w.I32(x);
    w.I32(y);
    w.U32(color);
    EndRecord(r);
}

bool CMetaFileDC::RenderImage(const CRect& dest, const QImage& image, const CRect& src, DWORD rop)
{
    if (m_closed || image.isNull() || src.Width() <= 0 || src.Height() <= 0)
        return false;
    if (std::int64_t{src.Width()} * src.Height() > kMetaMaxImagePixels)
        return false;
    const QImage part = image.copy(src.left, src.top, src.Width(), src.Height()).convertToFormat(QImage::Format_RGB888);
    if (part.isNull())
        return false;
    const QTransform t = LogicalToDevice();
    const QRectF box = t.mapRect(QRectF(dest.left, dest.top, dest.Width(), dest.Height()));
    const int x = MetaRound(box.left()), y = MetaRound(box.top());
    const int cx = MetaRound(box.right()) - x, cy = MetaRound(box.bottom()) - y;
    Include(x, y);
    Include(x + cx, y + cy);
    const DWORD rowBytes = static_cast<DWORD>((part.width() * 3 + 3) / 4 * 4);
    const DWORD bitsBytes = rowBytes * static_cast<DWORD>(part.height());
    EmfFieldWriter w(m_bytes);
    const std::size_t r = BeginRecord(emr::kStretchDIBits);
    w.I32(x);
    w.I32(y);
    w.I32(x + cx);
    w.I32(y + cy);
    w.I32(x);
    w.I32(y);
    w.I32(0);
    w.I32(0);
    w.I32(part.width());
    w.I32(part.height());
    w.U32(80);          // the bitmap header
    w.U32(40);
    w.U32(120);         // the bits
    w.U32(bitsBytes);
    w.U32(0);           // the colours are RGB
    w.U32(rop);
    w.I32(cx);
    w.I32(cy);
    w.U32(40);
    w.I32(part.width());
    w.I32(part.height()); // bottom-up
    w.U16(1);
    w.U16(24);
    w.U32(0);
    w.U32(bitsBytes);
    w.I32(3780);
    w.I32(3780);
    w.U32(0);
    w.U32(0);
    std::vector<BYTE> row(rowBytes, 0);
    for (int line = part.height() - 1; line >= 0; --line) {
        const uchar* p = part.constScanLine(line);
        for (int i = 0; i < part.width(); ++i) {
            row[3 * i] = p[3 * i + 2];
            row[3 * i + 1] = p[3 * i + 1];
            row[3 * i + 2] = p[3 * i];
        }
        w.Raw(row.data(), row.size());
    }
    EndRecord(r);
    return true;
}

// --- The finished metafile --------------------------------------------------------

std::unique_ptr<CEnhMetaFile> CMetaFileDC::Close()
{
    if (m_closed)
        return nullptr;
    m_closed = true;
    constexpr DWORD kHeaderFixed = 108;
    const QString description = m_description.ToQString();
    const DWORD descriptionChars = static_cast<DWORD>(description.size()) + 2; // two terminators
    const DWORD headerSize = kHeaderFixed + (descriptionChars * 2 + 3) / 4 * 4;
    constexpr DWORD kEofSize = 20;
    const std::uint64_t total = std::uint64_t{headerSize} + m_bytes.size() + kEofSize;

    std::vector<BYTE> out;
    out.reserve(static_cast<size_t>(total));
    EmfFieldWriter w(out);
    const CRect bounds = m_anyBounds ? m_bounds : CRect(0, 0, -1, -1);
    const std::int64_t deviceX = std::min<std::int64_t>(100 * std::int64_t{m_size.cx}, 0x7FFFFFFF);
    const std::int64_t deviceY = std::min<std::int64_t>(100 * std::int64_t{m_size.cy}, 0x7FFFFFFF);
    const std::int64_t millimetresX = std::max<std::int64_t>(m_frame.Width(), 1);
    const std::int64_t millimetresY = std::max<std::int64_t>(m_frame.Height(), 1);
    w.U32(emr::kHeader);
    w.U32(headerSize);
    w.I32(bounds.left);
    w.I32(bounds.top);
    w.I32(bounds.right);
    w.I32(bounds.bottom);
    w.I32(m_frame.left);
    w.I32(m_frame.top);
    w.I32(m_frame.right);
    w.I32(m_frame.bottom);
    w.U32(emr::kSignature);
    w.U32(0x10000);
    w.U32(static_cast<DWORD>(total));
    w.U32(static_cast<DWORD>(m_records + 2));
    w.U16(kMetaHandles);
    w.U16(0);
    w.U32(descriptionChars);
    w.U32(kHeaderFixed);
    w.U32(0); // palette entries
    w.I32(static_cast<std::int32_t>(deviceX));
    w.I32(static_cast<std::int32_t>(deviceY));
    w.I32(static_cast<std::int32_t>(millimetresX));
    w.I32(static_cast<std::int32_t>(millimetresY));
    w.U32(0); // no pixel format
    w.U32(0);
    w.U32(0); // not OpenGL
    w.I32(static_cast<std::int32_t>(std::min<std::int64_t>(millimetresX * 1000, 0x7FFFFFFF)));
    w.I32(static_cast<std::int32_t>(std::min<std::int64_t>(millimetresY * 1000, 0x7FFFFFFF)));
    MetaAppendUtf16(w, description);
    w.U16(0);
    w.U16(0);
    w.PadTo4();
    out.insert(out.end(), m_bytes.begin(), m_bytes.end());
    w.U32(emr::kEof);
    w.U32(kEofSize);
    w.U32(0);
    w.U32(16);
    w.U32(kEofSize);
    std::string error;
    return CEnhMetaFile::FromBytes(std::move(out), error);
}
