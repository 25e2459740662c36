#include "figures/IntersectionObj.h"

#include <utility>
#include <vector>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/cmplxCircles.h"
#include "core/cmplxElementary.h"
#include "core/cmplxPolyline.h"
#include "figures/Circle.h"
#include "figures/Curves.h"
#include "objects/KindTests.h"
#include "objects/ObjectNumbering.h"
#include "objects/Scheme.h"

namespace {

constexpr int kGrowthStep = 20;

bool IsGeometric(const CMyObj* obj) { return IsPointLikeKind(obj); }

// A polyline of an object: its defining points (component 0).
struct Polyline {
    const Ccmplx* pts = nullptr;
    int n = 0;
    bool closed = false;
};

Polyline PolylineOf(CMyObj* obj)
{
    Polyline line;
    line.pts = obj->GetPoints(0);
    line.n = line.pts != nullptr ? obj->GetPointCount(0) : 0;
    line.closed = IsPolygonKind(obj);
    return line;
}

Polyline Component(CMultiPoly* curve, int i)
{
    Polyline line;
    int count = 0;
    int closed = 0;
    line.pts = curve->GetCompoPoints(i, &count, &closed);
    line.n = line.pts != nullptr ? count : 0;
    line.closed = closed != 0;
    return line;
}

// Calls f with each component of the multi-curve, in order.
template <class F>
void ForEachComponent(CMultiPoly* curve, F f)
{
    const int components = curve->GetCompoCount();
    for (int i = 0; i < components; ++i)
        f(Component(curve, i));
}

// The first two defining points; false when the object has fewer.
bool FirstTwoPoints(CMyObj* obj, Ccmplx out[2])
{
    const Ccmplx* pts = obj->GetPoints(0);
    if (pts == nullptr || obj->GetPointCount(0) < 2)
        return false;
    out[0] = pts[0];
    out[1] = pts[1];
    return true;
}

// Centre and radius of a circle (kind 251): its centre is point 0; the
// radius is the circle's own, or the distance to its second point for a
// circle that carries none.
bool CircleOf(CMyObj* obj, Ccmplx& centre, double& radius)
{
    const Ccmplx* pts = obj->GetPoints(0);
    const int n = pts != nullptr ? obj->GetPointCount(0) : 0;
    if (n < 1)
        return false;
    centre = pts[0];
    const auto* circle = dynamic_cast<const CCircleObj*>(obj);
    if (circle != nullptr && circle->m_radius > 0)
        radius = circle->m_radius;
    else if (n >= 2)
        radius = centre.Distance(pts[1]);
    else
        return false;
    return true;
}

// Every edge of a polyline, the closing one last when closed. Returns the
// number of points the closing edge added (0 for an open polyline).
template <class Fn>
int ForEachEdge(const CVec<Ccmplx>& list, const Ccmplx* pts, int n, bool closed, Fn fn)
{
    if (pts == nullptr || n < 2)
        return 0;
    for (int i = 0; i + 1 < n; ++i) {
        const Ccmplx edge[2] = {pts[i], pts[i + 1]};
        fn(edge);
    }
    if (!closed)
        return 0;
    const int before = list.GetCount();
    const Ccmplx edge[2] = {pts[n - 1], pts[0]};
    fn(edge);
    return list.GetCount() - before;
}

// Moves obj so that its first defining point lands on target.
void MoveObjectTo(CMyObj* obj, const Ccmplx& target)
{
    const Ccmplx first = obj->GetPoint(0, 0);
    obj->Translate(target - first);
    obj->RecalcExtent();
}

// The other free points of a scheme, gathered for one placement.
CPtrVec<CMyObj> s_occupyingPoints;

void CollectOtherPoints(CMyObj* point, CPtrVec<CMyObj>& out)
{
    out.RemoveAll();
    if (point == nullptr || point->m_scheme == nullptr)
        return;
    for (const auto& [key, record] : point->m_scheme->m_records) {
        auto* member = static_cast<CMyObj*>(key);
        if (member != point && member != nullptr && member->m_kind == kPoint)
            out.Add(member);
    }
}

bool CoincidesWithAnyPoint(const Ccmplx& q, const CPtrVec<CMyObj>& points)
{
    for (int i = 0; i < points.GetCount(); ++i) {
        CMyObj* other = points.GetAt(i);
        if (other != nullptr && IsBelowEps(q.Distance(other->GetPoint(0, 0))))
            return true;
    }
    return false;
}

// The index of the point nearest to p (the first of equals) among those keep
// accepts, -1 for none; distance is set to its distance.
template <class Keep>
int NearestAccepted(const CVec<Ccmplx>& points, const Ccmplx& p, Keep keep, double& distance)
{
    int found = -1;
    distance = kDistanceNotFound;
    for (int i = 0; i < points.GetCount(); ++i) {
        if (!keep(points[i]))
            continue;
        const double d = p.Distance(points[i]);
        if (d < distance) {
            distance = d;
            found = i;
        }
    }
    return found;
}

bool AnyPoint(const Ccmplx& /*q*/) { return true; }

// The chosen point and its index handed out; its distance, -1 when none was chosen.
double HandOutChosen(const CVec<Ccmplx>& points, int found, double distance, Ccmplx* out, int* index)
{
    if (found < 0)
        return -1;
    if (out != nullptr)
        *out = points[found];
    if (index != nullptr)
        *index = found;
    return distance;
}

} // namespace

CIntersectionObj::CIntersectionObj(CMyObj* first, CMyObj* second)
    : m_second(second), m_first(first), m_points(nullptr, 0, kGrowthStep)
{
}

CIntersectionObj::~CIntersectionObj() = default;

void CIntersectionObj::Append(const Ccmplx& p) { m_points.Add(p); }

void CIntersectionObj::AppendPoints(const Ccmplx* pts, int n)
{
    if (pts != nullptr && n > 0)
        m_points.Append(pts, n);
}

void CIntersectionObj::Compute()
{
    if (m_first == nullptr || m_second == nullptr)
        return;
    if (IsCircleOrArcKind(m_first) || IsCircleOrArcKind(m_second))
        ComputeCircular();
    else
        ComputeGeneral();
    if ((IsConicKind(m_first) || IsConicKind(m_second)) && !m_points.IsEmpty())
        RefineIntersectionsOnConics(m_first, m_second, m_points);
}

void CIntersectionObj::ComputeCircular()
{
    const bool swapped = !IsCircleOrArcKind(m_first);
    if (swapped)
        std::swap(m_first, m_second);
    if (m_first->m_kind == kCircle)
        CircleAgainst(m_first, m_second);
    else
        ArcAgainst(m_first, m_second);
    if (swapped)
        std::swap(m_first, m_second);
}

void CIntersectionObj::CircleAgainst(CMyObj* circle, CMyObj* other)
{
    Ccmplx c;
    double r = 0;
    if (!CircleOf(circle, c, r))
        return;
    Ccmplx out[2];
    if (auto* curve = dynamic_cast<CMultiPoly*>(other)) {
        ForEachComponent(curve, [&](const Polyline& line) {
            CircleAgainstPolyline(c, r, line.pts, line.n, line.closed);
        });
        return;
    }
    if (IsCircleOrArcKind(other)) {
        int n = 0;
        if (other->m_kind == kCircle) {
            Ccmplx c2;
            double r2 = 0;
            if (CircleOf(other, c2, r2))
                n = IntersectCircles(c, r, c2, r2, out);
        } else if (auto* arc = dynamic_cast<CArcObj*>(other)) {
            n = arc->IntersectCircle(circle, out);
        }
        AppendPoints(out, n);
        return;
    }
    if (!IsGeometric(other))
        return;
    if (IsLineKind(other)) {
        Ccmplx line[2];
        if (!FirstTwoPoints(other, line))
            return;
        const int n = other->m_kind == kHalfLine ? IntersectCircleRay(c, r, line[0], line[1], out)
                                                 : IntersectCircleLine(c, r, line[0], line[1], out);
        AppendPoints(out, n);
        return;
    }
    const Polyline line = PolylineOf(other);
    CircleAgainstPolyline(c, r, line.pts, line.n, line.closed);
}

void CIntersectionObj::CircleAgainstPolyline(const Ccmplx& c, double r, const Ccmplx* pts, int n, bool closed)
{
    const int closing = ForEachEdge(m_points, pts, n, closed, [&](const Ccmplx edge[2]) {
        Ccmplx out[2];
        const int found = IntersectCircleLine(c, r, edge[0], edge[1], out);
        for (int k = 0; k < found; ++k)
            if (IsWithinSegment(out[k], edge))
                Append(out[k]);
    });
    if (closing > 0)
        DropClosingDuplicate();
}

void CIntersectionObj::ArcAgainst(CMyObj* arcObj, CMyObj* other)
{
    auto* arc = dynamic_cast<CArcObj*>(arcObj);
    if (arc == nullptr)
        return;
    Ccmplx out[2];
    if (auto* curve = dynamic_cast<CMultiPoly*>(other)) {
        ForEachComponent(curve, [&](const Polyline& line) {
            ArcAgainstPolyline(arc, line.pts, line.n, line.closed);
        });
        return;
    }
    if (IsCircleOrArcKind(other)) {
        const int n = other->m_kind == kCircle ? arc->IntersectCircle(other, out) : arc->IntersectArc(other, out);
        AppendPoints(out, n);
        return;
    }
    if (!IsGeometric(other))
        return;
    if (IsLineKind(other)) {
        int n = 0;
        Ccmplx line[2];
        if (other->m_kind == kSegment) {
            if (FirstTwoPoints(other, line))
                n = arc->IntersectSegment(line[0], line[1], out);
        } else if (other->m_kind == kHalfLine) {
            n = arc->IntersectRay(other, out);
        } else if (other->m_kind == kLine) {
            n = arc->IntersectLine(other, out);
        }
        AppendPoints(out, n);
        return;
    }
    const Polyline line = PolylineOf(other);
    ArcAgainstPolyline(arc, line.pts, line.n, line.closed);
}

void CIntersectionObj::ArcAgainstPolyline(CMyObj* arcObj, const Ccmplx* pts, int n, bool closed)
{
    auto* arc = static_cast<CArcObj*>(arcObj);
    const int closing = ForEachEdge(m_points, pts, n, closed, [&](const Ccmplx edge[2]) {
        Ccmplx out[2];
        AppendPoints(out, arc->IntersectSegment(edge[0], edge[1], out));
    });
    if (closing > 0)
        DropClosingDuplicate();
}

void CIntersectionObj::ComputeGeneral()
{
    if (IsLineKind(m_first) || IsLineKind(m_second)) {
        ComputeLineKind();
        return;
    }
    auto* curve1 = dynamic_cast<CMultiPoly*>(m_first);
    auto* curve2 = dynamic_cast<CMultiPoly*>(m_second);
    // The pieces of each side: a multi-curve's components, or a geometric
    // shape's polyline.
    auto pieces = [](CMyObj* obj, CMultiPoly* curve) {
        std::vector<Polyline> out;
        if (curve != nullptr)
            ForEachComponent(curve, [&](const Polyline& line) { out.push_back(line); });
        else if (IsGeometric(obj))
            out.push_back(PolylineOf(obj));
        return out;
    };
    if (curve1 == nullptr && !IsGeometric(m_first))
        return;
    const std::vector<Polyline> first = pieces(m_first, curve1);
    const std::vector<Polyline> second = pieces(m_second, curve2);
    for (const Polyline& a : first)
        for (const Polyline& b : second)
            PolylinePolyline(a.pts, a.n, a.closed, b.pts, b.n, b.closed);
}

void CIntersectionObj::ComputeLineKind()
{
    if (!IsLineKind(m_first))
        std::swap(m_first, m_second);
    Ccmplx line[2];
    if (!FirstTwoPoints(m_first, line))
        return;

    if (IsLineKind(m_second)) {
        if (m_first->m_kind > m_second->m_kind) {
            std::swap(m_first, m_second);
            if (!FirstTwoPoints(m_first, line))
                return;
        }
        Ccmplx other[2];
        if (!FirstTwoPoints(m_second, other))
            return;
        const int k1 = m_first->m_kind;
        const int k2 = m_second->m_kind;
        auto usable = [](int k) { return k == kSegment || k == kHalfLine || k == kLine; };
        if (!usable(k1) || !usable(k2))
            return;
        Ccmplx out;
        bool found = false;
        if (k1 == kSegment && k2 == kSegment)
            found = ClassifySegmentIntersection(line, other, out) != 0;
        else if (k1 == kSegment && k2 == kHalfLine)
            found = IntersectSegmentRay(line, other, out);
        else if (k1 == kSegment && k2 == kLine)
            found = IntersectSegmentLine(line, other, out);
        else if (k1 == kHalfLine && k2 == kHalfLine)
            found = IntersectRays(line, other, out);
        else if (k1 == kHalfLine && k2 == kLine)
            found = IntersectRayLine(line, other, out);
        else
            found = IntersectLines(line, other, out);
        if (found)
            Append(out);
        return;
    }

    const int kind = m_first->m_kind;
    if (auto* curve = dynamic_cast<CMultiPoly*>(m_second)) {
        ForEachComponent(curve, [&](const Polyline& piece) {
            LineKindAgainstPolyline(kind, line, piece.pts, piece.n, piece.closed);
        });
        return;
    }
    if (auto* bezier = dynamic_cast<CBezObj*>(m_second)) {
        bezier->CollectSegmentPoints(kind, line, m_points);
        if (bezier->IsClosedCurve())
            DropClosingDuplicate();
        return;
    }
    if (IsGeometric(m_second)) {
        const Polyline piece = PolylineOf(m_second);
        LineKindAgainstPolyline(kind, line, piece.pts, piece.n, piece.closed);
    }
}

void CIntersectionObj::LineKindAgainstPolyline(int kind, const Ccmplx line[2], const Ccmplx* pts, int n,
                                               bool closed)
{
    if (kind != kSegment && kind != kHalfLine && kind != kLine)
        return;
    const int closing = ForEachEdge(m_points, pts, n, closed, [&](const Ccmplx edge[2]) {
        Ccmplx out;
        bool found = false;
        if (kind == kSegment)
            found = ClassifySegmentIntersection(line, edge, out) == 1;
        else if (kind == kHalfLine)
            found = IntersectSegmentRay(edge, line, out);
        else
            found = IntersectSegmentLine(edge, line, out);
        if (found)
            Append(out);
    });
    if (closing > 0)
        DropClosingDuplicate();
}

void CIntersectionObj::PolylinePolyline(const Ccmplx* pts1, int count1, bool closed1, const Ccmplx* pts2,
                                        int count2, bool closed2)
{
    const int closing = ForEachEdge(m_points, pts1, count1, closed1,
                                    [&](const Ccmplx edge[2]) { SegmentPolyline(edge, pts2, count2, closed2); });
    if (closing > 0)
        DropClosingDuplicate();
}

void CIntersectionObj::SegmentPolyline(const Ccmplx seg[2], const Ccmplx* pts, int n, bool closed)
{
    ForEachEdge(m_points, pts, n, closed, [&](const Ccmplx edge[2]) {
        Ccmplx out;
        if (ClassifySegmentIntersection(seg, edge, out) == 1)
            Append(out);
    });
}

void CIntersectionObj::DropClosingDuplicate()
{
    const int n = m_points.GetCount();
    if (n < 2 || !PointsCoincide(m_points[n - 1], m_points[0]))
        return;
    const CVec<Ccmplx> kept(m_points.GetData(), n - 1, kGrowthStep);
    m_points = kept;
}

int CIntersectionObj::NearestPoint(const Ccmplx& p, Ccmplx* out) const
{
    double distance = 0;
    const int found = NearestAccepted(m_points, p, AnyPoint, distance);
    if (found >= 0 && out != nullptr)
        *out = m_points[found];
    return found;
}

int CIntersectionObj::NearestFreePoint(const Ccmplx& p, const CPtrVec<CMyObj>& occupied, Ccmplx* out) const
{
    double distance = 0;
    const int found = NearestAccepted(
        m_points, p, [&](const Ccmplx& q) { return !CoincidesWithAnyPoint(q, occupied); }, distance);
    if (found >= 0 && out != nullptr)
        *out = m_points[found];
    return found;
}

void CIntersectionObj::PickFreeIntersection(CMyObj* point, const Ccmplx& p, Ccmplx* out)
{
    Ccmplx q;
    if (NearestPoint(p, &q) < 0)
        return;
    if (point != nullptr)
        MoveObjectTo(point, q);
    *out = q;
    CollectOtherPoints(point, s_occupyingPoints);
    if (!CoincidesWithAnyPoint(q, s_occupyingPoints))
        return;
    Ccmplx free;
    if (NearestFreePoint(p, s_occupyingPoints, &free) >= 0)
        *out = free;
}

// --- Choosing among the intersections --------------------------------------------------

double NearestIntersection(CMyObj* a, CMyObj* b, const Ccmplx& p, Ccmplx* out, int* index)
{
    if (!IsGeometric(a) || !IsGeometric(b))
        return -1;
    CIntersectionObj work(a, b);
    work.Compute();
    double distance = 0;
    const int found = NearestAccepted(work.m_points, p, AnyPoint, distance);
    return HandOutChosen(work.m_points, found, distance, out, index);
}

double FarthestIntersection(CMyObj* a, CMyObj* b, const Ccmplx& p, Ccmplx* out, int* index)
{
    if (!IsGeometric(a) || !IsGeometric(b))
        return -1;
    CIntersectionObj work(a, b);
    work.Compute();
    int found = -1;
    double best = 0;
    for (int i = 0; i < work.m_points.GetCount(); ++i) {
        const double d = p.Distance(work.m_points[i]);
        // The first point counts even at distance 0, so an intersection at p
        // itself is still found.
        if (found < 0 || d > best) {
            best = d;
            found = i;
        }
    }
    return HandOutChosen(work.m_points, found, best, out, index);
}

double NearestIntersectionOnSide(CMyObj* a, CMyObj* b, const Ccmplx& p, const Ccmplx side[2], Ccmplx* out,
                                 int* pos)
{
    if (pos != nullptr)
        *pos = -1;
    if (!IsGeometric(a) || !IsGeometric(b))
        return -1;
    CIntersectionObj work(a, b);
    work.Compute();
    double distance = 0;
    const int found = NearestAccepted(
        work.m_points, p, [&](const Ccmplx& q) { return AreOnSameSide(side, p, q); }, distance);
    return HandOutChosen(work.m_points, found, distance, out, pos);
}

double NearestIntersectionInList(CObList& objects, const Ccmplx& p, Ccmplx* out, CMyObj** first,
                                 CMyObj** second, int* index)
{
    NumberObjectListFrom0(objects, true);
    std::vector<CMyObj*> numbered;
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;)
        if (auto* obj = dynamic_cast<CMyObj*>(objects.GetNext(pos)))
            numbered.push_back(obj);
    double best = kDistanceNotFound;
    bool found = false;
    for (size_t i = 0; i < numbered.size(); ++i) {
        for (size_t j = i + 1; j < numbered.size(); ++j) {
            Ccmplx q;
            int k = -1;
            const double d = NearestIntersection(numbered[i], numbered[j], p, &q, &k);
            if (d > -0.01 && d < best) {
                best = d;
                found = true;
                if (out != nullptr)
                    *out = q;
                if (first != nullptr)
                    *first = numbered[i];
                if (second != nullptr)
                    *second = numbered[j];
                if (index != nullptr)
                    *index = k;
            }
        }
    }
    return found ? best : -1;
}

bool PlaceAtNearestFreeIntersection(CMyObj* point, CMyObj* a, CMyObj* b, const Ccmplx& p, Ccmplx* out)
{
    if (!IsGeometric(a) || !IsGeometric(b))
        return false;
    CIntersectionObj work(a, b);
    work.Compute();
    const int n = work.m_points.GetCount();
    if (n == 0)
        return false;
    if (n == 1) {
        *out = work.m_points[0];
        return true;
    }
    work.PickFreeIntersection(point, p, out);
    return true;
}
