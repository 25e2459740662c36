#pragma once
// The kernel of plane geometry: projections, intersections of lines given by
// two points, line equations, orientation tests and the elementary point maps.
//
// A pair is two consecutive points (S0, S1): the line through them, the
// segment S0S1 or the ray from S0 through S1, as the function says. A line
// equation is three doubles (a, b, c) of a x + b y + c = 0, never normalised.
// Tolerance tests compare raw products with s_eps, so they depend on the
// scale of the figure (IntersectLines and ParallelThroughPointMeetsLine
// excepted below the unit length, see IsNegligibleCross); membership of a
// segment or ray uses the machine tolerance. Functions that can fail leave
// their outputs unchanged, unless said otherwise. Outputs may alias inputs.
#include "core/Cmplx.h"
#include "core/Tolerance.h"

// --- Projection and distances -------------------------------------------
// The callers guarantee A != B for the projections (ProjectOnLinePair
// excepted), DistanceToLine and ReflectInLine; nothing else here guards the
// division.

// out = foot of P on the line AB.
void ProjectOnLine(Ccmplx& out, const Ccmplx& p, const Ccmplx& a, const Ccmplx& b);
// The same with the line as a pair; a pair of two equal points gives that point.
void ProjectOnLinePair(const Ccmplx& p, const Ccmplx line[2], Ccmplx& out);
// *t = ((P - A).(B - A)) / |B - A|^2.
void ProjectionParameterOnLine(const Ccmplx& a, const Ccmplx& b, const Ccmplx& p, double* t);
double DistanceToLine(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b);
// Positive when P is left of L0 -> L1; 0 when L0 and L1 (nearly) coincide.
double SignedDistanceToLine(const Ccmplx& p, const Ccmplx line[2]);
// *where: -1 equal ends, 0 foot within the segment, 1 nearer A (ties too),
// 2 nearer B.
double DistanceToSegment(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b, int* where);
// Coordinates in the frame with origin L0 and first axis towards L1.
void LineLocalCoordinates(const Ccmplx& p, const Ccmplx line[2], Ccmplx& out);
void FromLineLocalCoordinates(const Ccmplx& local, const Ccmplx line[2], Ccmplx& out);
// Foot of P on the perpendicular to AB through A.
void ProjectOnPerpendicularAt(Ccmplx& out, const Ccmplx& a, const Ccmplx& b, const Ccmplx& p);
// Foot of P on the perpendicular bisector of AB.
void ProjectOnPerpendicularBisector(Ccmplx& out, const Ccmplx& a, const Ccmplx& b, const Ccmplx& p);
// Foot of P on the nearest of the horizontal, diagonal, vertical and
// antidiagonal lines through O (first strictly nearest in that order).
void SnapToOctantLine(Ccmplx& out, const Ccmplx& p, const Ccmplx& o);

// --- Intersections --------------------------------------------------------
// The ray and segment variants write the crossing of the two lines to out
// whenever the lines are not parallel, even when they return false.

// Whether the cross product of two vectors whose squared lengths are aa and
// bb counts as zero: below eps times their lengths, each counted at most as
// the unit, or one of them shorter than eps (it has no direction). Short
// vectors of a small figure are weighed by their angle, not taken as
// parallel for being short; from the unit length on the bound is eps on the
// product itself. MinOf is fmin (a NaN gives the unit) without the library
// call.
inline bool IsNegligibleCross(double cross, double aa, double bb)
{
    const double bound = s_eps * s_eps;
    return cross == 0 || aa < bound || bb < bound || cross * cross < bound * (MinOf(aa, 1.0) * MinOf(bb, 1.0));
}

// Inline, with IsWithinSegment: the clipping of every line to the sheet asks
// them four times.
inline bool IntersectLines(const Ccmplx p[2], const Ccmplx q[2], Ccmplx& out)
{
    const Ccmplx a = q[1] - q[0];
    const Ccmplx b = p[0] - p[1];
    const double den = Cross(a, b);
    if (IsNegligibleCross(den, Dot(a, a), Dot(b, b)))
        return false;
    const double t = Cross(a, p[0] - q[0]) / den;
    out = p[0] - t * b;
    return true;
}
bool IntersectLines4(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, const Ccmplx& d, Ccmplx& out);
// (0, 0) for parallel lines.
Ccmplx LineIntersectionPoint(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, const Ccmplx& d);
bool IntersectRays(const Ccmplx l1[2], const Ccmplx l2[2], Ccmplx& out);
bool IntersectRayLine(const Ccmplx l1[2], const Ccmplx l2[2], Ccmplx& out);
bool IntersectSegmentRay(const Ccmplx l1[2], const Ccmplx l2[2], Ccmplx& out);
bool IntersectSegmentLine(const Ccmplx l1[2], const Ccmplx l2[2], Ccmplx& out);
// 0 parallel; 1 within both segments, -1 within L2 only, -2 within L1 only,
// -3 within neither.
int ClassifySegmentIntersection(const Ccmplx l1[2], const Ccmplx l2[2], Ccmplx& out);
bool IntersectBisectorWithLine(const Ccmplx& a, const Ccmplx& b, const Ccmplx& p, const Ccmplx& q,
                               Ccmplx& out);
// The point of line A reached from P parallel to line B; false (out
// unchanged) when the lines count as parallel by IsNegligibleCross.
bool ParallelThroughPointMeetsLine(const Ccmplx& p, const Ccmplx a[2], const Ccmplx b[2], Ccmplx& out);
// The point of line AQ reached from P parallel to AR; AQ and AR must not be
// parallel (not guarded).
void ParallelProjection(Ccmplx& out, const Ccmplx& p, const Ccmplx& a, const Ccmplx& q, const Ccmplx& r);
bool AreConcurrent(const Ccmplx l1[2], const Ccmplx l2[2], const Ccmplx l3[2]);
// [b0, b1] becomes its intersection with [a0, a1] when that is not empty.
bool IntersectIntervals(const double& a0, const double& a1, double& b0, double& b1);

// --- Line equations --------------------------------------------------------

void LineEquation(const Ccmplx s[2], double out[3]);
void LineEquation(const Ccmplx& p0, const Ccmplx& p1, double out[3]);
// As LineEquation of (S0, S1), with S2 in place of S1 when S0 and S1 coincide.
void LineEquationWithFallback(const Ccmplx s[3], double out[3]);
// Two points of the line; 0 (out unchanged) when a and b are both zero and c
// is not.
int LineFromEquation(const double abc[3], Ccmplx out[2]);
bool IsOnLineEquation(const double abc[3], const Ccmplx& p);
bool IntersectLineEquations(const double e1[3], const double e2[3], Ccmplx& out);

// --- Orientation, collinearity and position --------------------------------

// cross(B - A, P - A): twice the signed area of the triangle A, B, P.
double OrientationValue(const Ccmplx& a, const Ccmplx& b, const Ccmplx& p);
bool AreCollinear3(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c);
bool AreCollinear(const Ccmplx p[3]);
bool AreCollinearRecord(const Ccmplx p[3]);
bool IsOnLineOfPair(const Ccmplx line[2], const Ccmplx& p);
bool AllOnLine(const Ccmplx line[2], const Ccmplx* pts, int n);
bool BothOnLine(const Ccmplx line[2], const Ccmplx q[2]);
bool NoThreeCollinear(const Ccmplx* pts, int n);
// Strict: a point on the line is on neither side.
bool AreOnSameSide(const Ccmplx s[2], const Ccmplx& p, const Ccmplx& q);
// X, assumed on the line, lies between the ends (both ends included).
inline bool IsWithinSegment(const Ccmplx& x, const Ccmplx& s0, const Ccmplx& s1)
{
    return Dot(s0 - x, s1 - x) <= s_machineTolerance;
}
inline bool IsWithinSegment(const Ccmplx& x, const Ccmplx s[2]) { return IsWithinSegment(x, s[0], s[1]); }
// A, assumed on the line, lies on the ray from S0 through S1 and is not S0.
bool IsOnRayOfPair(const Ccmplx& a, const Ccmplx s[2]);
// Swaps S0 and S1 when P is to their right.
void OrientSegmentLeftOf(const Ccmplx& p, Ccmplx s[2]);
// Swaps A and B when B comes first: mode 0 by increasing x, 1 by decreasing
// y, 2 by decreasing x, 3 by increasing y; other modes do nothing.
void OrderPairAlong(Ccmplx& a, Ccmplx& b, int mode);
// op 'G': the points on the ray L; op '=': those within the segment L.
// Returns their count; other ops return 0.
int FilterPointsOnRayOrSegment(char op, const Ccmplx* pts, int n, const Ccmplx line[2], Ccmplx* out);

// --- Point maps -------------------------------------------------------------

void Homothety(Ccmplx& out, const Ccmplx& p, const Ccmplx& c, const double& k);
// Inversion in the circle (C, |r|); a radius r <= 0 adds the point
// reflection in C. P must differ from C (not guarded).
void Invert(Ccmplx& out, const Ccmplx& p, const Ccmplx& c, const double& r);
void ReflectInLine(Ccmplx& out, const Ccmplx& p, const Ccmplx& a, const Ccmplx& b);
// out = 2 C - P.
void ReflectInPoint(Ccmplx& out, const Ccmplx& c, const Ccmplx& p);
