#include "core/CmplxQuad.h"

#include <cmath>

#include "core/RealFunctions.h"
#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"

void SpiralMoveQuadVertex(Ccmplx v[4], const Ccmplx& p, int i)
{
    const Ccmplx o = v[(i + 2) % 4];
    const double k = o.Distance(p) / o.Distance(v[i]);
    const double t = OrientedAngle(o, v[i], p, true);
    for (int j = 0; j < 4; ++j) {
        const Ccmplx turned = v[j].RotateAbout(o, t);
        Homothety(v[j], turned, o, k);
    }
}

void MoveParallelogramVertexTranslate(Ccmplx v[4], const Ccmplx& p, int i)
{
    const Ccmplx side = v[(i + 2) % 4] - v[(i + 3) % 4];
    v[i] = p;
    v[(i + 1) % 4] = p + side;
}

double QuadVertexNearnessBound(const Ccmplx v[4], int i)
{
    const Ccmplx& o = v[(i + 2) % 4];
    const double size = MaxOf(o.Distance(v[(i + 1) % 4]), o.Distance(v[(i + 3) % 4]));
    return 0.001 * MinOf(size, 1.0);
}

void MoveParallelogramVertex(Ccmplx v[4], const Ccmplx& p, int i)
{
    const Ccmplx o = v[(i + 2) % 4];
    Ccmplx& n1 = v[(i + 1) % 4];
    Ccmplx& n3 = v[(i + 3) % 4];
    const double tooClose = QuadVertexNearnessBound(v, i);
    if (p.Distance(o) <= tooClose || p.Distance(n1) <= tooClose || p.Distance(n3) <= tooClose)
        return;
    // The second projection runs along the old side O N3: the new N3 lies on
    // that line, so the direction is the same, and it is O itself when P is
    // on the line O N1.
    const Ccmplx oldN3 = n3;
    v[i] = p;
    ParallelProjection(n3, p, o, n3, n1);
    ParallelProjection(n1, p, o, n1, oldN3);
}

void MoveRectangleSide(Ccmplx v[4], const Ccmplx& p, int i)
{
    const Ccmplx s = v[(i + 2) % 4];
    const Ccmplx d = v[(i + 3) % 4] - s;
    Ccmplx& next = v[(i + 1) % 4];
    ProjectOnLine(next, p, s, s + d.MulI());
    v[i] = next + d;
}

void MoveParallelogramPair(Ccmplx v[4], const Ccmplx& p, int i)
{
    const int partner = i % 2 == 1 ? i - 1 : i + 1;
    v[i] = p;
    ParallelProjection(v[partner], p, v[(i + 2) % 4], v[partner], v[(partner + 2) % 4]);
}

void MoveQuadVertexByRule(Ccmplx v[4], const Ccmplx& p, int i)
{
    Ccmplx fourth;
    if (!BicentricFourthVertex(fourth, v[(i + 2) % 4], v[(i + 3) % 4], p))
        return;
    v[(i + 1) % 4] = fourth;
    v[i] = p;
}

void MoveQuadVertexByRule2(Ccmplx v[4], const Ccmplx& p, int i)
{
    Ccmplx fourth;
    HarmonicFourthVertex(fourth, v[(i + 2) % 4], v[(i + 3) % 4], p);
    v[(i + 1) % 4] = fourth;
    v[i] = p;
}

bool BicentricFourthVertex(Ccmplx& out, const Ccmplx& a, const Ccmplx& b, const Ccmplx& c)
{
    out = s_one;
    const Ccmplx ac[2] = {a, c};
    // In a bicentric ABCD the incentre sees AC under pi/2 + B from B's side
    // when the angle B at B is acute, and under 3 pi/2 - B from D's side when
    // it is obtuse: the circles through A and C of inscribed angle |pi/2 - B|.
    const double angleB = std::abs(OrientedAngle(b, a, c, true));
    const bool obtuse = angleB > s_rightAngle;
    Ccmplx centres[2];
    if (CentresOfArcsSeeingSegment(ac, std::abs(s_rightAngle - angleB), centres) == 0)
        return false;
    const bool firstOnBSide = AreOnSameSide(ac, b, centres[0]);
    const Ccmplx h = firstOnBSide != obtuse ? centres[1] : centres[0];
    const double rho = a.Distance(h);

    // The incentre lies on the bisector of the angle at B, on B's side of AC
    // for an acute angle and across AC for an obtuse one.
    const Ccmplx w = b + b.UnitDirection(a) + b.UnitDirection(c);
    Ccmplx onBisector[2];
    if (IntersectCircleLine(h, rho, b, w, onBisector) != 2)
        return false;
    const double sideOfB = OrientationValue(a, c, b);
    const double sideOfFirst = OrientationValue(a, c, onBisector[0]);
    const bool firstFits = obtuse ? sideOfB * sideOfFirst < 0 : sideOfB * sideOfFirst > 0;
    const Ccmplx incentre = firstFits ? onBisector[0] : onBisector[1];
    const double inradius = DistanceToLine(incentre, a, b);

    // The side DA is the other tangent from A to the incircle.
    Ccmplx touch[2];
    if (TangentPointsFromPoint(a, incentre, inradius, touch) != 2)
        return false;
    const Ccmplx t = AreOnSameSide(ac, touch[0], b) ? touch[1] : touch[0];

    Ccmplx centre;
    double radius = 0;
    if (!Circumcircle(a, b, c, centre, radius))
        return false;
    Ccmplx onCircle[2];
    if (IntersectCircleLine(centre, radius, a, t, onCircle) != 2)
        return false;
    out = PointsCoincide(onCircle[0], a) ? onCircle[1] : onCircle[0];
    return true;
}

void HarmonicFourthVertex(Ccmplx& out, const Ccmplx& a, const Ccmplx& b, const Ccmplx& c)
{
    const Ccmplx w = (a - b) / (b - c);
    out = (a - w * c) / (s_one - w);
}
