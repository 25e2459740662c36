#pragma once
// Circles tangent to three given elements (circles, lines, points): the
// problem of Apollonius in all its cases, and its companions.
//
// Every solver is a plain function: it reads its inputs, writes the caller's
// output arrays from slot 0 and returns how many it wrote. None throws or
// reports. The order of the solutions is fixed; constructions keep the index
// of a chosen solution, so it must not change for the same configuration.
//
// Lines are two distinct points, consecutive in an array; several lines stand
// as consecutive pairs. Mixed inputs put the points of the lines first, then
// the centres of the circles. Callers provide 8 output slots for three given
// elements and 4 for three lines or for a point with two elements.
//
// A solution that is a straight line comes as a circle of radius 1e6
// (kLineCircleRadius) whose centre lies 1e6 beyond the line, n being the unit
// normal from the line toward that centre:
//   1. through a point A: centre A + 1e6 n, radius 1e6;
//   2. touching the circle (C, r) at C + r n: centre C + (1e6 + r) n, radius 1e6;
//   3. the same line as centre C + 1e6 n, radius 1e6 - r;
//   4. the image by inversion of a circle through the centre of inversion.
// Consumers treat these as ordinary circles. The radius is 1e6 for figures
// drawn at a size from 1/16 to 32; for larger and smaller ones it keeps its
// ratio to the figure at those sizes (CmplxTangentFrame.h).
//
// Each solver solves its figure scaled to unit size, so its bounds act
// relative to the figure, and returns only circles that touch every given
// element (CmplxTangentFrame.h).
#include "core/Cmplx.h"
#include "core/CmplxInversion.h"
#include "core/CmplxTangentCommon.h"
#include "core/CmplxTangentPointCircleLine.h"
#include "core/CmplxTangentPointsLines.h"
#include "core/CmplxTangentThreeCircles.h"
#include "core/CmplxTangentThreeLines.h"
#include "core/CmplxTangentTwoLinesCircle.h"

// Output capacity for three given elements and for the smaller cases.
constexpr int kMaxTangentCircles = 8;
constexpr int kMaxTangentCirclesThroughPoint = 4;

// The solver picked by a tangency case code (a construction kind id):
//   k3Circles      points [C0, C1, C2],          radii [r0, r1, r2]
//   kLine2Circles  points [L0, L1, C0, C1],      radii [r0, r1]
//   k2LinesCircle  points [L0, L1, M0, M1, C],   radii [r]
//   k3Lines        points [L0, L1, M0, M1, N0, N1]
//   k2Circles      points [C1, C2, P],           radii [r1, r2]
//   kLineCircle    points [L0, L1, C, P],        radii [r]
//   k2Lines        points [A0, A1, B0, B1, P]
// Any other code gives 0. The input arrays are not changed.
int CirclesTangentByCaseCode(int caseCode, const Ccmplx points[], const double radii[], Ccmplx outCentres[],
                             double outRadii[]);

// --- The common frame of the solvers ------------------------------------------

// u(0 -> v): the unit vector of v, (1, 0) for a vector shorter than eps.
inline Ccmplx TangentUnit(const Ccmplx& v) { return s_zero.UnitDirection(v); }

inline double TangentDot(const Ccmplx& a, const Ccmplx& b) { return a.x * b.x + a.y * b.y; }

// The foot of P on the line AB.
Ccmplx TangentFoot(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b);

inline double TangentCross(const Ccmplx& a, const Ccmplx& b) { return a.x * b.y - a.y * b.x; }

// Whether the lines AB and CD count as parallel: the sine of the angle
// between their directions below eps, or a line given by two points closer
// than eps. The angle, not the cross product of the raw directions, so that
// how far apart a line's points were taken does not matter.
bool TangentLinesParallel(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, const Ccmplx& d);

// Whether P lies on the line: its distance from it below eps (always for a
// line given by one point twice).
bool TangentIsOnLine(const Ccmplx line[2], const Ccmplx& p);

// Whether P lies inside the circle (C, r) by eps or more: a point on the
// circle within eps, as everywhere else, is not inside.
bool TangentIsInside(const Ccmplx& p, const Ccmplx& c, const double& r);

// The crossing of the lines AB and CD; false (out untouched) when they
// count as parallel.
bool TangentCrossing(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, const Ccmplx& d, Ccmplx& out);

// The bisector of lines A and B on which sa dA + sb dB = 0, dA and dB being
// the signed distances from the lines (positive left of their directions):
// the bisector through their crossing point along sa u(A) + sb u(B). It is
// written as the foot of Q on it and the point a unit further along that
// direction, so it stays exact when the lines cross far away. False for
// parallel lines.
bool TangentBisector(const Ccmplx a[2], const Ccmplx b[2], double sa, double sb, const Ccmplx& q, Ccmplx out[2]);

// The bisector of the pair of vertical angles between A and B that holds P,
// written near P; false for parallel lines.
bool TangentBisectorHolding(const Ccmplx& p, const Ccmplx a[2], const Ccmplx b[2], Ccmplx out[2]);

// The two bisectors at the crossing V of the lines A and B, along
// u(V->A0) + u(V->B0) and then along u(V->A0) - u(V->B0) (the second point of
// a line where the first is V), written near Q as out[0..1] and out[2..3];
// false for parallel lines.
bool TangentBisectorsFromCrossing(const Ccmplx a[2], const Ccmplx b[2], const Ccmplx& q, Ccmplx out[4]);

// The crossing of the perpendicular bisector of AB with the line PQ.
bool TangentBisectorCrossing(const Ccmplx& a, const Ccmplx& b, const Ccmplx& p, const Ccmplx& q, Ccmplx& out);

// The circle through A, B and C. As Circumcircle, but when its raw parallel
// test fails on points close together the bisectors are crossed again with
// unit directions, so only (nearly) collinear points fail.
bool TangentCircleThroughThreePoints(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, Ccmplx& outCentre,
                                     double& outRadius);

// The image of the circle (C, r) in (X, k): a circle, or a line-like circle
// when it passes through X.
void TangentInvertCircle(const Ccmplx& x, const double& k, const Ccmplx& c, const double& r, Ccmplx& outCentre,
                         double& outRadius);

// The solutions of a reduced problem inverted back in (X, k), in place. A
// circle through X becomes the line-like circle of radius lineRadius through
// the image of the far end of its diameter.
void TangentInvertBack(const Ccmplx& x, const double& k, const double& lineRadius, Ccmplx centres[], double radii[],
                       int n);

// The unit normal of the line on the side the vector d points to. Across two
// parallel lines, from the foot on one to the foot on the other, it is exact
// where the direction between the feet of a far point is not.
Ccmplx TangentNormalToward(const Ccmplx line[2], const Ccmplx& d);

// The line through P with the direction d, as a pair.
inline void TangentLineThrough(const Ccmplx& p, const Ccmplx& d, Ccmplx out[2])
{
    out[0] = p;
    out[1] = p + d;
}

// Appends the circles of a reduced problem, each radius mapped by f, after
// the count already in the outputs; never beyond cap. Returns the new count.
template <class RadiusMap>
int AppendTangentCircles(Ccmplx outCentres[], double outRadii[], int count, int cap, const Ccmplx centres[],
                         const double radii[], int n, RadiusMap f)
{
    for (int i = 0; i < n && count < cap; ++i) {
        outCentres[count] = centres[i];
        outRadii[count] = f(radii[i]);
        ++count;
    }
    return count;
}

// Appends the circles through P touching the lines A and B, each radius
// mapped by f. For the shifted lines of a case solver, within its frame.
template <class RadiusMap>
int AppendCirclesThroughPointTangentToTwoLines(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx lineB[2],
                                               const double& lineRadius, Ccmplx outCentres[], double outRadii[],
                                               int count, RadiusMap f)
{
    Ccmplx centres[kMaxTangentCirclesThroughPoint];
    double radii[kMaxTangentCirclesThroughPoint];
    const int n = CirclesThroughPointTangentToTwoLinesInFrame(p, lineA, lineB, lineRadius, centres, radii);
    return AppendTangentCircles(outCentres, outRadii, count, kMaxTangentCircles, centres, radii, n, f);
}
