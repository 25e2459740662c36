/*
 * Traces the curve that a point or a side of a figure produces while a driving point moves along a
 * carrier. Rebuild runs the whole path: SetupCarrier settles the parameter interval and the
 * arc-length tables, SampleDriver turns them into driver positions, and Compute visits these
 * positions and collects points into components. The order matters, since each step reads members
 * filled by the one before. The parameter is an angle on circles and arcs, a multiple of b - a or
 * an angle on straight carriers, and an arc length on other carriers. The envelope replaces the
 * computation and keeps the carrier handling.
 */
#include "figures/Locus.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/KindIds.h"
#include "core/ListRows.h"
#include "core/Tolerance.h"
#include "core/CmplxElementary.h"
#include "core/CmplxRect.h"
#include "figures/Arc.h"
#include "figures/Poly.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "core/Cmplx.h"

IMPLEMENT_SERIAL(CGeoLocus, CMultiPoly, 0)
IMPLEMENT_SERIAL(CEnvelope, CGeoLocus, 0)

int CGeoLocus::s_interPnts = 100;
// 0 takes the whole carrier and 1 the stored ends; other values take the part inside the window on
// lines and rays, and the stored ends on circles and arcs.
int CGeoLocus::s_intervSelector = 0;
// New loci copy these settings when they are constructed, so a later change leaves existing loci
// as they are.
double CGeoLocus::s_leftEnd = -5.0;
double CGeoLocus::s_rightEnd = 5.0;

namespace {

constexpr double kHalfPi = 1.5707963267948966;
// Keeps angles off a quarter turn, where the tangent has no value. At this distance the tangent is
// about 1e6, so the outermost positions lie some two million times b - a away.
constexpr double kAvoidPole = 1e-6;
// Files from this version on store the interval selector.
constexpr int kFirstVersionWithSelector = 6;

// Kinds are told apart by numeric range, so a new kind numbered inside one of these ranges would
// be handled as circular.
bool IsCircleOrArcKind(int kind) { return kind >= kCircle && kind <= 268; }
bool IsArcClassKind(int kind) { return kind >= kArc && kind <= 268; }
bool IsStraightKind(int kind) { return kind == kSegment || kind == kHalfLine || kind == kLine; }


// The parameter of x on the line ab.
double LineParameter(const Ccmplx& a, const Ccmplx& b, const Ccmplx& x)
{
    // The value is 0 at a and 1 at b, and x is projected first: a = (0, 0), b = (2, 0), x = (5, 1)
    // give 10 / 4 = 2.5.
    const Ccmplx d = b - a;
    const double len2 = Dot(d, d);
    return len2 > 0 ? Dot(x - a, d) / len2 : 0.0;
}


} // namespace

Ccmplx* LocusCarrierPoints(CMyObj* carrier, int component, int* count, int* closed)
{
    *count = 0;
    *closed = 0;
    if (carrier == nullptr)
        return nullptr;
    if (auto* curve = dynamic_cast<CMultiPoly*>(carrier)) {
        int n = 0, c = 0;
        // A component of -1, the value before any has been chosen, is read as the first one.
        Ccmplx* pts = curve->GetCompoPoints(std::max(component, 0), &n, &c);
        if (pts == nullptr)
            return nullptr;
        *count = n;
        *closed = c;
        return pts;
    }
    const int kind = carrier->m_kind;
    *count = carrier->GetPointCount(0);
    *closed = (kind >= kTriangle && kind <= kScreenRect) || carrier->IsKindOf(RUNTIME_CLASS(CPolyClos)) ? 1 : 0;
    return *count > 0 ? carrier->GetPoints(0) : nullptr;
}

// --- Life cycle --------------------------------------------------------------------------------

void CGeoLocus::SetAllPoints(const Ccmplx& p)
{
    auto* c = new (std::nothrow) Compo();
    if (c != nullptr) {
        c->Reserve(std::clamp(s_interPnts, 1, kMaxInterPnts));
        // The count is reset after Reserve so that the component starts empty, with room for the
        // default number of steps.
        c->m_count = 0;
        AddCompo(c);
    }
    m_a = m_b = p;
}

CMyObj* CGeoLocus::Clone() const { return new (std::nothrow) CGeoLocus(*this); }

CMyObj* CEnvelope::Clone() const { return new (std::nothrow) CEnvelope(*this); }

// Reading must follow the order of writing, with the selector last because older files end before
// it. The tables and driver positions aren't stored; SetupCarrier and SampleDriver make them
// again. The step count is taken as read and limited in SampleDriver.
void CGeoLocus::Serialize(CArchive& ar)
{
    CMultiPoly::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_interPnts << m_leftEnd << m_rightEnd << m_carrierClosed << m_intervSelector;
        return;
    }
    ar >> m_interPnts >> m_leftEnd >> m_rightEnd >> m_carrierClosed;
    if (GetArchiveFileVersion(ar) >= kFirstVersionWithSelector)
        ar >> m_intervSelector;
    else
        m_intervSelector = s_intervSelector;
}

int CGeoLocus::GetInfo(CStringArray& list)
{
    const int before = list.GetSize();
    CMultiPoly::GetInfo(list);
    if (m_scheme != nullptr) {
        list.Add(ListHeadingText("PLOTDATA"));
        list.Add(ListRowIntText("InterPnts ", '=', m_interPnts));
        list.Add(ListRowIntText("IntervSelector ", '=', m_intervSelector));
        list.Add(ListRowDoubleText("LeftEnd", ':', m_leftEnd));
        list.Add(ListRowDoubleText("LeftEnd", ':', m_rightEnd));
    }
    return list.GetSize() - before;
}

// --- Carrier -----------------------------------------------------------------------------------

CMyObj* CGeoLocus::GetCarrier() const
{
    const CDepData* record = m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr;
    if (record == nullptr || record->m_masters.IsEmpty())
        return nullptr;
    // The masters are the driver, the traced object and, optionally, the carrier. Without the
    // third, the carrier is the first object on which the driver itself depends.
    if (record->m_masters.GetCount() >= 3)
        return record->m_masters.GetAt(record->m_masters.FindIndex(2));
    CMyObj* driver = record->m_masters.GetHead();
    const CDepData* own = driver->m_scheme != nullptr ? driver->m_scheme->GetRecord(driver) : nullptr;
    return own != nullptr && !own->m_masters.IsEmpty() ? own->m_masters.GetHead() : nullptr;
}

void CGeoLocus::SetupCarrier(CMyObj* carrier, int component)
{
    if (carrier == nullptr)
        return;
    int n = 0;
    const Ccmplx* pts = LocusCarrierPoints(carrier, component, &n, &m_carrierClosed);
    const int kind = carrier->m_kind;
    m_arcLengths.RemoveAll();
    m_directions.RemoveAll();
    if (IsCircleOrArcKind(kind) || IsStraightKind(kind)) {
        // The flag has no effect on how straight carriers are sampled, because SampleDriver
        // excludes them from its closed-polyline case.
        m_carrierClosed = 1;
    } else {
        // A closed carrier gets one more edge, from the last point back to the first. A square of
        // side 2 has 4 edges, arc lengths 0, 2, 4, 6, 8 and 4 directions, so there is always one
        // more length than directions.
        const int edges = pts == nullptr ? 0 : n - 1 + (m_carrierClosed != 0 && n > 1 ? 1 : 0);
        double total = 0;
        m_arcLengths.Add(0.0);
        for (int i = 0; i < edges; ++i) {
            const Ccmplx& a = pts[i];
            const Ccmplx& b = pts[(i + 1) % n];
            total += a.Distance(b);
            m_arcLengths.Add(total);
            m_directions.Add(a.UnitDirection(b));
        }
        // On these carriers the interval is the full length whatever the selector says, since
        // SetCarrierRange has no case for them and keeps these ends.
        m_leftEnd = 0;
        m_rightEnd = total;
    }
    Compo* first = GetCompo(0);
    if (first != nullptr)
        first->m_closed = m_carrierClosed;
    const Ccmplx a = pts != nullptr && n > 0 ? pts[0] : Ccmplx();
    const Ccmplx b = pts != nullptr && n > 1 ? pts[1] : a;
    SetCarrierRange(carrier, a, b, m_intervSelector, m_leftEnd, m_rightEnd);
}

void CGeoLocus::SetCarrierRange(CMyObj* carrier, const Ccmplx& a, const Ccmplx& b, int selector,
                                const double& left, const double& right)
{
    m_intervSelector = selector;
    if (carrier == nullptr)
        return;
    const int kind = carrier->m_kind;
    // The ends are gathered in locals because left and right may refer to m_leftEnd and m_rightEnd
    // themselves, as in the call from SetupCarrier. Writing a member early would change an input
    // still to be read.
    double t0 = m_leftEnd, t1 = m_rightEnd;
    if (kind == kSegment) {
        t0 = 0;
        t1 = 1;
    } else if (kind == kHalfLine) {
        // Selector 0 gives angles, which SampleDriver maps through the tangent to reach far along
        // the ray; the other selectors give plain multiples of b - a.
        if (selector == 0) {
            t0 = kAvoidPole;
            t1 = kHalfPi - kAvoidPole;
        } else if (selector == 1) {
            t0 = kAvoidPole;
            t1 = right;
        } else {
            Ccmplx border[2];
            ClipRayToRect(a, b, s_worldCorner1, s_worldCorner2, border);
            t0 = 0;
            t1 = LineParameter(a, b, border[1]);
        }
    } else if (kind == kLine) {
        if (selector == 0) {
            t0 = -(kHalfPi - kAvoidPole);
            t1 = kHalfPi - kAvoidPole;
        } else if (selector == 1) {
            t0 = left;
            t1 = right;
        } else {
            double t[2] = {0, 0};
            ClipLineToRectParams(a, b, s_worldCorner1, s_worldCorner2, t);
            // The clip's order follows the direction of the line, so the parameters are sorted to
            // make the interval run upwards.
            t0 = std::min(t[0], t[1]);
            t1 = std::max(t[0], t[1]);
        }
    } else if (kind == kCircle) {
        if (selector == 0) {
            t0 = 0;
            t1 = kTwoPi;
        } else {
            t0 = left;
            t1 = right;
        }
    } else if (IsArcClassKind(kind)) {
        if (selector == 0) {
            const auto* arc = dynamic_cast<const CArcObj*>(carrier);
            t0 = 0;
            t1 = arc != nullptr ? arc->m_angle : 0.0;
        } else {
            t0 = left;
            t1 = right;
        }
    }
    // The computed interval replaces the stored ends, so after a run over the whole carrier a
    // chosen interval has to be passed in again through left and right.
    m_leftEnd = t0;
    m_rightEnd = t1;
}

// Compares with the rectangle and component remembered from the last setup. After true, the ends
// and tables are new but the driver positions are still the old ones until SampleDriver runs.
bool CGeoLocus::CarrierChanged(CMyObj* carrier, CMyObj* driver)
{
    if (carrier == nullptr || driver == nullptr)
        return false;
    CRect rect;
    carrier->GetScreenRect(&rect);
    int component = m_carrierComponent;
    if (dynamic_cast<CMultiPoly*>(carrier) != nullptr) {
        int segment = 1;
        // On a curve with several components the driver stays on the one nearest to it, which
        // DistanceToOutline reports here.
        component = 0;
        carrier->DistanceToOutline(driver->GetPoint(0, 0), &segment, &component);
    }
    if (rect == m_carrierRect && !IsArcClassKind(carrier->m_kind) && component == m_carrierComponent)
        return false;
    m_carrierRect = rect;
    m_carrierComponent = component;
    SetupCarrier(carrier, component);
    return true;
}

// --- Driving positions -------------------------------------------------------------------------

Ccmplx CGeoLocus::PolylinePoint(const Ccmplx* pts, int n, double t) const
{
    const int edges = m_directions.GetCount();
    if (pts == nullptr || n < 1)
        return Ccmplx();
    // The tables must come from SetupCarrier for the same points; without edges or with too few
    // lengths the first point is returned.
    if (edges < 1 || m_arcLengths.GetCount() < edges + 1)
        return pts[0];
    const double total = m_arcLengths[edges];
    // A closed carrier wraps round: with a total of 8, t = -1 becomes 7. An open one is extended
    // straight along its first or last edge.
    if (m_carrierClosed != 0) {
        if (!(total > 0))
            return pts[0];
        t = std::fmod(t, total);
        if (t < 0)
            t += total;
    } else {
        if (t < 0)
            return pts[0] + t * m_directions[0];
        if (t >= total)
            return pts[n - 1] + (t - total) * m_directions[edges - 1];
    }
    // The last vertex whose arc length is at most t.
    int lo = 0, hi = edges - 1;
    // Rounding the middle up lets lo advance when only two candidates remain; rounding down would
    // loop forever. With lengths 0, 2, 4, 6, 8 and t = 5, the tries are 2, which is kept, and 3,
    // which is rejected, so the point lies 1 along the edge from pts[2].
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (m_arcLengths[mid] <= t)
            lo = mid;
        else
            hi = mid - 1;
    }
    return pts[lo] + (t - m_arcLengths[lo]) * m_directions[lo];
}

void CGeoLocus::SampleDriver(CMyObj* carrier)
{
    m_driverPositions.RemoveAll();
    if (carrier == nullptr)
        return;
    int n = 0, closed = 0;
    const Ccmplx* pts = LocusCarrierPoints(carrier, m_carrierComponent, &n, &closed);
    if (pts == nullptr || n < 1)
        return;
    // The lower limit of 1 also keeps the division for h away from zero.
    const int steps = std::clamp(m_interPnts, 1, kMaxInterPnts);
    const double left = m_leftEnd, right = m_rightEnd;
    const double h = (right - left) / steps;
    const int kind = carrier->m_kind;
    const Ccmplx a = pts[0];
    const Ccmplx b = n > 1 ? pts[1] : a;
    const bool circular = IsCircleOrArcKind(kind);
    const bool closedPolyline = !circular && !IsStraightKind(kind) && m_carrierClosed != 0;
    // On a closed carrier the end of the interval is the start again, so it is left out: 100 steps
    // give 100 positions there and 101 on a segment.
    const int count = circular || closedPolyline ? steps : steps + 1;
    for (int i = 0; i < count; ++i) {
        // The last position of an open range lands exactly on its end.
        const double t = i == steps ? right : left + i * h;
        Ccmplx p;
        // Circular carriers hold the centre in point 0 and the zero angle in point 1. For a whole
        // line or ray, t is an angle and the factor is 2 tan t, so a quarter of pi lands at a +
        // 2(b - a).
        if (circular)
            p = b.RotateAbout(a, t);
        else if (kind == kSegment)
            p = a + t * (b - a);
        else if (kind == kLine || kind == kHalfLine)
            p = a + (m_intervSelector == 0 ? 2 * std::tan(t) : t) * (b - a);
        else
            p = PolylinePoint(pts, n, t);
        m_driverPositions.Add(p);
    }
    ReservePoints(count);
}

// Room only grows here, and the point count is put back after Reserve.
void CGeoLocus::ReservePoints(int n)
{
    Compo* first = GetCompo(0);
    if (first != nullptr && n > first->m_capacity) {
        const int kept = first->m_count;
        first->Reserve(n);
        first->m_count = std::min(kept, n);
    }
}

// n positions form n - 1 consecutive pairs, and each gives at most one crossing.
void CEnvelope::ReservePoints(int n) { CGeoLocus::ReservePoints(n - 1); }

// --- Computation -------------------------------------------------------------------------------

Compo* CGeoLocus::BeginComponents()
{
    Compo* first = ClearCompoPoints();
    if (first == nullptr) {
        first = new (std::nothrow) Compo();
        if (first != nullptr)
            AddCompo(first);
    }
    return first;
}

// Pruning comes first so that the extent covers only the components that remain.
void CGeoLocus::FinishComponents()
{
    PruneLocus();
    RecalcExtent();
}

// The update chain is built once and then run for each position, so only the objects between
// driver and traced are recomputed. The final run with the saved place brings them back in line
// with the driver; leaving it out would keep the figure at the last sampled position.
void CGeoLocus::Compute(CMyObj* driver, CMyObj* traced, int index)
{
    if (driver == nullptr || traced == nullptr)
        return;
    traced->BuildUpdateChain(driver);
    const Ccmplx saved = driver->GetPoint(0, 0);
    Compo* current = BeginComponents();
    for (int i = 0; i < m_driverPositions.GetCount(); ++i) {
        driver->SetPoint(0, m_driverPositions[i]);
        traced->RunUpdateChain();
        // The component pointer is passed by address because a jump in the curve makes later
        // points go to another component.
        AppendLocusPoint(traced->GetPoint(index, 0), &current);
    }
    driver->SetPoint(0, saved);
    traced->RunUpdateChain();
    FinishComponents();
}

void CEnvelope::Compute(CMyObj* driver, CMyObj* traced, int index)
{
    if (driver == nullptr || traced == nullptr)
        return;
    traced->BuildUpdateChain(driver);
    const Ccmplx saved = driver->GetPoint(0, 0);
    Compo* current = BeginComponents();
    const int count = m_driverPositions.GetCount();
    if (count > 0) {
        // The round starts at the position nearest the driver's present place; with 5 positions
        // and start 3 the order is 3, 4, 0, 1, 2. Equal distances keep the earlier position.
        int start = 0;
        double nearest = MaxNorm(m_driverPositions[0], saved);
        for (int i = 1; i < count; ++i) {
            const double d = MaxNorm(m_driverPositions[i], saved);
            if (d < nearest) {
                nearest = d;
                start = i;
            }
        }
        driver->SetPoint(0, m_driverPositions[start]);
        traced->RunUpdateChain();
        // The first side only primes the pair and yields no point of its own.
        Ccmplx previous[2];
        traced->GetSide(index, previous, 0);
        for (int i = 1; i < count; ++i) {
            driver->SetPoint(0, m_driverPositions[(i + start) % count]);
            traced->RunUpdateChain();
            Ccmplx side[2];
            traced->GetSide(index, side, 0);
            Ccmplx crossing;
            // Parallel sides have no crossing and coincident points give no line. The previous
            // side moves on only after a crossing, so a side that follows a skipped one is crossed
            // with the last side used.
            if (PointsCoincide(side[0], side[1]) || PointsCoincide(previous[0], previous[1]) ||
                !IntersectLines(previous, side, crossing))
                continue;
            AppendLocusPoint(crossing, &current);
            previous[0] = side[0];
            previous[1] = side[1];
        }
    }
    driver->SetPoint(0, saved);
    traced->RunUpdateChain();
    FinishComponents();
}

// The old rectangle is taken before anything changes, so the union also repaints places the curve
// has left. Without a carrier SampleDriver leaves no positions, and Compute then empties the
// locus.
void CGeoLocus::Rebuild()
{
    CRect before;
    GetBoundingRect(&before);
    const CDepData* record = m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr;
    if (record == nullptr || record->m_masters.GetCount() < 2)
        return;
    CMyObj* driver = record->m_masters.GetHead();
    CMyObj* traced = record->m_masters.GetAt(record->m_masters.FindIndex(1));
    CMyObj* carrier = GetCarrier();
    SetupCarrier(carrier, m_carrierComponent);
    SampleDriver(carrier);
    Compute(driver, traced, record->GetParamInt(0));
    CRect after;
    GetBoundingRect(&after);
    CRect both;
    both.UnionRect(before, after);
    if (m_doc != nullptr)
        m_doc->InvalidateInViews(both, TRUE);
}

void CGeoLocus::SetInterPnts(int n)
{
    // With 100 steps set, 109 is ignored and 110 is taken. A locus outside a scheme has no record
    // to rebuild from.
    if (m_scheme == nullptr || std::abs(n - m_interPnts) <= 9)
        return;
    m_interPnts = std::clamp(n, 1, kMaxInterPnts);
    Rebuild();
}
