/*
 * Finds the points where two shapes meet and chooses one of them by distance. Compute sorts both
 * shapes into families, looks the pair up in a table and runs the rule found there, which appends
 * its points to m_points; if a conic takes part, the points are refined afterwards. The free
 * functions at the end each build a work object on the stack, call Compute once and then choose
 * from its list. Edge loops share ForEachEdge, whose result decides whether a crossing found twice
 * at the first vertex of a closed outline is dropped. Placing a point also uses the file-wide list
 * s_occupyingPoints, refilled for each placement that needs it, so placements must not overlap.
 */
#include "figures/IntersectionObj.h"

#include <vector>

#include "core/KindIds.h"
#include "core/PairRules.h"
#include "core/Tolerance.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"
#include "core/CmplxPolyline.h"
#include "figures/Arc.h"
#include "figures/Point.h"
#include "figures/Curves.h"
#include "objects/KindTests.h"
#include "objects/ObjectNumbering.h"
#include "objects/Scheme.h"

namespace {

constexpr int kGrowthStep = 20;

bool IsGeometric(const CMyObj* obj) { return IsPointLikeKind(obj); }

// A polyline of an object: its defining points (component 0).
struct Polyline {
    // Only the pointer is held, so the points must stay in place while the Polyline is in use.
    const Ccmplx* pts = nullptr;
    int n = 0;
    bool closed = false;
};

// No points for an object that is not geometric.
Polyline PolylineOf(CMyObj* obj)
{
    Polyline line;
    if (!IsGeometric(obj))
        return line;
    line.pts = obj->GetPoints(0);
    // A null pointer forces the count to 0, so later loops see an empty polyline instead of
    // reading through it.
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
    // The count is read once, so f must not add or remove components.
    const int components = curve->GetCompoCount();
    for (int i = 0; i < components; ++i)
        f(Component(curve, i));
}

// The first two defining points; false when the object has fewer.
bool FirstTwoCurvePoints(CMyObj* obj, Ccmplx out[2])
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
    // A stored radius counts only when it is above 0. Without one, centre (0,0) and second point
    // (3,4) give radius 5; with a single point the call fails, though centre has been written by
    // then.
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
    // Fewer than two points make no edge, not even a closing one.
    if (pts == nullptr || n < 2)
        return 0;
    // With n points this gives n - 1 edges: four points make three, and a closed outline adds a
    // fourth from the last point back to the first.
    for (int i = 0; i + 1 < n; ++i) {
        const Ccmplx edge[2] = {pts[i], pts[i + 1]};
        fn(edge);
    }
    if (!closed)
        return 0;
    // Taken after the open edges are done, so the difference counts only what the closing edge
    // added. This works only if list is the one fn appends to.
    const int before = list.GetCount();
    const Ccmplx edge[2] = {pts[n - 1], pts[0]};
    fn(edge);
    return list.GetCount() - before;
}

// The other free points of a scheme, gathered for one placement.
CPtrVec<CMyObj> s_occupyingPoints;

void CollectOtherPoints(CMyObj* point, CPtrVec<CMyObj>& out)
{
    // Emptied first, so that pointers from an earlier placement do not linger. Without a point or
    // a scheme the list stays empty and no place counts as occupied.
    out.RemoveAll();
    if (point != nullptr && point->m_scheme != nullptr)
        point->m_scheme->CollectMembersOfKind(kPoint, out, point);
}

bool CoincidesWithAnyPoint(const Ccmplx& q, const CPtrVec<CMyObj>& points)
{
    for (int i = 0; i < points.GetCount(); ++i) {
        CMyObj* other = points.GetAt(i);
        // Coinciding means a distance below the shared tolerance, not equal coordinates.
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
    // The search starts from the not-found distance, and this value stays in distance when nothing
    // is accepted; callers must go by the index -1.
    distance = kDistanceNotFound;
    for (int i = 0; i < points.GetCount(); ++i) {
        if (!keep(points[i]))
            continue;
        const double d = p.Distance(points[i]);
        // The strict comparison keeps the first of equals: distances 5, 2, 2 choose index 1.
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
    // Without a choice, out and index are left as the caller set them.
    if (found < 0)
        return -1;
    if (out != nullptr)
        *out = points[found];
    if (index != nullptr)
        *index = found;
    return distance;
}

// How two shapes meet depends on their families. The rules name the leading
// shape first: a circle or an arc leads anything, a line kind anything but
// those, and of two line kinds the one of smaller kind number (segment, ray,
// line); between the other shapes the pair keeps its order.
enum class ShapeFamily {
    Circle,    // kind 251
    Arc,       // kinds 252..268
    Segment,   // 61
    Ray,       // 71
    Line,      // 81
    OtherLine, // the rest of 61..81
    MultiCurve,
    Bezier,
    Polyline, // any other geometric shape: its defining points
    None,     // not geometric: meets nothing
};

bool IsMultiCurve(CMyObj* obj) { return dynamic_cast<CMultiPoly*>(obj) != nullptr; }

// The order of the tests decides the family: kind numbers come before classes, and the
// defining-point polyline is the last resort. obj must not be null, since its kind is read at
// once.
ShapeFamily FamilyOf(CMyObj* obj)
{
    if (obj->m_kind == kCircle)
        return ShapeFamily::Circle;
    // Circles have already returned, so what passes here is an arc.
    if (IsCircleOrArcKind(obj))
        return ShapeFamily::Arc;
    if (IsLineKind(obj)) {
        switch (obj->m_kind) {
        case kSegment:
            return ShapeFamily::Segment;
        case kHalfLine:
            return ShapeFamily::Ray;
        case kLine:
            return ShapeFamily::Line;
        default:
            return ShapeFamily::OtherLine;
        }
    }
    // Multi-curves and Bezier curves must be caught before the fallback, which would treat them as
    // a plain polyline of defining points.
    if (IsMultiCurve(obj))
        return ShapeFamily::MultiCurve;
    if (dynamic_cast<CBezObj*>(obj) != nullptr)
        return ShapeFamily::Bezier;
    return IsGeometric(obj) ? ShapeFamily::Polyline : ShapeFamily::None;
}

bool IsCircular(ShapeFamily f) { return f == ShapeFamily::Circle || f == ShapeFamily::Arc; }

bool SegmentsCross(const Ccmplx a[2], const Ccmplx b[2], Ccmplx& out)
{
    // Any non-zero class counts here, so two segments can meet where only their lines cross. The
    // edge loops accept class 1 alone; the two tests are not interchangeable.
    return ClassifySegmentIntersection(a, b, out) != 0;
}

} // namespace

// Nothing is computed yet, and the shapes are only pointed to, so they must outlive this object.
// The initialisers follow the declaration order of the members, m_second first.
CIntersectionObj::CIntersectionObj(CMyObj* first, CMyObj* second)
    : m_second(second), m_first(first), m_points(nullptr, 0, kGrowthStep)
{
}

CIntersectionObj::~CIntersectionObj() = default;

void CIntersectionObj::Append(const Ccmplx& p) { m_points.Add(p); }

void CIntersectionObj::AppendPoints(const Ccmplx* pts, int n)
{
    // A count of 0 or less adds nothing, so the rules can pass on the result of an intersection
    // call without testing it.
    if (pts != nullptr && n > 0)
        m_points.Append(pts, n);
}

// The rules of the pairs of families; each appends what it finds.
struct IntersectionRules {
    using Rule = void (*)(CIntersectionObj& work, CMyObj* lead, CMyObj* other);

    static void MeetNothing(CIntersectionObj& /*work*/, CMyObj* /*lead*/, CMyObj* /*other*/) {}

    // A circle first: its centre and radius, or nothing.
    static void CircleCircle(CIntersectionObj& work, CMyObj* circle, CMyObj* other)
    {
        Ccmplx c, c2;
        double r = 0, r2 = 0;
        Ccmplx out[2];
        // The inner call fills out and returns the count before AppendPoints starts to read, so
        // one buffer serves both. The same pattern returns in the rules below.
        if (CircleOf(circle, c, r) && CircleOf(other, c2, r2))
            work.AppendPoints(out, IntersectCircles(c, r, c2, r2, out));
    }
    static void CircleArc(CIntersectionObj& work, CMyObj* circle, CMyObj* other)
    {
        Ccmplx c;
        double r = 0;
        auto* arc = dynamic_cast<CArcObj*>(other);
        Ccmplx out[2];
        // Here c and r only prove that the circle is usable; the arc does the work from the circle
        // object itself.
        if (CircleOf(circle, c, r) && arc != nullptr)
            work.AppendPoints(out, arc->IntersectCircle(circle, out));
    }
    // The points of the whole line, also beyond a segment's ends.
    static void CircleLine(CIntersectionObj& work, CMyObj* circle, CMyObj* other)
    {
        Ccmplx c, line[2], out[2];
        double r = 0;
        if (CircleOf(circle, c, r) && FirstTwoCurvePoints(other, line))
            work.AppendPoints(out, IntersectCircleLine(c, r, line[0], line[1], out));
    }
    static void CircleRay(CIntersectionObj& work, CMyObj* circle, CMyObj* other)
    {
        Ccmplx c, line[2], out[2];
        double r = 0;
        if (CircleOf(circle, c, r) && FirstTwoCurvePoints(other, line))
            work.AppendPoints(out, IntersectCircleRay(c, r, line[0], line[1], out));
    }
    static void CirclePolyline(CIntersectionObj& work, CMyObj* circle, CMyObj* other)
    {
        Ccmplx c;
        double r = 0;
        if (!CircleOf(circle, c, r))
            return;
        const Polyline line = PolylineOf(other);
        work.CircleAgainstPolyline(c, r, line.pts, line.n, line.closed);
    }
    static void CircleMultiCurve(CIntersectionObj& work, CMyObj* circle, CMyObj* other)
    {
        Ccmplx c;
        double r = 0;
        if (!CircleOf(circle, c, r))
            return;
        // The static_cast holds because this rule is reached only for the multi-curve family,
        // which Compute assigns after a dynamic_cast test.
        ForEachComponent(static_cast<CMultiPoly*>(other), [&](const Polyline& line) {
            work.CircleAgainstPolyline(c, r, line.pts, line.n, line.closed);
        });
    }

    // An arc first: its own intersections, or nothing when it is no arc object.
    template <int (CArcObj::*Meet)(CMyObj*, Ccmplx*)>
    static void ArcAgainstObject(CIntersectionObj& work, CMyObj* arcObj, CMyObj* other)
    {
        // There is room for two points, so no method used as Meet may write more.
        Ccmplx out[2];
        if (auto* arc = dynamic_cast<CArcObj*>(arcObj))
            work.AppendPoints(out, (arc->*Meet)(other, out));
    }
    static void ArcSegment(CIntersectionObj& work, CMyObj* arcObj, CMyObj* other)
    {
        Ccmplx line[2], out[2];
        auto* arc = dynamic_cast<CArcObj*>(arcObj);
        if (arc != nullptr && FirstTwoCurvePoints(other, line))
            work.AppendPoints(out, arc->IntersectSegment(line[0], line[1], out));
    }
    static void ArcPolyline(CIntersectionObj& work, CMyObj* arcObj, CMyObj* other)
    {
        // This test is what allows ArcAgainstPolyline to use a static_cast.
        if (dynamic_cast<CArcObj*>(arcObj) == nullptr)
            return;
        const Polyline line = PolylineOf(other);
        work.ArcAgainstPolyline(arcObj, line.pts, line.n, line.closed);
    }
    static void ArcMultiCurve(CIntersectionObj& work, CMyObj* arcObj, CMyObj* other)
    {
        if (dynamic_cast<CArcObj*>(arcObj) == nullptr)
            return;
        ForEachComponent(static_cast<CMultiPoly*>(other), [&](const Polyline& line) {
            work.ArcAgainstPolyline(arcObj, line.pts, line.n, line.closed);
        });
    }

    // Two line kinds, the smaller kind first: one point at most.
    template <bool (*Meet)(const Ccmplx*, const Ccmplx*, Ccmplx&)>
    static void LinePair(CIntersectionObj& work, CMyObj* first, CMyObj* second)
    {
        Ccmplx line[2], other[2], out;
        // The chain stops at the first failure, so Meet sees two complete pairs of points and out
        // is appended only after Meet has set it.
        if (FirstTwoCurvePoints(first, line) && FirstTwoCurvePoints(second, other) && Meet(line, other, out))
            work.Append(out);
    }

    // A line kind first, against edges.
    static void LineKindPolyline(CIntersectionObj& work, CMyObj* lineObj, CMyObj* other)
    {
        Ccmplx line[2];
        if (!FirstTwoCurvePoints(lineObj, line))
            return;
        const Polyline piece = PolylineOf(other);
        work.LineKindAgainstPolyline(lineObj->m_kind, line, piece.pts, piece.n, piece.closed);
    }
    static void LineKindMultiCurve(CIntersectionObj& work, CMyObj* lineObj, CMyObj* other)
    {
        Ccmplx line[2];
        if (!FirstTwoCurvePoints(lineObj, line))
            return;
        ForEachComponent(static_cast<CMultiPoly*>(other), [&](const Polyline& piece) {
            work.LineKindAgainstPolyline(lineObj->m_kind, line, piece.pts, piece.n, piece.closed);
        });
    }
    // The curve's own intersection with a line kind, whatever the kind.
    static void LineKindBezier(CIntersectionObj& work, CMyObj* lineObj, CMyObj* other)
    {
        Ccmplx line[2];
        if (!FirstTwoCurvePoints(lineObj, line))
            return;
        // FamilyOf has already confirmed the class by dynamic_cast.
        auto* bezier = static_cast<CBezObj*>(other);
        // The curve appends straight to m_points. For a closed curve the end check follows whether
        // or not the last stretch found a point.
        bezier->CollectSegmentPoints(lineObj->m_kind, line, work.m_points);
        if (bezier->IsClosedCurve())
            work.DropClosingDuplicate();
    }

    // Neither circular nor a line kind: every piece of the first (a
    // multi-curve's components, another shape's polyline) against every
    // piece of the second, in order.
    static void Pieces(CIntersectionObj& work, CMyObj* first, CMyObj* second)
    {
        // The result is ordered by the pieces of the first shape, then by those of the second: two
        // pieces against three make six calls, the first three with piece 0 of the first shape.
        const std::vector<Polyline> a = PiecesOf(first);
        const std::vector<Polyline> b = PiecesOf(second);
        for (const Polyline& p : a)
            for (const Polyline& q : b)
                work.PolylinePolyline(p.pts, p.n, p.closed, q.pts, q.n, q.closed);
    }

private:
    // The multi-curve test comes first, because such an object may also count as geometric and
    // would then shrink to its component 0. A Bezier curve enters as its defining points.
    static std::vector<Polyline> PiecesOf(CMyObj* obj)
    {
        std::vector<Polyline> out;
        if (auto* curve = dynamic_cast<CMultiPoly*>(obj))
            ForEachComponent(curve, [&](const Polyline& line) { out.push_back(line); });
        else if (IsGeometric(obj))
            out.push_back(PolylineOf(obj));
        return out;
    }
};

namespace {

using F = ShapeFamily;
using X = IntersectionRules;

// The lead first; a pair is looked up as it comes, then reversed. A pair
// without a row meets nothing.
constexpr PairRow<ShapeFamily, X::Rule> s_intersectionRows[] = {
    // lead          other           rule
    {F::Circle,      F::Circle,      X::CircleCircle},
    {F::Circle,      F::Arc,         X::CircleArc},
    {F::Circle,      F::Segment,     X::CircleLine},
    {F::Circle,      F::Ray,         X::CircleRay},
    {F::Circle,      F::Line,        X::CircleLine},
    {F::Circle,      F::OtherLine,   X::CircleLine},
    {F::Circle,      F::MultiCurve,  X::CircleMultiCurve},
    {F::Circle,      F::Bezier,      X::CirclePolyline},
    {F::Circle,      F::Polyline,    X::CirclePolyline},

    {F::Arc,         F::Circle,      X::ArcAgainstObject<&CArcObj::IntersectCircle>},
    {F::Arc,         F::Arc,         X::ArcAgainstObject<&CArcObj::IntersectArc>},
    {F::Arc,         F::Segment,     X::ArcSegment},
    {F::Arc,         F::Ray,         X::ArcAgainstObject<&CArcObj::IntersectRay>},
    {F::Arc,         F::Line,        X::ArcAgainstObject<&CArcObj::IntersectLine>},
    {F::Arc,         F::MultiCurve,  X::ArcMultiCurve},
    {F::Arc,         F::Bezier,      X::ArcPolyline},
    {F::Arc,         F::Polyline,    X::ArcPolyline},

    // The segments need not reach the crossing of their lines.
    {F::Segment,     F::Segment,     X::LinePair<SegmentsCross>},
    {F::Segment,     F::Ray,         X::LinePair<IntersectSegmentRay>},
    {F::Segment,     F::Line,        X::LinePair<IntersectSegmentLine>},
    {F::Ray,         F::Ray,         X::LinePair<IntersectRays>},
    {F::Ray,         F::Line,        X::LinePair<IntersectRayLine>},
    {F::Line,        F::Line,        X::LinePair<IntersectLines>},

    {F::Segment,     F::MultiCurve,  X::LineKindMultiCurve},
    {F::Ray,         F::MultiCurve,  X::LineKindMultiCurve},
    {F::Line,        F::MultiCurve,  X::LineKindMultiCurve},
    {F::Segment,     F::Bezier,      X::LineKindBezier},
    {F::Ray,         F::Bezier,      X::LineKindBezier},
    {F::Line,        F::Bezier,      X::LineKindBezier},
    {F::OtherLine,   F::Bezier,      X::LineKindBezier},
    {F::Segment,     F::Polyline,    X::LineKindPolyline},
    {F::Ray,         F::Polyline,    X::LineKindPolyline},
    {F::Line,        F::Polyline,    X::LineKindPolyline},

    {F::MultiCurve,  F::MultiCurve,  X::Pieces},
    {F::MultiCurve,  F::Bezier,      X::Pieces},
    {F::MultiCurve,  F::Polyline,    X::Pieces},
    {F::Bezier,      F::MultiCurve,  X::Pieces},
    {F::Bezier,      F::Bezier,      X::Pieces},
    {F::Bezier,      F::Polyline,    X::Pieces},
    {F::Polyline,    F::MultiCurve,  X::Pieces},
    {F::Polyline,    F::Bezier,      X::Pieces},
    {F::Polyline,    F::Polyline,    X::Pieces},
};

// MeetNothing is the rule given for pairs without a row.
constexpr PairTable<ShapeFamily, X::Rule> s_intersectionRules(s_intersectionRows, X::MeetNothing);
// Checked at compile time, so a second row for the same pair stops the build instead of leaving
// two rules for it.
static_assert(s_intersectionRules.PairsAreDistinct());

} // namespace

void CIntersectionObj::Compute()
{
    if (m_first == nullptr || m_second == nullptr)
        return;
    // FamilyOf goes by kind before class, so a multi-curve with a line kind comes out as a line
    // family. The correction below matters for such an object when it faces a circle or an arc.
    ShapeFamily first = FamilyOf(m_first);
    ShapeFamily second = FamilyOf(m_second);
    // Facing a circle or an arc, a multi-curve counts by its components
    // whatever its kind; of two circular shapes the first leads.
    if (IsCircular(first)) {
        if (IsMultiCurve(m_second))
            second = ShapeFamily::MultiCurve;
    } else if (IsCircular(second) && IsMultiCurve(m_first)) {
        first = ShapeFamily::MultiCurve;
    }
    // The pair is tried as given, then swapped together with its objects. A segment and a circle
    // have no row in that order, so the reversed row runs CircleLine with m_second as the circle.
    // Arc and circle have a row of their own, so the arc leads there. If neither order has a row,
    // the list stays as it was.
    if (const auto* row = s_intersectionRules.FindRow(first, second))
        row->rule(*this, m_first, m_second);
    else if (const auto* reversed = s_intersectionRules.FindRow(second, first))
        reversed->rule(*this, m_second, m_first);
    // Must come after the rule, since it works on the points found. The shapes are passed in their
    // original order, even when the rule ran with them swapped.
    if ((IsConicKind(m_first) || IsConicKind(m_second)) && !m_points.IsEmpty())
        RefineIntersectionsOnConics(m_first, m_second, m_points);
}

void CIntersectionObj::CircleAgainstPolyline(const Ccmplx& c, double r, const Ccmplx* pts, int n, bool closed)
{
    // Each edge is met as an endless line, so points beyond its ends have to be filtered out. For
    // radius 5 around (0,0) and the edge (0,0) to (10,0), the line gives (5,0) and (-5,0), and
    // only (5,0) lies within the edge.
    const int closing = ForEachEdge(m_points, pts, n, closed, [&](const Ccmplx edge[2]) {
        Ccmplx out[2];
        const int found = IntersectCircleLine(c, r, edge[0], edge[1], out);
        for (int k = 0; k < found; ++k)
            if (IsWithinSegment(out[k], edge))
                Append(out[k]);
    });
    // An open polyline returns 0 here, so its last point is never compared with its first, even if
    // both ends touch.
    if (closing > 0)
        DropClosingDuplicate();
}

void CIntersectionObj::ArcAgainstPolyline(CMyObj* arcObj, const Ccmplx* pts, int n, bool closed)
{
    // Callers must have checked the class; this cast does not.
    auto* arc = static_cast<CArcObj*>(arcObj);
    const int closing = ForEachEdge(m_points, pts, n, closed, [&](const Ccmplx edge[2]) {
        Ccmplx out[2];
        AppendPoints(out, arc->IntersectSegment(edge[0], edge[1], out));
    });
    if (closing > 0)
        DropClosingDuplicate();
}

void CIntersectionObj::LineKindAgainstPolyline(int kind, const Ccmplx line[2], const Ccmplx* pts, int n,
                                               bool closed)
{
    // Only these three kinds have an edge test; any other line kind adds nothing.
    if (kind != kSegment && kind != kHalfLine && kind != kLine)
        return;
    // The cross product of the line's direction with the vector to p: its sign tells the side and
    // 0 means on the line. For the line (0,0) to (1,0), the point (2,3) gives 3 and (2,-3) gives
    // -3.
    const Ccmplx direction = line[1] - line[0];
    const auto sideOf = [&](const Ccmplx& p) {
        const Ccmplx v = p - line[0];
        return direction.x * v.y - direction.y * v.x;
    };
    // Holds the start of the edge before the current one; for the first edge it is that edge's own
    // start. The condition avoids reading pts[0] of an empty polyline.
    Ccmplx previousStart = pts != nullptr && n > 0 ? pts[0] : Ccmplx();
    const int closing = ForEachEdge(m_points, pts, n, closed, [&](const Ccmplx edge[2]) {
        Ccmplx out;
        bool found = false;
        if (kind == kSegment)
            found = ClassifySegmentIntersection(line, edge, out) == 1;
        else if (kind == kHalfLine)
            found = IntersectSegmentRay(edge, line, out);
        else
            found = IntersectSegmentLine(edge, line, out);
        // The line passing through the vertex two edges share crosses once;
        // touching the polyline there (both neighbours on one side) stays a
        // double point, as a tangent does.
        const bool repeated = !m_points.IsEmpty() && PointsCoincide(out, m_points[m_points.GetCount() - 1]);
        // Take the line y = 0 and the vertices (0,1), (1,0), (2,1), with both edges reporting
        // (1,0): the outer vertices give 1 * 1 > 0, so the point is kept twice. If the last vertex
        // is (2,-1), the product is -1 and the second report is dropped.
        const bool touching = sideOf(previousStart) * sideOf(edge[1]) > 0;
        if (found && (!repeated || touching))
            Append(out);
        // Updated for every edge, also when nothing was found; otherwise the side test on the next
        // edge would use a vertex that is not its neighbour.
        previousStart = edge[0];
    });
    if (closing > 0)
        DropClosingDuplicate();
}

void CIntersectionObj::PolylinePolyline(const Ccmplx* pts1, int count1, bool closed1, const Ccmplx* pts2,
                                        int count2, bool closed2)
{
    // Every edge of the first outline runs against the whole second one, so closing counts all
    // points that the first outline's closing edge found there.
    const int closing = ForEachEdge(m_points, pts1, count1, closed1,
                                    [&](const Ccmplx edge[2]) { SegmentPolyline(edge, pts2, count2, closed2); });
    if (closing > 0)
        DropClosingDuplicate();
}

void CIntersectionObj::SegmentPolyline(const Ccmplx seg[2], const Ccmplx* pts, int n, bool closed)
{
    ForEachEdge(m_points, pts, n, closed, [&](const Ccmplx edge[2]) {
        Ccmplx out;
        // Only class 1 counts; the other non-zero classes, which SegmentsCross accepts, are passed
        // over here.
        if (ClassifySegmentIntersection(seg, edge, out) == 1)
            Append(out);
    });
}

void CIntersectionObj::DropClosingDuplicate()
{
    const int n = m_points.GetCount();
    // With a single point, last and first are the same entry; without the size test the only
    // crossing would be removed.
    if (n < 2 || !PointsCoincide(m_points[n - 1], m_points[0]))
        return;
    // The shortened list is built as a new vector and assigned back: of five points the first four
    // stay, in their order.
    const CVec<Ccmplx> kept(m_points.GetData(), n - 1, kGrowthStep);
    m_points = kept;
}

int CIntersectionObj::NearestPoint(const Ccmplx& p, Ccmplx* out) const
{
    // Only the index is returned; the distance is needed for the search alone.
    double distance = 0;
    const int found = NearestAccepted(m_points, p, AnyPoint, distance);
    if (found >= 0 && out != nullptr)
        *out = m_points[found];
    return found;
}

int CIntersectionObj::NearestFreePoint(const Ccmplx& p, const CPtrVec<CMyObj>& occupied, Ccmplx* out) const
{
    double distance = 0;
    // Occupied points are skipped during the search, so the result is the nearest of the rest, not
    // a yes or no about the nearest one.
    const int found = NearestAccepted(
        m_points, p, [&](const Ccmplx& q) { return !CoincidesWithAnyPoint(q, occupied); }, distance);
    if (found >= 0 && out != nullptr)
        *out = m_points[found];
    return found;
}

// out must not be null here, unlike in the two searches above. With an empty list neither point
// nor *out changes.
void CIntersectionObj::PickFreeIntersection(CMyObj* point, const Ccmplx& p, Ccmplx* out)
{
    Ccmplx q;
    if (NearestPoint(p, &q) < 0)
        return;
    // The point moves to the nearest intersection in any case, and *out gets the same place as the
    // fallback. When a free place is chosen below, only *out changes; moving the point there is
    // left to the caller.
    CPointObj::MoveTo(point, q);
    *out = q;
    // Gathered without point itself, which now stands at q and would otherwise make q look
    // occupied.
    CollectOtherPoints(point, s_occupyingPoints);
    if (!CoincidesWithAnyPoint(q, s_occupyingPoints))
        return;
    Ccmplx free;
    // If every intersection is occupied, *out keeps the nearest one.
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
    // The index is a position in the order found, and the list itself ends with this call.
    const int found = NearestAccepted(work.m_points, p, AnyPoint, distance);
    return HandOutChosen(work.m_points, found, distance, out, index);
}

double FarthestIntersection(CMyObj* a, CMyObj* b, const Ccmplx& p, Ccmplx* out, int* index)
{
    if (!IsGeometric(a) || !IsGeometric(b))
        return -1;
    CIntersectionObj work(a, b);
    work.Compute();
    // The index, not the distance, tells whether a point has been taken. Later ones must be
    // strictly farther, so distances 3, 7, 7 choose index 1.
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
    // Set before any return, so the caller reads -1 on each failing path; out is not touched on
    // those paths.
    if (pos != nullptr)
        *pos = -1;
    if (!IsGeometric(a) || !IsGeometric(b))
        return -1;
    CIntersectionObj work(a, b);
    work.Compute();
    double distance = 0;
    // The side test runs within the search, so a nearer point across the line cannot hide a
    // farther one on p's side.
    const int found = NearestAccepted(
        work.m_points, p, [&](const Ccmplx& q) { return AreOnSameSide(side, p, q); }, distance);
    return HandOutChosen(work.m_points, found, distance, out, pos);
}

double NearestIntersectionInList(CObList& objects, const Ccmplx& p, Ccmplx* out, CMyObj** first,
                                 CMyObj** second, int* index)
{
    NumberObjectListFrom0(objects, true);
    // The pair loop needs access by index. Entries that are not CMyObj are left out.
    std::vector<CMyObj*> numbered;
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;)
        if (auto* obj = dynamic_cast<CMyObj*>(objects.GetNext(pos)))
            numbered.push_back(obj);
    double best = kDistanceNotFound;
    bool found = false;
    // Each unordered pair is tried once, with the earlier object first: four objects make six
    // pairs. The full intersection is computed for each pair, so the cost grows with the square of
    // the list.
    for (size_t i = 0; i < numbered.size(); ++i) {
        for (size_t j = i + 1; j < numbered.size(); ++j) {
            Ccmplx q;
            int k = -1;
            const double d = NearestIntersection(numbered[i], numbered[j], p, &q, &k);
            // A failed pair returns -1, while a meeting exactly at p returns 0; the bound between
            // them lets 0 through. Of equally near results the first pair stays.
            if (d > -0.01 && d < best) {
                best = d;
                found = true;
                // The outputs are written together at each improvement, so they describe the same
                // pair; null ones are skipped.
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
    // A single intersection is taken even if another point stands there, and point itself is not
    // moved in this case.
    if (n == 1) {
        *out = work.m_points[0];
        return true;
    }
    // The list has at least two points here, so *out is sure to be set before true is returned.
    work.PickFreeIntersection(point, p, out);
    return true;
}
