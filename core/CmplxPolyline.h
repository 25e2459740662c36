#pragma once
// Queries on a polyline given as n points and a closed flag: the nearest
// segment, point and vertex, the location of a point on it, the segment that
// holds a point, and small index operations on polygons.
//
// Segment i joins p[i] and p[i+1]; the closing segment joins p[n-1] and p[0].
// The nearest-segment functions number segments from 1 (segment k ends at
// vertex k, the closing one is n); the location functions answer a 1-based
// vertex, 0 for a point on an edge, -1 for neither. 1e10 is a distance not
// found. "Polygon" functions are always closed, "OpenPolyline" ones open.
#include "core/Cmplx.h"

constexpr double kDistanceNotFound = 1e10;

double NearestPolylineSegment(const Ccmplx& p, const Ccmplx* pts, int n, bool closed, int* seg);
double NearestPolygonSegment(const Ccmplx& p, const Ccmplx* pts, int n, int* seg);
double NearestPolylineSegmentRec(const Ccmplx& p, const Ccmplx* pts, int n, int* seg);

// First nearest point wins; out = P when there is no segment to measure.
void NearestPointOnPolyline(Ccmplx& out, const Ccmplx* pts, int n, const Ccmplx& p, bool closed);
void NearestPointOnPolygon(Ccmplx& out, const Ccmplx* pts, int n, const Ccmplx& p);
void NearestPointOnOpenPolyline(Ccmplx& out, const Ccmplx* pts, int n, const Ccmplx& p);

// Distance to the nearest point of the array; *index is left alone when n < 1.
double NearestVertex(const Ccmplx* pts, int n, const Ccmplx& p, int* index);
// The point with the smallest (largest) |(p - O).d|; needs n >= 1.
void ExtremeProjectionPoint(const Ccmplx& o, const Ccmplx* pts, const Ccmplx& d, int n, Ccmplx& out,
                            double* value, bool largest);

// Nearness is the pixel proximity of the current sheet mapping.
int LocateOnPolyline(const Ccmplx& p, const Ccmplx* pts, int n, bool closed);
int LocateOnPolygon(const Ccmplx& p, const Ccmplx* pts, int n);
int LocateOnOpenPolyline(const Ccmplx& p, const Ccmplx* pts, int n);
bool IsOnSegmentWithinPixels(const Ccmplx& p, const Ccmplx s[2]);

// The first segment i (0-based) whose line holds P with the foot parameter in
// [0, 1); *vertex = i when P is at p[i], else -1. The line test is the one of
// IntersectLines (by the angle below the unit length); segments shorter than
// eps are skipped.
bool FindSegmentOfPoint(const Ccmplx& p, const Ccmplx* pts, int n, int* seg, int* vertex);
bool FindSegmentOfPointRec(const Ccmplx& p, const Ccmplx* pts, int n, int* seg, int* vertex);
// For points sorted by x: 1 with the segment whose x range holds x; -1 (seg
// 0) when x lies before them, -2 (seg n-1) when after.
int FindSegmentByX(const Ccmplx* pts, int n, const double& x, int* seg, bool preferUpper);

// out = (p[i], next, previous); 0 without writing when n < 3 or i is out of range.
int VertexWithNeighbours(const Ccmplx* pts, int n, int i, Ccmplx out[3]);
bool AreAdjacentVertices(int a, int b, int n);
double EdgeLength(const Ccmplx* pts, int n, int i);
// The signed angle at vertex i from the next vertex to the previous one.
double InteriorAngle(const Ccmplx* pts, int n, int i);
