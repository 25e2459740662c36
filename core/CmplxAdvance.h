#pragma once
// Moving a point a signed distance along the edges of a polyline, oriented
// angles and the constructions built on them, the angle between two lines
// divided into equal parts, and the constants the geometry fixes at start-up.
#include "core/Cmplx.h"

// --- Constants ---------------------------------------------------------------

extern const double s_fullTurn;          // 2 pi
extern const double s_rightAngle;        // pi / 2
extern const double s_degree;            // pi / 180
extern const double s_degreesPerRadian;  // 180 / pi
extern const double s_largeCircleStep;   // 2 pi / 240, between vertices of the whole-circle polygon
extern const Ccmplx s_largeCircleTurn;   // (cos, sin) of that step
extern const double s_sqrt2;
extern const double s_sqrt3;
extern const Ccmplx s_diagonal;          // (1, 1)
extern const Ccmplx s_boxCornerOffset1;  // (-1, 1): top-left of a circle's box, per unit radius
extern const Ccmplx s_boxCornerOffset2;  // (1, -1): bottom-right

// --- Polyline motion -----------------------------------------------------------
// edge is the index i of the edge [points[i], points[(i+1) mod n]] that holds
// P; it is found first when it is not a valid index, and updated. An open
// polyline restarts at its first vertex once the point reaches its last
// (forward), and jumps to its last vertex once the edge becomes 0 (backward).

Ccmplx AdvanceAlongPolygon(const Ccmplx* points, int n, const Ccmplx& p, const double& dist, int& edge,
                           bool closed);
Ccmplx AdvanceForwardAlongPolygon(const Ccmplx* points, int n, const Ccmplx& p, const double& dist, int& edge,
                                  bool closed);
Ccmplx AdvanceBackwardAlongPolygon(const Ccmplx* points, int n, const Ccmplx& p, const double& dist, int& edge,
                                   bool closed);
// First edge i in 0..n-2 that holds P within the pixel proximity; n-1 for
// the closing edge; 0 when none does.
int FindPolygonEdge(const Ccmplx* points, int n, const Ccmplx& p);

// --- Angles ---------------------------------------------------------------------

// The angle at O from ray OA to ray OB: signed in [-pi, pi), else in (0, 2 pi].
// Clockwise or collinear directions (cross product below the machine
// tolerance) count as turning the other way round; a zero vector gives 0.
double OrientedAngle(const Ccmplx& o, const Ccmplx& a, const Ccmplx& b, bool signedMode);
double OrientedAngleWithMode(const Ccmplx& o, const Ccmplx& a, const Ccmplx& b, bool signedMode);
void AcosDegrees(const double& x, double& out);
// out[0] on the internal, out[1] on the external bisector of the angle APB.
void AngleBisectorPoints(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b, Ccmplx out[2]);
// out = (X, X + (A1 - A0), X + (B1 - B0)) for the common point X; false for
// parallel lines, out untouched.
bool IntersectLinesWithDirections(const Ccmplx lineA[2], const Ccmplx lineB[2], Ccmplx out[3]);
// outPoint lies on the bisector of the angle between the lines that holds P.
bool BisectorOfAngleContainingPoint(const Ccmplx& p, const Ccmplx& a0, const Ccmplx& a1, const Ccmplx& b0,
                                    const Ccmplx& b1, Ccmplx& outVertex, Ccmplx& outPoint);
// Centres of the circles through A and B on which AB subtends the inscribed
// angle w: 2 (left of A -> B first), 1 (the midpoint twice, w a right
// angle) or 0 (w zero or pi).
int CentresOfArcsSeeingSegment(const Ccmplx ab[2], const double& w, Ccmplx out[2]);
// Centre of the circle tangent to p0p1, p1p2 and p2p3 at the internal
// bisectors of p1 and p2, and its contact with p1p2.
bool CircleTangentToThreeSides(const Ccmplx p[4], Ccmplx out[2]);
// The point of the circle on diameter AB in the direction of C.
void PointOnDiameterCircle(Ccmplx& out, const Ccmplx& c, const Ccmplx& a, const Ccmplx& b);

// --- An angle between two lines divided into equal parts -----------------------
// The arms are the rays from the vertex through V + sign1 (A - V) and
// V + sign2 (B - V); the division points follow from the first arm by steps.
//
// The constructors that take the kinds' parameter list and the held keys
// belong with the kinds; they call SetFromLines or Set after choosing parts.
struct LinesAngle {
    Ccmplx m_vertex;
    Ccmplx m_pointA;
    Ccmplx m_pointB;
    Ccmplx m_division; // the first division point, then the next ones
    double m_step = 0; // signed angle of one part
    int m_parts = 2;
    int m_sign1 = 1;
    int m_sign2 = 1;

    LinesAngle(int parts, int sign1, int sign2) : m_parts(parts), m_sign1(sign1), m_sign2(sign2) {}

    // V, A, B from the two lines (all at the origin for parallel lines), then Set.
    void SetFromLines(const Ccmplx lineA[2], const Ccmplx lineB[2], const Ccmplx& picked);
    // V, A, B from points; signs from picked unless it is exactly (0, 0).
    void Set(const Ccmplx points[3], const Ccmplx& picked);
    void SetSignsFromPoint(const Ccmplx& p);
    void Recompute();
    // The next division point.
    void RotateFourthPoint();
};
