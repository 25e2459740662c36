#include "core/CmplxTangentPointCircleLine.h"

#include <cmath>

#include "core/Tolerance.h"
#include "core/CmplxCircleTangent.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"
#include "core/CmplxTangentFrame.h"

namespace {

int CirclesThroughPointTangentToCrossingCircleAndLineSolve(const Ccmplx& p, const Ccmplx& c, const double& r,
                                                           const Ccmplx& l0, const Ccmplx& l1, const double& lineRadius,
                                                           Ccmplx outCentres[], double outRadii[])
{
    Ccmplx k[2];
    if (IntersectCircleLine(c, r, l0, l1, k) == 0)
        return 0;
    const Ccmplx x = k[0];
    // P at the centre of inversion has no image.
    if (PointsCoincide(p, x))
        return 0;
    const Ccmplx line[2] = {l0, l1};
    Ccmplx image[2];
    InvertCircleThroughCentre(c, c, x, 1.0, image);
    Ccmplx pImage;
    Invert(pImage, p, x, 1.0);
    const int m = CirclesThroughPointTangentToTwoLines(pImage, image, line, outCentres, outRadii);
    TangentInvertBack(x, 1.0, lineRadius, outCentres, outRadii, m);
    return m;
}

int CirclesThroughPointTangentToSeparateCircleAndLineSolve(const Ccmplx& p, const Ccmplx& c, const double& r,
                                                           const Ccmplx& l0, const Ccmplx& l1, const double& lineRadius,
                                                           Ccmplx outCentres[], double outRadii[],
                                                           const double& sideProduct = kSeparateSideProductBound)
{
    const Ccmplx fp = TangentFoot(p, l0, l1);
    const Ccmplx fc = TangentFoot(c, l0, l1);
    // A fixed bound on the raw product, whatever the global tolerance.
    if (TangentIsInside(p, c, r) || TangentDot(p - fp, c - fc) <= sideProduct)
        return 0;
    const Ccmplx line[2] = {l0, l1};
    // The ends of the diameter perpendicular to L: m, K and T lie on one
    // line for a circle touching the given one at K and L at T, and
    // |mK| |mT| = 2 r e, so the circle also passes through Q.
    const Ccmplx ends[2] = {c.StepToward(c, fc, r), c.StepToward(c, fc, -r)};
    int n = 0;
    for (int j = 0; j < 2; ++j) {
        const Ccmplx& m = ends[j];
        Ccmplx q = m;
        if (!PointsCoincide(m, p)) {
            const double e = m.Distance(fc);
            double t = 2 * r * e / p.Distance(m);
            if (j == 0)
                t = -t;
            q = m.StepToward(m, p, t);
            if (PointsCoincide(q, p)) {
                // P is its own partner: the circles through P are those
                // that touch the line mP at P.
                const Ccmplx radial[2] = {m, p};
                n += CirclesThroughPointOnLineTangentToTwoLinesInFrame(p, radial, line, outCentres + n, outRadii + n,
                                                                       1);
                continue;
            }
        }
        const Ccmplx pair[2] = {p, q};
        n += CirclesThroughTwoPointsTangentToLineInFrame(pair, line, lineRadius, outCentres + n, outRadii + n);
    }
    return n;
}

} // namespace

int CirclesThroughPointTangentToCircleAndLineInFrame(const Ccmplx& p, const Ccmplx& c, const double& r, const Ccmplx& l0,
                                                     const Ccmplx& l1, const double& lineRadius, Ccmplx outCentres[],
                                                     double outRadii[], const double& sideProduct)
{
    Ccmplx k[2];
    const int n = IntersectCircleLine(c, r, l0, l1, k);
    if (n == 0)
        return CirclesThroughPointTangentToSeparateCircleAndLineSolve(p, c, r, l0, l1, lineRadius, outCentres,
                                                                      outRadii, sideProduct);
    if (n == 2)
        return CirclesThroughPointTangentToCrossingCircleAndLineSolve(p, c, r, l0, l1, lineRadius, outCentres,
                                                                      outRadii);
    // L touches the circle at K0. Inverting about K0 with the radius |K0P|
    // keeps P and L and turns the circle into a line parallel to L.
    if (PointsCoincide(p, k[0]))
        return 0;
    const Ccmplx x = k[0];
    const double radius = x.Distance(p);
    const Ccmplx line[2] = {l0, l1};
    Ccmplx image[2];
    InvertCircleThroughCentre(c, c, x, radius, image);
    const int m = CirclesThroughPointTangentToTwoLines(p, line, image, outCentres, outRadii);
    TangentInvertBack(x, radius, lineRadius, outCentres, outRadii, m);
    return m;
}

namespace {

using PointCircleLineSolver = int (*)(const Ccmplx&, const Ccmplx&, const double&, const Ccmplx&, const Ccmplx&,
                                      const double&, Ccmplx[], double[]);

// Solves the point, circle and line in their frame.
int SolvePointCircleLine(PointCircleLineSolver solve, const Ccmplx& p, const Ccmplx& c, const double& r,
                         const Ccmplx& l0, const Ccmplx& l1, Ccmplx outCentres[], double outRadii[])
{
    return SolveInUnitFrame({TangentPoint(p), TangentCircle(c, r), TangentLine(l0, l1)}, outCentres, outRadii,
                            [&](const TangentFrame& f) {
                                return solve(f[0].p[0], f[1].p[0], f[1].r, f[2].p[0], f[2].p[1], f.LineRadius(),
                                             outCentres, outRadii);
                            });
}

} // namespace

int CirclesThroughPointTangentToCircleAndLine(const Ccmplx& p, const Ccmplx& c, const double& r, const Ccmplx& l0,
                                              const Ccmplx& l1, Ccmplx outCentres[], double outRadii[])
{
    return SolvePointCircleLine(
        [](const Ccmplx& pp, const Ccmplx& cc, const double& rr, const Ccmplx& a, const Ccmplx& b, const double& line,
           Ccmplx oc[], double orr[]) { return CirclesThroughPointTangentToCircleAndLineInFrame(pp, cc, rr, a, b, line, oc, orr); },
        p, c, r, l0, l1, outCentres, outRadii);
}

int CirclesThroughPointTangentToCrossingCircleAndLine(const Ccmplx& p, const Ccmplx& c, const double& r,
                                                      const Ccmplx& l0, const Ccmplx& l1, Ccmplx outCentres[],
                                                      double outRadii[])
{
    return SolvePointCircleLine(CirclesThroughPointTangentToCrossingCircleAndLineSolve, p, c, r, l0, l1, outCentres,
                                outRadii);
}

int CirclesThroughPointTangentToSeparateCircleAndLine(const Ccmplx& p, const Ccmplx& c, const double& r,
                                                      const Ccmplx& l0, const Ccmplx& l1, Ccmplx outCentres[],
                                                      double outRadii[])
{
    return SolvePointCircleLine(
        [](const Ccmplx& pp, const Ccmplx& cc, const double& rr, const Ccmplx& a, const Ccmplx& b, const double& line,
           Ccmplx oc[], double orr[]) { return CirclesThroughPointTangentToSeparateCircleAndLineSolve(pp, cc, rr, a, b, line, oc, orr); },
        p, c, r, l0, l1, outCentres, outRadii);
}

namespace {

// Circles apart or nested: about the point X of circle 1 it becomes a line,
// circle 2 a circle missing it.
int CirclesThroughPointTangentToSeparateCirclesAbout(const Ccmplx& x, const Ccmplx& p, const Ccmplx& c1,
                                                     const Ccmplx& c2, const double& r2, const double& lineRadius,
                                                     Ccmplx outCentres[], double outRadii[])
{
    // P at the centre of inversion has no image.
    if (PointsCoincide(p, x))
        return 0;
    Ccmplx pImage;
    Invert(pImage, p, x, 1.0);
    Ccmplx line1[2];
    InvertCircleThroughCentre(c1, c1, x, 1.0, line1);
    Ccmplx c2Image;
    double r2Image;
    TangentInvertCircle(x, 1.0, c2, r2, c2Image, r2Image);
    const int n = CirclesThroughPointTangentToSeparateCircleAndLine(pImage, c2Image, r2Image, line1[0], line1[1],
                                                                    outCentres, outRadii);
    TangentInvertBack(x, 1.0, lineRadius, outCentres, outRadii, n);
    return n;
}

int CirclesThroughPointTangentToTwoCirclesSolve(const Ccmplx& p, const Ccmplx& c1, const double& r1, const Ccmplx& c2,
                                                const double& r2, const TangentFrame& f, Ccmplx outCentres[],
                                                double outRadii[])
{
    const double d = c1.Distance(c2);
    const bool touching = IsZero(d - (r1 + r2)) || IsZero(d - std::fabs(r1 - r2));
    if (!touching && (d > r1 + r2 || d < std::fabs(r1 - r2))) {
        // About the rightmost point of circle 1. A solution that touches
        // circle 1 there, or all but there, has an image too large for the
        // reductions to find it, and P there has none: the inversion about
        // the leftmost point gives those, after the others.
        const int n = f.KeepTouching(outCentres, outRadii,
                                     CirclesThroughPointTangentToSeparateCirclesAbout(
                                         c1 + Ccmplx(r1, 0), p, c1, c2, r2, f.LineRadius(), outCentres, outRadii));
        if (n >= kMaxTangentCirclesThroughPoint)
            return n;
        Ccmplx more[kMaxTangentCirclesThroughPoint];
        double moreRadii[kMaxTangentCirclesThroughPoint];
        const int m = CirclesThroughPointTangentToSeparateCirclesAbout(c1 - Ccmplx(r1, 0), p, c1, c2, r2,
                                                                       f.LineRadius(), more, moreRadii);
        return f.AppendMissing(outCentres, outRadii, n, kMaxTangentCirclesThroughPoint, more, moreRadii, m);
    }
    Ccmplx x;
    if (touching) {
        if (PointsCoincide(c1, c2))
            return 0;
        // The contact point, taken from the larger circle.
        x = c1.StepToward(c1, c2, r1);
        if (r2 > r1)
            x = c2.StepToward(c2, c1, r2);
    } else {
        Ccmplx k[2];
        if (IntersectCircles(c1, r1, c2, r2, k) == 0)
            return 0;
        x = k[0];
    }
    // P at the centre of inversion has no image.
    if (PointsCoincide(p, x))
        return 0;
    Ccmplx pImage;
    Invert(pImage, p, x, 1.0);
    Ccmplx line1[2], line2[2];
    InvertCircleThroughCentre(c1, c1, x, 1.0, line1);
    InvertCircleThroughCentre(c2, c2, x, 1.0, line2);
    int n = 0;
    if (touching) {
        // Both circles become parallel lines.
        if (!(TangentIsInside(p, c1, r1) || TangentIsInside(p, c2, r2)))
            n = CirclesThroughPointTangentToTwoLines(pImage, line1, line2, outCentres, outRadii);
        TangentInvertBack(x, 1.0, f.LineRadius(), outCentres, outRadii, n);
        // The circle through P touching both at the contact point.
        InvertLineToCircle(pImage, pImage + (line1[0] - line1[1]), x, 1.0, outCentres[n], outRadii[n]);
        return n + 1;
    }
    n = CirclesThroughPointTangentToTwoLines(pImage, line1, line2, outCentres, outRadii);
    TangentInvertBack(x, 1.0, f.LineRadius(), outCentres, outRadii, n);
    return n;
}

} // namespace

int CirclesThroughPointTangentToTwoCircles(const Ccmplx& p, const Ccmplx& c1, const double& r1, const Ccmplx& c2,
                                           const double& r2, Ccmplx outCentres[], double outRadii[])
{
    return SolveInUnitFrame({TangentPoint(p), TangentCircle(c1, r1), TangentCircle(c2, r2)}, outCentres, outRadii,
                            [&](const TangentFrame& f) {
                                return CirclesThroughPointTangentToTwoCirclesSolve(f[0].p[0], f[1].p[0], f[1].r,
                                                                                   f[2].p[0], f[2].r, f, outCentres,
                                                                                   outRadii);
                            });
}
