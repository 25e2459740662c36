#pragma once
// Primitive operations on circles given by centre and radius: meeting a line,
// a ray or another circle, the radical line, the points of contact of the
// tangents from a point, and the distance-like measures of hit tests.
//
// Intersections write to a caller array of two points and return how many
// they wrote; entries beyond the count keep what they held, unless said
// otherwise. Tangency is decided by the global tolerance on raw distances.
#include "core/Cmplx.h"

class CArchive;

// A circle record: centre, then radius. Stored as the centre point (x, y)
// followed by the radius, 24 bytes, no header.
class Cxcr {
public:
    Ccmplx m_centre;
    double m_radius = 0.0;

    Cxcr() = default;
    Cxcr(const Ccmplx& centre, double radius) : m_centre(centre), m_radius(radius) {}
    Cxcr(const Cxcr&) = default;
    Cxcr& operator=(const Cxcr&) = default;

    void Serialize(CArchive& ar);

    // The listed circle nearest to this one by |dx| + |dy| + |dr|; the first
    // of equal ones wins; 0 when n <= 0 or every measure is 1e8 or more.
    int IndexOfNearestCircle(const Ccmplx* centres, const double* radii, int n) const;
};

// 0 for coincident P, Q; 1 (the foot of the perpendicular) on tangency;
// else 2, the first on the side of the foot towards Q.
int IntersectCircleLine(const Ccmplx& c, const double& r, const Ccmplx& p, const Ccmplx& q, Ccmplx out[2]);
// Only the crossings strictly ahead of A towards B count; a single one that
// counts is moved to out[0]. With a secant both crossings are written
// whatever counts.
int IntersectCircleRay(const Ccmplx& c, const double& r, const Ccmplx& a, const Ccmplx& b, Ccmplx out[2]);
// out[0] lies to the left of the direction c1 -> c2, out[1] to its right;
// coincident centres give 0.
int IntersectCircles(const Ccmplx& c1, const double& r1, const Ccmplx& c2, const double& r2, Ccmplx out[2]);
// outP on the line of centres, outQ = outP + i (c2 - c1). 0 (outputs
// untouched) when the centres coincide, else 1.
int RadicalLine(const Ccmplx& c1, const Ccmplx& c2, const double& r1, const double& r2, Ccmplx& outP,
                Ccmplx& outQ);
// The second crossing of a secant: the one that is not K. False (out
// untouched) unless the line cuts the circle twice.
bool OtherCircleLineIntersection(const Ccmplx& c, const double& r, const Ccmplx line[2], const Ccmplx& k,
                                 Ccmplx& out);
// circle = (centre, point on it), ray = (A, B): the nearest crossing along
// the ray that lies ahead of A by more than the tolerance times |B - A|.
bool FirstRayCircleHit(const Ccmplx circle[2], const Ccmplx ray[2], Ccmplx& out);
// From outside: 2 points (1 when the polar foot lies on the circle), the
// first on the left of the direction P -> c; from a point on the circle:
// P itself; from inside: 0.
int TangentPointsFromPoint(const Ccmplx& p, const Ccmplx& c, const double& r, Ccmplx out[2]);

// | |p - c| - r |.
double DistanceToCircle(const Ccmplx& p, const Ccmplx& c, const double& r);
bool IsPointOnCircle(const Ccmplx& p, const Ccmplx& c, const double& r);
// The index with the smallest DistanceToCircle; first minimum wins; 0 when
// n <= 0 or no distance is below 1e8.
int NearestCircleIndex(const Ccmplx& p, const Ccmplx* centres, const double* radii, int n);
