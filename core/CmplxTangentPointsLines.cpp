/*
 * Finds circles from tangency to one or two lines by constructing contact points or centres
 * directly. Two lines are brought down to one: P is paired with its mirror image in the bisector
 * of its angle, or in the mid-parallel, and any circle through that pair touching one line touches
 * the other too. Functions ending in InFrame or Solve work on coordinates already in the unit
 * frame and take the radius of a line-like solution where they may report one. The public entries
 * wrap them in SolveInUnitFrame. Solvers fill the centre and radius arrays in step from index 0
 * and return the count.
 */
#include "core/CmplxTangentPointsLines.h"

#include "core/RealFunctions.h"
#include "core/Tolerance.h"
#include "core/CmplxCircleTangent.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"
#include "core/CmplxTangentFrame.h"

// Needs no frame of its own, so the frame solvers call it directly. For P = (0, 2) and the x axis,
// F = (0, 0), the centre is (0, 1) and the radius 1. A point on L is its own foot and gives radius
// 0.
int CircleThroughPointTangentAtFoot(const Ccmplx line[2], const Ccmplx& p, Ccmplx& outCentre, double& outRadius)
{
    const Ccmplx f = TangentFoot(p, line[0], line[1]);
    outCentre = 0.5 * (p + f);
    outRadius = outCentre.Distance(p);
    return 1;
}

namespace {

// By the power of the point X, a circle through both points touches L at the distance t from X
// with t² = |XP0| |XP1|. With L the x axis, X = (0, 0) and the points (0, 1) and (0, 4), t = 2;
// the contact (2, 0) gives centre (2, 2.5) and radius 2.5. The points must lie strictly on one
// side of L: the product is positive for opposite sides as well, and the circle found would then
// cross L.
int CirclesThroughTwoPointsTangentToLineByPowerSolve(const Ccmplx points[2], const Ccmplx line[2], const Ccmplx& x,
                                                     Ccmplx outCentres[], double outRadii[])
{
    const double t = SqrtHeron(points[1].Distance(x) * points[0].Distance(x));
    const Ccmplx contacts[2] = {x.StepToward(line[0], line[1], t), x.StepToward(line[1], line[0], t)};
    int n = 0;
    for (const Ccmplx& contact : contacts) {
        // A failed contact leaves n as it was, so the next one takes its slot and the results have
        // no gap.
        if (TangentCircleThroughThreePoints(points[0], points[1], contact, outCentres[n], outRadii[n]))
            ++n;
    }
    return n;
}

int CirclesThroughTwoPointsTangentToParallelLineSolve(const Ccmplx points[2], const Ccmplx line[2],
                                                      const double& lineRadius, Ccmplx outCentres[], double outRadii[])
{
    int n = 0;
    Ccmplx contact;
    // The bisector of P0P1 is perpendicular to L here and holds the centre, so the circle touches
    // L where the two meet. Points (-1, 1) and (1, 1) over the x axis give the contact (0, 0),
    // centre (0, 1) and radius 1.
    if (TangentBisectorCrossing(points[0], points[1], line[0], line[1], contact)
        && TangentCircleThroughThreePoints(points[0], points[1], contact, outCentres[n], outRadii[n]))
        ++n;
    // The line is written as a circle of radius lineRadius centred on the normal to L at P0. It
    // passes through P0 and misses P1 by about |P0P1|² / (2 lineRadius). It comes last, whether or
    // not a true circle was found.
    outCentres[n] = points[0] + lineRadius * line[0].UnitDirection(line[1]).MulI();
    outRadii[n] = lineRadius;
    return n + 1;
}

} // namespace

int CirclesThroughTwoPointsTangentToLineInFrame(const Ccmplx points[2], const Ccmplx line[2], const double& lineRadius,
                                                Ccmplx outCentres[], double outRadii[])
{
    const Ccmplx& p0 = points[0];
    const Ccmplx& p1 = points[1];
    // Must come first: coincident points give no direction for the line P0P1, which the crossing
    // below needs. Infinitely many circles qualify, and two representatives stand for them.
    if (PointsCoincide(p0, p1)) {
        CircleThroughPointTangentAtFoot(line, p0, outCentres[0], outRadii[0]);
        outCentres[1] = p0 + lineRadius * line[0].UnitDirection(line[1]).MulI();
        outRadii[1] = lineRadius;
        return 2;
    }
    Ccmplx x;
    if (!TangentCrossing(p0, p1, line[0], line[1], x))
        return CirclesThroughTwoPointsTangentToParallelLineSolve(points, line, lineRadius, outCentres, outRadii);
    // One point on L: the circle touches L there. Judged by the point's
    // distance from L, as the crossing X slides far along L when P0P1 meets
    // it at a small angle; the contact is then the foot of that point.
    const bool on0 = PointsCoincide(x, p0) || TangentIsOnLine(line, p0);
    if (on0 || PointsCoincide(x, p1) || TangentIsOnLine(line, p1)) {
        const Ccmplx contact = TangentFoot(on0 ? p0 : p1, line[0], line[1]);
        Ccmplx centre;
        // The centre lies on the normal to L at the contact and on the bisector of P0P1. For P0 =
        // (0, 0), P1 = (1, 1) and the x axis these meet at (0, 1), radius 1.
        if (!TangentBisectorCrossing(p0, p1, contact, contact + (line[1] - line[0]).MulI(), centre))
            return 0;
        outCentres[0] = centre;
        outRadii[0] = p0.Distance(centre);
        return 1;
    }
    // The line P0P1 crosses L between the points: they lie on opposite sides
    // and no circle through both can touch L.
    if (IsWithinSegment(x, p0, p1))
        return 0;
    // X is now outside the segment and apart from both points, as the power solve requires.
    return CirclesThroughTwoPointsTangentToLineByPowerSolve(points, line, x, outCentres, outRadii);
}

namespace {

// Solves in the unit frame of two points and a line; solve is handed the
// frame and the two points in it.
template <class Solve>
int SolveTwoPointsAndLineInFrame(const Ccmplx points[2], const Ccmplx line[2], Ccmplx outCentres[], double outRadii[],
                                 Solve solve)
{
    // The order of this list fixes the indices: f[0] and f[1] are the points, f[2] the line. The
    // solve must write its results into the same arrays that are passed here.
    return SolveInUnitFrame({TangentPoint(points[0]), TangentPoint(points[1]), TangentLine(line)}, outCentres, outRadii,
                            [&](const TangentFrame& f) {
                                const Ccmplx p[2] = {f[0].p[0], f[1].p[0]};
                                return solve(f, p);
                            });
}

} // namespace

int CirclesThroughTwoPointsTangentToLine(const Ccmplx points[2], const Ccmplx line[2], Ccmplx outCentres[],
                                         double outRadii[])
{
    const auto solve = [&](const TangentFrame& f, const Ccmplx p[2]) {
        return CirclesThroughTwoPointsTangentToLineInFrame(p, f[2].p, f.LineRadius(), outCentres, outRadii);
    };
    return SolveTwoPointsAndLineInFrame(points, line, outCentres, outRadii, solve);
}

int CirclesThroughTwoPointsTangentToLineByPower(const Ccmplx points[2], const Ccmplx line[2], const Ccmplx& x,
                                                Ccmplx outCentres[], double outRadii[])
{
    const auto solve = [&](const TangentFrame& f, const Ccmplx p[2]) {
        // X comes in the caller's coordinates and is not one of the frame's elements, so it has to
        // be converted separately.
        return CirclesThroughTwoPointsTangentToLineByPowerSolve(p, f[2].p, f.In(x), outCentres, outRadii);
    };
    return SolveTwoPointsAndLineInFrame(points, line, outCentres, outRadii, solve);
}

int CirclesThroughTwoPointsTangentToParallelLine(const Ccmplx points[2], const Ccmplx line[2], Ccmplx outCentres[],
                                                 double outRadii[])
{
    const auto solve = [&](const TangentFrame& f, const Ccmplx p[2]) {
        return CirclesThroughTwoPointsTangentToParallelLineSolve(p, f[2].p, f.LineRadius(), outCentres, outRadii);
    };
    return SolveTwoPointsAndLineInFrame(points, line, outCentres, outRadii, solve);
}

namespace {

// Two parallel lines: the circles between them through P, then the line
// through P parallel to both.
int CirclesThroughPointTangentToParallelLines(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx lineB[2],
                                              const double& lineRadius, Ccmplx outCentres[], double outRadii[])
{
    const Ccmplx fa = TangentFoot(p, lineA[0], lineA[1]);
    const Ccmplx fb = TangentFoot(p, lineB[0], lineB[1]);
    int n = 0;
    // A circle touching both parallels lies between them, so a point outside the strip gets only
    // the line-like solution.
    if (IsWithinSegment(p, fa, fb)) {
        // The midpoint of any point of A and any point of B is on the mid-parallel, so the two
        // need not face each other: (0, 0) and (7, 4) on y = 0 and y = 4 give (3.5, 2).
        const Ccmplx g0 = 0.5 * (lineA[0] + lineB[0]);
        Ccmplx mirror;
        ReflectInLine(mirror, p, g0, g0 + (lineA[1] - lineA[0]));
        if (IsBelowEps(p.Distance(mirror))) {
            // P on the mid-parallel: the two circles centred beside it.
            const double rho = fa.Distance(fb) / 2;
            // For the lines y = 0 and y = 4 and P = (0, 2), rho = 2 and the centres are (2, 2) and
            // (-2, 2). The pair solver can't serve here, as P and its mirror image coincide.
            outCentres[0] = p + rho * lineA[0].UnitDirection(lineA[1]);
            outCentres[1] = 2.0 * p - outCentres[0];
            outRadii[0] = rho;
            outRadii[1] = rho;
            n = 2;
        } else {
            const Ccmplx pair[2] = {p, mirror};
            n = CirclesThroughTwoPointsTangentToLineInFrame(pair, lineA, lineRadius, outCentres, outRadii);
        }
    }
    outCentres[n] = p + lineRadius * TangentNormalToward(lineA, fb - fa);
    outRadii[n] = lineRadius;
    return n + 1;
}

// P on the bisector g of its angle: the perpendicular to g at P touches
// every circle centred on g through P, so its crossing H with A has the
// same tangent length to them all.
int CirclesThroughPointOnBisector(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx g[2], Ccmplx outCentres[],
                                  double outRadii[])
{
    Ccmplx h;
    // With A the x axis, g the line y = x and P = (1, 1), H is (2, 0) and d = √2. The contacts at
    // x = 2 ± √2 give centres (2 ± √2, 2 ± √2) with radii 2 ± √2.
    if (!TangentCrossing(lineA[0], lineA[1], p, p + (g[1] - g[0]).MulI(), h))
        return 0;
    const double d = h.Distance(p);
    const Ccmplx ua = lineA[0].UnitDirection(lineA[1]);
    const Ccmplx contacts[2] = {h + d * ua, h - d * ua};
    int n = 0;
    for (const Ccmplx& t : contacts) {
        Ccmplx centre;
        if (!TangentCrossing(g[0], g[1], t, t + ua.MulI(), centre))
            continue;
        outCentres[n] = centre;
        outRadii[n] = t.Distance(centre);
        ++n;
    }
    return n;
}

} // namespace

int CirclesThroughPointOnLineTangentToTwoLinesInFrame(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx lineB[2],
                                                      Ccmplx outCentres[], double outRadii[], int which)
{
    const Ccmplx* other = which == 1 ? lineB : lineA;
    Ccmplx v;
    // Parallel lines have no vertex; the one circle then spans the strip from P to its foot on the
    // other line.
    if (!TangentCrossing(lineA[0], lineA[1], lineB[0], lineB[1], v))
        return CircleThroughPointTangentAtFoot(other, p, outCentres[0], outRadii[0]);
    const double s = v.Distance(p);
    // At the vertex no circle of positive radius touches both lines, and the direction from V to P
    // used below would be undefined.
    if (IsBelowEps(s))
        return 0;
    // The contact points on the other line, at the distance |VP| from V.
    Ccmplx contacts[2];
    const int k = IntersectCircleLine(v, s, other[0], other[1], contacts);
    const Ccmplx np = v.UnitDirection(p).MulI();
    const Ccmplx no = other[0].UnitDirection(other[1]).MulI();
    int n = 0;
    for (int i = 0; i < k; ++i) {
        Ccmplx centre;
        // The centre is on the normals at both contacts. For the two axes and P = (1, 0), the
        // contacts (0, 1) and (0, -1) give centres (1, 1) and (1, -1), radius 1.
        if (!TangentCrossing(p, p + np, contacts[i], contacts[i] + no, centre))
            continue;
        outCentres[n] = centre;
        outRadii[n] = centre.Distance(p);
        ++n;
    }
    return n;
}

int CirclesThroughPointTangentToTwoLinesInFrame(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx lineB[2],
                                                const double& lineRadius, Ccmplx outCentres[], double outRadii[])
{
    // A point on a line is settled before any mirroring, since it is itself the contact there.
    if (TangentIsOnLine(lineA, p))
        return CirclesThroughPointOnLineTangentToTwoLinesInFrame(p, lineA, lineB, outCentres, outRadii, 1);
    if (TangentIsOnLine(lineB, p))
        return CirclesThroughPointOnLineTangentToTwoLinesInFrame(p, lineA, lineB, outCentres, outRadii, 2);
    Ccmplx g[2];
    if (!TangentBisectorHolding(p, lineA, lineB, g))
        return CirclesThroughPointTangentToParallelLines(p, lineA, lineB, lineRadius, outCentres, outRadii);
    // g[0] is the foot of P on the bisector.
    const Ccmplx mirror = 2.0 * g[0] - p;
    if (IsBelowEps(p.Distance(mirror)))
        return CirclesThroughPointOnBisector(p, lineA, g, outCentres, outRadii);
    // A circle through P and its mirror image in the bisector that touches A
    // touches B as well.
    const Ccmplx pair[2] = {p, mirror};
    // For the axes and P = (1, 2), the mirror image is (2, 1) and their line meets the x axis at
    // (3, 0). The tangent length is 2, so the contacts x = 5 and x = 1 give the circles centred
    // (5, 5) and (1, 1) with radii 5 and 1.
    return CirclesThroughTwoPointsTangentToLineInFrame(pair, lineA, lineRadius, outCentres, outRadii);
}

int CirclesThroughPointTangentToTwoLines(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx lineB[2],
                                         Ccmplx outCentres[], double outRadii[])
{
    return SolveInUnitFrame({TangentPoint(p), TangentLine(lineA), TangentLine(lineB)}, outCentres, outRadii,
                            [&](const TangentFrame& f) {
                                return CirclesThroughPointTangentToTwoLinesInFrame(
                                    f[0].p[0], f[1].p, f[2].p, f.LineRadius(), outCentres, outRadii);
                            });
}

int CirclesThroughPointOnLineTangentToTwoLines(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx lineB[2],
                                               Ccmplx outCentres[], double outRadii[], int which)
{
    return SolveInUnitFrame({TangentPoint(p), TangentLine(lineA), TangentLine(lineB)}, outCentres, outRadii,
                            [&](const TangentFrame& f) {
                                // A and B keep their order in the frame, so which is passed on
                                // unchanged.
                                return CirclesThroughPointOnLineTangentToTwoLinesInFrame(f[0].p[0], f[1].p, f[2].p,
                                                                                       outCentres, outRadii, which);
                            });
}
