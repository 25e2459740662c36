#include "core/cmplxTangentCommon.h"

#include <cstdio>

#include "core/Tolerance.h"
#include "core/cmplxAdvance.h"
#include "core/cmplxCircleTangent.h"
#include "core/cmplxCircleThrough.h"
#include "core/cmplxCircles.h"
#include "core/cmplxElementary.h"

namespace {

int CommonTangentsOfTwoCirclesSolve(const Ccmplx centres[2], const double radii[2], Ccmplx out[8])
{
    const Ccmplx d = centres[1] - centres[0];
    const double distance = centres[0].Distance(centres[1]);
    const bool swap = radii[0] < radii[1];
    const Ccmplx e = swap ? centres[1] : centres[0];
    const double bigR = swap ? radii[1] : radii[0];
    const Ccmplx f = swap ? centres[0] : centres[1];
    const double rho = swap ? radii[0] : radii[1];
    if (distance < bigR - rho)
        return 0;
    int count = 0;
    if (IsBelowEps(bigR - rho)) {
        // Equal radii: the parallels to the line of centres. Identical
        // circles have no direction across it and no common tangent.
        if (PointsCoincide(centres[0], centres[1]))
            return 0;
        const Ccmplx t = (bigR / distance) * d.MulI();
        out[0] = e + t;
        out[1] = f + t;
        out[2] = e - t;
        out[3] = f - t;
        count = 2;
    } else {
        // The tangents from F to the circle (E, R - rho), moved out by rho.
        Ccmplx touch[2];
        const int k = TangentPointsFromPoint(f, e, bigR - rho, touch);
        if (k == 2) {
            for (int j = 0; j < 2; ++j) {
                const Ccmplx t = (rho / (bigR - rho)) * (touch[j] - e);
                out[2 * j] = f + t;
                out[2 * j + 1] = touch[j] + t;
            }
            count = 2;
        } else if (k == 1) {
            // Touching from inside: the tangent at the contact point.
            const Ccmplx t = e.StepToward(e, f, bigR);
            out[0] = t - (t - e).MulI();
            out[1] = t + (t - e).MulI();
            return 1;
        } else {
            return 0;
        }
    }
    if (distance > bigR + rho) {
        // The internal tangents, from the circle (E, R + rho).
        Ccmplx touch[2];
        if (TangentPointsFromPoint(f, e, bigR + rho, touch) == 2) {
            for (int j = 0; j < 2; ++j) {
                const Ccmplx t = (rho / (bigR + rho)) * (e - touch[j]);
                out[2 * (count + j)] = f + t;
                out[2 * (count + j) + 1] = touch[j] + t;
            }
            count += 2;
        }
    }
    return count;
}

} // namespace

int CommonTangentsOfTwoCircles(const Ccmplx centres[2], const double radii[2], Ccmplx out[8])
{
    return DropNonFiniteRecords(out, CommonTangentsOfTwoCirclesSolve(centres, radii, out));
}

namespace {

int CirclesTangentToLineAtPointAndLineSolve(const Ccmplx lineA[2], const Ccmplx lineB[2], const Ccmplx& t,
                                            Ccmplx out[4])
{
    const Ccmplx normal = t + (lineA[1] - lineA[0]).MulI();
    Ccmplx v;
    if (!TangentCrossing(lineA[0], lineA[1], lineB[0], lineB[1], v)) {
        // The circle on the diameter from T to its foot on B.
        out[0] = 0.5 * (TangentFoot(t, lineB[0], lineB[1]) + t);
        out[1] = t;
        return 1;
    }
    // Directions from V along the lines; the second point when the first is
    // V itself.
    const Ccmplx towardA = PointsCoincide(v, lineA[0]) ? lineA[1] : lineA[0];
    const Ccmplx towardB = PointsCoincide(v, lineB[0]) ? lineB[1] : lineB[0];
    Ccmplx bisectors[2];
    AngleBisectorPoints(v, towardA, towardB, bisectors);
    int n = 0;
    for (const Ccmplx& b : bisectors) {
        if (!TangentCrossing(v, b, t, normal, out[2 * n]))
            continue;
        out[2 * n + 1] = t;
        ++n;
    }
    return n;
}

} // namespace

int CirclesTangentToLineAtPointAndLine(const Ccmplx lineA[2], const Ccmplx lineB[2], const Ccmplx& t, Ccmplx out[4])
{
    return DropNonFiniteRecords(out, CirclesTangentToLineAtPointAndLineSolve(lineA, lineB, t, out));
}

namespace {

int CirclesTangentToLineAtPointAndCircleSolve(const Ccmplx& c, const double& r, const Ccmplx direction[2],
                                              const Ccmplx& t, Ccmplx out[4])
{
    const Ccmplx n = (direction[1] - direction[0]).MulI();
    // The ends of the diameter perpendicular to the line, C + r u(n) first.
    Ccmplx ends[2];
    const int k = IntersectCircleLine(c, r, c, c + n, ends);
    int count = 0;
    for (int i = 0; i < k; ++i) {
        const Ccmplx& d = ends[i];
        // The homothety at the contact K maps the wanted circle onto the
        // given one and T onto D, so D, K and T are collinear.
        Ccmplx cut[2];
        const int m = IntersectCircleLine(c, r, d, t, cut);
        if (m < 2)
            continue; // the line DT only touches the circle at D
        const Ccmplx kk = PointsCoincide(cut[0], d) ? cut[1] : cut[0];
        Ccmplx centre;
        if (!IntersectBisectorWithLine(t, kk, t, t + n, centre))
            continue;
        out[2 * count] = centre;
        out[2 * count + 1] = t;
        ++count;
    }
    return count;
}

} // namespace

int CirclesTangentToLineAtPointAndCircle(const Ccmplx& c, const double& r, const Ccmplx direction[2], const Ccmplx& t,
                                         Ccmplx out[4])
{
    return DropNonFiniteRecords(out, CirclesTangentToLineAtPointAndCircleSolve(c, r, direction, t, out));
}

int ContactPointsOfCirclesThroughTwoPoints(const Ccmplx& z, const Ccmplx& z2, const Ccmplx& c, const double& r,
                                           Ccmplx& outK0, Ccmplx& outK1)
{
    const Ccmplx m = 0.5 * (z + z2);
    const double rho = z.Distance(z2) / 2;
    Ccmplx radical0, radical1;
    if (RadicalLine(m, c, rho, r, radical0, radical1) == 0)
        return 0;
    // The radical centre of the circle and every circle through z and z2.
    Ccmplx centre;
    if (!TangentCrossing(radical0, radical1, z, z2, centre))
        return 0;
    Ccmplx k[2];
    const int n = TangentPointsFromPoint(centre, c, r, k);
    if (n > 0)
        outK0 = k[0];
    if (n > 1)
        outK1 = k[1];
    return n;
}

namespace {

int CirclesThroughTwoPointsTangentToCircleSolve(const Ccmplx& z, const Ccmplx& z2, const Ccmplx& c, const double& r,
                                                Ccmplx outCentres[2], double outRadii[2])
{
    Ccmplx k[2];
    const int g = ContactPointsOfCirclesThroughTwoPoints(z, z2, c, r, k[0], k[1]);
    int i = 0;
    for (; i < g; ++i) {
#ifdef KVL_TRACE
        std::fprintf(stderr, "z = ( %f , %f )\n", z.x, z.y);
        std::fprintf(stderr, "zz[i] = ( %f , %f )\n", k[i].x, k[i].y);
        std::fprintf(stderr, "z2 = ( %f , %f )\n", z2.x, z2.y);
#endif
        if (!Circumcircle(z, k[i], z2, outCentres[i], outRadii[i]))
            break;
    }
    if (g > 0 && i == g)
        return g;
    // A point on the circle: the contact is that point.
    const bool zOn = IsPointOnCircle(z, c, r);
    const bool z2On = IsPointOnCircle(z2, c, r);
    if (zOn && z2On) {
        if (!PointsCoincide(z, z2))
            return i;
        // The tangent at z, as a line-like circle.
        outCentres[0] = z + kLineCircleRadius * c.UnitDirection(z);
        outRadii[0] = kLineCircleRadius;
        return 1;
    }
    if (zOn || z2On) {
        const Ccmplx& f = zOn ? z : z2;
        const Ccmplx& e = zOn ? z2 : z;
        Ccmplx centre;
        if (IntersectBisectorWithLine(f, e, c, f, centre)) {
            outCentres[0] = centre;
            outRadii[0] = f.Distance(centre);
        } else {
            // e lies on the tangent at f: that tangent as a line-like circle.
            outCentres[0] = f + kLineCircleRadius * c.UnitDirection(f);
            outRadii[0] = kLineCircleRadius;
        }
        return 1;
    }
    return i;
}

} // namespace

int CirclesThroughTwoPointsTangentToCircle(const Ccmplx& z, const Ccmplx& z2, const Ccmplx& c, const double& r,
                                           Ccmplx outCentres[2], double outRadii[2])
{
    return DropNonFiniteCircles(outCentres, outRadii,
                                CirclesThroughTwoPointsTangentToCircleSolve(z, z2, c, r, outCentres, outRadii));
}
