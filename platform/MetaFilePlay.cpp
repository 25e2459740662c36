// Playing an enhanced metafile through a drawing context.
#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "platform/DC.h"
#include "platform/EnhMetaFile.h"
#include "platform/EnhMetaFileBytes.h"

namespace {

constexpr int kPlayMapText = 1;
constexpr int kPlayMapIsotropic = 7;
constexpr int kPlayMapAnisotropic = 8;
// The largest bitmap a record may hold, in pixels.
constexpr std::int64_t kPlayMaxImagePixels = std::int64_t{8000} * 8000;

struct PlayXform {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

    // this applied after first.
    PlayXform After(const PlayXform& first) const
    {
        PlayXform r;
        r.m11 = first.m11 * m11 + first.m12 * m21;
        r.m12 = first.m11 * m12 + first.m12 * m22;
        r.m21 = first.m21 * m11 + first.m22 * m21;
        r.m22 = first.m21 * m12 + first.m22 * m22;
        r.dx = first.dx * m11 + first.dy * m21 + dx;
        r.dy = first.dx * m12 + first.dy * m22 + dy;
        return r;
    }
};

using PlayObject = std::variant<std::monostate, CPen, CBrush, LOGFONT>;

struct PlayState {
    PlayXform world;
    int mapMode = kPlayMapText;
    double windowOrg[2] = {0, 0};
    double windowExt[2] = {1, 1};
    double viewportOrg[2] = {0, 0};
    double viewportExt[2] = {1, 1};
    CPen pen = CPen::Stock(BLACK_PEN);
    CBrush brush = CBrush::Stock(WHITE_BRUSH);
    LOGFONT font{};
    bool hasFont = false;
};

class MetafilePlayer {
public:
    MetafilePlayer(CDC* dc, const EnhMetaHeader& header, const RECT& target) : m_dc(dc)
    {
        m_handles.resize(std::max<size_t>(header.handles, 1));
        // The device pixels of the frame: its 0.01 mm through the reference
        // device's pixels per millimetre; the bounds when those are missing.
        double left = header.bounds.left, top = header.bounds.top;
        double width = header.bounds.right - header.bounds.left + 1.0;
        double height = header.bounds.bottom - header.bounds.top + 1.0;
        if (header.device.cx > 0 && header.device.cy > 0 && header.millimeters.cx > 0 && header.millimeters.cy > 0 &&
            header.frame.right > header.frame.left && header.frame.bottom > header.frame.top) {
            const double px = header.device.cx / (100.0 * header.millimeters.cx);
            const double py = header.device.cy / (100.0 * header.millimeters.cy);
            left = header.frame.left * px;
            top = header.frame.top * py;
            width = (header.frame.right - header.frame.left) * px;
            height = (header.frame.bottom - header.frame.top) * py;
        }
        m_sx = width > 0 ? (target.right - target.left) / width : 0;
        m_sy = height > 0 ? (target.bottom - target.top) / height : 0;
        m_ox = target.left - left * m_sx;
        m_oy = target.top - top * m_sy;
        Refresh();
    }

    void Play(std::span<const BYTE> bytes)
    {
        std::uint64_t at = 0;
        while (at + 8 <= bytes.size()) {
            const EmfFieldReader head(bytes.subspan(static_cast<size_t>(at), 8));
            const DWORD size = head.U32(4);
            if (size < 8 || size > bytes.size() - at)
                return;
            const EmfFieldReader r(bytes.subspan(static_cast<size_t>(at), size));
            const DWORD type = head.U32(0);
            if (type == emr::kEof)
                return;
            Record(type, r);
            at += size;
        }
    }

private:
    // The whole map of a metafile point onto the target, and its scale.
    void Refresh()
    {
        PlayXform page;
        if (m_state.mapMode == kPlayMapIsotropic || m_state.mapMode == kPlayMapAnisotropic) {
            const double kx = m_state.windowExt[0] != 0 ? m_state.viewportExt[0] / m_state.windowExt[0] : 1;
            const double ky = m_state.windowExt[1] != 0 ? m_state.viewportExt[1] / m_state.windowExt[1] : 1;
            page.m11 = kx;
            page.m22 = ky;
            page.dx = m_state.viewportOrg[0] - m_state.windowOrg[0] * kx;
            page.dy = m_state.viewportOrg[1] - m_state.windowOrg[1] * ky;
        } else {
            page.dx = m_state.viewportOrg[0] - m_state.windowOrg[0];
            page.dy = m_state.viewportOrg[1] - m_state.windowOrg[1];
        }
        PlayXform device;
        device.m11 = m_sx;
        device.m22 = m_sy;
        device.dx = m_ox;
        device.dy = m_oy;
        m_map = device.After(page.After(m_state.world));
        m_scale = std::sqrt(std::fabs(m_map.m11 * m_map.m22 - m_map.m12 * m_map.m21));
        if (!std::isfinite(m_scale))
            m_scale = 0;
        SelectCurrent();
    }

    POINT Map(double x, double y) const
    {
        const double X = x * m_map.m11 + y * m_map.m21 + m_map.dx;
        const double Y = x * m_map.m12 + y * m_map.m22 + m_map.dy;
        return {PlayRound(X), PlayRound(Y)};
    }
    static LONG PlayRound(double v)
    {
        if (!std::isfinite(v))
            return 0;
        return static_cast<LONG>(std::lround(std::clamp(v, -1e8, 1e8)));
    }

    void SelectCurrent()
    {
        LOGPEN pen{};
        if (m_state.pen.GetLogPen(&pen) && m_state.pen.GetStyle() != PS_NULL) {
            const double width = std::max(1.0, pen.lopnWidth.x * m_scale);
            m_dc->SelectObject(CPen(m_state.pen.GetStyle(), static_cast<int>(std::min(width, 1000.0)), pen.lopnColor));
        } else {
            m_dc->SelectObject(CPen::Stock(NULL_PEN));
        }
        m_dc->SelectObject(m_state.brush);
        if (m_state.hasFont) {
            LOGFONT f = m_state.font;
            f.lfHeight = static_cast<LONG>(std::clamp(f.lfHeight * m_scale, -2000.0, 2000.0));
            f.lfWidth = static_cast<LONG>(std::clamp(f.lfWidth * m_scale, 0.0, 2000.0));
            CFont font;
            if (font.CreateFontIndirect(&f))
                m_dc->SelectObject(font);
        }
    }

    // Points of a record: 32-bit pairs or 16-bit pairs from offset.
    bool ReadPoints(const EmfFieldReader& r, std::uint64_t offset, std::uint64_t count, bool small,
                    std::vector<POINT>& out) const
    {
        const std::uint64_t each = small ? 4 : 8;
        if (count > r.Size() / each || !r.Has(offset, count * each))
            return false;
        out.resize(static_cast<size_t>(count));
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t at = offset + i * each;
            out[i] = small ? Map(r.I16(at), r.I16(at + 2)) : Map(r.I32(at), r.I32(at + 4));
        }
        return true;
    }

    void Poly(DWORD type, const EmfFieldReader& r, bool small)
    {
        std::vector<POINT> pts;
        if (!ReadPoints(r, 28, r.U32(24), small, pts) || pts.empty())
            return;
        const int n = static_cast<int>(pts.size());
        switch (type) {
        case emr::kPolygon:
        case emr::kPolygon16: m_dc->Polygon(pts.data(), n); break;
        case emr::kPolyline:
        case emr::kPolyline16: m_dc->Polyline(pts.data(), n); break;
        case emr::kPolyBezier:
        case emr::kPolyBezier16:
            if (n % 3 == 1)
                m_dc->PolyBezier(pts.data(), n);
            break;
        case emr::kPolyBezierTo:
        case emr::kPolyBezierTo16:
            if (n % 3 == 0)
                m_dc->PolyBezierTo(pts.data(), n);
            break;
        default: m_dc->PolylineTo(pts.data(), n); break;
        }
    }

    void PolyPoly(bool polygon, const EmfFieldReader& r, bool small)
    {
        const DWORD polys = r.U32(24);
        const DWORD total = r.U32(28);
        if (polys == 0 || polys > r.Size() / 4 || !r.Has(32, std::uint64_t{polys} * 4))
            return;
        std::vector<int> counts(polys);
        std::uint64_t sum = 0;
        for (DWORD i = 0; i < polys; ++i) {
            const DWORD c = r.U32(32 + 4 * std::uint64_t{i});
            sum += c;
            counts[i] = static_cast<int>(std::min<DWORD>(c, 0x7FFFFFFF));
        }
        if (sum != total)
            return;
        std::vector<POINT> pts;
        if (!ReadPoints(r, 32 + 4 * std::uint64_t{polys}, total, small, pts))
            return;
        if (polygon) {
            m_dc->PolyPolygon(pts.data(), counts.data(), static_cast<int>(polys));
            return;
        }
        const POINT* p = pts.data();
        for (const int c : counts) {
            if (c >= 2)
                m_dc->Polyline(p, c);
            p += c;
        }
    }

    void Box(DWORD type, const EmfFieldReader& r)
    {
        const POINT a = Map(r.I32(8), r.I32(12));
        const POINT b = Map(r.I32(16), r.I32(20));
        if (type == emr::kEllipse)
            m_dc->Ellipse(a.x, a.y, b.x, b.y);
        else
            m_dc->Rectangle(a.x, a.y, b.x, b.y);
    }

    void Text(const EmfFieldReader& r)
    {
        // The text structure follows the bounds, the graphics mode and the two scales.
        const POINT ref = Map(r.I32(36), r.I32(40));
        const DWORD chars = r.U32(44);
        const DWORD offset = r.U32(48);
        if (chars == 0 || chars > r.Size() / 2)
            return;
        const std::span<const BYTE> text = r.Bytes(offset, std::uint64_t{chars} * 2);
        if (r.Failed())
            return;
        QString s;
        s.reserve(static_cast<qsizetype>(chars));
        for (size_t i = 0; i + 1 < text.size(); i += 2)
            s.append(QChar(static_cast<char16_t>(text[i] | (text[i + 1] << 8))));
        m_dc->TextOut(ref.x, ref.y, CString::FromQString(s));
    }

    void Image(const EmfFieldReader& r)
    {
        const int xDest = r.I32(24), yDest = r.I32(28);
        const int xSrc = r.I32(32), ySrc = r.I32(36), cxSrc = r.I32(40), cySrc = r.I32(44);
        const DWORD offBmi = r.U32(48), cbBmi = r.U32(52), offBits = r.U32(56), cbBits = r.U32(60);
        const int cxDest = r.I32(72), cyDest = r.I32(76);
        if (cbBmi < 40 || !r.Has(offBmi, cbBmi) || !r.Has(offBits, cbBits) || r.Failed())
            return;
        const std::int32_t width = r.I32(offBmi + 4);
        const std::int32_t height = r.I32(offBmi + 8);
        const WORD bits = r.U16(offBmi + 14);
        const DWORD compression = r.U32(offBmi + 16);
        if (width <= 0 || height == 0 || height == INT32_MIN || compression != 0 || (bits != 24 && bits != 32))
            return;
        const std::int64_t rows = height < 0 ? -std::int64_t{height} : height;
        if (std::int64_t{width} * rows > kPlayMaxImagePixels)
            return;
        const std::int64_t rowBytes = (std::int64_t{width} * (bits / 8) + 3) / 4 * 4;
        if (rowBytes * rows > cbBits)
            return;
        QImage image(width, static_cast<int>(rows), QImage::Format_RGB32);
        if (image.isNull())
            return;
        const std::span<const BYTE> data = r.Bytes(offBits, cbBits);
        for (std::int64_t y = 0; y < rows; ++y) {
            const BYTE* row = data.data() + (height > 0 ? rows - 1 - y : y) * rowBytes;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
            for (int x = 0; x < width; ++x) {
                const BYTE* p = row + x * (bits / 8);
                out[x] = qRgb(p[2], p[1], p[0]);
            }
        }
        const POINT a = Map(xDest, yDest);
        const POINT b = Map(static_cast<double>(xDest) + cxDest, static_cast<double>(yDest) + cyDest);
        const CRect src(xSrc, ySrc, xSrc + cxSrc, ySrc + cySrc);
        m_dc->DrawImage(CRect(a.x, a.y, b.x, b.y), image, &src);
    }

    void Select(DWORD index)
    {
        if ((index & emr::kStockObject) != 0) {
            const int stock = static_cast<int>(index & 0x7FFFFFFF);
            if (stock == WHITE_PEN || stock == BLACK_PEN || stock == NULL_PEN)
                m_state.pen = CPen::Stock(stock);
            else if (stock >= WHITE_BRUSH && stock <= NULL_BRUSH)
                m_state.brush = CBrush::Stock(stock);
            else
                m_state.hasFont = false;
            SelectCurrent();
            return;
        }
        if (index >= m_handles.size())
            return;
        const PlayObject& o = m_handles[index];
        if (const auto* pen = std::get_if<CPen>(&o))
            m_state.pen = *pen;
        else if (const auto* brush = std::get_if<CBrush>(&o))
            m_state.brush = *brush;
        else if (const auto* font = std::get_if<LOGFONT>(&o)) {
            m_state.font = *font;
            m_state.hasFont = true;
        }
        SelectCurrent();
    }

    void Store(DWORD index, PlayObject object)
    {
        if (index != 0 && index < m_handles.size())
            m_handles[index] = std::move(object);
    }

    void Font(const EmfFieldReader& r)
    {
        LOGFONT f{};
        f.lfHeight = r.I32(12);
        f.lfWidth = r.I32(16);
        // Angles in tenths of a degree: a whole turn more or less is the same angle.
        f.lfEscapement = r.I32(20) % 3600;
        f.lfOrientation = r.I32(24) % 3600;
        f.lfWeight = r.I32(28);
        const std::span<const BYTE> flags = r.Bytes(32, 8);
        if (flags.size() == 8) {
            f.lfItalic = flags[0];
            f.lfUnderline = flags[1];
            f.lfStrikeOut = flags[2];
            f.lfCharSet = flags[3];
            f.lfPitchAndFamily = flags[7];
        }
        QString face;
        for (int i = 0; i < LF_FACESIZE; ++i) {
            if (!r.Has(40 + 2 * i, 2))
                break;
            const WORD c = r.U16(40 + 2 * i);
            if (c == 0)
                break;
            face.append(QChar(static_cast<char16_t>(c)));
        }
        const CString bytes = CString::FromQString(face.left(LF_FACESIZE - 1));
        std::copy_n(bytes.GetString(), std::min(bytes.GetLength(), LF_FACESIZE - 1), f.lfFaceName);
        Store(r.U32(8), f);
    }

    void SetXform(const EmfFieldReader& r, std::uint64_t at, PlayXform& out) const
    {
        const PlayXform x{r.F32(at), r.F32(at + 4), r.F32(at + 8), r.F32(at + 12), r.F32(at + 16), r.F32(at + 20)};
        const double all[6] = {x.m11, x.m12, x.m21, x.m22, x.dx, x.dy};
        for (const double v : all)
            if (!std::isfinite(v))
                return;
        out = x;
    }

    void Record(DWORD type, const EmfFieldReader& r)
    {
        switch (type) {
        case emr::kPolyBezier:
        case emr::kPolygon:
        case emr::kPolyline:
        case emr::kPolyBezierTo:
        case emr::kPolylineTo: Poly(type, r, false); break;
        case emr::kPolyBezier16: Poly(emr::kPolyBezier, r, true); break;
        case emr::kPolygon16: Poly(emr::kPolygon, r, true); break;
        case emr::kPolyline16: Poly(emr::kPolyline, r, true); break;
        case emr::kPolyBezierTo16: Poly(emr::kPolyBezierTo, r, true); break;
        case emr::kPolylineTo16: Poly(emr::kPolylineTo, r, true); break;
        case emr::kPolyPolyline: PolyPoly(false, r, false); break;
        case emr::kPolyPolygon: PolyPoly(true, r, false); break;
        case emr::kPolyPolyline16: PolyPoly(false, r, true); break;
        case emr::kPolyPolygon16: PolyPoly(true, r, true); break;
        case emr::kEllipse:
        case emr::kRectangle: Box(type, r); break;
        case emr::kMoveToEx: {
            const POINT p = Map(r.I32(8), r.I32(12));
            m_dc->MoveTo(p.x, p.y);
            break;
        }
        case emr::kLineTo: {
            const POINT p = Map(r.I32(8), r.I32(12));
            m_dc->LineTo(p.x, p.y);
            break;
        }
        case emr::kSetPixelV: {
            const POINT p = Map(r.I32(8), r.I32(12));
            m_dc->SetPixel(p.x, p.y, r.U32(16));
            break;
        }
        case emr::kExtTextOutW: Text(r); break;
        case emr::kStretchDIBits: Image(r); break;
        case emr::kCreatePen: {
            const int style = static_cast<int>(r.U32(12) & PS_STYLE_MASK);
            Store(r.U32(8), CPen(style <= PS_INSIDEFRAME ? style : PS_SOLID, std::clamp(r.I32(16), 0, 1000), r.U32(24)));
            break;
        }
        case emr::kExtCreatePen: {
            const int style = static_cast<int>(r.U32(28) & PS_STYLE_MASK);
            Store(r.U32(8), CPen(style <= PS_INSIDEFRAME ? style : PS_SOLID, std::clamp(r.I32(32), 0, 1000), r.U32(40)));
            break;
        }
        case emr::kCreateBrushIndirect: {
            const DWORD style = r.U32(12);
            CBrush brush;
            if (style == BS_NULL)
                brush = CBrush::Stock(NULL_BRUSH);
            else if (style == BS_HATCHED && r.U32(20) <= static_cast<DWORD>(HS_DIAGCROSS))
                brush.CreateHatchBrush(static_cast<int>(r.U32(20)), r.U32(16));
            else
                brush.CreateSolidBrush(r.U32(16));
            Store(r.U32(8), brush);
            break;
        }
        case emr::kExtCreateFontIndirectW: Font(r); break;
        case emr::kSelectObject: Select(r.U32(8)); break;
        case emr::kDeleteObject: Store(r.U32(8), std::monostate{}); break;
        case emr::kSetTextColor: m_dc->SetTextColor(r.U32(8)); break;
        case emr::kSetBkColor: m_dc->SetBkColor(r.U32(8)); break;
        case emr::kSetBkMode: {
            const int mode = static_cast<int>(r.U32(8));
            if (mode == TRANSPARENT || mode == OPAQUE)
                m_dc->SetBkMode(mode);
            break;
        }
        case emr::kSetTextAlign: m_dc->SetTextAlign(r.U32(8) & ~TA_UPDATECP); break;
        case emr::kSetPolyFillMode: {
            const int mode = static_cast<int>(r.U32(8));
            if (mode == ALTERNATE || mode == WINDING)
                m_dc->SetPolyFillMode(mode);
            break;
        }
        case emr::kSetMapMode: m_state.mapMode = static_cast<int>(r.U32(8)); Refresh(); break;
        case emr::kSetWindowOrgEx: m_state.windowOrg[0] = r.I32(8); m_state.windowOrg[1] = r.I32(12); Refresh(); break;
        case emr::kSetWindowExtEx: m_state.windowExt[0] = r.I32(8); m_state.windowExt[1] = r.I32(12); Refresh(); break;
        case emr::kSetViewportOrgEx: m_state.viewportOrg[0] = r.I32(8); m_state.viewportOrg[1] = r.I32(12); Refresh(); break;
        case emr::kSetViewportExtEx: m_state.viewportExt[0] = r.I32(8); m_state.viewportExt[1] = r.I32(12); Refresh(); break;
        case emr::kSetWorldTransform: SetXform(r, 8, m_state.world); Refresh(); break;
        case emr::kModifyWorldTransform: {
            PlayXform x;
            SetXform(r, 8, x);
            switch (r.U32(32)) {
            case MWT_IDENTITY: m_state.world = PlayXform{}; break;
            case MWT_LEFTMULTIPLY: m_state.world = m_state.world.After(x); break;
            case MWT_RIGHTMULTIPLY: m_state.world = x.After(m_state.world); break;
            case 4: m_state.world = x; break;
            default: break;
            }
            Refresh();
            break;
        }
        case emr::kSaveDC:
            if (m_saved.size() < 1000)
                m_saved.push_back(m_state);
            break;
        case emr::kRestoreDC: {
            const std::int32_t n = r.I32(8);
            std::int64_t keep = n < 0 ? static_cast<std::int64_t>(m_saved.size()) + n : std::int64_t{n} - 1;
            if (keep >= 0 && keep < static_cast<std::int64_t>(m_saved.size())) {
                m_state = m_saved[static_cast<size_t>(keep)];
                m_saved.resize(static_cast<size_t>(keep));
                Refresh();
            }
            break;
        }
        case emr::kBeginPath: m_dc->BeginPath(); break;
        case emr::kEndPath: m_dc->EndPath(); break;
        case emr::kCloseFigure: m_dc->CloseFigure(); break;
        case emr::kFillPath: m_dc->FillPath(); break;
        case emr::kStrokePath: m_dc->StrokePath(); break;
        case emr::kStrokeAndFillPath: m_dc->StrokeAndFillPath(); break;
        default: break;
        }
    }

    CDC* m_dc;
    PlayState m_state;
    std::vector<PlayState> m_saved;
    std::vector<PlayObject> m_handles;
    PlayXform m_map;
    double m_scale = 1;
    double m_sx = 1, m_sy = 1, m_ox = 0, m_oy = 0;
};

} // namespace

bool PlayEnhMetaFile(CDC* dc, const CEnhMetaFile& metafile, const RECT& target)
{
    if (dc == nullptr || target.right <= target.left || target.bottom <= target.top)
        return false;
    const int saved = dc->SaveDC();
    dc->SetBkMode(TRANSPARENT);
    MetafilePlayer player(dc, metafile.Header(), target);
    player.Play(metafile.Bytes());
    if (dc->IsInPath())
        dc->AbortPath();
    dc->RestoreDC(saved);
    return true;
}
