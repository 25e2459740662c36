#include "core/CmplxPolylineMeasure.h"

#include "core/Tolerance.h"
#include "core/CmplxPolyline.h"
#include "core/RealFunctions.h"

#include <cmath>
#include <new>
#include <utility>

namespace {


// The foot of P on (a, b) when its parameter passes the test and the foot
// coincides with P. A segment with equal ends holds nothing.
template <class InRange>
bool FootCoincides(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b, InRange inRange)
{
    const Ccmplx d = b - a;
    const double len2 = Dot(d, d);
    if (len2 == 0)
        return false;
    const double t = Dot(p - a, d) / len2;
    return inRange(t) && PointsCoincide((1 - t) * a + t * b, p);
}

} // namespace

double PolylineLength(const Ccmplx* pts, int n, bool closed)
{
    if (n < 1)
        return 0;
    double sum = 0;
    for (int i = 0; i + 1 < n; ++i)
        sum += (pts[i + 1] - pts[i]).Abs();
    if (closed)
        sum += (pts[n - 1] - pts[0]).Abs();
    return sum;
}

double PolygonSignedArea(const Ccmplx* pts, int n)
{
    double sum = 0;
    for (int i = 1; i + 1 < n; ++i)
        sum += Cross(pts[i] - pts[0], pts[i + 1] - pts[0]) / 2;
    return sum;
}

double PolygonArea(const Ccmplx* pts, int n) { return std::fabs(PolygonSignedArea(pts, n)); }

double AreaUnderPolyline(const Ccmplx* pts, int n)
{
    double sum = 0;
    for (int i = 0; i + 1 < n; ++i)
        sum += (pts[i + 1].x - pts[i].x) * (pts[i].y + pts[i + 1].y) / 2;
    return sum;
}

int EdgeMidpoints(const Ccmplx* pts, int n, Ccmplx* out, bool closed)
{
    if (n < 1)
        return n;
    // out may be pts itself.
    const Ccmplx first = pts[0];
    const Ccmplx last = pts[n - 1];
    for (int i = 0; i + 1 < n; ++i)
        out[i] = 0.5 * (pts[i] + pts[i + 1]);
    if (closed)
        out[n - 1] = 0.5 * (first + last);
    return n;
}

bool LocateOnPath(const Ccmplx* pts, int n, const Ccmplx& p, int* seg, double* dist, bool closed)
{
    if (n < 1)
        return false;
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const Ccmplx& a = pts[i];
        const Ccmplx& b = pts[(i + 1) % n];
        if (FootCoincides(p, a, b, [](double t) { return t >= 0 && t < 1; })) {
            *seg = i;
            *dist = (p - a).Abs();
            return true;
        }
    }
    if (closed || n < 2)
        return false;
    if (PointsCoincide(pts[n - 1], p)) {
        *seg = n - 2;
        *dist = (p - pts[n - 2]).Abs();
        return true;
    }
    return false;
}

double ArcLengthToPoint(const Ccmplx* pts, int n, const Ccmplx& p, bool closed)
{
    double sum = 0;
    for (int i = 0; i + 1 < n; ++i) {
        if (FootCoincides(p, pts[i], pts[i + 1], [](double t) { return t >= 0 && t <= 1; }))
            return sum + (p - pts[i]).Abs();
        sum += (pts[i] - pts[i + 1]).Abs();
    }
    if (closed && n > 0)
        sum += (p - pts[n - 1]).Abs();
    return sum;
}

void MeasureBetweenLocated(PolylineMeasure& m)
{
    int s1 = m.seg1, s2 = m.seg2;
    double d1 = m.dist1, d2 = m.dist2;
    double sign = 1;
    if (s2 < s1) {
        std::swap(s1, s2);
        std::swap(d1, d2);
        sign = -1;
    }
    double length = d2 - d1;
    const int n = m.count;
    if (n > 0 && s1 >= 0)
        for (int i = s1; i < s2; ++i)
            length += (m.points[i % n] - m.points[(i + 1) % n]).Abs();
    m.length = length * sign;
}

bool PathMeasureOpen(PolylineMeasure& m, const Ccmplx& s, const Ccmplx& e, double* out)
{
    int seg1 = 0, seg2 = 0;
    double dist1 = 0, dist2 = 0;
    if (!LocateOnPath(m.points, m.count, s, &seg1, &dist1, m.closed) ||
        !LocateOnPath(m.points, m.count, e, &seg2, &dist2, m.closed))
        return false;
    m.seg1 = seg1;
    m.seg2 = seg2;
    m.dist1 = dist1;
    m.dist2 = dist2;
    MeasureBetweenLocated(m);
    *out = m.length;
    return true;
}

bool MeasureClosedPath(PolylineMeasure& m, const Ccmplx& s, const Ccmplx& e, double* out)
{
    double a = 0;
    if (!PathMeasureOpen(m, s, e, &a))
        return false;
    const double c = PolylineLength(m.points, m.count, true);
    if (std::fabs(a) >= c / 2)
        a -= (a > 0 ? 1 : (a < 0 ? -1 : 0)) * c;
    *out = a;
    return true;
}

bool PathMeasureClosed(PolylineMeasure& m, const Ccmplx& e, const Ccmplx& s, const double* startParam,
                       double* out)
{
    const double start = *startParam;
    if (std::fabs(start - kNoStartParameter) < 10)
        return MeasureClosedPath(m, s, e, out);
    Ccmplx q = s;
    if (!MovePointAlongPolyline(m.points, m.count, s, start, q, true))
        return false;
    double t = 0;
    if (!MeasureClosedPath(m, q, e, &t))
        return false;
    *out = start + t;
    return true;
}

bool MeasureAlongPolyline(PolylineMeasure& m, const Ccmplx& e, const Ccmplx& s, const double* startParam,
                          double* out)
{
    if (m.closed)
        return PathMeasureClosed(m, e, s, startParam, out);
    return PathMeasureOpen(m, s, e, out);
}

bool StepAlongSegment(const Ccmplx& s0, const Ccmplx& s1, Ccmplx& cur, double& remaining, int dir)
{
    const Ccmplx a = s0, b = s1;
    const Ccmplx u = a.UnitDirection(b);
    const Ccmplx reached = cur + (dir * remaining) * u;
    // The margin on the product absorbs rounding at the segment's ends. It is
    // 1e-5 for segments of unit length and more, and shrinks with the square
    // of a shorter one: a fixed margin would let a step on a small figure, or
    // on a repeated vertex, end well off the polyline.
    const Ccmplx side = b - a;
    if (Dot(a - reached, b - reached) <= 1e-5 * MinOf(Dot(side, side), 1.0)) {
        cur = reached;
        return true;
    }
    const Ccmplx target = dir > 0 ? b : a;
    remaining -= (cur - target).Abs();
    cur = target;
    return false;
}

bool MovePointAlongPolyline(const Ccmplx* pts, int n, const Ccmplx& p, const double& dist, Ccmplx& out,
                            bool closed)
{
    const double distance = dist;
    if (IsZero(distance)) {
        out = p;
        return true;
    }
    if (n < 2 || !std::isfinite(distance))
        return false;
    int k = 1;
    NearestPolylineSegment(p, pts, n, closed, &k);
    int s = k - 1;
    int e = k % n;
    double remaining = std::fabs(distance);
    const int dir = distance < 0 ? -1 : 1;
    Ccmplx cur = p;
    for (int failed = 1;; ++failed) {
        if (StepAlongSegment(pts[s], pts[e], cur, remaining, dir)) {
            out = cur;
            return true;
        }
        s = (s + dir + n) % n;
        e = (e + dir + n) % n;
        if (!closed) {
            // The end joins the start at no cost.
            if (dir > 0 && s == n - 1) {
                s = 0;
                e = 1;
                cur = pts[0];
            } else if (dir < 0 && e == 0) {
                s = n - 2;
                e = n - 1;
                cur = pts[n - 1];
            }
        }
        if (remaining <= 0)
            return false;
        // After every round of n segments cur stands on a vertex, from which
        // a whole lap comes back to the same place: drop whole laps, and give
        // up on a polyline of no length, where no step gets anywhere.
        if (failed % n == 0) {
            const double lap = PolylineLength(pts, n, closed);
            if (!(lap > 0) || !std::isfinite(lap) || std::isnan(remaining))
                return false;
            if (remaining > lap) {
                remaining = std::fmod(remaining, lap);
                if (remaining == 0) {
                    out = cur;
                    return true;
                }
            }
        }
    }
}

void ReallocPointArray(Ccmplx*& array, int n)
{
    delete[] array;
    array = n < 0 ? nullptr : new (std::nothrow) Ccmplx[n];
}

namespace {

// The two ends in the order of the segments that hold them.
void OrderEnds(Ccmplx& a, Ccmplx& b, int& segA, int& segB)
{
    if (segB < segA) {
        std::swap(a, b);
        std::swap(segA, segB);
    }
}

// out made to hold count points (new storage only for a new count); false
// when there is none.
bool SizeOutput(Ccmplx*& out, int& outCount, int count)
{
    if (outCount != count) {
        ReallocPointArray(out, count);
        outCount = count;
    }
    return out != nullptr;
}

} // namespace

void SubPolyline(Ccmplx*& out, int& outCount, const Ccmplx* pts, Ccmplx& a, Ccmplx& b, int segA, int segB)
{
    OrderEnds(a, b, segA, segB);
    const int count = segB - segA + 2;
    if (!SizeOutput(out, outCount, count))
        return;
    out[0] = a;
    out[count - 1] = b;
    for (int i = 1; i <= count - 2; ++i)
        out[i] = pts[segA + i];
}

void SubPolygonWrap(Ccmplx*& out, int& outCount, const Ccmplx* pts, int n, Ccmplx& a, Ccmplx& b, int segA,
                    int segB)
{
    OrderEnds(a, b, segA, segB);
    if (n < 1)
        return;
    const int count = n + segA - segB + 2;
    if (count < 2 || !SizeOutput(out, outCount, count))
        return;
    out[0] = b;
    out[count - 1] = a;
    for (int i = 1; i <= count - 2; ++i)
        out[i] = pts[(segB + i) % n];
}
