#include "core/Bezier.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/MatrixElementaryMaps.h"
#include "core/RealFunctions.h"
#include "core/Tolerance.h"
#include "core/CmplxElementary.h"

TMatrix<double> s_bezierCubicBasis(4, 0.0);
TMatrix<double> s_bezierQuadBasis(3, 0.0);

void BuildBezierBasisMatrices()
{
    static const double cubic[4][4] = {{-1, 3, -3, 1}, {3, -6, 3, 0}, {-3, 3, 0, 0}, {1, 0, 0, 0}};
    static const double quad[3][3] = {{1, -2, 1}, {-2, 2, 0}, {1, 0, 0}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            s_bezierCubicBasis(i, j) = cubic[i][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            s_bezierQuadBasis(i, j) = quad[i][j];
    ComputeMachineTolerance();
}

void BezierCubicCoefficients(Ccmplx out[4], const Ccmplx p[4]) { s_bezierCubicBasis.ApplyToPoints(out, p); }

void BezierQuadCoefficients(Ccmplx out[3], const Ccmplx p[3]) { s_bezierQuadBasis.ApplyToPoints(out, p); }

namespace {

// Below this share of the largest coefficient the leading one counts as
// zero: the segment's image is then of lower degree across the line (a line
// parallel to a parabola's axis meets it once), and the formulas of the
// full degree would divide by it.
constexpr double kVanishingLeading = 1e-12;

// The rounding of a coefficient in the line's frame, in lengths of the line:
// the points are moved there from where they are drawn, so a figure far from
// the origin against its line's length brings that many more units of the
// last place. A leading coefficient no larger is rounding, not curvature:
// counted as one, it would add a root far beyond the segment and the
// formulas of the full degree would lose the near ones to it.
double FrameRounding(const Ccmplx* p, int n, const Ccmplx line[2])
{
    double farthest = std::max({std::fabs(line[0].x), std::fabs(line[0].y), std::fabs(line[1].x),
                                std::fabs(line[1].y)});
    for (int k = 0; k < n; ++k)
        farthest = std::max({farthest, std::fabs(p[k].x), std::fabs(p[k].y)});
    const double length = std::hypot(line[1].x - line[0].x, line[1].y - line[0].y);
    return 64 * std::numeric_limits<double>::epsilon() * (farthest / length);
}

bool LeadingVanishes(const double* coefficients, int count, const double& rounding)
{
    double largest = 0;
    for (int k = 0; k < count; ++k)
        largest = std::max(largest, std::fabs(coefficients[k]));
    return std::fabs(coefficients[0]) <= std::max(kVanishingLeading * largest, rounding);
}

// Real roots of c0 t + c1 = 0, c0 t^2 + c1 t + c2 = 0 or the cubic, by
// falling to the lower degree while the leading coefficient vanishes.
int RealRoots(const double* c, int degree, const double& rounding, double roots[3])
{
    while (degree > 0 && LeadingVanishes(c, degree + 1, rounding)) {
        ++c;
        --degree;
    }
    switch (degree) {
    case 3: {
        Ccmplx z[3];
        const int count = SolveCubic(c, z);
        for (int k = 0; k < count; ++k)
            roots[k] = z[k].x;
        return count;
    }
    case 2: {
        // Scaled to a largest coefficient of 1: the roots stay, and the
        // solver's bound on the discriminant (one root below it) becomes
        // relative. The coefficients are the curve's distances across the
        // line in lengths of the line, as small as the curve is against it.
        const double largest = std::max({std::fabs(c[0]), std::fabs(c[1]), std::fabs(c[2])});
        return SolveQuadratic(c[0] / largest, c[1] / largest, c[2] / largest, roots);
    }
    case 1:
        roots[0] = -c[1] / c[0];
        return 1;
    default:
        return 0;
    }
}

bool IsWithinUnitInterval(const double& t) { return (t > 0 && t < 1) || IsZero(t) || IsZero(t - 1); }

// coefficients: the segment mapped into the frame where the line is the x
// axis from (0, 0) to (1, 0).
int IntersectMappedSegment(char kind, const Ccmplx* coefficients, int degree, const double& rounding,
                           const Ccmplx line[2], Ccmplx* out)
{
    double ys[4];
    for (int k = 0; k <= degree; ++k)
        ys[k] = coefficients[k].y;
    double roots[3];
    const int found = RealRoots(ys, degree, rounding, roots);

    TMatrix<double> back(3, 3);
    UnitToSegmentMatrix(line[0], line[1], back);
    Ccmplx points[3];
    int kept = 0;
    for (int k = 0; k < found; ++k) {
        const double t = roots[k];
        if (!IsWithinUnitInterval(t))
            continue;
        double x = coefficients[0].x;
        for (int j = 1; j <= degree; ++j)
            x = x * t + coefficients[j].x;
        points[kept++] = ApplyAffineToPoint(back, Ccmplx(x, 0.0));
    }
    if (kind == 'G' || kind == '=') {
        Ccmplx filtered[3];
        const int count = FilterPointsOnRayOrSegment(kind, points, kept, line, filtered);
        std::copy(filtered, filtered + count, out);
        return count;
    }
    std::copy(points, points + kept, out);
    return kept;
}

void MapToLineFrame(const Ccmplx line[2], const Ccmplx* p, int n, Ccmplx* mapped)
{
    TMatrix<double> frame(3, 3);
    SegmentToUnitMatrix(line[0], line[1], frame);
    for (int k = 0; k < n; ++k)
        mapped[k] = ApplyAffineToPoint(frame, p[k]);
}

} // namespace

int IntersectLineBezierCubic(char kind, const Ccmplx p[4], const Ccmplx line[2], Ccmplx* out)
{
    Ccmplx mapped[4], coefficients[4];
    MapToLineFrame(line, p, 4, mapped);
    BezierCubicCoefficients(coefficients, mapped);
    return IntersectMappedSegment(kind, coefficients, 3, FrameRounding(p, 4, line), line, out);
}

int IntersectLineBezierQuad(char kind, const Ccmplx p[3], const Ccmplx line[2], Ccmplx* out)
{
    const Ccmplx arc[3] = {0.5 * (p[0] + p[1]), p[1], 0.5 * (p[1] + p[2])};
    Ccmplx mapped[3], coefficients[3];
    MapToLineFrame(line, arc, 3, mapped);
    BezierQuadCoefficients(coefficients, mapped);
    return IntersectMappedSegment(kind, coefficients, 2, FrameRounding(arc, 3, line), line, out);
}
