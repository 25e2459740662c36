#include "core/CmplxTangentCommon.h"

#include <cmath>
#include <cstdio>

#include "core/Tolerance.h"
#include "core/CmplxCircleTangent.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"
#include "core/CmplxTangentFrame.h"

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
    const TangentElement given[2] = {TangentCircle(centres[0], radii[0]), TangentCircle(centres[1], radii[1])};
    const TangentFrame f(given, 2);
    const Ccmplx c[2] = {f[0].p[0], f[1].p[0]};
    const double r[2] = {f[0].r, f[1].r};
    return f.KeepTangentLines(out, CommonTangentsOfTwoCirclesSolve(c, r, out));
}

namespace {

int CirclesTangentToLineAtPointAndLineSolve(const Ccmplx lineA[2], const Ccmplx lineB[2], const Ccmplx& t,
                                            Ccmplx out[4])
{
    const Ccmplx normal = t + (lineA[1] - lineA[0]).MulI();
    Ccmplx bisectors[4];
    if (!TangentBisectorsFromCrossing(lineA, lineB, t, bisectors)) {
        // The circle on the diameter from T to its foot on B.
        out[0] = 0.5 * (TangentFoot(t, lineB[0], lineB[1]) + t);
        out[1] = t;
        return 1;
    }
    int n = 0;
    for (int i = 0; i < 2; ++i) {
        if (!TangentCrossing(bisectors[2 * i], bisectors[2 * i + 1], t, normal, out[2 * n]))
            continue;
        out[2 * n + 1] = t;
        ++n;
    }
    return n;
}

} // namespace

int CirclesTangentToLineAtPointAndLine(const Ccmplx lineA[2], const Ccmplx lineB[2], const Ccmplx& t, Ccmplx out[4])
{
    const TangentElement given[3] = {TangentLine(lineA), TangentLine(lineB), TangentPoint(t)};
    const TangentFrame f(given, 3);
    return f.KeepRecords(out, CirclesTangentToLineAtPointAndLineSolve(f[0].p, f[1].p, f[2].p[0], out));
}

namespace {

int CirclesTangentToLineAtPointAndCircleSolve(const Ccmplx& c, const double& r, const Ccmplx& n, const Ccmplx& t,
                                              Ccmplx out[4])
{
    // The ends of the diameter perpendicular to the line, C + r u(n) first.
    Ccmplx ends[2];
    const int k = IntersectCircleLine(c, r, c, c + n, ends);
    int count = 0;
    for (int i = 0; i < k; ++i) {
        const Ccmplx& d = ends[i];
        // The homothety at the contact K maps the wanted circle onto the
        // given one and T onto D, so D, K and T are collinear. K is the
        // other end of the chord of the line DT from D, taken along the
        // chord rather than by cutting the line again: a small circle makes
        // almost every line through D pass within eps of touching it.
        const Ccmplx u = d.UnitDirection(t);
        const Ccmplx kk = d - (2 * TangentDot(d - c, u)) * u;
        if (PointsCoincide(kk, d))
            continue; // the line DT only touches the circle at D
        Ccmplx centre;
        if (!TangentBisectorCrossing(t, kk, t, t + n, centre))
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
    const Ccmplx along = direction[1] - direction[0];
    const TangentElement given[3] = {TangentLine(t, t + along), TangentCircle(c, r), TangentPoint(t)};
    const TangentFrame f(given, 3);
    const Ccmplx n = (f[0].p[1] - f[0].p[0]).MulI();
    return f.KeepRecords(out, CirclesTangentToLineAtPointAndCircleSolve(f[1].p[0], f[1].r, n, f[2].p[0], out));
}

namespace {

int ContactPointsOfCirclesThroughTwoPointsSolve(const Ccmplx& z, const Ccmplx& z2, const Ccmplx& c, const double& r,
                                                Ccmplx k[2])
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
    return TangentPointsFromPoint(centre, c, r, k);
}

} // namespace

int ContactPointsOfCirclesThroughTwoPoints(const Ccmplx& z, const Ccmplx& z2, const Ccmplx& c, const double& r,
                                           Ccmplx& outK0, Ccmplx& outK1)
{
    const TangentElement given[3] = {TangentPoint(z), TangentPoint(z2), TangentCircle(c, r)};
    const TangentFrame f(given, 3);
    Ccmplx k[2];
    const int n = ContactPointsOfCirclesThroughTwoPointsSolve(f[0].p[0], f[1].p[0], f[2].p[0], f[2].r, k);
    if (n > 0)
        outK0 = f.Out(k[0]);
    if (n > 1)
        outK1 = f.Out(k[1]);
    return n;
}

namespace {

// The circle through z and z2 touching the circle centred at C at its point
// K: centred where the line CK meets the perpendicular bisector of z z2.
// Unlike the circle through z, K and z2, it stays exact when K comes close
// to one of the points.
bool CircleTouchingAt(const Ccmplx& z, const Ccmplx& z2, const Ccmplx& c, const Ccmplx& k, Ccmplx& outCentre,
                      double& outRadius)
{
    if (!TangentBisectorCrossing(z, z2, c, k, outCentre))
        return false;
    outRadius = outCentre.Distance(z);
    return true;
}

// With C as far from z as from z2 the line z z2 is parallel to the radical
// line, so the contacts come from no radical centre. Every circle through z
// and z2 is then centred on the bisector of z z2, which passes through C, so
// it touches the circle where that line meets it: at the ends of the
// diameter along the bisector, the one ahead of i (z2 - z) first.
int CirclesThroughTwoPointsOnBisector(const Ccmplx& z, const Ccmplx& z2, const Ccmplx& c, const double& r,
                                      Ccmplx outCentres[2], double outRadii[2])
{
    if (PointsCoincide(z, z2) || !IsBelowEps(std::fabs(c.Distance(z) - c.Distance(z2))))
        return 0;
    Ccmplx ends[2];
    const int k = IntersectCircleLine(c, r, c, c + (z2 - z).MulI(), ends);
    int count = 0;
    for (int i = 0; i < k; ++i)
        if (Circumcircle(z, ends[i], z2, outCentres[count], outRadii[count]))
            ++count;
    return count;
}

int CirclesThroughTwoPointsTangentToCircleSolve(const TangentFrame& frame, Ccmplx outCentres[2], double outRadii[2])
{
    const Ccmplx& z = frame[0].p[0];
    const Ccmplx& z2 = frame[1].p[0];
    const Ccmplx& c = frame[2].p[0];
    const double r = frame[2].r;
    Ccmplx k[2];
    const int g = ContactPointsOfCirclesThroughTwoPointsSolve(z, z2, c, r, k);
    int i = 0;
    for (; i < g; ++i) {
#ifdef KVL_TRACE
        std::fprintf(stderr, "z = ( %f , %f )\n", z.x, z.y);
        std::fprintf(stderr, "zz[i] = ( %f , %f )\n", k[i].x, k[i].y);
        std::fprintf(stderr, "z2 = ( %f , %f )\n", z2.x, z2.y);
#endif
        if (!Circumcircle(z, k[i], z2, outCentres[i], outRadii[i]))
            break;
        if (!frame.Touches(outCentres[i], outRadii[i]))
            CircleTouchingAt(z, z2, c, k[i], outCentres[i], outRadii[i]);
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
        outCentres[0] = z + frame.LineRadius() * c.UnitDirection(z);
        outRadii[0] = frame.LineRadius();
        return 1;
    }
    if (zOn || z2On) {
        const Ccmplx& f = zOn ? z : z2;
        const Ccmplx& e = zOn ? z2 : z;
        if (!CircleTouchingAt(f, e, c, f, outCentres[0], outRadii[0])) {
            // e lies on the tangent at f: that tangent as a line-like circle.
            outCentres[0] = f + frame.LineRadius() * c.UnitDirection(f);
            outRadii[0] = frame.LineRadius();
        }
        return 1;
    }
    if (g == 0)
        return CirclesThroughTwoPointsOnBisector(z, z2, c, r, outCentres, outRadii);
    return i;
}

} // namespace

int CirclesThroughTwoPointsTangentToCircle(const Ccmplx& z, const Ccmplx& z2, const Ccmplx& c, const double& r,
                                           Ccmplx outCentres[2], double outRadii[2])
{
    return SolveInUnitFrame({TangentPoint(z), TangentPoint(z2), TangentCircle(c, r)}, outCentres, outRadii,
                            [&](const TangentFrame& f) {
                                return CirclesThroughTwoPointsTangentToCircleSolve(f, outCentres, outRadii);
                            });
}
