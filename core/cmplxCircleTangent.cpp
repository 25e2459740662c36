/*
 * Supplies the geometric steps shared by tangent-circle constructions and one entry that picks a
 * solver by case code. Results go into the caller's arrays, which the non-finite filters compact
 * in place, returning the new count.
 */
#include "core/cmplxCircleTangent.h"

#include <cmath>

#include "core/KindIds.h"
#include "core/cmplxCircleThrough.h"
#include "core/cmplxElementary.h"

Ccmplx TangentFoot(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    Ccmplx foot;
    ProjectOnLine(foot, p, a, b);
    return foot;
}

bool TangentCrossing(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, const Ccmplx& d, Ccmplx& out)
{
    return IntersectLines4(a, b, c, d, out);
}

// When Circumcircle declines, the centre is sought where the perpendicular bisectors of ab and ac
// cross; MulI gives their directions by a quarter turn. For (0,0), (2,0), (0,2) they cross at
// (1,1).
bool TangentCircleThroughThreePoints(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, Ccmplx& outCentre,
                                     double& outRadius)
{
    if (Circumcircle(a, b, c, outCentre, outRadius))
        return true;
    const Ccmplx m1 = 0.5 * (a + b);
    const Ccmplx m2 = 0.5 * (a + c);
    Ccmplx centre;
    if (!IntersectLines4(m1, m1 + TangentUnit(b - a).MulI(), m2, m2 + TangentUnit(c - a).MulI(), centre))
        return false;
    outCentre = centre;
    outRadius = centre.Distance(a);
    return true;
}

namespace {

bool IsFinitePoint(const Ccmplx& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

} // namespace

// kept never passes i, so no entry is overwritten before it is read. Order is preserved, and
// entries from the returned count onward are leftovers.
int DropNonFiniteCircles(Ccmplx centres[], double radii[], int n)
{
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (!IsFinitePoint(centres[i]) || !std::isfinite(radii[i]))
            continue;
        centres[kept] = centres[i];
        radii[kept] = radii[i];
        ++kept;
    }
    return kept;
}

// n counts records of two points, so pairs holds 2n points; one bad point drops its whole record.
int DropNonFiniteRecords(Ccmplx pairs[], int n)
{
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (!IsFinitePoint(pairs[2 * i]) || !IsFinitePoint(pairs[2 * i + 1]))
            continue;
        pairs[2 * kept] = pairs[2 * i];
        pairs[2 * kept + 1] = pairs[2 * i + 1];
        ++kept;
    }
    return kept;
}

// InvertCircleInCircle works in place, so it gets local copies: slot 0 is the circle of inversion,
// and the image is read from slot 2.
void TangentInvertCircle(const Ccmplx& x, const double& k, const Ccmplx& c, const double& r, Ccmplx& outCentre,
                         double& outRadius)
{
    Ccmplx points[3] = {x, c, c};
    double values[3] = {k, r, r};
    InvertCircleInCircle(points, values);
    outCentre = points[2];
    outRadius = values[2];
}

// Lines come first in points, two points each, then circle centres, then the point to pass
// through. The cases with lines alone never read radii. An unknown code returns 0 and leaves the
// outputs untouched.
int CirclesTangentByCaseCode(int caseCode, const Ccmplx points[], const double radii[], Ccmplx outCentres[],
                             double outRadii[])
{
    switch (caseCode) {
    case k3Circles:
        return CirclesTangentToThreeCircles(points, radii, outCentres, outRadii);
    case kLine2Circles:
        return CirclesTangentToLineAndTwoCircles(points, radii, outCentres, outRadii);
    case k2LinesCircle: {
        // The solver may write over the centre and the spare slot.
        Ccmplx scratch[6] = {points[0], points[1], points[2], points[3], points[4], points[4]};
        return CirclesTangentToTwoLinesAndCircle(scratch, radii[0], outCentres, outRadii);
    }
    case k3Lines:
        return CirclesTangentToThreeLines(points, outCentres, outRadii);
    case k2Circles:
        return CirclesThroughPointTangentToTwoCircles(points[2], points[0], radii[0], points[1], radii[1], outCentres,
                                                      outRadii);
    case kLineCircle:
        // Here points 0 and 1 span the line, 2 is the centre and 3 the point passed through,
        // reordered for the solver.
        return CirclesThroughPointTangentToCircleAndLine(points[3], points[2], radii[0], points[0], points[1],
                                                         outCentres, outRadii);
    case k2Lines:
        return CirclesThroughPointTangentToTwoLines(points[4], points, points + 2, outCentres, outRadii);
    default:
        return 0;
    }
}
