#pragma once
// Constructions that give a circle (centre and radius) or a characteristic
// point from points and lines, and the translation between a circle and
// the six conic coefficients (x^2, y^2, xy, x, y, 1).
//
// A construction that fails leaves its outputs untouched unless said
// otherwise. Parallel tests are those of the line intersection: raw cross
// products against the global tolerance.
#include "core/Cmplx.h"

// The circle through A, B and C; false for collinear points.
bool Circumcircle(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, Ccmplx& outCentre, double& outRadius);
// The points X with |XA| = k |XB|; 0 when k is 1 within the tolerance.
int ApolloniusCircle(const Ccmplx& a, const Ccmplx& b, const double& k, Ccmplx& outCentre, double& outRadius);
// The circle through P and R tangent at P to the line PQ.
bool CircleTangentAtPointThroughPoint(const Ccmplx& p, const Ccmplx& q, const Ccmplx& r, Ccmplx& outCentre,
                                      double& outRadius);
// The circle through A and B with its centre on the line PQ. The radius
// |A - centre| is written even when the result is 0 (from the centre as
// given).
int CircleThroughPointsCentreOnLine(const Ccmplx& a, const Ccmplx& b, const Ccmplx& p, const Ccmplx& q,
                                    Ccmplx& outCentre, double& outRadius);
// Centred where the two lines meet, through P.
int CircleAtLinesIntersectionThroughPoint(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx lineB[2],
                                          Ccmplx& outCentre, double& outRadius);
// Puts points[i] on the circle of the other three, in the direction of P
// from its centre; nothing changes when the other three are collinear.
void FixCyclicQuadVertex(Ccmplx points[4], const Ccmplx& p, int i);
// The centre of the spiral similarity taking A0 to B0 and A1 to B1.
bool SpiralSimilarityCentre(const Ccmplx a[2], const Ccmplx b[2], Ccmplx& out);
// The centre of the spiral similarity taking P to M and M to Q: the second
// common point of the circles through M tangent there to MP and to MQ.
bool SpiralCentreAtSharedPoint(const Ccmplx& m, const Ccmplx& p, const Ccmplx& q, Ccmplx& out);
// The two feet of the perpendiculars from P to the sides that lie farthest
// apart (first maximum wins; the pair of sides 0, 1 when all coincide).
void FarthestPedalFeet(const Ccmplx triangle[3], const Ccmplx& p, Ccmplx out[2]);
// The point of the circumcircle (c, r) whose Simson line is parallel to
// direction[1] - direction[0]; out is untouched when it cannot be found.
void SimsonPointForDirection(const Ccmplx triangle[3], const Ccmplx direction[2], const Ccmplx& c,
                             const double& r, Ccmplx& out);
// The tangent of the circle (B, r) at its point towards A; 0 when A and B
// coincide, else 2.
int TangentLineTowardPoint(const Ccmplx& a, const Ccmplx& b, const double& r, Ccmplx out[2]);
// circle = (centre, point on it).
void CircleToConic(const Ccmplx circle[2], double out[6]);
// out = (centre, the point of the circle to the right of the centre); 0 when
// the x^2 coefficient is zero or the squared radius is below the tolerance.
// The y^2 and xy coefficients are not read.
int ConicToCircle(const double coefficients[6], Ccmplx out[2]);
