#include "core/CmplxTriangle.h"

#include <cmath>

#include "core/Tolerance.h"
#include "core/CmplxCrossRatio.h"
#include "core/CmplxElementary.h"

void SignedSideDistances(const Ccmplx triangle[3], const Ccmplx& p, double out[3])
{
    for (int k = 0; k < 3; ++k) {
        const Ccmplx side[2] = {triangle[(k + 1) % 3], triangle[(k + 2) % 3]};
        const double d = DistanceToLine(p, side[0], side[1]);
        out[k] = AreOnSameSide(side, p, triangle[k]) ? d : -d;
    }
}

bool SideDistanceRatios(const Ccmplx triangle[3], const Ccmplx& p, const Ccmplx& q, double out[3])
{
    SignedSideDistances(triangle, q, out);
    double d[3];
    SignedSideDistances(triangle, p, d);
    for (int k = 0; k < 3; ++k) {
        if (IsZero(d[k]))
            return false;
        out[k] = out[k] / d[k];
    }
    return true;
}

int CevianFeet(const Ccmplx record[4], Ccmplx out[3])
{
    const Ccmplx& p = record[0];
    const Ccmplx* vertex = record + 1;
    for (int k = 0; k < 3; ++k) {
        const Ccmplx cevian[2] = {p, vertex[k]};
        const Ccmplx side[2] = {vertex[(k + 1) % 3], vertex[(k + 2) % 3]};
        if (!IntersectLines(cevian, side, out[k]))
            return 0;
    }
    return 3;
}

bool Orthopole(const Ccmplx triangle[3], const Ccmplx line[2], Ccmplx& out)
{
    const Ccmplx& a = triangle[0];
    const Ccmplx& b = triangle[1];
    const Ccmplx& c = triangle[2];
    Ccmplx x, y;
    ProjectOnLinePair(a, line, x);
    ProjectOnLinePair(c, line, y);
    // The perpendiculars by their directions, not through the feet on BC and
    // AB: a foot that lies on its side already (a side line's own ends, the
    // foot of an altitude) still has its perpendicular.
    return IntersectLines4(x, x + (c - b).MulI(), y, y + (b - a).MulI(), out);
}

bool TrilinearPolarPoints(const Ccmplx triangle[3], const Ccmplx& p, Ccmplx out[2])
{
    const Ccmplx& a = triangle[0];
    const Ccmplx& b = triangle[1];
    const Ccmplx& c = triangle[2];
    Ccmplx x, y, z, first, second;
    if (!IntersectLines4(p, a, b, c, x) || !IntersectLines4(p, b, c, a, y) || !IntersectLines4(p, c, a, b, z))
        return false;
    if (!IntersectLines4(x, y, a, b, first) || !IntersectLines4(y, z, b, c, second))
        return false;
    out[0] = first;
    out[1] = second;
    return true;
}


bool TrilinearPole(const Ccmplx triangle[3], const Ccmplx line[2], Ccmplx& out)
{
    const Ccmplx& a = triangle[0];
    const Ccmplx& b = triangle[1];
    const Ccmplx& c = triangle[2];
    const Ccmplx ab[2] = {a, b};
    const Ccmplx ac[2] = {a, c};
    Ccmplx onAB[4] = {a, b, s_zero, s_zero};
    Ccmplx onAC[4] = {a, c, s_zero, s_zero};
    if (!IntersectLines(line, ab, onAB[2]) || !IntersectLines(line, ac, onAC[2]))
        return false;
    HarmonicConjugate(onAB);
    HarmonicConjugate(onAC);
    // A conjugate at infinity (the line through a vertex or a side's
    // midpoint) would otherwise carry NaN into a reported success.
    if (!IsFinitePoint(onAB[3]) || !IsFinitePoint(onAC[3]))
        return false;
    return IntersectLines4(c, onAB[3], b, onAC[3], out);
}

void IsotomicConjugate(Ccmplx& out, const Ccmplx triangle[3], const Ccmplx& p)
{
    const Ccmplx& a = triangle[0];
    const Ccmplx& b = triangle[1];
    const Ccmplx& c = triangle[2];
    auto cross = [](const Ccmplx& u, const Ccmplx& v) { return u.x * v.y - u.y * v.x; };
    const double k1 = -cross(b - a, p - a) / cross(c - a, p - a);
    const double k2 = -cross(c - b, p - b) / cross(a - b, p - b);
    const double den = 1 + k1 * k2 + k2;
    const Ccmplx num = a + (k1 * k2) * b + k2 * c;
    out = Ccmplx(num.x / den, num.y / den);
}

bool IsOnTriangleSideLine(const Ccmplx p[4])
{
    const Ccmplx ab[2] = {p[0], p[1]};
    const Ccmplx bc[2] = {p[1], p[2]};
    const Ccmplx ca[2] = {p[2], p[0]};
    return IsOnLineOfPair(ab, p[3]) || IsOnLineOfPair(bc, p[3]) || IsOnLineOfPair(ca, p[3]);
}
