/*
 * Answers questions about a polyline by scanning its segments in index order: which part is
 * nearest to a point, whether a point lies on it, and which segment holds it. Nearest searches
 * replace their best only for a strictly smaller distance, so the earliest of equals wins. The
 * Locate functions judge by pixel tolerance, while the FindSegmentOfPoint pair uses the numeric
 * tolerance of SegmentHoldsPoint. The polygon and open variants just fix the closed flag, and the
 * last functions do wrapped index arithmetic on polygon vertices.
 */
#include "core/CmplxPolyline.h"

#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxElementary.h"

#include <cmath>

namespace {


// Foot parameter of P on the segment (a, b); false for a segment with equal
// ends, where it is undefined.
bool FootParameter(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b, double& t)
{
    const Ccmplx d = b - a;
    const double len2 = Dot(d, d);
    if (len2 == 0)
        return false;
    // t is not limited to the segment: 0 is a, 1 is b, and values outside mean a foot beyond the
    // ends. For a = (0, 0), b = (4, 0), p = (1, 3) it is 4 / 16 = 0.25.
    t = Dot(p - a, d) / len2;
    return true;
}

// P lies on the line of (a, b) with its foot in [a, b). The line test weighs
// the angle at a for a small figure as IntersectLines does, so that a point
// of a polygon a thousandth wide is not found on the line of another side; a
// segment shorter than eps has no line and holds nothing (its points are
// the ends of its neighbours).
bool SegmentHoldsPoint(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    const Ccmplx d = b - a, v = p - a;
    const double len2 = Dot(d, d);
    if (len2 < s_eps * s_eps || !IsNegligibleCross(Cross(d, v), len2, Dot(v, v)))
        return false;
    const double t = Dot(v, d) / len2;
    // The end b is left out so that a vertex shared by two segments belongs to the one that starts
    // there.
    return t >= 0 && t < 1;
}

} // namespace

double NearestPolylineSegment(const Ccmplx& p, const Ccmplx* pts, int n, bool closed, int* seg)
{
    // Segment 1 and kDistanceNotFound are the answer when there is nothing to measure, as for an
    // open polyline of one point.
    int found = 1;
    double best = kDistanceNotFound;
    int where = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const double d = DistanceToSegment(p, pts[i], pts[i + 1], &where);
        if (best > d) {
            best = d;
            found = i + 1;
        }
    }
    if (closed && n > 0) {
        const double d = DistanceToSegment(p, pts[n - 1], pts[0], &where);
        if (best > d) {
            best = d;
            found = n;
        }
    }
    *seg = found;
    return best;
}

double NearestPolygonSegment(const Ccmplx& p, const Ccmplx* pts, int n, int* seg)
{
    return NearestPolylineSegment(p, pts, n, true, seg);
}

// Here Rec goes with the open polyline, whereas FindSegmentOfPointRec takes in the closing
// segment.
double NearestPolylineSegmentRec(const Ccmplx& p, const Ccmplx* pts, int n, int* seg)
{
    return NearestPolylineSegment(p, pts, n, false, seg);
}

void NearestPointOnPolyline(Ccmplx& out, const Ccmplx* pts, int n, const Ccmplx& p, bool closed)
{
    const Ccmplx target = p;
    Ccmplx nearest = target;
    double best = kDistanceNotFound;
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const Ccmplx& start = pts[i];
        // The remainder matters only for the closing segment, whose end wraps round to pts[0].
        const Ccmplx& end = pts[(i + 1) % n];
        int where = 0;
        const double d = DistanceToSegment(target, start, end, &where);
        if (d < best) {
            best = d;
            // where tells which part of the segment is nearest: 0 takes the foot of the
            // perpendicular, 2 the end point, and other values the start point.
            if (where == 0)
                ProjectOnLine(nearest, target, start, end);
            else if (where == 2)
                nearest = end;
            else
                nearest = start;
        }
    }
    // Written only after the scan, so out may be one of pts without disturbing the search.
    out = nearest;
}

void NearestPointOnPolygon(Ccmplx& out, const Ccmplx* pts, int n, const Ccmplx& p)
{
    NearestPointOnPolyline(out, pts, n, p, true);
}

void NearestPointOnOpenPolyline(Ccmplx& out, const Ccmplx* pts, int n, const Ccmplx& p)
{
    NearestPointOnPolyline(out, pts, n, p, false);
}

double NearestVertex(const Ccmplx* pts, int n, const Ccmplx& p, int* index)
{
    double best = kDistanceNotFound;
    for (int i = 0; i < n; ++i) {
        const double d = (p - pts[i]).Abs();
        // A point 1e10 or more away is not taken either, and *index then keeps the caller's value.
        if (d < best) {
            best = d;
            *index = i;
        }
    }
    return best;
}

void ExtremeProjectionPoint(const Ccmplx& o, const Ccmplx* pts, const Ccmplx& d, int n, Ccmplx& out,
                            double* value, bool largest)
{
    // Absolute values are never negative, so any negative start lets the first point win the
    // search for the largest. d need not have unit length, but *value scales with it.
    double best = largest ? -kDistanceNotFound : kDistanceNotFound;
    Ccmplx chosen = out;
    for (int i = 0; i < n; ++i) {
        const double v = std::fabs(Dot(pts[i] - o, d));
        if (largest ? v > best : v < best) {
            best = v;
            chosen = pts[i];
        }
    }
    out = chosen;
    *value = best;
}

bool IsOnSegmentWithinPixels(const Ccmplx& p, const Ccmplx s[2])
{
    double t = 0;
    // With equal ends there is no direction to project on, so the segment is treated as a single
    // point.
    if (!FootParameter(p, s[0], s[1], t))
        return ArePointsWithinPixelTolerance(p, s[0]);
    // A foot beyond an end is refused even if p is within a pixel of that end; LocateOnPolyline
    // tests the vertices separately for this reason.
    if (t < 0 || t > 1)
        return false;
    return ArePointsWithinPixelTolerance(p, (1 - t) * s[0] + t * s[1]);
}

int LocateOnPolyline(const Ccmplx& p, const Ccmplx* pts, int n, bool closed)
{
    if (n <= 0)
        return -1;
    // The loop starts at vertex 1, so the first vertex needs its own test. Scanning stops at the
    // first hit, so an earlier edge passing through p wins over a later vertex.
    if (ArePointsWithinPixelTolerance(p, pts[0]))
        return 1;
    for (int k = 1; k < n; ++k) {
        // The vertex before the edge that leads into it.
        if (ArePointsWithinPixelTolerance(p, pts[k]))
            return k + 1;
        const Ccmplx edge[2] = {pts[k - 1], pts[k]};
        if (IsOnSegmentWithinPixels(p, edge))
            return 0;
    }
    if (closed) {
        const Ccmplx edge[2] = {pts[0], pts[n - 1]};
        if (IsOnSegmentWithinPixels(p, edge))
            return 0;
    }
    return -1;
}

int LocateOnPolygon(const Ccmplx& p, const Ccmplx* pts, int n) { return LocateOnPolyline(p, pts, n, true); }

int LocateOnOpenPolyline(const Ccmplx& p, const Ccmplx* pts, int n) { return LocateOnPolyline(p, pts, n, false); }

namespace {

// The common first step of the two segment finders.
bool FindOnOpenSegments(const Ccmplx& p, const Ccmplx* pts, int n, int* seg, int* vertex)
{
    for (int i = 0; i + 1 < n; ++i) {
        if (SegmentHoldsPoint(p, pts[i], pts[i + 1])) {
            *seg = i;
            // *vertex is written only for a hit at the segment's start, so the callers set it to
            // -1 beforehand.
            if (PointsCoincide(p, pts[i]))
                *vertex = i;
            return true;
        }
    }
    return false;
}

} // namespace

bool FindSegmentOfPoint(const Ccmplx& p, const Ccmplx* pts, int n, int* seg, int* vertex)
{
    *vertex = -1;
    if (FindOnOpenSegments(p, pts, n, seg, vertex))
        return true;
    // No segment starts at the last vertex of an open polyline, and the segment ending there
    // excludes its end. It is therefore tested here and credited to the last segment: with n = 4,
    // segment 2 and vertex 3.
    if (n >= 2 && PointsCoincide(p, pts[n - 1])) {
        *seg = n - 2;
        *vertex = n - 1;
        return true;
    }
    return false;
}

bool FindSegmentOfPointRec(const Ccmplx& p, const Ccmplx* pts, int n, int* seg, int* vertex)
{
    *vertex = -1;
    if (FindOnOpenSegments(p, pts, n, seg, vertex))
        return true;
    // The closing segment starts at the last vertex, so that vertex is found here without a
    // separate test.
    if (n >= 1 && SegmentHoldsPoint(p, pts[n - 1], pts[0])) {
        *seg = n - 1;
        if (PointsCoincide(p, pts[n - 1]))
            *vertex = n - 1;
        return true;
    }
    return false;
}

int FindSegmentByX(const Ccmplx* pts, int n, const double& x, int* seg, bool preferUpper)
{
    const double at = x;
    for (int i = 0; i + 1 < n; ++i) {
        // An x at a point gives that point's index, and preferUpper decides only strictly between
        // two. For points at 0, 10, 20, x = 10 gives 1, while x = 4 gives 0, or 1 with
        // preferUpper.
        if (pts[i].x <= at && at <= pts[i + 1].x) {
            if (IsZero(at - pts[i].x))
                *seg = i;
            else if (IsZero(at - pts[i + 1].x))
                *seg = i + 1;
            else
                *seg = preferUpper ? i + 1 : i;
            return 1;
        }
    }
    // An empty array also ends here, before pts[0] is read.
    if (n < 1 || at <= pts[0].x) {
        *seg = 0;
        return -1;
    }
    *seg = n - 1;
    return -2;
}

int VertexWithNeighbours(const Ccmplx* pts, int n, int i, Ccmplx out[3])
{
    if (n < 3 || i < 0 || i >= n)
        return 0;
    // All three are copied before out is written, so out may overlap pts.
    const Ccmplx vertex = pts[i];
    const Ccmplx next = pts[(i + 1) % n];
    const Ccmplx previous = pts[(i + n - 1) % n];
    out[0] = vertex;
    out[1] = next;
    out[2] = previous;
    return 1;
}

bool AreAdjacentVertices(int a, int b, int n)
{
    const int gap = std::abs(a - b);
    // The second case is the pair 0 and n - 1. The gap alone would not do: with n = 5, 0 and 4
    // pass, but 1 and 5 also have gap 4 and are refused because their sum is 6.
    return gap == 1 || (n == gap + 1 && n == a + b + 1);
}

double EdgeLength(const Ccmplx* pts, int n, int i)
{
    if (n < 1 || i < 0 || i >= n)
        return 0;
    // For i = n - 1 this is the closing edge, whether or not the caller treats the points as
    // closed.
    return (pts[i] - pts[(i + 1) % n]).Abs();
}

double InteriorAngle(const Ccmplx* pts, int n, int i)
{
    if (n < 1 || i < 0 || i >= n)
        return 0;
    // Adding n before subtracting 1 keeps the previous index from going negative: i = 0 with n = 4
    // gives 3.
    return OrientedAngle(pts[i], pts[(i + 1) % n], pts[(i + n - 1) % n], true);
}
