/*
 * Finds the circles touching three lines by crossing angle bisectors, since a centre equally far
 * from two crossing lines lies on one of their bisectors. The public function passes the lines
 * through SolveInUnitFrame, whose callback flattens them back into six points for the solver. The
 * solver sorts the figure by which pairs are parallel: it crosses bisectors from two corners when
 * none is, and a bisector with the mid-parallel when exactly one pair is.
 */
#include "core/CmplxTangentThreeLines.h"

#include "core/CmplxCircleTangent.h"
#include "core/CmplxElementary.h"
#include "core/CmplxTangentFrame.h"

namespace {

// Two parallel lines E, D crossed by T: the circles between the parallels,
// centred where the bisectors of E and T meet the mid-parallel.
int CirclesBetweenParallelsTouchingLine(const Ccmplx e[2], const Ccmplx d[2], const Ccmplx t[2], Ccmplx outCentres[],
                                        double outRadii[])
{
    // Both circles span the gap, so they share half of it as radius. With E on y = 0, D on y = 2
    // and T on x = 0, rho is 1, the bisectors y = x and y = -x meet the mid-parallel y = 1, and
    // the centres are (1, 1) and (-1, 1).
    const double rho = e[0].Distance(TangentFoot(e[0], d[0], d[1])) / 2;
    const Ccmplx g0 = 0.5 * (e[0] + d[0]);
    const Ccmplx de = e[1] - e[0];
    constexpr double kSides[2] = {1.0, -1.0};
    int n = 0;
    for (const double side : kSides) {
        Ccmplx bisector[2];
        // n advances only after both steps succeed, so a failed side leaves no gap and its slot is
        // reused.
        if (!TangentBisector(e, t, 1, side, g0, bisector)
            || !TangentCrossing(bisector[0], bisector[1], g0, g0 + de, outCentres[n]))
            continue;
        outRadii[n] = rho;
        ++n;
    }
    return n;
}

int CirclesTangentToThreeLinesSolve(const Ccmplx points[6], Ccmplx outCentres[], double outRadii[])
{
    const Ccmplx* l = points;
    const Ccmplx* m = points + 2;
    const Ccmplx* nn = points + 4;
    const bool hasP0 = !TangentLinesParallel(l[0], l[1], m[0], m[1]);
    const bool hasP1 = !TangentLinesParallel(l[0], l[1], nn[0], nn[1]);
    const bool hasP2 = !TangentLinesParallel(m[0], m[1], nn[0], nn[1]);
    if (hasP0 && hasP1 && hasP2) {
        // The bisectors at L∩M (b) and at L∩N (c), each along the sum of the
        // unit directions first, then along their difference.
        Ccmplx b[2][2], c[2][2];
        constexpr double kSides[2] = {1.0, -1.0};
        for (int i = 0; i < 2; ++i) {
            TangentBisector(l, m, 1, kSides[i], l[0], b[i]);
            TangentBisector(l, nn, 1, kSides[i], l[0], c[i]);
        }
        int n = 0;
        for (int k = 0; k < 4; ++k) {
            const Ccmplx* bk = b[k / 2];
            const Ccmplx* ck = c[k % 2];
            if (!TangentCrossing(bk[0], bk[1], ck[0], ck[1], outCentres[n]))
                continue;
            // On a bisector of L and M and on one of L and N, the centre is as far from L as from
            // the other two lines.
            outRadii[n] = DistanceToLine(outCentres[n], l[0], l[1]);
            ++n;
        }
        return n;
    }
    if (!hasP0 && !hasP1)
        return 0;
    // Three parallels have already returned, so if L crosses both others, M and N must be the
    // parallel pair.
    if (hasP0 && hasP1)
        return CirclesBetweenParallelsTouchingLine(m, nn, l, outCentres, outRadii);
    if (hasP0)
        return CirclesBetweenParallelsTouchingLine(l, nn, m, outCentres, outRadii);
    return CirclesBetweenParallelsTouchingLine(l, m, nn, outCentres, outRadii);
}

} // namespace

int CirclesTangentToThreeLines(const Ccmplx points[6], Ccmplx outCentres[], double outRadii[])
{
    return SolveInUnitFrame({TangentLine(points), TangentLine(points + 2), TangentLine(points + 4)}, outCentres,
                            outRadii, [&](const TangentFrame& f) {
                                const Ccmplx lines[6] = {f[0].p[0], f[0].p[1], f[1].p[0],
                                                         f[1].p[1], f[2].p[0], f[2].p[1]};
                                return CirclesTangentToThreeLinesSolve(lines, outCentres, outRadii);
                            });
}
