#include "core/CmplxTangentThreeCircles.h"

#include <cmath>

#include "core/Tolerance.h"
#include "core/CmplxCircleTangent.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"
#include "core/CmplxTangentFrame.h"

namespace {

// Pairwise apart: about the point X of circle 0 it becomes a line, missed by
// the images of the other two.
int CirclesTangentToSeparateCirclesAbout(const Ccmplx& x, const Ccmplx centres[3], const double radii[3],
                                         const double& lineRadius, Ccmplx outCentres[], double outRadii[])
{
    Ccmplx scratch[4];
    InvertCircleThroughCentre(centres[0], centres[0], x, 1.0, scratch);
    double imageRadii[2];
    TangentInvertCircle(x, 1.0, centres[1], radii[1], scratch[2], imageRadii[0]);
    TangentInvertCircle(x, 1.0, centres[2], radii[2], scratch[3], imageRadii[1]);
    const int n = CirclesTangentToLineAndTwoSeparateCircles(scratch, imageRadii, outCentres, outRadii);
    TangentInvertBack(x, 1.0, lineRadius, outCentres, outRadii, n);
    return n;
}

int CirclesTangentToThreeCirclesSolve(const Ccmplx centres[3], const double radii[3], const TangentFrame& f,
                                      Ccmplx outCentres[], double outRadii[])
{
    int p = -1;
    Ccmplx x;
    for (int i = 0; i < 3 && p < 0; ++i) {
        Ccmplx k[2];
        if (IntersectCircles(centres[(i + 1) % 3], radii[(i + 1) % 3], centres[(i + 2) % 3], radii[(i + 2) % 3], k)
            > 0) {
            p = i;
            x = k[0];
        }
    }
    if (p < 0) {
        // About the top point of circle 0. A solution that touches circle 0
        // there, or all but there, has an image too large for the
        // reductions to find it: the inversion about the bottom point gives
        // it, after the others.
        const int n = f.KeepTouching(outCentres, outRadii,
                                     CirclesTangentToSeparateCirclesAbout(centres[0] + Ccmplx(0, radii[0]), centres,
                                                                          radii, f.LineRadius(), outCentres, outRadii));
        if (n >= kMaxTangentCircles)
            return n;
        Ccmplx more[kMaxTangentCircles];
        double moreRadii[kMaxTangentCircles];
        const int m = CirclesTangentToSeparateCirclesAbout(centres[0] - Ccmplx(0, radii[0]), centres, radii,
                                                           f.LineRadius(), more, moreRadii);
        return f.AppendMissing(outCentres, outRadii, n, kMaxTangentCircles, more, moreRadii, m);
    }
    // The circles of pair p pass through X and become lines.
    Ccmplx scratch[6];
    int n = 0;
    const int first = (p + 1) % 3;
    const int second = (p + 2) % 3;
    InvertCircleThroughCentre(centres[first], centres[first], x, 1.0, scratch);
    InvertCircleThroughCentre(centres[second], centres[second], x, 1.0, scratch + 2);
    if (IsZero(centres[p].Distance(x) - radii[p])) {
        InvertCircleThroughCentre(centres[p], centres[p], x, 1.0, scratch + 4);
        n = CirclesTangentToThreeLines(scratch, outCentres, outRadii);
    } else {
        double imageRadius = 0;
        TangentInvertCircle(x, 1.0, centres[p], radii[p], scratch[4], imageRadius);
        scratch[5] = scratch[4];
        n = CirclesTangentToTwoLinesAndCircle(scratch, imageRadius, outCentres, outRadii);
    }
    TangentInvertBack(x, 1.0, f.LineRadius(), outCentres, outRadii, n);
    return n;
}

} // namespace

int CirclesTangentToThreeCircles(const Ccmplx centres[3], const double radii[3], Ccmplx outCentres[], double outRadii[])
{
    return SolveInUnitFrame({TangentCircle(centres[0], radii[0]), TangentCircle(centres[1], radii[1]),
                             TangentCircle(centres[2], radii[2])},
                            outCentres, outRadii, [&](const TangentFrame& f) {
                                const Ccmplx c[3] = {f[0].p[0], f[1].p[0], f[2].p[0]};
                                const double r[3] = {f[0].r, f[1].r, f[2].r};
                                return CirclesTangentToThreeCirclesSolve(c, r, f, outCentres, outRadii);
                            });
}

namespace {

// The shrunk centre strictly on the far circle's side of the moved line:
// above the rounding of the two distances in the frame, far below the point
// solver's own bound.
constexpr double kShrunkCentreSideProduct = 1e-10;

// A candidate of radius rho at the distance d from B touches the circle of
// radius R' about B from outside (d = rho + R'), enclosing it (d = rho - R')
// or from inside it (d = R' - rho). Only the first (h = +1) or the second
// (h = -1) gives a circle touching the unshrunk (B, R); with one circle
// nested in the other the third kind can pass the side test too.
bool TouchesAsWanted(double d, double rho, double shiftedR, double h)
{
    const double outside = std::fabs(d - rho - shiftedR);
    const double enclosing = std::fabs(d - rho + shiftedR);
    const double inside = std::fabs(d - shiftedR + rho);
    const double wanted = h > 0 ? outside : enclosing;
    const double other = h > 0 ? std::fmin(enclosing, inside) : std::fmin(outside, inside);
    return wanted <= other;
}

int CirclesTangentToLineAndTwoSeparateCirclesSolve(const Ccmplx points[4], const double radii[2],
                                                   const double& lineRadius, Ccmplx outCentres[], double outRadii[])
{
    // Shrink the smaller circle (S, s) to its centre; circle 0 on equal radii.
    const bool swap = radii[0] > radii[1];
    const Ccmplx s = swap ? points[3] : points[2];
    const double sr = swap ? radii[1] : radii[0];
    const Ccmplx big = swap ? points[2] : points[3];
    const double bigR = swap ? radii[0] : radii[1];
    const Ccmplx dl = points[1] - points[0];
    const Ccmplx f = TangentFoot(s, points[0], points[1]);
    constexpr double kSigns[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    int count = 0;
    for (const auto& sign : kSigns) {
        const double g = sign[0];
        const double h = sign[1];
        // L moved by s away from S (g = +1) or toward it (g = -1).
        const Ccmplx moved = f.StepToward(s, f, g * sr);
        const double shiftedR = bigR - g * h * sr;
        Ccmplx centres[kMaxTangentCirclesThroughPoint];
        double rr[kMaxTangentCirclesThroughPoint];
        // Equal radii shrink the other circle to its centre as well: the
        // candidates pass through both centres and all of them touch.
        const bool throughBoth = IsZero(shiftedR);
        int m = 0;
        if (throughBoth) {
            const Ccmplx pair[2] = {s, big};
            const Ccmplx line[2] = {moved, moved + dl};
            m = CirclesThroughTwoPointsTangentToLineInFrame(pair, line, lineRadius, centres, rr);
        } else {
            m = CirclesThroughPointTangentToCircleAndLineInFrame(s, big, shiftedR, moved, moved + dl, lineRadius, centres,
                                                                 rr, kShrunkCentreSideProduct);
        }
        for (int i = 0; i < m && count < kMaxTangentCircles; ++i) {
            // h = +1 keeps the candidates with B outside, h = -1 those with B inside.
            if (!throughBoth && (big.Distance(centres[i]) - rr[i]) * h <= 0)
                continue;
            if (!throughBoth && !TouchesAsWanted(big.Distance(centres[i]), rr[i], shiftedR, h))
                continue;
            outCentres[count] = centres[i];
            outRadii[count] = rr[i] - g * sr;
            ++count;
        }
    }
    return count;
}

int CirclesTangentToLineAndTwoCirclesSolve(const Ccmplx points[4], const double radii[2], const double& lineRadius,
                                           Ccmplx outCentres[], double outRadii[])
{
    const Ccmplx& c0 = points[2];
    const Ccmplx& c1 = points[3];
    const double r0 = radii[0];
    const double r1 = radii[1];
    Ccmplx a[2], b[2];
    const int k0 = IntersectCircleLine(c0, r0, points[0], points[1], a);
    const int k1 = IntersectCircleLine(c1, r1, points[0], points[1], b);
    // Circles that touch within eps do not cross: they go to the shifting
    // solver, as circles that touch exactly do.
    const double h = c0.Distance(c1);
    const bool cross = !IsBelowEps(r0 + r1 - h) && !IsBelowEps(h - std::fabs(r0 - r1));
    Ccmplx scratch[6] = {points[0], points[1]};
    Ccmplx x;
    double imageRadius = 0;
    if (k0 >= 1 || k1 >= 1) {
        // About a point of the line on one circle: the line stays, that
        // circle becomes the second line, the other circle stays a circle.
        const bool onFirst = k0 >= 1;
        x = onFirst ? a[0] : b[0];
        const Ccmplx& toLine = onFirst ? c0 : c1;
        InvertCircleThroughCentre(toLine, toLine, x, 1.0, scratch + 2);
        TangentInvertCircle(x, 1.0, onFirst ? c1 : c0, onFirst ? r1 : r0, scratch[4], imageRadius);
    } else if (!cross) {
        return CirclesTangentToLineAndTwoSeparateCirclesSolve(points, radii, lineRadius, outCentres, outRadii);
    } else {
        // About a common point of the circles: both become lines, the line a
        // circle through X.
        Ccmplx k[2];
        if (IntersectCircles(c0, r0, c1, r1, k) == 0)
            return 0;
        x = k[0];
        InvertCircleThroughCentre(c0, c0, x, 1.0, scratch);
        InvertCircleThroughCentre(c1, c1, x, 1.0, scratch + 2);
        InvertLineToCircle(points[0], points[1], x, 1.0, scratch[4], imageRadius);
    }
    scratch[5] = scratch[4];
    const int n = CirclesTangentToTwoLinesAndCircle(scratch, imageRadius, outCentres, outRadii);
    TangentInvertBack(x, 1.0, lineRadius, outCentres, outRadii, n);
    return n;
}

// The line and two circles of [L0, L1, C0, C1] with radii [r0, r1], in the frame.
template <class Solve>
int SolveLineAndTwoCircles(const Ccmplx points[4], const double radii[2], Ccmplx outCentres[], double outRadii[],
                           Solve solve)
{
    return SolveInUnitFrame(
        {TangentLine(points), TangentCircle(points[2], radii[0]), TangentCircle(points[3], radii[1])}, outCentres,
        outRadii, [&](const TangentFrame& f) {
            const Ccmplx p[4] = {f[0].p[0], f[0].p[1], f[1].p[0], f[2].p[0]};
            const double r[2] = {f[1].r, f[2].r};
            return solve(p, r, f.LineRadius());
        });
}

} // namespace

int CirclesTangentToLineAndTwoCircles(const Ccmplx points[4], const double radii[2], Ccmplx outCentres[],
                                      double outRadii[])
{
    return SolveLineAndTwoCircles(points, radii, outCentres, outRadii,
                                  [&](const Ccmplx p[4], const double r[2], double lineRadius) {
                                      return CirclesTangentToLineAndTwoCirclesSolve(p, r, lineRadius, outCentres,
                                                                                    outRadii);
                                  });
}

int CirclesTangentToLineAndTwoSeparateCircles(const Ccmplx points[4], const double radii[2], Ccmplx outCentres[],
                                              double outRadii[])
{
    return SolveLineAndTwoCircles(points, radii, outCentres, outRadii,
                                  [&](const Ccmplx p[4], const double r[2], double lineRadius) {
                                      return CirclesTangentToLineAndTwoSeparateCirclesSolve(p, r, lineRadius,
                                                                                            outCentres, outRadii);
                                  });
}
