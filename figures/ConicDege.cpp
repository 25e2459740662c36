// The degenerate conic: the straight lines its equation splits into, drawn
// across the sheet's world window.
#include <algorithm>
#include <cmath>
#include <new>

#include "core/Conic.h"
#include "core/ConicFrame.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxElementary.h"
#include "core/CmplxRect.h"
#include "figures/Conic.h"
#include "platform/DC.h"
#include "platform/GdiObjects.h"

// Finds the real straight lines of an equation whose conic falls apart, and keeps them in two
// forms: a sub-kind with line coefficients or axis data, and four points, two per line.
// ComputeLinesInFrame settles the first form, and SetPointCount derives from it the points that
// Draw extends across the window. Moves run the other way: MapDegenerate maps the points and
// rebuilds the equation and the first form from them. The sub-kind must be set before sampling,
// since it selects how the points are made.
IMPLEMENT_SERIAL(CConicDege, CConic, 0)

namespace {

constexpr double kLineBound = 1e-6;

} // namespace

// Copies through the class's own copy constructor, not the one taking a CConic, so the sub-kind
// and line coefficients come along; null when memory runs out.
CMyObj* CConicDege::Clone() const { return new (std::nothrow) CConicDege(*this); }

void CConicDege::SetAllPoints(const Ccmplx& /*p*/) {}

int CConicDege::ComputeLines() { return ComputeLinesInFrame(LocalEquation()); }

int CConicDege::ComputeLinesInFrame(const FramedConicEquation& equation)
{
    if (equation.Vanishes())
        return 0;
    const UnitFrame& frame = equation.frame;
    const double A = equation.k[0], B = equation.k[1], C = equation.k[2];
    const double D = equation.k[3], E = equation.k[4], F = equation.k[5];
    if (std::fabs(A * B - C * C / 4) > kLineBound) {
        // ClassifyInFrame also writes the centre, directions and weights, from which SetPointCount
        // draws a crossing pair; the line coefficients are not used for it and are zeroed.
        if (ClassifyInFrame(equation) != kConicLinePair)
            return 0;
        m_degeKind = kConicLinePair;
        std::fill(m_lineCoef, m_lineCoef + 4, 0.0);
        return m_degeKind;
    }
    // The lines u x' + v y' + c' = 0 of the frame are u x + v y + c = 0 in
    // the world, c = c' scale - u x0 - v y0.
    const auto toWorld = [&](double c) {
        const double local[3] = {m_lineCoef[0], m_lineCoef[1], c};
        double world[3];
        LineOutOfFrame(frame, local, world);
        return world[2];
    };
    // Without a quadratic part the equation is the single line D x + E y + F = 0, or a mere
    // constant that holds no line.
    if (std::fabs(A) < kLineBound && std::fabs(B) < kLineBound && std::fabs(C) < kLineBound) {
        if (std::fabs(D) < kLineBound && std::fabs(E) < kLineBound)
            return 0;
        m_degeKind = kConicSingleLine;
        m_lineCoef[0] = D, m_lineCoef[1] = E;
        m_lineCoef[2] = m_lineCoef[3] = toWorld(F);
        return m_degeKind;
    }
    // A quadratic part s (u x + v y)^2 with the linear part e (u x + v y):
    // a quadratic in w = u x + v y.
    double s, u, v;
    // Dividing by the larger of A and B keeps u and v bounded: A = B = 1, C = 2 gives s = u = v =
    // 1, which is (x + y)^2.
    if (std::fabs(A) >= std::fabs(B))
        s = A, u = 1, v = C / (2 * A);
    else
        s = B, u = C / (2 * B), v = 1;
    // Here D = e u and E = e v, so either quotient gives e; the larger divisor avoids a division
    // by zero.
    const double e = std::fabs(u) >= std::fabs(v) ? D / u : E / v;
    const double disc = e * e - 4 * s * F;
    // These two must be stored before toWorld is called, because it reads the direction from the
    // members.
    m_lineCoef[0] = u;
    m_lineCoef[1] = v;
    if (std::fabs(disc) < kLineBound) {
        m_degeKind = kConicDoubleLine;
        m_lineCoef[2] = m_lineCoef[3] = toWorld(e / (2 * s));
        return m_degeKind;
    }
    if (disc < 0)
        return 0;
    const double r = std::sqrt(disc);
    m_degeKind = kConicParallelLines;
    // Each root w of s w^2 + e w + F becomes the line u x + v y - w = 0. With s = u = 1, v = e = 0
    // and F = -0.25, r is 1 and the frame constants are -0.5 and 0.5.
    m_lineCoef[2] = toWorld(-(-e + r) / (2 * s));
    m_lineCoef[3] = toWorld(-(-e - r) / (2 * s));
    return m_degeKind;
}

void CConicDege::SetPointCount(int /*n*/)
{
    // The requested count is ignored, as two points fix each line; the second test catches an
    // array that could not be made.
    if (m_count != 4)
        NewPointArray(4);
    if (m_count != 4)
        return;
    const double a = m_semiAxis[0], b = m_semiAxis[1];
    // Two points of each line about the conic, as far apart as it is large.
    const UnitFrame frame = LocalEquation().frame;
    const auto linePoints = [&](double c, Ccmplx out[2]) {
        const double abc[3] = {m_lineCoef[0], m_lineCoef[1], c};
        return LinePointsNear(abc, frame.origin, frame.scale, out);
    };
    Ccmplx two[2];
    switch (m_degeKind) {
    case kConicLinePair:
        m_pts[0] = m_pts[2] = m_centre;
        // The pair is a^2 X^2 = b^2 Y^2 along the axes, so its directions are (b, a) and (-b, a).
        // For a = 1, b = 2 the point (2, 1) gives 4 = 4.
        m_pts[1] = m_centre + b * m_axisDir[0] + a * m_axisDir[1];
        m_pts[3] = m_centre + a * m_axisDir[1] - b * m_axisDir[0];
        break;
    case kConicParallelLines:
        if (linePoints(m_lineCoef[2], two))
            m_pts[0] = two[0], m_pts[1] = two[1];
        if (linePoints(m_lineCoef[3], two))
            m_pts[2] = two[0], m_pts[3] = two[1];
        break;
    case kConicDoubleLine:
    case kConicSingleLine:
        // Both point pairs hold the same line, so MapDegenerate can rebuild a double line as a
        // pair of equal lines.
        if (linePoints(m_lineCoef[2], two))
            m_pts[0] = m_pts[2] = two[0], m_pts[1] = m_pts[3] = two[1];
        break;
    default:
        break;
    }
    RecalcExtent();
}

void CConicDege::Resample() { SetPointCount(0); }

void CConicDege::RecalcExtent()
{
    // Without the four points there is no line to span the window, and the extent shrinks to the
    // centre.
    if (m_count < 4) {
        m_a = m_b = m_centre;
        return;
    }
    // The lines cross the whole window.
    m_a = s_worldCorner1;
    m_b = s_worldCorner2;
}

void CConicDege::Draw(CDC* dc)
{
    if (m_count < 4 || m_degeKind == 0)
        return;
    CPen pen = CPen::Stock(NULL_PEN);
    if (m_hasFrame != 0 && !pen.CreatePenIndirect(&m_pen))
        return;
    const CPen oldPen = dc->SelectObject(pen);
    const int lines = m_degeKind == kConicLinePair || m_degeKind == kConicParallelLines ? 2 : 1;
    for (int i = 0; i < lines; ++i) {
        // Two equal points give no direction to extend.
        if (m_pts[2 * i] == m_pts[2 * i + 1])
            continue;
        Ccmplx seg[2] = {m_pts[2 * i], m_pts[2 * i + 1]};
        ClipLineToRect(m_pts[2 * i], m_pts[2 * i + 1], s_worldCorner1, s_worldCorner2, seg);
        DrawSegmentScreen(dc, seg);
    }
    // The old pen goes back before the local one is destroyed, since a GDI object must not be
    // deleted while selected.
    dc->SelectObject(oldPen);
}

void CConicDege::GetCanonicalMatrix(TMatrix<double>& m)
{
    m = TMatrix<double>(3, 3);
    const double a = m_semiAxis[0], b = m_semiAxis[1];
    switch (m_degeKind) {
    case kConicLinePair:
        m(0, 0) = a * a;
        m(1, 1) = -b * b;
        break;
    case kConicParallelLines:
        m(1, 1) = 1;
        m(2, 2) = -b * b;
        break;
    case kConicDoubleLine:
    case kConicSingleLine:
        m(1, 1) = 1;
        break;
    default:
        break;
    }
}

namespace {

// The equation of the conic moved by the map taking world points p to
// image(p): the inverse map substituted, as a matrix product.
template <class Map>
void MapDegenerate(CConicDege& conic, const Map& image)
{
    for (int i = 0; i < conic.m_count; ++i)
        conic.m_pts[i] = image(conic.m_pts[i]);
    // ComputeLines writes a centre only for a crossing pair; for the other sub-kinds this mapped
    // one stays.
    conic.m_centre = image(conic.m_centre);
    // Rebuild the equation from the moved lines.
    double k[6] = {0, 0, 0, 0, 0, 0};
    if (conic.m_count == 4) {
        const Ccmplx first[2] = {conic.m_pts[0], conic.m_pts[1]};
        const Ccmplx second[2] = {conic.m_pts[2], conic.m_pts[3]};
        // A single line needs its linear equation; taken as a pair it would be squared and come
        // back as a double line.
        if (conic.m_degeKind == kConicSingleLine)
            LineToConic(first, k);
        else
            LinePairConic(first, second, k);
        conic.SetCoefficients(k);
        // Runs after SetCoefficients because it reads the new equation; for a crossing pair it
        // also renews the directions and weights.
        conic.ComputeLines();
    }
    conic.RecalcExtent();
}

} // namespace

void CConicDege::Scale(const Ccmplx& centre, const double& ratio)
{
    MapDegenerate(*this, [&](const Ccmplx& p) { return centre + ratio * (p - centre); });
}

void CConicDege::Rotate(const Ccmplx& centre, const double& angle)
{
    MapDegenerate(*this, [&](const Ccmplx& p) { return p.RotateAbout(centre, angle); });
}

void CConicDege::Reflect(const Ccmplx& a, const Ccmplx& b)
{
    // Coinciding points define no mirror line, so the conic stays as it is.
    if (PointsCoincide(a, b))
        return;
    MapDegenerate(*this, [&](const Ccmplx& p) {
        Ccmplx q;
        ReflectInLine(q, p, a, b);
        return q;
    });
}

void CConicDege::Translate(const Ccmplx& v)
{
    MapDegenerate(*this, [&](const Ccmplx& p) { return p + v; });
}

void CConicDege::MapLinesFrom(const CConicDege& source, const std::function<Ccmplx(const Ccmplx&)>& image)
{
    if (m_count != source.m_count)
        NewPointArray(source.m_count);
    if (m_count != source.m_count)
        return;
    std::copy(source.m_pts, source.m_pts + source.m_count, m_pts);
    m_centre = source.m_centre;
    // The sub-kind is copied before mapping because MapDegenerate uses it to choose how the
    // equation is rebuilt.
    m_degeKind = source.m_degeKind;
    std::copy(source.m_lineCoef, source.m_lineCoef + 4, m_lineCoef);
    MapDegenerate(*this, image);
}
