#pragma once
// Lengths and areas of polylines, the signed distance along a polyline
// between two of its points, walking a distance along it, and cutting out the
// piece between two points.
//
// A point on a polyline is located by its segment s (0-based, from p[s] to
// p[(s+1) mod n]) and its distance from p[s].
#include "core/Cmplx.h"

// Passed as a start parameter: there is none (anything within 10 of it too).
constexpr double kNoStartParameter = 1e10;

// Work record of one measurement. The caller fills count, closed and points;
// the measuring operations fill the rest.
struct PolylineMeasure {
    int seg1 = 0;
    int seg2 = 0;
    double dist1 = 0;
    double dist2 = 0;
    double length = 0;
    int count = 0;
    bool closed = false;
    const Ccmplx* points = nullptr; // not owned
};

double PolylineLength(const Ccmplx* pts, int n, bool closed);
// Counter-clockwise positive.
double PolygonSignedArea(const Ccmplx* pts, int n);
double PolygonArea(const Ccmplx* pts, int n);
// Signed area between the polyline and the x axis.
double AreaUnderPolyline(const Ccmplx* pts, int n);
// Midpoints of the edges (the closing edge last when closed); out has room
// for n points. Returns n.
int EdgeMidpoints(const Ccmplx* pts, int n, Ccmplx* out, bool closed);

// Segment and distance from its start of a point that lies on the polyline
// within s_eps; false when it does not.
bool LocateOnPath(const Ccmplx* pts, int n, const Ccmplx& p, int* seg, double* dist, bool closed);
// Length along the polyline up to P; a point on no segment of a closed
// polyline is taken to lie on the closing segment.
double ArcLengthToPoint(const Ccmplx* pts, int n, const Ccmplx& p, bool closed);

// Signed length from the first located point to the second.
void MeasureBetweenLocated(PolylineMeasure& m);
// Signed length from S to E; false (out unchanged) when either is off the polyline.
bool PathMeasureOpen(PolylineMeasure& m, const Ccmplx& s, const Ccmplx& e, double* out);
// The same, brought to the shorter way about the polygon.
bool MeasureClosedPath(PolylineMeasure& m, const Ccmplx& s, const Ccmplx& e, double* out);
// The arc-length parameter of E on a closed outline, kept near *startParam
// (when it is one) so that it does not jump by the perimeter. False (out
// unchanged) when it cannot be measured.
bool PathMeasureClosed(PolylineMeasure& m, const Ccmplx& e, const Ccmplx& s, const double* startParam,
                       double* out);
bool MeasureAlongPolyline(PolylineMeasure& m, const Ccmplx& e, const Ccmplx& s, const double* startParam,
                          double* out);

// The point reached from P by walking |dist| along the polyline, backward
// for a negative dist; an open polyline is walked as if its end jumped back
// to its start. False (out unchanged) when the walk cannot end on the
// polyline, a polyline of no length included.
bool MovePointAlongPolyline(const Ccmplx* pts, int n, const Ccmplx& p, const double& dist, Ccmplx& out,
                            bool closed);
// One step of that walk on the segment (S0, S1): true when the step ends
// within it; otherwise cur moves to the end in the direction dir and
// remaining loses that distance.
bool StepAlongSegment(const Ccmplx& s0, const Ccmplx& s1, Ccmplx& cur, double& remaining, int dir);

// The piece from A on segment a to B on segment b. When b < a the caller's A
// and B, and a and b, are exchanged first. out is remade when outCount does
// not fit; nothing is written when that fails.
void SubPolyline(Ccmplx*& out, int& outCount, const Ccmplx* pts, Ccmplx& a, Ccmplx& b, int segA, int segB);
// The complementary piece of a closed polygon: from B over the last and the
// first vertices back to A.
void SubPolygonWrap(Ccmplx*& out, int& outCount, const Ccmplx* pts, int n, Ccmplx& a, Ccmplx& b, int segA,
                    int segB);
// Releases the array and makes one of n points at (0, 0); null on failure.
void ReallocPointArray(Ccmplx*& array, int n);
