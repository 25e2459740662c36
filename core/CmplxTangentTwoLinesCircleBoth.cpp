// The cases of two lines and a circle in which the circle meets both lines.
#include <cmath>

#include "core/Tolerance.h"
#include "core/CmplxCircleTangent.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"
#include "core/CmplxTangentFrame.h"
#include "core/CmplxTangentTwoLinesCircle.h"
#include "core/CmplxTangentTwoLinesCircleCases.h"

namespace {

int CirclesThroughPointCentredOnLineTangentToLineInFrame(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx lineB[2],
                                                         Ccmplx outCentres[])
{
    Ccmplx vertex;
    if (!TangentCrossing(lineA[0], lineA[1], lineB[0], lineB[1], vertex))
        return 0;
    if (TangentIsOnLine(lineA, p)) {
        // P on A: the line through P parallel to E - K would be A itself.
        // The centres P + s u have |s| equal to their distance from B.
        if (PointsCoincide(p, vertex))
            return 0;
        const Ccmplx u = lineA[0].UnitDirection(lineA[1]);
        const Ccmplx nb = lineB[0].UnitDirection(lineB[1]).MulI();
        const double d0 = TangentDot(p - lineB[0], nb);
        const double k = TangentDot(u, nb);
        int n = 0;
        if (!IsZero(1 - k))
            outCentres[n++] = p + (d0 / (1 - k)) * u;
        if (!IsZero(1 + k))
            outCentres[n++] = p - (d0 / (1 + k)) * u;
        return n;
    }
    Ccmplx e;
    if (!TangentCrossing(lineA[0], lineA[1], p, p + (lineB[1] - lineB[0]).MulI(), e)) {
        // A perpendicular to B: the centre is as far from P as from the vertex.
        const Ccmplx mid = 0.5 * (p + vertex);
        return TangentCrossing(lineA[0], lineA[1], mid, mid + (vertex - p).MulI(), outCentres[0]) ? 1 : 0;
    }
    // The circle (E, its distance to B) touches B; the homothety at the
    // vertex taking a crossing K with the line through P to P takes E to a
    // centre.
    const double rhoE = DistanceToLine(e, lineB[0], lineB[1]);
    Ccmplx k[2];
    const int kc = IntersectCircleLine(e, rhoE, vertex, p, k);
    int n = 0;
    for (int j = 0; j < kc; ++j) {
        if (TangentCrossing(lineA[0], lineA[1], p, p + (e - k[j]), outCentres[n]))
            ++n;
    }
    return n;
}

// The line B moved by d toward w.
void LineMovedToward(const Ccmplx lineB[2], const Ccmplx& w, const double& d, Ccmplx out[2])
{
    const Ccmplx f = TangentFoot(w, lineB[0], lineB[1]);
    TangentLineThrough(f + d * f.UnitDirection(w), lineB[1] - lineB[0], out);
}

} // namespace

int CirclesTangentToTwoLinesAndCircleMeetingBothInFrame(Ccmplx points[6], const double& r, const double& lineRadius,
                                                        Ccmplx outCentres[], double outRadii[])
{
    Ccmplx v;
    if (!TangentCrossing(points[0], points[1], points[2], points[3], v))
        return CirclesTangentToParallelLinesAndCircleMeetingBothInFrame(points, r, lineRadius, outCentres, outRadii);
    const double a = v.Distance(points[4]);
    if (IsZero(a - r))
        return CirclesTangentToTwoLinesAndCircleVertexOnInFrame(points, r, lineRadius, outCentres, outRadii);
    if (r < a)
        return CirclesTangentToTwoLinesAndCircleVertexOutsideInFrame(points, r, lineRadius, outCentres, outRadii);
    if (r > a)
        return CirclesTangentToTwoLinesAndCircleVertexInsideInFrame(points, r, lineRadius, outCentres, outRadii);
    return 0;
}

int CirclesTangentToParallelLinesAndCircleMeetingBothInFrame(Ccmplx points[6], const double& r,
                                                             const double& lineRadius, Ccmplx outCentres[],
                                                             double outRadii[])
{
    const auto [l, m, c] = FigureOfPoints(points);
    Ccmplx tmp[2];
    const int g = IntersectCircleLine(c, r, l[0], l[1], tmp);
    const int h = IntersectCircleLine(c, r, m[0], m[1], tmp);
    if (g * h == 1) {
        // The diameter fills the strip: equal circles beside it.
        const Ccmplx step = (2 * r) * l[0].UnitDirection(l[1]);
        outCentres[0] = c + step;
        outCentres[1] = c - step;
        outRadii[0] = r;
        outRadii[1] = r;
        return 2;
    }
    const Ccmplx dl = l[1] - l[0];
    const Ccmplx mid = 0.5 * (l[0] + m[0]);
    const double rho = DistanceToLine(mid, l[0], l[1]);
    int n = 0;
    // Radius rho on the mid-parallel: touching the circle from outside, then
    // from inside.
    const double distances[2] = {r + rho, r - rho};
    for (const double distance : distances) {
        Ccmplx x[2];
        const int k = IntersectCircleLine(c, distance, mid, mid + dl, x);
        for (int i = 0; i < k; ++i) {
            outCentres[n] = x[i];
            outRadii[n] = rho;
            ++n;
        }
    }
    if (n == 4) {
        // Crossing both: the two tangents parallel to the lines.
        const Ccmplx normal = (1 / dl.Abs()) * dl.MulI();
        return AppendTangentsAcross(c, r, normal, lineRadius, outCentres, outRadii, 4);
    }
    // Touching one line and crossing the other: the tangent at the far end of
    // the diameter through the contact point.
    if (g == 2)
        IntersectCircleLine(c, r, m[0], m[1], tmp);
    else
        IntersectCircleLine(c, r, l[0], l[1], tmp);
    const Ccmplx t = tmp[0];
    const Ccmplx farEnd = 2.0 * c - t;
    outCentres[n] = farEnd + lineRadius * t.UnitDirection(farEnd);
    outRadii[n] = lineRadius;
    return n + 1;
}

int CirclesTangentToTwoLinesAndCircleVertexOnInFrame(Ccmplx points[6], const double& /*r*/, const double& lineRadius,
                                                     Ccmplx outCentres[], double outRadii[])
{
    Ccmplx v;
    if (!TangentCrossing(points[0], points[1], points[2], points[3], v))
        return 0;
    // The lines pass through V and stay; the circle becomes the third line.
    constexpr double kRadius = 4.0;
    const Ccmplx c = points[4];
    InvertCircleThroughCentre(c, c, v, kRadius, points + 4);
    const int n = CirclesTangentToThreeLines(points, outCentres, outRadii);
    TangentInvertBack(v, kRadius, lineRadius, outCentres, outRadii, n);
    return n;
}

int CirclesTangentToTwoLinesAndCircleVertexOutsideInFrame(Ccmplx points[6], const double& r, const double& lineRadius,
                                                          Ccmplx outCentres[], double outRadii[])
{
    const auto [l, m, c] = FigureOfPoints(points);
    Ccmplx a[2], b[2];
    const int gl = IntersectCircleLine(c, r, l[0], l[1], a);
    const int gm = IntersectCircleLine(c, r, m[0], m[1], b);
    if (gl == 2 && gm == 2) {
        // w, midway between the chord midpoints, lies inside the circle.
        const Ccmplx w = 0.5 * (0.5 * (a[0] + a[1]) + 0.5 * (b[0] + b[1]));
        Ccmplx awayL[2], towardL[2], awayM[2], towardM[2];
        TangentLineMovedFrom(w, l, r, awayL);
        TangentLineMovedFrom(w, l, -r, towardL);
        TangentLineMovedFrom(w, m, r, awayM);
        TangentLineMovedFrom(w, m, -r, towardM);
        const auto outside = [&](double rho) { return rho - r; };
        int count = AppendCirclesThroughPointTangentToTwoLines(c, awayL, towardM, lineRadius, outCentres, outRadii, 0, outside);
        count = AppendCirclesThroughPointTangentToTwoLines(c, towardL, awayM, lineRadius, outCentres, outRadii, count, outside);
        count = AppendCirclesThroughPointTangentToTwoLines(c, awayL, awayM, lineRadius, outCentres, outRadii, count, outside);
        // Both lines toward w: the circles enclosing the given one.
        Ccmplx centres[2];
        double radii[2];
        const int k = CirclesOnBisectorEnclosingCircleInFrame(w, l, m, c, r, centres, radii);
        return AppendTangentCircles(outCentres, outRadii, count, kMaxTangentCircles, centres, radii, k,
                                    [](double rho) { return rho; });
    }
    if (gl == 1 && gm == 1)
        return CirclesTangentToTwoLinesAndInscribedCircleInFrame(points, r, lineRadius, outCentres, outRadii);
    // Touching one line at T and crossing the other. About T the touched
    // line stays, the circle becomes a line parallel to it and the crossed
    // line a circle through T.
    const Ccmplx t = gl == 1 ? a[0] : b[0];
    const Ccmplx* touched = gl == 1 ? l : m;
    const Ccmplx* crossed = gl == 1 ? m : l;
    Ccmplx scratch[8] = {touched[0], touched[1]};
    InvertCircleThroughCentre(c, c, t, 1.0, scratch + 2);
    double imageRadius = 0;
    InvertLineToCircle(crossed[0], crossed[1], t, 1.0, scratch[4], imageRadius);
    scratch[5] = scratch[4];
    const int n = CirclesTangentToTwoLinesAndCircleAs(TwoLinesCircleArrangement::ParallelMeetingBoth, scratch,
                                                      imageRadius, outCentres, outRadii);
    TangentInvertBack(t, 1.0, lineRadius, outCentres, outRadii, n);
    return n;
}

int CirclesTangentToTwoLinesAndInscribedCircleInFrame(Ccmplx points[6], const double& r, const double& /*lineRadius*/,
                                                      Ccmplx outCentres[], double outRadii[])
{
    const auto [l, m, c] = FigureOfPoints(points);
    Ccmplx v;
    if (!TangentCrossing(l[0], l[1], m[0], m[1], v))
        return 0;
    const Ccmplx dl = l[1] - l[0];
    const Ccmplx dm = m[1] - m[0];
    const Ccmplx tl = TangentFoot(c, l[0], l[1]);
    const Ccmplx tm = TangentFoot(c, m[0], m[1]);
    int n = 0;
    // Circles centred on VC touch the perpendicular to VC at C, so its
    // crossing h with L moved away by r has one tangent length to them all.
    const Ccmplx moved = tl.StepToward(c, tl, r);
    Ccmplx h;
    if (TangentCrossing(moved, moved + dl, c, c + (c - v).MulI(), h)) {
        const Ccmplx d0 = h + h.Distance(c) * TangentUnit(dl);
        const Ccmplx contacts[2] = {d0, 2.0 * h - d0};
        for (const Ccmplx& d : contacts) {
            if (!TangentCrossing(v, c, d, d + dl.MulI(), outCentres[n]))
                continue;
            outRadii[n] = outCentres[n].Distance(c) - r;
            ++n;
        }
    }
    // Touching L at TL and M at the point as far from V on the other side,
    // and its mirror image in V.
    const Ccmplx tmOpposite = 2.0 * v - tm;
    Ccmplx centre;
    if (TangentCrossing(tl, tl + dl.MulI(), tmOpposite, tmOpposite + dm.MulI(), centre)) {
        const double radius = centre.Distance(tl);
        outCentres[n] = centre;
        outRadii[n] = radius;
        outCentres[n + 1] = 2.0 * v - centre;
        outRadii[n + 1] = radius;
        n += 2;
    }
    return n;
}

int CirclesOnBisectorEnclosingCircleInFrame(const Ccmplx& w, const Ccmplx lineL[2], const Ccmplx lineM[2],
                                            const Ccmplx& c, const double& r, Ccmplx outCentres[], double outRadii[])
{
    Ccmplx bisector[2];
    if (!TangentBisectorHolding(w, lineL, lineM, bisector))
        return 0;
    // Centred on the bisector, through C, touching M moved by r toward w.
    Ccmplx moved[2];
    LineMovedToward(lineM, w, r, moved);
    const int n = CirclesThroughPointCentredOnLineTangentToLineInFrame(c, bisector, moved, outCentres);
    for (int i = 0; i < n; ++i)
        outRadii[i] = DistanceToLine(outCentres[i], lineM[0], lineM[1]);
    return n;
}

int CirclesTangentToTwoLinesAndCircleVertexInsideInFrame(Ccmplx points[6], const double& r, const double& lineRadius,
                                                         Ccmplx outCentres[], double outRadii[])
{
    const auto [l, m, c] = FigureOfPoints(points);
    const Ccmplx dl = l[1] - l[0];
    const Ccmplx dm = m[1] - m[0];
    const Ccmplx nl = TangentUnit(dl.MulI());
    const Ccmplx nm = TangentUnit(dm.MulI());
    constexpr double kSigns[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    int count = 0;
    for (const auto& sign : kSigns) {
        Ccmplx movedL[2], movedM[2];
        TangentLineThrough(l[0] + (sign[0] * r) * nl, dl, movedL);
        TangentLineThrough(m[0] + (sign[1] * r) * nm, dm, movedM);
        count = AppendCirclesThroughPointTangentToTwoLines(c, movedL, movedM, lineRadius, outCentres, outRadii, count,
                                                           [&](double rho) { return std::fabs(rho - r); });
    }
    return count;
}

int CirclesOnBisectorEnclosingCircle(const Ccmplx& w, const Ccmplx lineL[2], const Ccmplx lineM[2], const Ccmplx& c,
                                     const double& r, Ccmplx outCentres[], double outRadii[])
{
    return SolveInUnitFrame({TangentLine(lineL), TangentLine(lineM), TangentCircle(c, r)}, outCentres, outRadii,
                            [&](const TangentFrame& f) {
                                return CirclesOnBisectorEnclosingCircleInFrame(f.In(w), f[0].p, f[1].p, f[2].p[0],
                                                                               f[2].r, outCentres, outRadii);
                            });
}

int CirclesThroughPointCentredOnLineTangentToShiftedLine(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx lineB[2],
                                                         const Ccmplx& w, const double& d, Ccmplx outCentres[])
{
    Ccmplx moved[2];
    LineMovedToward(lineB, w, d, moved);
    return CirclesThroughPointCentredOnLineTangentToLine(p, lineA, moved, outCentres);
}


int CirclesThroughPointCentredOnLineTangentToLine(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx lineB[2],
                                                  Ccmplx outCentres[])
{
    // Checked as the circles through P, of radius the distance to P, touching B.
    double radii[2];
    return SolveInUnitFrame({TangentPoint(p), TangentLine(lineB)}, outCentres, radii, [&](const TangentFrame& f) {
        const Ccmplx a[2] = {f.In(lineA[0]), f.In(lineA[1])};
        const int n = CirclesThroughPointCentredOnLineTangentToLineInFrame(f[0].p[0], a, f[1].p, outCentres);
        for (int i = 0; i < n; ++i)
            radii[i] = outCentres[i].Distance(f[0].p[0]);
        return n;
    });
}
