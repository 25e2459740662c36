#include "objects/Eps.h"

#include "objects/ShapeObj.h"

Ccmplx CEps::s_origin;
double CEps::s_unitFactor = 1.0;
COLORREF CEps::s_lastColor = RGB(0, 0, 0);

namespace {
constexpr int kDecimals = 10;
} // namespace

double CEps::X(const double& x) const { return L(x - s_origin.x); }

double CEps::Y(const double& y) const { return L(y - s_origin.y); }

double CEps::L(const double& l) const { return l * 72.0 / (s_unitFactor != 0 ? s_unitFactor : 1.0); }

void CEps::WriteClip(const double& x, const double& y, const double& w, const double& h)
{
    m_shapes += " gsave\n";
    m_shapes.AppendFormat("%.*f %.*f %.*f %.*f rectclip\n", kDecimals, X(x), kDecimals, Y(y), kDecimals, L(w),
                          kDecimals, L(h));
}

void CEps::EndGroup(BOOL shapes) { Section(shapes != 0) += " grestore \n"; }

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
        break;
    }
}

void CEps::SetLineJoin(int join) { m_shapes.AppendFormat(" %d  setlinejoin \n", join); }

void CEps::SetColor(COLORREF c, bool shapes)
{
    Section(shapes).AppendFormat(" %f %f %f setrgbcolor \n", GetRValue(c) / 255.0, GetGValue(c) / 255.0,
                                 GetBValue(c) / 255.0);
    s_lastColor = c;
}

void CEps::SetColorIfChanged(COLORREF c, bool shapes)
{
    if ((c & 0xFFFFFF) != (s_lastColor & 0xFFFFFF))
        SetColor(c, shapes);
}

void CEps::FillAndStroke(const ShapeStyle& style)
{
    if (style.m_hasFill != 0) {
        m_shapes += " gsave\n";
        SetColorIfChanged(style.m_brush.lbColor, true);
        m_shapes += " fill grestore \n";
    }
    m_shapes += " stroke \n";
    if (style.m_pen.lopnStyle != 0)
        m_shapes += " grestore \n";
}

void CEps::WriteArc(const Ccmplx& centre, const double& radius, const double& angle1, const double& angle2)
{
    m_shapes.AppendFormat("newpath %.*f %.*f %.*f %f %f arc \n", kDecimals, X(centre.x), kDecimals, Y(centre.y),
                          kDecimals, L(radius), angle1, angle2);
}

void CEps::WritePointList(const Ccmplx* points, int count, int flag)
{
    m_shapes += "[\n";
    for (int i = 0; points != nullptr && i < count; ++i)
        m_shapes.AppendFormat(" %.*f %.*f \n", kDecimals, X(points[i].x), kDecimals, Y(points[i].y));
    m_shapes += "]\n";
    m_shapes.AppendFormat(" %d  %d \n", count < 0 ? 0 : count, flag);
}

void CEps::WriteClosedPolygon(const Ccmplx* points, int count, int flag)
{
    WritePointList(points, count, flag);
    m_shapes += " closedpolygon\n";
}
