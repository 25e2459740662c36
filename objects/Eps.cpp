// The shape, colour and group operators of the EPS writer.
#include "objects/Eps.h"

#include <algorithm>
#include <vector>

#include "core/ColorNames.h"
#include "core/Tolerance.h"
#include "objects/ShapeObj.h"

Ccmplx CEps::s_origin;
double CEps::s_unitFactor = 1.0;
COLORREF CEps::s_lastColor = RGB(0, 0, 0);

namespace {
constexpr int kDecimals = 10;
// More samples than any curve on a sheet needs; keeps a damaged count small.
constexpr int kMaxBezierSteps = 100000;

// The pen styles that have a dash pattern, and so a group around it.
bool IsDashed(int style) { return style >= 1 && style <= 4; }
} // namespace

double CEps::X(const double& x) { return L(x - s_origin.x); }

double CEps::Y(const double& y) { return L(y - s_origin.y); }

double CEps::L(const double& l) { return l * 72.0 / (s_unitFactor != 0 ? s_unitFactor : 1.0); }

void CEps::WriteNewPath() { m_shapes += " newpath\n"; }

void CEps::WriteMoveTo(const double& x, const double& y)
{
    m_shapes.AppendFormat("%.*f %.*f moveto\n", kDecimals, X(x), kDecimals, Y(y));
}

void CEps::WriteMoveToDevice(int x, int y)
{
    const Ccmplx p = DeviceToWorld(x, y);
    WriteMoveTo(p.x, p.y);
}

void CEps::WriteLineTo(const double& x, const double& y)
{
    m_shapes.AppendFormat("%.*f %.*f lineto stroke\n", kDecimals, X(x), kDecimals, Y(y));
}

void CEps::WriteLineToDevice(int x, int y)
{
    const Ccmplx p = DeviceToWorld(x, y);
    WriteLineTo(p.x, p.y);
}

void CEps::WriteClip(const double& x, const double& y, const double& w, const double& h)
{
    m_shapes += " gsave\n";
    BeginColourGroup(true);
    m_shapes.AppendFormat("%.*f %.*f %.*f %.*f rectclip\n", kDecimals, X(x), kDecimals, Y(y), kDecimals, L(w),
                          kDecimals, L(h));
}

void CEps::EndGroup(BOOL shapes)
{
    Section(shapes != 0) += " grestore \n";
    EndColourGroup(shapes != 0);
}

void CEps::BeginColourGroup(bool shapes)
{
    if (shapes)
        m_shapeGroups.push_back(s_lastColor);
    else
        m_textGroups.push_back(m_textColour);
}

void CEps::EndColourGroup(bool shapes)
{
    // A group's end without its beginning leaves the colour as it was.
    if (shapes && !m_shapeGroups.empty()) {
        s_lastColor = m_shapeGroups.back();
        m_shapeGroups.pop_back();
    } else if (!shapes && !m_textGroups.empty()) {
        m_textColour = m_textGroups.back();
        m_textGroups.pop_back();
    }
}

void CEps::SetPen(const ShapeStyle& style)
{
    m_shapes.AppendFormat(" %d penwidth \n", static_cast<int>(style.m_pen.lopnWidth.x));
    SetColorIfChanged(style.m_pen.lopnColor, true);
    SetDash(style.m_pen);
}

void CEps::SetDash(const LOGPEN& pen)
{
    switch (pen.lopnStyle) {
    case 1:
        m_shapes.AppendFormat(" %s  [ %d %d ] 0 setdash \n", "gsave", 10, 2);
        break;
    case 2:
        m_shapes.AppendFormat(" %s  [ %d %d ] 0 setdash \n", "gsave", 2, 2);
        break;
    case 3:
        m_shapes.AppendFormat(" %s  [ %d %d %d %d] 0 setdash \n", "gsave", 10, 2, 2, 2);
        break;
    case 4:
        m_shapes.AppendFormat(" %s  [ %d %d %d %d %d %d ] 0 setdash \n", "gsave", 10, 2, 2, 2, 2, 2);
        break;
    default:
        return;
    }
    BeginColourGroup(true);
}

void CEps::SetLineJoin(int join) { m_shapes.AppendFormat(" %d  setlinejoin \n", join); }

void CEps::SetColor(COLORREF c, bool shapes)
{
    Section(shapes).AppendFormat(" %f %f %f setrgbcolor \n", GetRValue(c) / 255.0, GetGValue(c) / 255.0,
                                 GetBValue(c) / 255.0);
    if (shapes)
        s_lastColor = c;
    else
        m_textColour = c;
}

void CEps::SetColorIfChanged(COLORREF c, bool shapes)
{
    const std::optional<COLORREF> inForce = shapes ? std::optional<COLORREF>(s_lastColor) : m_textColour;
    if (!inForce.has_value() || !SameRgb(c, *inForce))
        SetColor(c, shapes);
}

void CEps::FillAndStroke(const ShapeStyle& style)
{
    if (style.m_hasFill != 0) {
        // The fill's colour holds inside its group only: the outline is
        // stroked in the pen's.
        m_shapes += " gsave\n";
        BeginColourGroup(true);
        SetColorIfChanged(style.m_brush.lbColor, true);
        m_shapes += " fill grestore \n";
        EndColourGroup(true);
    }
    m_shapes += " stroke \n";
    // Only the dashed styles opened a group in SetDash.
    if (IsDashed(style.m_pen.lopnStyle)) {
        m_shapes += " grestore \n";
        EndColourGroup(true);
    }
}

void CEps::WriteArc(const Ccmplx& centre, const double& radius, const double& angle1, const double& angle2)
{
    m_shapes.AppendFormat("newpath %.*f %.*f %.*f %f %f arc \n", kDecimals, X(centre.x), kDecimals, Y(centre.y),
                          kDecimals, L(radius), angle1, angle2);
}

void CEps::WriteSector(const Ccmplx& centre, const double& radius, const double& angle1, const double& angle2)
{
    m_shapes.AppendFormat("newpath \n %.*f %.*f moveto\n  %.*f %.*f %.*f %f %f arc \n", kDecimals, X(centre.x),
                          kDecimals, Y(centre.y), kDecimals, X(centre.x), kDecimals, Y(centre.y), kDecimals,
                          L(radius), angle1, angle2);
}

void CEps::WritePointList(const Ccmplx* points, int count, int flag)
{
    if (points == nullptr || count < 0)
        count = 0;
    m_shapes += "[\n";
    for (int i = 0; i < count; ++i)
        m_shapes.AppendFormat(" %.*f %.*f \n", kDecimals, X(points[i].x), kDecimals, Y(points[i].y));
    m_shapes += "]\n";
    m_shapes.AppendFormat(" %d  %d \n", count, flag);
}

void CEps::WriteClosedPolygon(const Ccmplx* points, int count, int flag)
{
    WritePointList(points, count, flag);
    m_shapes += " closedpolygon\n";
}

void CEps::WriteClosedBezier(const Ccmplx* points, int count, int flag)
{
    WritePointList(points, count, flag);
    m_shapes += " closedbezier\n";
}

void CEps::WriteOpenBezier(const Ccmplx p[3], int steps)
{
    if (p == nullptr)
        return;
    const int n = std::clamp(steps, 1, kMaxBezierSteps);
    std::vector<Ccmplx> points;
    points.reserve(static_cast<size_t>(n) + 1);
    const double d = 1.0 / n;
    const double d2 = d * d;
    Ccmplx current = p[0];
    Ccmplx first = (d2 - 2 * d) * p[0] + (2 * d - 2 * d2) * p[1] + d2 * p[2];
    const Ccmplx second = 2 * d2 * (p[0] - 2.0 * p[1] + p[2]);
    points.push_back(current);
    for (int k = 1; k < n; ++k) {
        current = current + first;
        first = first + second;
        points.push_back(current);
    }
    points.push_back(p[2]);
    WritePointList(points.data(), static_cast<int>(points.size()), 0);
    m_shapes += " openpolygon\n";
}

void CEps::WriteAxisLines()
{
    m_shapes.AppendFormat(" %d penwidth \n", 1);
    m_shapes += " newpath \n";
    WriteMoveTo(s_worldCorner1.x, 0);
    WriteLineTo(s_worldCorner2.x, 0);
    WriteMoveTo(0, s_worldCorner1.y);
    WriteLineTo(0, s_worldCorner2.y);
}
