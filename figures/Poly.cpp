/*
 * Implements open polylines and closed polygons over one vertex array that can have more room than
 * vertices: m_count says how many are valid, m_capacity how many fit. Growth goes through Reserve,
 * which may replace the array, so pointers into m_pts do not outlive a call that adds vertices.
 * The closed class shares storage and differs in its measures, which include the side from the
 * last vertex to the first. Other methods fill the vertices from groups or from a stretch of
 * another curve, and record drags as offsets in dependency parameters.
 */
#include "figures/Poly.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <vector>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxPolyline.h"
#include "core/CmplxPolylineMeasure.h"
#include "figures/MultiPoly.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

IMPLEMENT_SERIAL(CPoly, CShapeObj, 0)
IMPLEMENT_SERIAL(CPolyClos, CPoly, 0)

int CPoly::s_growStep = 20;

namespace {

// Room beyond the vertices that a loaded polyline is given at most: room
// holds no vertex, so a damaged record asking for more loses nothing, and
// no drawing builds up as much (growth adds a block per copy or load).
constexpr int kMostStoredRoom = 1 << 16;

// The parameter that keeps a dragged polygon's offset: 6 + its position.
constexpr int kOffsetParameter = 6;

// Parameter i of values, the list lengthened with zero points; then the
// vector added to it as a point.
void AddToPointParameter(CVec<CVnt>& values, int i, const Ccmplx& v)
{
    while (values.GetCount() <= i)
        if (values.Add(CVnt(Ccmplx())) < 0)
            return;
    const Ccmplx before = values[i].GetType() == vntPoint ? values[i].GetPoint() : Ccmplx();
    values[i] = CVnt(before + v);
}

} // namespace

// --- Construction and the record ----------------------------------------------------

CPoly::CPoly(const CPoly& src) : CShapeObj(src)
{
    // Carries over the spare room as well as the vertices. For 5 vertices in a block of 20,
    // Reserve(15) needs 20 places and, unless the base copy already has them, takes 40.
    const int room = src.m_capacity - src.m_count;
    if (room > 0)
        Reserve(room);
}

CPoly& CPoly::operator=(const CPoly& src)
{
    if (this != &src) {
        CShapeObj::operator=(src);
        const int room = src.m_capacity - src.m_count;
        if (room > 0)
            Reserve(room);
    }
    return *this;
}

void CPoly::Serialize(CArchive& ar)
{
    CShapeObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_capacity;
        return;
    }
    int stored = 0;
    ar >> stored;
    // The stored number is the whole capacity, so the vertices, already read by the base part, are
    // subtracted; a value not above m_count asks for nothing.
    if (stored > m_count)
        Reserve(std::min(stored - m_count, kMostStoredRoom));
}

CMyObj* CPoly::Clone() const { return new (std::nothrow) CPoly(*this); }

void CPoly::SetAllPoints(const Ccmplx& p) { SetAllPointsN(p, 2); }

// --- Room and vertex counts --------------------------------------------------------

int CPoly::Reserve(int n)
{
    if (n < 1)
        return 0;
    // Summed in 64 bits, as the count plus n may exceed an int.
    const long long needed = static_cast<long long>(m_count) + n;
    if (m_capacity >= needed)
        return 1;
    const int step = s_growStep > 0 ? s_growStep : 1;
    // Rounds up to a block strictly larger than needed: with a step of 20, 5 gives 20 and 40 gives
    // 60, so appending one by one does not reallocate each time.
    const long long capacity = (needed / step + 1) * step;
    Ccmplx* grown = capacity <= INT_MAX ? NewPoints(static_cast<size_t>(capacity)) : nullptr;
    if (grown == nullptr) {
        ErrorOutOfMemory(kPointVectorOutOfMemoryText);
        return 0;
    }
    // The vertices must be copied before AdoptPoints puts the new array in place of m_pts.
    if (m_pts != nullptr)
        std::copy(m_pts, m_pts + m_count, grown);
    AdoptPoints(grown, m_count, static_cast<int>(capacity));
    return 1;
}

// Growing returns Reserve's result, and the added vertices are not set here, so the caller must
// fill them. Otherwise the result is the difference, zero or negative: 0 also means that the count
// already matched, so a caller testing for failure must first know that n is larger.
int CPoly::SetPointCount(int n)
{
    const int missing = n - m_count;
    if (missing > 0) {
        const int result = Reserve(missing);
        if (result != 0)
            m_count = n;
        return result;
    }
    m_count = std::max(n, 0);
    return missing;
}

int CPoly::AppendPoints(const Ccmplx* pts, int n)
{
    // Reserve answers 0 for such an n, so an empty append reports 0 just as a failed one does.
    if (n < 1)
        return Reserve(n);
    // The source may lie in the block that the reservation replaces.
    std::vector<Ccmplx> source;
    if (pts != nullptr)
        source.assign(pts, pts + n);
    const int result = Reserve(n);
    if (result == 0)
        return 0;
    // A null pts appends n default-constructed points.
    for (int i = 0; i < n; ++i)
        m_pts[m_count + i] = pts != nullptr ? source[static_cast<size_t>(i)] : Ccmplx();
    m_count += n;
    return result;
}

void CPoly::AppendPoint(const Ccmplx& p) { CShapeObj::AppendPoints(&p, 1); }

void CPoly::SetAllPointsN(const Ccmplx& p, int n)
{
    // The array must have its n vertices before the base method can set them to p.
    NewPointArray(std::max(n, 0));
    CShapeObj::SetAllPoints(p);
}

// Replaces the vertices by n given ones, keeping the present array when it is large enough. False
// leaves the old vertices in place; n = 0 is allowed and empties the polyline.
bool CPoly::TakePoints(const Ccmplx* pts, int n)
{
    if (n < 0 || (n > 0 && pts == nullptr))
        return false;
    // Copied first because pts may point into m_pts, which Reserve can replace.
    std::vector<Ccmplx> source(pts, pts + n);
    if (n > m_count && Reserve(n - m_count) == 0)
        return false;
    std::copy(source.begin(), source.end(), m_pts);
    m_count = n;
    return true;
}

bool CPoly::AttachPoints(const Ccmplx* pts, int n)
{
    if (n < 1 || pts == nullptr)
        return false;
    Ccmplx* exact = NewPoints(static_cast<size_t>(n));
    if (exact == nullptr) {
        ErrorOutOfMemory(kPointVectorOutOfMemoryText);
        return false;
    }
    std::copy(pts, pts + n, exact);
    // Capacity equals the count here, unlike after Reserve, so the next append has to reallocate.
    // The copy above is already done, so pts may lie in the old array.
    AdoptPoints(exact, n, n);
    return true;
}

// --- Measures, hit test and arc length ------------------------------------------

double CPoly::GetPerimeter() { return m_pts != nullptr ? PolylineLength(m_pts, m_count, false) : 0.0; }

// The last argument adds the closing side: the four corners of a unit square measure 4 here and 3
// as an open polyline.
double CPolyClos::GetPerimeter() { return m_pts != nullptr ? PolylineLength(m_pts, m_count, true) : 0.0; }

double CPoly::DistanceToOutline(const Ccmplx& p, int* segment, int* /*component*/)
{
    int side = 1;
    // With no array the distance is kDistanceNotFound and the segment stays 1, so a caller must
    // look at the distance before using the segment.
    const double d = m_pts != nullptr ? NearestPolylineSegmentRec(p, m_pts, m_count, &side) : kDistanceNotFound;
    if (segment != nullptr)
        *segment = side;
    return d;
}

double CPolyClos::DistanceToOutline(const Ccmplx& p, int* segment, int* /*component*/)
{
    int side = 1;
    const double d = m_pts != nullptr ? NearestPolygonSegment(p, m_pts, m_count, &side) : kDistanceNotFound;
    if (segment != nullptr)
        *segment = side;
    return d;
}

Ccmplx* CPoly::NearestPointOnOutline(Ccmplx* out, const Ccmplx& p)
{
    *out = p;
    if (m_pts != nullptr && m_count > 0)
        NearestPointOnOpenPolyline(*out, m_pts, m_count, p);
    return out;
}

Ccmplx* CPolyClos::NearestPointOnOutline(Ccmplx* out, const Ccmplx& p)
{
    *out = p;
    if (m_pts != nullptr && m_count > 0)
        NearestPointOnPolygon(*out, m_pts, m_count, p);
    return out;
}

int CPoly::HitTest(const Ccmplx& p, int /*tolerance*/)
{
    return m_pts != nullptr ? LocateOnOpenPolyline(p, m_pts, m_count) : -1;
}

int CPolyClos::HitTest(const Ccmplx& p, int /*tolerance*/)
{
    return m_pts != nullptr ? LocateOnPolygon(p, m_pts, m_count) : -1;
}

bool CPoly::GetArcLength(const Ccmplx& to, const Ccmplx& from, const double* /*fromParam*/, double* out)
{
    // The result is true even when there is nothing to measure, and *out then keeps the caller's
    // value.
    if (m_pts == nullptr || m_count < 1 || out == nullptr)
        return true;
    PolylineMeasure measure;
    measure.count = m_count;
    measure.points = m_pts;
    PathMeasureOpen(measure, from, to, out);
    return true;
}

bool CPolyClos::GetArcLength(const Ccmplx& to, const Ccmplx& from, const double* fromParam, double* out)
{
    if (m_pts == nullptr || m_count < 1 || out == nullptr)
        return true;
    PolylineMeasure measure;
    measure.count = m_count;
    measure.points = m_pts;
    measure.closed = true;
    // Without a previous value the measure starts afresh.
    const double start = fromParam != nullptr ? *fromParam : kNoStartParameter;
    PathMeasureClosed(measure, to, from, &start, out);
    return true;
}

// --- Copies and written-back drags --------------------------------------------------

void CPoly::CopyFrom(CMyObj* other, int selector)
{
    if (other == nullptr)
        return;
    if (selector == kPoint || selector == kRect || selector == kGeometric || selector == kAll) {
        CMyObj::CopyFrom(other, selector);
        auto* source = dynamic_cast<CPoly*>(other);
        if (source == nullptr) {
            // A source that is not a polyline has no m_count to read here, so the shape's own copy
            // takes over.
            CShapeObj::CopyFrom(other, selector);
            return;
        }
        const int m = source->m_count;
        // The order of the tests matters: SetPointCount runs only for a longer source, where 0 can
        // mean nothing but failure. A shorter source overwrites the first m vertices and leaves
        // the count as it is.
        if (m >= 1 && source->m_pts != nullptr && (m <= m_count || SetPointCount(m) != 0)) {
            const std::vector<Ccmplx> points(source->m_pts, source->m_pts + m);
            std::copy(points.begin(), points.end(), m_pts);
        }
    }
    if (selector == kDrawing || selector == kAll)
        CopyStyle(this, other);
}

void CPoly::UpdateParameters(int dx, int dy)
{
    if (m_scheme == nullptr)
        return;
    CDepData* own = m_scheme->GetRecord(this);
    if (own == nullptr)
        return;
    // The drag arrives in pixels, while the stored offsets are in world units.
    const Ccmplx v = DeviceSizeToWorld(dx, dy);
    // A polygon whose first master is a group keeps its offset in the group's record, one
    // parameter per member: member 2 uses parameter 8, and a shorter list is first lengthened to 9
    // entries.
    auto* group = dynamic_cast<CGroupObj*>(GetObjectAt(own->m_masters, 0));
    if (group != nullptr && group->m_kind == kGroup) {
        const int k = group->IndexOfMember(this);
        CDepData* groupRecord = k >= 0 ? m_scheme->GetRecord(group) : nullptr;
        if (groupRecord != nullptr)
            AddToPointParameter(groupRecord->m_params, kOffsetParameter + k, v);
        return;
    }
    if (own->m_depKind == kJoinPolygons)
        AddToPointParameter(own->m_params, kOffsetParameter, v);
}

// --- Pieces and groups ------------------------------------------------------------

void CPoly::SetFromGroupPoints(CGroupObj* group)
{
    if (group == nullptr)
        return;
    const std::vector<CMyObj*> members = ObjectListToVector(group->m_members);
    const int m = static_cast<int>(members.size());
    // Room for all the members on top of the present vertices, so that a
    // group that grows later finds room without a new array.
    if (m_count < m) {
        if (Reserve(m) == 0)
            return;
        m_count = m;
    }
    // A null member leaves the vertex at its index unchanged.
    for (int i = 0; i < m; ++i)
        if (members[static_cast<size_t>(i)] != nullptr)
            m_pts[i] = members[static_cast<size_t>(i)]->GetPoint(0, 0);
    RecalcExtent();
}

// Makes this polyline the stretch of a carrier between two points on it. The ends are located as
// segments of the carrier, the piece is cut out as a new array, and its vertices are then copied
// in. Whenever a step fails, the present vertices remain.
void CPoly::SetPolygonArc(const CDepData& record)
{
    CMyObj* carrier = GetObjectAt(record.m_masters, 0);
    CMyObj* first = GetObjectAt(record.m_masters, 1);
    CMyObj* second = GetObjectAt(record.m_masters, 2);
    if (carrier == nullptr || first == nullptr || second == nullptr)
        return;
    Ccmplx a = first->GetPoint(0, 0);
    Ccmplx b = second->GetPoint(0, 0);
    const Ccmplx* pts = nullptr;
    int n = 0;
    bool closed = false;
    if (auto* curve = dynamic_cast<CMultiPoly*>(carrier)) {
        int ca = -1;
        int cb = -1;
        // Both ends must lie on the same component, as no path joins two separate ones.
        if (curve->LocateCompo(a, &ca) < 0 || curve->LocateCompo(b, &cb) < 0 || ca != cb)
            return;
        int isClosed = 0;
        pts = curve->GetCompoPoints(ca, &n, &isClosed);
        closed = isClosed != 0;
        if (pts == nullptr || n < 1)
            return;
        Ccmplx near;
        // Each end is moved exactly onto the component before the segment search, which has to
        // find a segment containing it.
        if (closed) {
            NearestPointOnPolygon(near, pts, n, a);
            a = near;
            NearestPointOnPolygon(near, pts, n, b);
            b = near;
        } else {
            NearestPointOnOpenPolyline(near, pts, n, a);
            a = near;
            NearestPointOnOpenPolyline(near, pts, n, b);
            b = near;
        }
    } else {
        pts = carrier->GetPoints(0);
        n = carrier->GetPointCount(0);
        closed = dynamic_cast<CPolyClos*>(carrier) != nullptr;
    }
    // pts belongs to the carrier and is only read; fewer than two vertices make no segment.
    if (pts == nullptr || n < 2)
        return;
    int segA = 0;
    int segB = 0;
    int vertex = 0;
    Ccmplx* piece = nullptr;
    int count = 0;
    if (closed) {
        if (!FindSegmentOfPointRec(a, pts, n, &segA, &vertex) || !FindSegmentOfPointRec(b, pts, n, &segB, &vertex))
            return;
        // On a closed carrier two stretches join the ends: parameter 0 equal to 0 takes the direct
        // one, another value the one that wraps past the last vertex. An open carrier has a single
        // stretch and ignores the parameter.
        if (record.GetParamInt(0) == 0)
            SubPolyline(piece, count, pts, a, b, segA, segB);
        else
            SubPolygonWrap(piece, count, pts, n, a, b, segA, segB);
    } else {
        if (!FindSegmentOfPoint(a, pts, n, &segA, &vertex) || !FindSegmentOfPoint(b, pts, n, &segB, &vertex))
            return;
        SubPolyline(piece, count, pts, a, b, segA, segB);
    }
    // One non-finite vertex rejects the whole piece, which keeps it out of the box and later
    // measures.
    if (piece != nullptr && count >= 1 && std::all_of(piece, piece + count, IsFinitePoint) &&
        TakePoints(piece, count))
        RecalcExtent();
    // TakePoints has made its own copy, so the piece is freed whether it was accepted or not; the
    // returns above all happen before it is allocated.
    delete[] piece;
}

// --- The closed polygon --------------------------------------------------------------

CMyObj* CPolyClos::Clone() const { return new (std::nothrow) CPolyClos(*this); }

// Three vertices are the fewest that enclose an area, against two for the open polyline.
void CPolyClos::SetAllPoints(const Ccmplx& p) { SetAllPointsN(p, 3); }
