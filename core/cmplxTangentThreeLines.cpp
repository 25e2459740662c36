#include "core/cmplxTangentThreeLines.h"

#include "core/cmplxAdvance.h"
#include "core/cmplxCircleTangent.h"
#include "core/cmplxElementary.h"

namespace {

// Two parallel lines E, D crossed by T: the circles between the parallels,
// centred where the bisectors at E∩T meet the mid-parallel.
int CirclesBetweenParallelsTouchingLine(const Ccmplx e[2], const Ccmplx d[2], const Ccmplx t[2], Ccmplx outCentres[],
                                        double outRadii[])
{
    const double rho = e[0].Distance(TangentFoot(e[0], d[0], d[1])) / 2;
    Ccmplx x;
    if (!TangentCrossing(e[0], e[1], t[0], t[1], x))
        return 0;
    const Ccmplx de = e[1] - e[0];
    Ccmplx bisectors[2];
    AngleBisectorPoints(x, x + de, x + (t[1] - t[0]), bisectors);
    const Ccmplx g0 = 0.5 * (e[0] + d[0]);
    int n = 0;
    for (const Ccmplx& b : bisectors) {
        if (!TangentCrossing(x, b, g0, g0 + de, outCentres[n]))
            continue;
        outRadii[n] = rho;
        ++n;
    }
    return n;
}

} // namespace

namespace {

int CirclesTangentToThreeLinesSolve(const Ccmplx points[6], Ccmplx outCentres[], double outRadii[])
{
    const Ccmplx* l = points;
    const Ccmplx* m = points + 2;
    const Ccmplx* nn = points + 4;
    Ccmplx p0, p1, p2;
    const bool hasP0 = TangentCrossing(l[0], l[1], m[0], m[1], p0);
    const bool hasP1 = TangentCrossing(l[0], l[1], nn[0], nn[1], p1);
    const bool hasP2 = TangentCrossing(m[0], m[1], nn[0], nn[1], p2);
    if (hasP0 && hasP1 && hasP2) {
        const Ccmplx dl = l[1] - l[0];
        Ccmplx b[2], c[2];
        AngleBisectorPoints(p0, p0 + dl, p0 + (m[1] - m[0]), b);
        AngleBisectorPoints(p1, p1 + dl, p1 + (nn[1] - nn[0]), c);
        int n = 0;
        for (int k = 0; k < 4; ++k) {
            if (!TangentCrossing(p0, b[k / 2], p1, c[k % 2], outCentres[n]))
                continue;
            outRadii[n] = DistanceToLine(outCentres[n], l[0], l[1]);
            ++n;
        }
        return n;
    }
    if (!hasP0 && !hasP1)
        return 0;
    if (hasP0 && hasP1)
        return CirclesBetweenParallelsTouchingLine(m, nn, l, outCentres, outRadii);
    if (hasP0)
        return CirclesBetweenParallelsTouchingLine(l, nn, m, outCentres, outRadii);
    return CirclesBetweenParallelsTouchingLine(l, m, nn, outCentres, outRadii);
}

} // namespace

int CirclesTangentToThreeLines(const Ccmplx points[6], Ccmplx outCentres[], double outRadii[])
{
    return DropNonFiniteCircles(outCentres, outRadii, CirclesTangentToThreeLinesSolve(points, outCentres, outRadii));
}
