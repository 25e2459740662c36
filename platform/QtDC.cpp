#include "platform/QtDC.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DrawnPicture.h"
#include "platform/QtDCRaster.h"
#include "platform/QtDCRasterBands.h"

static_assert(sizeof(LOGFONT) == 60, "LOGFONT is compared bytewise");

namespace {

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF Inverted(COLORREF c)
{
    return (~c) & 0x00FFFFFF;
}

Qt::BrushStyle HatchStyle(int hatch)
{
    switch (hatch) {
    case HS_HORIZONTAL: return Qt::HorPattern;
    case HS_VERTICAL: return Qt::VerPattern;
    case HS_FDIAGONAL: return Qt::FDiagPattern;
    case HS_BDIAGONAL: return Qt::BDiagPattern;
    case HS_CROSS: return Qt::CrossPattern;
    case HS_DIAGCROSS: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

// Dash patterns of one-pixel pens, in pen widths.
QList<qreal> DashPattern(int style)
{
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

bool IsDashed(int style)
{
    return style >= PS_DASH && style <= PS_DASHDOTDOT;
}

QPen MakePen(const CPen& pen, COLORREF color, bool dashes)
{
    const int width = std::max(1, pen.GetWidth());
    QPen p(ToQColor(color));
    p.setWidth(width);
    if (width == 1) {
        p.setCapStyle(Qt::SquareCap);
        p.setJoinStyle(Qt::MiterJoin);
    } else {
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
    }
    if (dashes && IsDashed(pen.GetStyle())) {
        p.setDashPattern(DashPattern(pen.GetStyle()));
        p.setCapStyle(Qt::FlatCap);
    }
    return p;
}

// Odd widths are stroked through pixel centres: the shift along both axes.
double StrokeShift(const CPen& pen)
{
    const int width = std::max(1, pen.GetWidth());
    return width % 2 == 1 ? 0.5 : 0.0;
}

QTransform StrokeOffset(const CPen& pen)
{
    const double shift = StrokeShift(pen);
    return shift != 0 ? QTransform::fromTranslate(shift, shift) : QTransform();
}

// The colour and blend of a raster mode for drawing directly; false for
// the modes that only the painter draws.
bool DirectPaint(int rop2, COLORREF color, kvl_raster::Paint* paint)
{
    paint->blend = kvl_raster::Blend::over;
    switch (rop2) {
    case R2_COPYPEN: break;
    case R2_BLACK: color = RGB(0, 0, 0); break;
    case R2_WHITE: color = RGB(255, 255, 255); break;
    case R2_NOTCOPYPEN: color = Inverted(color); break;
    case R2_MASKPEN: paint->blend = kvl_raster::Blend::multiply; break;
    default: return false;
    }
    paint->color = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
    return true;
}

// The pixel corners of a path that is one axis-aligned rectangle with its
// corners at whole pixels (as Rectangle and the rectangle fills make it):
// the smallest and the largest corner; false for any other path.
bool WholeRectangleOf(const QPainterPath& path, QPoint* low, QPoint* high)
{
    if (path.elementCount() != 5 || !path.elementAt(0).isMoveTo())
        return false;
    QPointF c[5];
    for (int i = 0; i < 5; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if ((i > 0 && !e.isLineTo()) || !(std::fabs(e.x) < 1e9 && std::fabs(e.y) < 1e9) ||
            e.x != std::floor(e.x) || e.y != std::floor(e.y))
            return false;
        c[i] = QPointF(e.x, e.y);
    }
    const QPointF across1(c[2].x(), c[0].y());
    const QPointF across2(c[0].x(), c[2].y());
    if (c[4] != c[0] || !((c[1] == across1 && c[3] == across2) || (c[1] == across2 && c[3] == across1)))
        return false;
    *low = QPoint(static_cast<int>(std::min(c[0].x(), c[2].x())), static_cast<int>(std::min(c[0].y(), c[2].y())));
    *high = QPoint(static_cast<int>(std::max(c[0].x(), c[2].x())), static_cast<int>(std::max(c[0].y(), c[2].y())));
    return true;
}

QRgb OpaqueRgb(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

// --- Construction ----------------------------------------------------------

CQtDC::CQtDC(QPaintDevice* device) : m_owned(std::make_unique<QPainter>()), m_device(device)
{
    if (device != nullptr && m_owned->begin(device))
        m_painter = m_owned.get();
    if (device != nullptr) {
        m_dpiX = device->logicalDpiX();
        m_dpiY = device->logicalDpiY();
    }
    if (m_painter != nullptr) {
        m_painter->setRenderHint(QPainter::Antialiasing, true);
        m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    }
}

CQtDC::CQtDC(QPainter* painter)
{
    if (painter == nullptr || !painter->isActive())
        return;
    m_painter = painter;
    m_device = painter->device();
    m_painter->save();
    m_base = painter->transform();
    m_hasBaseClip = painter->hasClipping();
    if (m_hasBaseClip)
        m_baseClip = painter->clipRegion();
    if (m_device != nullptr) {
        m_dpiX = m_device->logicalDpiX();
        m_dpiY = m_device->logicalDpiY();
    }
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
}

CQtDC::~CQtDC()
{
    LayDeferredShapes();
    if (m_painter == nullptr)
        return;
    if (m_owned != nullptr && m_painter == m_owned.get())
        m_owned->end();
    else
        m_painter->restore();
}

void CQtDC::SetResolution(int dpiX, int dpiY)
{
    m_dpiX = std::max(1, dpiX);
    m_dpiY = std::max(1, dpiY);
}

// --- Per-operation set-up --------------------------------------------------

bool CQtDC::Begin()
{
    LayKeptShapes();
    if (m_painter == nullptr || !m_painter->isActive())
        return false;
    m_painter->setTransform(m_base);
    const QRegion* clip = DeviceClip();
    if (clip != nullptr && m_hasBaseClip)
        m_painter->setClipRegion(clip->intersected(m_baseClip));
    else if (clip != nullptr)
        m_painter->setClipRegion(*clip);
    else if (m_hasBaseClip)
        m_painter->setClipRegion(m_baseClip);
    else
        m_painter->setClipping(false);
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->setOpacity(1.0);
    return true;
}

// Sets the composition for rop2. Returns false when nothing is to be drawn.
// Modes that only change the colour come back as forced (black, white) or
// invertColor; the bitwise ones turn antialiasing off.
bool CQtDC::SetRasterMode(int rop2, bool& invertColor, COLORREF& forcedColor, bool& forced)
{
    invertColor = false;
    forced = false;
    const QPaintEngine* engine = m_painter->paintEngine();
    const bool rasterOps = engine != nullptr && engine->hasFeature(QPaintEngine::RasterOpModes);
    const bool blend = engine != nullptr && engine->hasFeature(QPaintEngine::BlendModes);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    bool bitwise = true;
    switch (rop2) {
    case R2_NOP: return false;
    case R2_BLACK: forced = true; forcedColor = RGB(0, 0, 0); bitwise = false; break;
    case R2_WHITE: forced = true; forcedColor = RGB(255, 255, 255); bitwise = false; break;
    case R2_NOTCOPYPEN: invertColor = true; bitwise = false; break;
    case R2_MASKPEN:
        if (blend)
            mode = QPainter::CompositionMode_Multiply;
        bitwise = false;
        break;
    case R2_NOT: mode = QPainter::RasterOp_NotDestination; break;
    case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; break;
    case R2_NOTXORPEN: mode = QPainter::RasterOp_NotSourceXorDestination; break;
    case R2_MERGEPEN: mode = QPainter::RasterOp_SourceOrDestination; break;
    case R2_NOTMERGEPEN: mode = QPainter::RasterOp_NotSourceAndNotDestination; break;
    case R2_NOTMASKPEN: mode = QPainter::RasterOp_NotSourceOrNotDestination; break;
    case R2_MASKNOTPEN: mode = QPainter::RasterOp_NotSourceAndDestination; break;
    case R2_MASKPENNOT: mode = QPainter::RasterOp_SourceAndNotDestination; break;
    case R2_MERGENOTPEN: mode = QPainter::RasterOp_NotSourceOrDestination; break;
    case R2_MERGEPENNOT: mode = QPainter::RasterOp_SourceOrNotDestination; break;
    default: bitwise = false; break; // R2_COPYPEN
    }
    if (bitwise && !rasterOps)
        mode = QPainter::CompositionMode_SourceOver; // printers and the like: plain drawing
    m_painter->setCompositionMode(mode);
    m_painter->setRenderHint(QPainter::Antialiasing, !bitwise);
    return true;
}

// --- Shapes ----------------------------------------------------------------

namespace {

// The pictures' shapes kept for the next context that defers them: the view
// defers every frame, through a new context, thousands of shapes.
std::unique_ptr<kvl_raster::BandedShapes>& SpareBandedShapes()
{
    static thread_local std::unique_ptr<kvl_raster::BandedShapes> spare;
    return spare;
}

} // namespace

void CQtDC::DeferShapes()
{
    QImage* image = DirectTarget();
    if (m_deferred != nullptr || image == nullptr)
        return;
    m_deferred = std::move(SpareBandedShapes());
    if (m_deferred == nullptr)
        m_deferred = std::make_unique<kvl_raster::BandedShapes>();
    // Laid by helpers while more are drawn, on the rows the clip lets them
    // reach.
    const QRegion* clip = DeviceClip();
    const QRect rows = clip != nullptr ? clip->boundingRect() & image->rect() : image->rect();
    if (!rows.isEmpty())
        m_deferred->Stream(*image, rows.top(), rows.bottom());
}

void CQtDC::LayKeptShapes() const
{
    if (m_deferred == nullptr || m_deferred->IsEmpty())
        return;
    // The shapes are kept only while the picture is a direct target.
    m_deferred->LayOn(*static_cast<QImage*>(m_device));
}

void CQtDC::LayDeferredShapes()
{
    LayKeptShapes();
    if (m_deferred != nullptr) {
        m_deferred->EndStream();
        SpareBandedShapes() = std::move(m_deferred);
    }
}

QImage* CQtDC::DirectTarget()
{
    if (m_painter == nullptr || !m_painter->isActive() || m_hasBaseClip || !m_base.isIdentity() ||
        m_device == nullptr || m_device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(m_device);
    return kvl_raster::CanPaint(*image) ? image : nullptr;
}

bool CQtDC::RenderEllipse(const QRectF& box)
{
    QImage* image = DirectTarget();
    if (image == nullptr || !(box.width() >= 1 && box.height() >= 1))
        return false;
    const CBrush& brush = GetCurrentBrush();
    const CPen& pen = GetCurrentPen();
    const bool fill = !brush.IsNullBrush();
    const bool stroke = !pen.IsNullPen();
    kvl_raster::Paint fillPaint;
    kvl_raster::Paint penPaint;
    if ((fill && (brush.GetStyle() != BS_SOLID || !DirectPaint(GetROP2(), brush.GetColor(), &fillPaint))) ||
        (stroke && (IsDashed(pen.GetStyle()) || !DirectPaint(GetROP2(), pen.GetColor(), &penPaint))))
        return false;
    const QRegion* clip = DeviceClip();
    if (fill && m_deferred != nullptr)
        m_deferred->FillEllipse(clip, box, fillPaint);
    else if (fill)
        kvl_raster::FillEllipse(*image, clip, box, fillPaint);
    if (stroke) {
        const int width = std::max(1, pen.GetWidth());
        const double shift = StrokeShift(pen);
        const QRectF centreLine = box.translated(shift, shift);
        if (m_deferred != nullptr)
            m_deferred->StrokeEllipse(clip, centreLine, width, penPaint);
        else
            kvl_raster::StrokeEllipse(*image, clip, centreLine, width, penPaint);
    }
    return true;
}

// A straight line of a pen wider than one pixel, or a horizontal or vertical
// line of a one-pixel pen at whole pixels: the painter draws the latter as
// the pixels from end to end, both ends included (the square cap), which is
// what is filled here. Other one-pixel lines keep the painter's pixel rule.
bool CQtDC::RenderLine(const QPointF& from, const QPointF& to)
{
    const CPen& pen = GetCurrentPen();
    if (pen.IsNullPen() || IsDashed(pen.GetStyle()))
        return false;
    if (pen.GetWidth() < 2)
        return FillStraightHairline(from, to, pen);
    QImage* image = DirectTarget();
    kvl_raster::Paint paint;
    if (image == nullptr || !DirectPaint(GetROP2(), pen.GetColor(), &paint))
        return false;
    // Shifted only by a shift there is, as the transform maps them: a zero's
    // sign stays as it was.
    const double shift = StrokeShift(pen);
    const QPointF a = shift != 0 ? from + QPointF(shift, shift) : from;
    const QPointF b = shift != 0 ? to + QPointF(shift, shift) : to;
    if (m_deferred != nullptr)
        return m_deferred->StrokeSegment(DeviceClip(), a, b, pen.GetWidth(), paint);
    return kvl_raster::StrokeSegment(*image, DeviceClip(), a, b, pen.GetWidth(), paint);
}

void CQtDC::FillDirectPixels(QImage& image, const QRect& pixels, QRgb color)
{
    if (m_deferred != nullptr)
        m_deferred->FillPixels(DeviceClip(), pixels, color);
    else
        kvl_raster::FillPixels(image, DeviceClip(), pixels, color);
}

bool CQtDC::FillStraightHairline(QPointF from, QPointF to, const CPen& pen)
{
    // Below 1e9 a value is an int; cut to one it stays the same when whole.
    const auto whole = [](double v) { return std::fabs(v) < 1e9 && v == static_cast<double>(static_cast<int>(v)); };
    if (GetROP2() != R2_COPYPEN || !whole(from.x()) || !whole(from.y()) || !whole(to.x()) || !whole(to.y()) ||
        (from.x() != to.x() && from.y() != to.y()) || from == to)
        return false;
    QImage* image = DirectTarget();
    if (image == nullptr)
        return false;
    const QRect pixels(QPoint(static_cast<int>(std::min(from.x(), to.x())), static_cast<int>(std::min(from.y(), to.y()))),
                       QPoint(static_cast<int>(std::max(from.x(), to.x())), static_cast<int>(std::max(from.y(), to.y()))));
    FillDirectPixels(*image, pixels, OpaqueRgb(pen.GetColor()));
    return true;
}

// The inside of a rectangle at whole pixels, filled with a solid brush and
// copied: the painter covers those pixels wholly, so they are filled here, at
// a small part of its cost. The outline stays the painter's: its corners are
// covered only in part.
bool CQtDC::FillWholeRectangle(const QPainterPath& path)
{
    const CBrush& brush = GetCurrentBrush();
    QPoint low, high;
    if (GetROP2() != R2_COPYPEN || brush.IsNullBrush() || brush.GetStyle() != BS_SOLID ||
        !WholeRectangleOf(path, &low, &high))
        return false;
    QImage* image = DirectTarget();
    if (image == nullptr)
        return false;
    if (high.x() > low.x() && high.y() > low.y())
        FillDirectPixels(*image, QRect(low, high - QPoint(1, 1)), OpaqueRgb(brush.GetColor()));
    return true;
}

// RenderPath's own first choice for such a path.
bool CQtDC::RenderPathLine(const QPointF& from, const QPointF& to, bool stroke, bool /*fill*/)
{
    return stroke && RenderLine(from, to);
}

void CQtDC::RenderPath(const QPainterPath& path, bool stroke, bool fill)
{
    if (stroke && path.elementCount() == 2 && path.elementAt(0).isMoveTo() && path.elementAt(1).isLineTo() &&
        RenderLine(path.elementAt(0), path.elementAt(1)))
        return;
    if (fill && path.elementCount() == 5 && FillWholeRectangle(path)) {
        if (!stroke || GetCurrentPen().IsNullPen())
            return;
        fill = false;
    }
    if (!Begin())
        return;
    bool invert = false;
    bool forced = false;
    COLORREF forcedColor = 0;
    if (!SetRasterMode(GetROP2(), invert, forcedColor, forced))
        return;
    const auto colorOf = [&](COLORREF c) { return forced ? forcedColor : invert ? Inverted(c) : c; };
    const bool opaque = GetBkMode() == OPAQUE;

    const CBrush& brush = GetCurrentBrush();
    if (fill && !brush.IsNullBrush()) {
        if (brush.GetStyle() == BS_HATCHED) {
            if (opaque)
                m_painter->fillPath(path, QBrush(ToQColor(colorOf(GetBkColor()))));
            m_painter->fillPath(path,
                                QBrush(ToQColor(colorOf(brush.GetColor())), HatchStyle(brush.GetHatch())));
        } else {
            m_painter->fillPath(path, QBrush(ToQColor(colorOf(brush.GetColor()))));
        }
    }

    const CPen& pen = GetCurrentPen();
    if (stroke && !pen.IsNullPen()) {
        m_painter->setTransform(StrokeOffset(pen) * m_base);
        if (opaque && IsDashed(pen.GetStyle()))
            m_painter->strokePath(path, MakePen(pen, colorOf(GetBkColor()), false));
        m_painter->strokePath(path, MakePen(pen, colorOf(pen.GetColor()), true));
    }
}

// A rectangle at whole pixels in one colour: the painter covers its pixels
// wholly, so they are filled here.
bool CQtDC::FillWholeArea(const QPainterPath& path, COLORREF color)
{
    QPoint low, high;
    if (!WholeRectangleOf(path, &low, &high))
        return false;
    QImage* image = DirectTarget();
    if (image == nullptr)
        return false;
    if (high.x() > low.x() && high.y() > low.y())
        FillDirectPixels(*image, QRect(low, high - QPoint(1, 1)), OpaqueRgb(color));
    return true;
}

void CQtDC::RenderArea(const QPainterPath& path, const CBrush& brush, DWORD rop)
{
    // A solid fill at whole pixels goes straight to the picture, or among
    // the deferred shapes.
    const bool painterOnly = rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT || rop == PATINVERT;
    if (!painterOnly && !brush.IsNullBrush() && brush.GetStyle() == BS_SOLID && FillWholeArea(path, brush.GetColor()))
        return;
    if (!Begin())
        return;
    const QPaintEngine* engine = m_painter->paintEngine();
    const bool rasterOps = engine != nullptr && engine->hasFeature(QPaintEngine::RasterOpModes);
    switch (rop) {
    case BLACKNESS: m_painter->fillPath(path, QBrush(Qt::black)); return;
    case WHITENESS: m_painter->fillPath(path, QBrush(Qt::white)); return;
    case DSTINVERT:
    case PATINVERT:
        if (!rasterOps)
            return;
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_painter->setCompositionMode(rop == DSTINVERT ? QPainter::RasterOp_NotDestination
                                                       : QPainter::RasterOp_SourceXorDestination);
        m_painter->fillPath(path, QBrush(ToQColor(brush.GetColor()),
                                         brush.GetStyle() == BS_HATCHED ? HatchStyle(brush.GetHatch())
                                                                        : Qt::SolidPattern));
        return;
    default: // PATCOPY
        if (brush.IsNullBrush())
            return;
        if (brush.GetStyle() == BS_HATCHED) {
            if (GetBkMode() == OPAQUE)
                m_painter->fillPath(path, QBrush(ToQColor(GetBkColor())));
            m_painter->fillPath(path, QBrush(ToQColor(brush.GetColor()), HatchStyle(brush.GetHatch())));
        } else {
            m_painter->fillPath(path, QBrush(ToQColor(brush.GetColor())));
        }
    }
}

// --- Text ------------------------------------------------------------------

QFont CQtDC::ToQFont(const LOGFONT& lf)
{
    const std::string_view faceBytes(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    QString face = CString::FromBytes(faceBytes).ToQString();
    if (face.isEmpty())
        face = QStringLiteral("Arial");
    QFont f(face);
    switch (lf.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN: f.setStyleHint(QFont::Serif); break;
    case FF_SWISS: f.setStyleHint(QFont::SansSerif); break;
    case FF_MODERN: f.setStyleHint(QFont::Monospace); break;
    default: break;
    }
    f.setKerning(false);
    f.setWeight(lf.lfWeight <= 0 ? QFont::Normal
                                 : static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight, 1, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);

    const int height = lf.lfHeight == 0 ? -13 : lf.lfHeight;
    int pixels = SaturatedAbs(height);
    if (height > 0) { // cell height: ascent + descent
        QFont probe = f;
        probe.setPixelSize(100);
        const QFontMetricsF m(probe);
        const double cell = m.ascent() + m.descent();
        if (cell > 0)
            pixels = SaturatedRound(height * 100.0 / cell);
    }
    f.setPixelSize(std::clamp(pixels, 1, 4000));
    if (lf.lfWidth > 0) {
        const double natural = QFontMetricsF(f).averageCharWidth();
        if (natural > 0)
            f.setStretch(std::clamp(SaturatedRound(100.0 * lf.lfWidth / natural), 1, 4000));
    }
    return f;
}

namespace {

// A font made once for a description serves every context after: Qt keeps
// what it found for the font (its engine) with the font itself.
constexpr size_t kQtFontsKept = 512;

std::string FontDescriptionKey(const LOGFONT& lf) { return std::string(reinterpret_cast<const char*>(&lf), sizeof lf); }

struct MadeQtFont {
    QFont font;
    TEXTMETRIC metrics{};
    bool measured = false;
    // The ascent and the height that texts are placed by.
    double ascent = 0;
    double height = 0;
};

std::unordered_map<std::string, MadeQtFont>& MadeQtFonts()
{
    static std::unordered_map<std::string, MadeQtFont> fonts;
    return fonts;
}

MadeQtFont& QtFontOf(const LOGFONT& lf)
{
    auto& fonts = MadeQtFonts();
    std::string key = FontDescriptionKey(lf);
    if (const auto found = fonts.find(key); found != fonts.end())
        return found->second;
    if (fonts.size() >= kQtFontsKept)
        fonts.clear();
    MadeQtFont made;
    made.font = CQtDC::ToQFont(lf);
    const QFontMetricsF fm(made.font);
    made.ascent = fm.ascent();
    made.height = fm.ascent() + fm.descent();
    return fonts.emplace(std::move(key), std::move(made)).first->second;
}

} // namespace

const QFont& CQtDC::CurrentQFont() const
{
    const LOGFONT& lf = GetCurrentFont().LogFont();
    if (!m_fontValid || std::memcmp(&lf, &m_fontKey, sizeof lf) != 0) {
        m_font = QtFontOf(lf).font;
        m_fontKey = lf;
        m_fontValid = true;
    }
    return m_font;
}

namespace {

// The glyphs of a text in a font, laid out once on one line from the top-left
// corner (the baseline at the font's ascent): drawing them again skips the
// shaping that takes most of a text's time. They draw as the painter draws
// the text itself.
constexpr size_t kLaidOutTextsKept = 8192;

std::unordered_map<std::string, QList<QGlyphRun>>& LaidOutTexts()
{
    static std::unordered_map<std::string, QList<QGlyphRun>> texts;
    return texts;
}

const QList<QGlyphRun>& GlyphRunsOf(const LOGFONT& lf, const QFont& font, const QString& text)
{
    std::string key = FontDescriptionKey(lf);
    key += text.toStdString();
    auto& texts = LaidOutTexts();
    if (const auto found = texts.find(key); found != texts.end())
        return found->second;
    if (texts.size() >= kLaidOutTextsKept)
        texts.clear();
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(1e7);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    return texts.emplace(std::move(key), layout.glyphRuns()).first->second;
}

} // namespace

void CQtDC::RenderText(int x, int y, const CString& text)
{
    if (text.IsEmpty() || !Begin())
        return;
    const QFont& font = CurrentQFont();
    const MadeQtFont& made = QtFontOf(GetCurrentFont().LogFont());
    const QString s = text.ToQString();
    const UINT align = GetTextAlign();
    // The width places centred and right-aligned texts and fills the
    // background; a left-aligned text on a transparent one does without it.
    const bool needsWidth = (align & TA_HORIZONTAL_MASK) != TA_LEFT || GetBkMode() == OPAQUE;
    const double width = needsWidth ? QFontMetricsF(font).horizontalAdvance(s) : 0;
    const double ascent = made.ascent;
    const double height = made.height;

    double left = x;
    switch (align & TA_HORIZONTAL_MASK) {
    case TA_RIGHT: left = x - width; break;
    case TA_CENTER: left = x - width / 2; break;
    default: break;
    }
    double top = y;
    switch (align & TA_VERTICAL_MASK) {
    case TA_BASELINE: top = y - ascent; break;
    case TA_BOTTOM: top = y - height; break;
    default: break;
    }

    QTransform t = LogicalToDevice() * m_base;
    const LONG escapement = GetCurrentFont().LogFont().lfEscapement;
    if (escapement != 0) {
        QTransform turn;
        turn.translate(x, y);
        turn.rotate(-(escapement / 10.0));
        turn.translate(-x, -y);
        t = turn * t;
    }
    m_painter->setTransform(t);
    if (GetBkMode() == OPAQUE)
        m_painter->fillRect(QRectF(left, top, width, height), ToQColor(GetBkColor()));
    m_painter->setFont(font);
    m_painter->setPen(ToQColor(GetTextColor()));
    // Underlines and strike-outs are the painter's own: such texts go to it.
    if (font.underline() || font.strikeOut()) {
        m_painter->drawText(QPointF(left, top + ascent), s);
        return;
    }
    for (const QGlyphRun& run : GlyphRunsOf(GetCurrentFont().LogFont(), font, s))
        m_painter->drawGlyphRun(QPointF(left, top), run);
}

namespace {

// Texts are measured again and again as drawings repaint: each text's
// extent in a font is kept (fonts are sized in pixels, so the extent does
// not depend on the device). The drawing runs on one thread.
constexpr size_t kMeasuredTextsKept = 16384;

std::unordered_map<std::string, CSize>& MeasuredTexts()
{
    static std::unordered_map<std::string, CSize> measured;
    return measured;
}

} // namespace

CSize CQtDC::MeasureText(const CString& text) const
{
    std::string key = FontDescriptionKey(GetCurrentFont().LogFont());
    key += text.Bytes();
    auto& measured = MeasuredTexts();
    if (const auto found = measured.find(key); found != measured.end())
        return found->second;
    const QFontMetrics fm(CurrentQFont());
    const CSize size(text.IsEmpty() ? 0 : fm.horizontalAdvance(text.ToQString()), fm.ascent() + fm.descent());
    if (measured.size() >= kMeasuredTextsKept)
        measured.clear();
    measured.emplace(std::move(key), size);
    return size;
}

void CQtDC::MeasureFont(TEXTMETRIC& tm) const
{
    const LOGFONT& lf = GetCurrentFont().LogFont();
    MadeQtFont& made = QtFontOf(lf);
    if (made.measured) {
        tm = made.metrics;
        return;
    }
    const QFont& font = made.font;
    const QFontMetrics fm(font);
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    tm.tmHeight = fm.ascent() + fm.descent();
    tm.tmInternalLeading = std::max(0, tm.tmHeight - font.pixelSize());
    tm.tmExternalLeading = std::max(0, fm.leading());
    tm.tmAveCharWidth = fm.averageCharWidth();
    tm.tmMaxCharWidth = fm.maxWidth();
    tm.tmWeight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
    tm.tmItalic = lf.lfItalic;
    tm.tmUnderlined = lf.lfUnderline;
    tm.tmStruckOut = lf.lfStrikeOut;
    made.metrics = tm;
    made.measured = true;
}

// --- Kept pictures ---------------------------------------------------------

namespace {

// Larger areas are painted each time rather than kept.
constexpr int kDrawnPictureMaxPixels = 1 << 17;

bool ShiftsByWholePixels(const QTransform& t)
{
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

// The smallest part of a picture painted on nothing that holds all its coverage.
QRect InkedPart(const QImage& pixels)
{
    int left = pixels.width(), right = -1, top = pixels.height(), bottom = -1;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int first = 0;
        while (first < pixels.width() && qAlpha(row[first]) == 0)
            ++first;
        if (first == pixels.width())
            continue;
        int last = pixels.width() - 1;
        while (qAlpha(row[last]) == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Pictures painted lately, by their key and the state of the context they
// were painted for, so that objects showing the same texts (gauges of one
// length, tables of one figure) paint them once. The pictures are shared,
// not copied; past the budget the oldest half is forgotten (the objects keep
// theirs).
class SharedPictures {
public:
    struct Picture {
        QImage pixels;
        QRect inked;
    };
    const Picture* Find(const std::string& key) const
    {
        const auto found = m_pictures.find(key);
        return found != m_pictures.end() ? &found->second : nullptr;
    }
    void Keep(const std::string& key, const Picture& picture)
    {
        const qsizetype size = qsizetype(picture.pixels.width()) * picture.pixels.height();
        if (size > kBudget)
            return;
        while (m_pixels + size > kBudget && !m_order.empty())
            ForgetOldestHalf();
        if (m_pictures.emplace(key, picture).second) {
            m_order.push_back(key);
            m_pixels += size;
        }
    }

private:
    static constexpr qsizetype kBudget = qsizetype(1) << 23;

    void ForgetOldestHalf()
    {
        const size_t n = std::max<size_t>(1, m_order.size() / 2);
        for (size_t i = 0; i < n; ++i) {
            const auto found = m_pictures.find(m_order[i]);
            m_pixels -= qsizetype(found->second.pixels.width()) * found->second.pixels.height();
            m_pictures.erase(found);
        }
        m_order.erase(m_order.begin(), m_order.begin() + static_cast<std::ptrdiff_t>(n));
    }

    std::unordered_map<std::string, Picture> m_pictures;
    std::vector<std::string> m_order;
    qsizetype m_pixels = 0;
};

SharedPictures& GetSharedPictures()
{
    static SharedPictures pictures;
    return pictures;
}

// What the context brings to a kept picture besides the caller's key.
std::string SharedPictureKey(const std::string& key, int width, int height, COLORREF textColor, int bkMode,
                             COLORREF bkColor, UINT textAlign, int dpiX, int dpiY, int dotsX, int dotsY)
{
    std::string out = key;
    const long long numbers[] = {width, height, textColor, bkMode, bkColor, textAlign, dpiX, dpiY, dotsX, dotsY};
    out += '\0';
    out.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    return out;
}

} // namespace

void CQtDC::DrawThroughPicture(CDrawnPicture& picture, const CRect& rect, const std::string& key,
                               const std::function<void(CDC*)>& draw)
{
    CRect box(rect);
    box.NormalizeRect();
    const QTransform toDevice = LogicalToDevice() * m_base;
    const bool keeps = m_painter != nullptr && m_painter->isActive() && m_device != nullptr &&
                       m_device->devType() == QInternal::Image && !IsPrinting() && GetROP2() == R2_COPYPEN &&
                       ShiftsByWholePixels(toDevice) && box.Width() > 0 && box.Height() > 0 &&
                       static_cast<long long>(box.Width()) * box.Height() <= kDrawnPictureMaxPixels;
    if (!keeps) {
        draw(this);
        return;
    }
    CDrawnPicture::Kept& kept = *picture.m_kept;
    if (kept.key != key || kept.pixels.width() != box.Width() || kept.pixels.height() != box.Height()) {
        const auto* target = static_cast<const QImage*>(m_device);
        const std::string shared =
            SharedPictureKey(key, box.Width(), box.Height(), GetTextColor(), GetBkMode(), GetBkColor(),
                             GetTextAlign(), m_dpiX, m_dpiY, target->dotsPerMeterX(), target->dotsPerMeterY());
        if (const SharedPictures::Picture* painted = GetSharedPictures().Find(shared)) {
            kept.pixels = painted->pixels;
            kept.inked = painted->inked;
        } else {
            // Painted on nothing, so that the kept coverage falls on whatever
            // lies below where it is drawn.
            kept.pixels = QImage(box.Width(), box.Height(), QImage::Format_ARGB32_Premultiplied);
            kept.pixels.setDotsPerMeterX(target->dotsPerMeterX());
            kept.pixels.setDotsPerMeterY(target->dotsPerMeterY());
            kept.pixels.fill(Qt::transparent);
            {
                CQtDC layer(&kept.pixels);
                layer.SetResolution(m_dpiX, m_dpiY);
                layer.SetWindowOrg(box.left, box.top);
                layer.SetTextColor(GetTextColor());
                layer.SetBkMode(GetBkMode());
                layer.SetBkColor(GetBkColor());
                layer.SetTextAlign(GetTextAlign());
                draw(&layer);
            }
            kept.inked = InkedPart(kept.pixels);
            GetSharedPictures().Keep(shared, SharedPictures::Picture{kept.pixels, kept.inked});
        }
        kept.key = key;
    }
    if (kept.inked.isEmpty() || !Begin())
        return;
    // Pixels without coverage change nothing where they fall. The place is
    // taken in reals: the painter's whole-pixel place of a picture at the
    // low end of the range would run past it; one off the device is not
    // drawn.
    const QPointF at(static_cast<double>(box.left) + kept.inked.left(),
                     static_cast<double>(box.top) + kept.inked.top());
    const QRectF place = toDevice.mapRect(QRectF(at, QSizeF(kept.inked.size())));
    if (!place.intersects(QRectF(0, 0, m_device->width(), m_device->height())))
        return;
    m_painter->setTransform(toDevice);
    m_painter->drawImage(at, kept.pixels, QRectF(kept.inked));
}

// --- Pixels and pictures ---------------------------------------------------

void CQtDC::RenderPixel(int xDevice, int yDevice, COLORREF color)
{
    if (!Begin())
        return;
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    m_painter->fillRect(QRectF(xDevice, yDevice, 1, 1), ToQColor(color));
}

COLORREF CQtDC::ReadPixel(int xDevice, int yDevice) const
{
    const QImage* image = SourceImage();
    if (image == nullptr)
        return CLR_INVALID;
    const QPoint p = m_base.map(QPoint(xDevice, yDevice));
    if (!image->valid(p))
        return CLR_INVALID;
    const QRgb c = image->pixel(p);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

bool CQtDC::RenderImage(const CRect& dest, const QImage& image, const CRect& src, DWORD rop)
{
    if (!Begin())
        return false;
    const QPaintEngine* engine = m_painter->paintEngine();
    const bool rasterOps = engine != nullptr && engine->hasFeature(QPaintEngine::RasterOpModes);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (rop) {
    case SRCPAINT: mode = QPainter::RasterOp_SourceOrDestination; break;
    case SRCAND: mode = QPainter::RasterOp_SourceAndDestination; break;
    case SRCINVERT: mode = QPainter::RasterOp_SourceXorDestination; break;
    case NOTSRCCOPY: mode = QPainter::RasterOp_NotSource; break;
    default: break;
    }
    if (mode != QPainter::CompositionMode_SourceOver) {
        if (!rasterOps)
            return false;
        m_painter->setRenderHint(QPainter::Antialiasing, false);
    }
    const QRect part(src.left, src.top, src.Width(), src.Height());
    CRect target(dest);
    target.NormalizeRect();
    const QRectF to(target.left, target.top, target.Width(), target.Height());
    m_painter->setTransform(LogicalToDevice() * m_base);
    m_painter->setCompositionMode(mode);
    // A context copying from its own picture copies the part first.
    if (&image == SourceImage())
        m_painter->drawImage(to, image.copy(part));
    else
        m_painter->drawImage(to, image, QRectF(part));
    return true;
}

const QImage* CQtDC::SourceImage() const
{
    LayKeptShapes();
    if (m_device != nullptr && m_device->devType() == QInternal::Image)
        return static_cast<const QImage*>(m_device);
    return nullptr;
}

CSize CQtDC::DeviceSize() const
{
    if (m_device == nullptr)
        return CSize(0, 0);
    const QRectF r = m_base.inverted().mapRect(QRectF(0, 0, m_device->width(), m_device->height()));
    return CSize(static_cast<int>(std::lround(r.right())), static_cast<int>(std::lround(r.bottom())));
}

int CQtDC::DeviceCaps(int index) const
{
    switch (index) {
    case LOGPIXELSX: return m_dpiX;
    case LOGPIXELSY: return m_dpiY;
    default: return CDC::DeviceCaps(index);
    }
}

// --- Memory context --------------------------------------------------------

namespace kvl_dc {

namespace {

// The picture of the last memory context, kept for the next one of the same
// size: the view paints through a new context every frame, and a new picture
// of a whole sheet costs its pages' first touch each time.
std::unique_ptr<QImage>& SpareMemoryImage()
{
    static thread_local std::unique_ptr<QImage> spare;
    return spare;
}

std::unique_ptr<QImage> MemoryImageOfSize(int width, int height)
{
    std::unique_ptr<QImage>& spare = SpareMemoryImage();
    if (spare && spare->width() == width && spare->height() == height)
        return std::move(spare);
    return std::make_unique<QImage>(width, height, QImage::Format_RGB32);
}

} // namespace

OwnedImage::OwnedImage(int width, int height, COLORREF background)
    : image(MemoryImageOfSize(std::max(1, width), std::max(1, height)))
{
    image->fill(ToQColor(background));
}

OwnedImage::~OwnedImage()
{
    // Kept only when nothing else shares it, so no copy handed out changes;
    // the small pictures of measuring contexts do not push a sheet's out.
    constexpr qsizetype kSmallestKept = 64 * 64;
    if (image && image->isDetached() && image->format() == QImage::Format_RGB32 &&
        static_cast<qsizetype>(image->width()) * image->height() >= kSmallestKept)
        SpareMemoryImage() = std::move(image);
}

} // namespace kvl_dc

CMemoryDC::CMemoryDC(int width, int height, COLORREF background)
    : OwnedImage(width, height, background), CQtDC(image.get())
{
}

CMemoryDC::CMemoryDC(const CDC& like, int width, int height, COLORREF background)
    : OwnedImage(width, height, background), CQtDC(image.get())
{
    SetResolution(like.GetDeviceCaps(LOGPIXELSX), like.GetDeviceCaps(LOGPIXELSY));
    SetPrinting(like.IsPrinting());
}
