/*
 * Finds the circles touching two lines and a circle by sorting the figure into cases and solving
 * each one directly. Both public entries go through one wrapper, which moves the figure into a
 * frame, runs a case solver there and moves the results back. The general entry picks the case by
 * counting where the circle meets each line, while the other runs a case named by the caller. Most
 * crossing-line cases shrink the circle to its centre C and shift the lines by r, then look for
 * circles through C and correct their radii by r. The parallel cases work from the mid-parallel
 * and add the tangents parallel to the lines as circles of very large radius.
 */
#include "core/CmplxTangentTwoLinesCircle.h"

#include "core/RealFunctions.h"
#include "core/Tolerance.h"
#include "core/CmplxCircleTangent.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"
#include "core/CmplxTangentFrame.h"
#include "core/CmplxTangentTwoLinesCircleCases.h"

int SolveTwoLinesCircleCase(TwoLinesCircleCaseSolver* solve, Ccmplx points[6], const double& r, Ccmplx outCentres[],
                            double outRadii[])
{
    const TangentElement given[3] = {TangentLine(points), TangentLine(points + 2), TangentCircle(points[4], r)};
    const TangentFrame frame(given, 3);
    // Slot 5 is mapped in as well as out, so it needs a value on entry even though it is only
    // scratch.
    Ccmplx scratch[6] = {frame[0].p[0], frame[0].p[1], frame[1].p[0], frame[1].p[1], frame[2].p[0], frame.In(points[5])};
    const int n = solve(scratch, frame[2].r, frame.LineRadius(), outCentres, outRadii);
    // A solver may have overwritten these slots, so the caller gets them back in its own
    // coordinates and must not count on points[4] still being C.
    points[4] = frame.Out(scratch[4]);
    points[5] = frame.Out(scratch[5]);
    return frame.Keep(outCentres, outRadii, n);
}

namespace {

// The missed line moved by r away from C: every circle touching the given one
// from outside touches it. The points keep the order the solutions are sorted by.
void MissedLineMovedOut(const Ccmplx& c, const double& r, const Ccmplx missed[2], Ccmplx out[2])
{
    const Ccmplx f = TangentFoot(c, missed[0], missed[1]);
    // A solution of radius rho touching the circle from outside has its centre rho + r from C.
    // Moving the line out by r makes the concentric circle of radius rho + r touch it and pass
    // through C. With C at the origin, r = 1 and the line y = 3, the result is y = 4. C must lie
    // off the line, or there is no direction to move in.
    const Ccmplx moved = f.StepToward(c, f, r);
    out[0] = moved + (missed[1] - missed[0]);
    out[1] = moved;
}

} // namespace

void TangentLineMovedFrom(const Ccmplx& p, const Ccmplx line[2], const double& d, Ccmplx out[2])
{
    const Ccmplx f = TangentFoot(p, line[0], line[1]);
    TangentLineThrough(f.StepToward(p, f, d), line[1] - line[0], out);
}

int AppendTangentsAcross(const Ccmplx& c, const double& r, const Ccmplx& e, const double& lineRadius,
                         Ccmplx outCentres[], double outRadii[], int k)
{
    // A circle of radius about lineRadius stands for a straight line here. Its centre is
    // lineRadius from C and its radius is r less, so it touches the circle at c + r * e, which
    // needs e to be a unit vector. The second is its mirror image in C.
    outCentres[k] = c + lineRadius * e;
    outCentres[k + 1] = 2.0 * c - outCentres[k];
    outRadii[k] = lineRadius - r;
    outRadii[k + 1] = lineRadius - r;
    return k + 2;
}

int CirclesTangentToTwoLinesAndCircleInFrame(Ccmplx points[6], const double& r, const double& lineRadius,
                                             Ccmplx outCentres[], double outRadii[])
{
    Ccmplx k[2];
    // Only the counts matter; k is overwritten by the second call.
    const int a = IntersectCircleLine(points[4], r, points[0], points[1], k);
    const int b = IntersectCircleLine(points[4], r, points[2], points[3], k);
    if (a != 0 && b != 0)
        return CirclesTangentToTwoLinesAndCircleMeetingBothInFrame(points, r, lineRadius, outCentres, outRadii);
    if (a != 0 || b != 0)
        return CirclesTangentToTwoLinesAndCircleMeetingOneInFrame(points, r, lineRadius, outCentres, outRadii);
    return CirclesTangentToTwoLinesAndSeparateCircleInFrame(points, r, lineRadius, outCentres, outRadii);
}

int CirclesTangentToTwoLinesAndCircleMeetingOneInFrame(Ccmplx points[6], const double& r, const double& lineRadius,
                                                       Ccmplx outCentres[], double outRadii[])
{
    const auto [l, m, c] = FigureOfPoints(points);
    if (TangentLinesParallel(l[0], l[1], m[0], m[1]))
        return CirclesTangentToParallelLinesAndCircleMeetingOneInFrame(points, r, lineRadius, outCentres, outRadii);
    Ccmplx k[2];
    const int nl = IntersectCircleLine(c, r, l[0], l[1], k);
    const int nm = IntersectCircleLine(c, r, m[0], m[1], k);
    if (nl + nm == 1)
        return CirclesTangentToTwoLinesAndCircleTouchingOneInFrame(points, r, lineRadius, outCentres, outRadii);
    // A caller can name this case directly, so figures with other meeting counts do reach this
    // point.
    if (nl + nm != 2)
        return 0;
    // The circle cuts K and misses Q; every solution touches it from outside.
    const Ccmplx* cut = nl != 0 ? l : m;
    const Ccmplx* missed = nl != 0 ? m : l;
    Ccmplx movedMissed[2];
    MissedLineMovedOut(c, r, missed, movedMissed);
    const Ccmplx dk = cut[1] - cut[0];
    const Ccmplx n = TangentUnit(dk.MulI());
    int count = 0;
    constexpr double kSides[2] = {1.0, -1.0};
    // An enclosing circle would be crossed by K and one inside could not reach Q, which leaves
    // outside contact. Solutions may lie on either side of K, so K is shifted both ways, while Q
    // moves only away from C because solutions share C's side of it.
    for (const double sign : kSides) {
        Ccmplx movedCut[2];
        TangentLineThrough(cut[0] + (sign * r) * n, dk, movedCut);
        // The helper takes the running count and returns the new total, so the second pass
        // continues after the first. The callback turns the radius through C back into the
        // solution's radius.
        count = AppendCirclesThroughPointTangentToTwoLines(c, movedCut, movedMissed, lineRadius, outCentres, outRadii, count,
                                                           [&](double rho) { return rho - r; });
    }
    return count;
}

int CirclesTangentToParallelLinesAndCircleMeetingOneInFrame(Ccmplx points[6], const double& r,
                                                            const double& lineRadius, Ccmplx outCentres[],
                                                            double outRadii[])
{
    const auto [l, m, c] = FigureOfPoints(points);
    const Ccmplx g = TangentFoot(m[0], l[0], l[1]);
    const double rho = g.Distance(m[0]) / 2;
    const Ccmplx mid0 = 0.5 * (m[0] + g);
    // Circles of radius rho between the lines touching the circle from outside.
    Ccmplx x[2];
    // Such a centre lies on the mid-parallel at distance r + rho from C. For lines y = 0 and y = 2
    // and a circle at (0, 3) of radius 1, the distance is 2 and the mid-parallel y = 1 is touched
    // once, at (0, 1), which is the single-centre branch below.
    const int k = IntersectCircleLine(c, r + rho, mid0, mid0 + (m[1] - m[0]), x);
    for (int i = 0; i < k; ++i) {
        outCentres[i] = x[i];
        outRadii[i] = rho;
    }
    if (k == 1) {
        // Outside the strip, touching the nearer line: the tangent on the far side.
        const Ccmplx d = x[0].UnitDirection(c);
        outCentres[1] = (c + r * d) + lineRadius * d;
        outRadii[1] = lineRadius;
        return 2;
    }
    Ccmplx tmp[2];
    const bool meetsL = IntersectCircleLine(c, r, l[0], l[1], tmp) != 0;
    const Ccmplx* met = meetsL ? l : m;
    const Ccmplx* missed = meetsL ? m : l;
    const Ccmplx d = TangentFoot(c, met[0], met[1]);
    if (IntersectCircleLine(c, r, met[0], met[1], tmp) == 1) {
        // Inside the strip touching the met line at d.
        const Ccmplx f = d.UnitDirection(c);
        // For lines y = 0 and y = 4 and a circle at (0, 1) of radius 1, d is (0, 0) and the far
        // end (0, 2), giving the tangent y = 2. The circle at (0, 2) of radius 2 touches both
        // lines and encloses the given one, meeting it at d.
        const Ccmplx farEnd = 2.0 * c - d;
        outCentres[k] = farEnd + lineRadius * f;
        outRadii[k] = lineRadius;
        outCentres[k + 1] = d + rho * f;
        outRadii[k + 1] = rho;
        return k + 2;
    }
    // Crossing the met line: the two tangents parallel to the lines.
    const Ccmplx e = TangentNormalToward(met, TangentFoot(c, missed[0], missed[1]) - d);
    return AppendTangentsAcross(c, r, e, lineRadius, outCentres, outRadii, k);
}

int CirclesTangentToTwoLinesAndCircleTouchingOneInFrame(Ccmplx points[6], const double& r, const double& lineRadius,
                                                        Ccmplx outCentres[], double outRadii[])
{
    const auto [l, m, c] = FigureOfPoints(points);
    Ccmplx k[2];
    const Ccmplx* touched = l;
    const Ccmplx* missed = m;
    if (IntersectCircleLine(c, r, l[0], l[1], k) == 0) {
        // k must be filled again from M, because the contact point T is read from k[0] below.
        IntersectCircleLine(c, r, m[0], m[1], k);
        touched = m;
        missed = l;
    }
    const Ccmplx t = k[0];
    const Ccmplx dg = touched[1] - touched[0];
    // The normal of the touched line at T holds C: circles centred on it
    // touching that line at T touch the circle there.
    const Ccmplx normal = t + dg.MulI();
    int count = 0;
    Ccmplx bisectors[4];
    if (TangentBisectorsFromCrossing(l, m, t, bisectors)) {
        for (int i = 0; i < 2; ++i) {
            Ccmplx centre;
            if (!TangentCrossing(bisectors[2 * i], bisectors[2 * i + 1], t, normal, centre))
                continue;
            // On a bisector and on the normal at T, the centre is as far from both lines as from
            // T. With y = 0 touched at (2, 0) and x = 0 missed, the centres are (2, 2) and (2,
            // -2), both with radius 2.
            outCentres[count] = centre;
            outRadii[count] = centre.Distance(t);
            ++count;
        }
    } else {
        count = CircleThroughPointTangentAtFoot(missed, t, outCentres[0], outRadii[0]);
    }
    Ccmplx movedMissed[2];
    MissedLineMovedOut(c, r, missed, movedMissed);
    Ccmplx n = dg.MulI();
    // n has to point away from C. The remaining solutions lie on C's side of the touched line,
    // since a circle on the other side could meet the given one only at T, so a single shift is
    // enough.
    if (TangentDot(c - t, n) > 0)
        n = n.Negate();
    Ccmplx movedTouched[2];
    TangentLineThrough(touched[0] + r * TangentUnit(n), dg, movedTouched);
    // Starting from count keeps the circles through T first. With C = (2, 1) and r = 1 in the
    // example above, the lines become y = -1 and x = -1, and the added radii are about 0.54 and
    // 7.46.
    return AppendCirclesThroughPointTangentToTwoLines(c, movedTouched, movedMissed, lineRadius, outCentres, outRadii, count,
                                                      [&](double rho) { return rho - r; });
}

int CirclesTangentToTwoLinesAndSeparateCircleInFrame(Ccmplx points[6], const double& r, const double& lineRadius,
                                                     Ccmplx outCentres[], double outRadii[])
{
    const auto [l, m, c] = FigureOfPoints(points);
    if (TangentLinesParallel(l[0], l[1], m[0], m[1]))
        return CirclesTangentToParallelLinesAndSeparateCircleInFrame(points, r, lineRadius, outCentres, outRadii);
    Ccmplx movedL[2], movedM[2];
    // Both lines moved away from C: the circles touching it from outside.
    TangentLineMovedFrom(c, l, r, movedL);
    // The circle lies wholly on one side of each line, and so does any solution touching it. Both
    // lines therefore move the same way relative to C, and mixed shifts would give nothing.
    TangentLineMovedFrom(c, m, r, movedM);
    int count = AppendCirclesThroughPointTangentToTwoLines(c, movedL, movedM, lineRadius, outCentres, outRadii, 0,
                                                           [&](double rho) { return rho - r; });
    // Both moved toward C: the circles enclosing it.
    TangentLineMovedFrom(c, l, -r, movedL);
    // An enclosing solution has its centre rho - r from C, so the lines come closer by r and r is
    // added back afterwards. The circle misses both lines, so neither shifted line reaches C.
    TangentLineMovedFrom(c, m, -r, movedM);
    return AppendCirclesThroughPointTangentToTwoLines(c, movedL, movedM, lineRadius, outCentres, outRadii, count,
                                                      [&](double rho) { return rho + r; });
}

int CirclesTangentToParallelLinesAndSeparateCircleInFrame(Ccmplx points[6], const double& r, const double& lineRadius,
                                                          Ccmplx outCentres[], double outRadii[])
{
    const auto [l, m, c] = FigureOfPoints(points);
    const Ccmplx fl = TangentFoot(c, l[0], l[1]);
    const Ccmplx fm = TangentFoot(c, m[0], m[1]);
    // C and its two feet lie on one perpendicular to the lines, so C is inside the strip exactly
    // when it is between the feet.
    if (!IsWithinSegment(c, fl, fm)) {
        // Outside the strip: only the two tangents parallel to the lines.
        const Ccmplx b = TangentNormalToward(l, fm - fl);
        // Here the radius is lineRadius itself and the centre is r further out, so the contact is
        // again at c + r * b.
        outCentres[0] = c + (lineRadius + r) * b;
        outCentres[1] = c - (lineRadius + r) * b;
        outRadii[0] = lineRadius;
        outRadii[1] = lineRadius;
        return 2;
    }
    const double rho = fl.Distance(fm) / 2;
    const Ccmplx a = 0.5 * (fl + fm);
    const double o = TangentDot(c - a, c - a);
    // o is the squared distance from C to the mid-parallel, so these are half chords for centre
    // distances rho + r and rho - r. For lines y = 0 and y = 6, C = (0, 2) and r = 1, rho is 3 and
    // o is 1, giving about 3.87 and 1.73. Missing both lines keeps C closer than rho - r to the
    // mid-parallel, so both differences are positive.
    const double outer = SqrtHeron((rho + r) * (rho + r) - o);
    const double enclosing = SqrtHeron((rho - r) * (rho - r) - o);
    // The feet are 2 * rho apart, so this is already a unit normal and w a unit vector along the
    // lines.
    const Ccmplx b = (0.5 / rho) * (fm - fl);
    const Ccmplx w = b.MulI();
    outCentres[0] = a + outer * w;
    outCentres[1] = a + enclosing * w;
    outCentres[2] = 2.0 * a - outCentres[0];
    outCentres[3] = 2.0 * a - outCentres[1];
    for (int i = 0; i < 4; ++i)
        outRadii[i] = rho;
    return AppendTangentsAcross(c, r, b, lineRadius, outCentres, outRadii, 4);
}

int CirclesTangentToTwoLinesAndCircle(Ccmplx points[6], const double& r, Ccmplx outCentres[], double outRadii[])
{
    return SolveTwoLinesCircleCase(CirclesTangentToTwoLinesAndCircleInFrame, points, r, outCentres, outRadii);
}

int CirclesTangentToTwoLinesAndCircleAs(TwoLinesCircleArrangement arrangement, Ccmplx points[6], const double& r,
                                        Ccmplx outCentres[], double outRadii[])
{
    // Indexed by the enum value, so the entries must stay in the order of
    // TwoLinesCircleArrangement, and a new arrangement needs its solver at the same position.
    static constexpr TwoLinesCircleCaseSolver* kSolvers[] = {
        CirclesTangentToTwoLinesAndCircleMeetingOneInFrame,
        CirclesTangentToParallelLinesAndCircleMeetingOneInFrame,
        CirclesTangentToTwoLinesAndCircleTouchingOneInFrame,
        CirclesTangentToTwoLinesAndSeparateCircleInFrame,
        CirclesTangentToParallelLinesAndSeparateCircleInFrame,
        CirclesTangentToTwoLinesAndCircleMeetingBothInFrame,
        CirclesTangentToParallelLinesAndCircleMeetingBothInFrame,
        CirclesTangentToTwoLinesAndCircleVertexOnInFrame,
        CirclesTangentToTwoLinesAndCircleVertexOutsideInFrame,
        CirclesTangentToTwoLinesAndInscribedCircleInFrame,
        CirclesTangentToTwoLinesAndCircleVertexInsideInFrame,
    };
    return SolveTwoLinesCircleCase(kSolvers[static_cast<int>(arrangement)], points, r, outCentres, outRadii);
}
