// How a motor advances its moving points: along the carrier of a point on
// an outline, bouncing at the ends of segments and arcs, or turning about a
// centre; and how the points go back to their anchors.
#include <cmath>
#include <cstdlib>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxElementary.h"
#include "core/CmplxRect.h"
#include "figures/Arc.h"
#include "figures/Bezier.h"
#include "figures/MultiPoly.h"
#include "figures/Point.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "textobjects/Motor.h"

namespace {

// The record entries a moving point keeps, read and written safely.
double MovingParamReal(const CDepData* rec, int k, double fallback)
{
    // A record may hold fewer entries than the constants name; an entry beyond its end reads as
    // the fallback.
    return k < rec->m_params.GetCount() ? rec->m_params[k].GetReal() : fallback;
}

int MovingParamInt(const CDepData* rec, int k, int fallback)
{
    return k < rec->m_params.GetCount() ? rec->m_params[k].GetInt() : fallback;
}

void SetMovingParam(CDepData* rec, int k, const CVnt& value)
{
    // Fills the gap with zeros: writing entry 3 to a record of one entry adds 1, 2 and 3. The
    // entries passed over then exist and read as 0, no longer as a caller's fallback.
    while (rec->m_params.GetCount() <= k)
        rec->m_params.Add(CVnt(0));
    rec->m_params[k] = value;
}

bool IsArcCarrierKind(int kind)
{
    // The first test is a range over the kind numbers, so it depends on the arc kinds standing
    // together between kArc and kArcYSegment.
    return (kind >= kArc && kind <= kArcYSegment) || kind == kArcAngle || kind == kArcYNext || kind == kArcViewing;
}

bool IsMultiComponentCarrierKind(int kind)
{
    return kind == kGeoLocus || kind == kEnvelope || kind == kCurve || kind == kHyperbola || kind == kFunction;
}

bool IsBezierCarrierKind(int kind) { return kind == kBezier || kind == kBezierQuad; }

double ArcSpan(CMyObj* carrier)
{
    const auto* arc = dynamic_cast<const CArcObj*>(carrier);
    // The span is signed, and its sign is the turning sense of the arc; callers compare it with
    // the sign of the speed. A carrier that is no CArcObj gives 0.
    return arc != nullptr ? arc->m_angle : 0.0;
}

// The point's coordinates in the frame of the carrier's first side: x along
// the unit vector from O to Q, y across it, turned by +90 degrees.
Ccmplx FramePointOf(CMyObj* carrier, const Ccmplx& p, int component)
{
    // A component with fewer than two points has no first side, so the frame is taken from
    // component 0.
    if (carrier->GetPointCount(component) < 2)
        component = 0;
    const Ccmplx o = carrier->GetPoint(0, component);
    const Ccmplx q = carrier->GetPointCount(component) > 1 ? carrier->GetPoint(1, component) : o;
    // The world's own axes serve when the two points coincide or there is only one, which avoids
    // dividing by a zero length.
    Ccmplx u(1.0, 0.0);
    const double len = o.Distance(q);
    if (len > 0.0)
        u = Ccmplx((q.x - o.x) / len, (q.y - o.y) / len);
    const Ccmplx w(-u.y, u.x);
    const Ccmplx d(p.x - o.x, p.y - o.y);
    // With O at (1, 1), Q at (1, 3) and p at (0, 2), u is (0, 1), w is (-1, 0) and d is (-1, 1),
    // which gives (1, 1).
    return {u.x * d.x + u.y * d.y, w.x * d.x + w.y * d.y};
}

void MovePointRepainted(CMyObj* point, const Ccmplx& to)
{
    // Updates at the old place and again at the new one, so that both are repainted.
    point->Update(false);
    CPointObj::MoveTo(point, to);
    point->Update(false);
}

// The edge of a parabola's polyline before a step: past the middle of the
// polyline the point goes on to the next edge. A remainder of 0 (the first
// and last edges) divides nothing, and the edge stays within the polyline.
int ParabolaEdge(int h, int n)
{
    if (h <= 0 || n < 2)
        return h;
    const int next = (h + 1) % n;
    const int here = h % n;
    // The whole-number quotient is 2 for an index above a third and up to half of n. With 41
    // points, edges 13 to 20 go on by one while 12 and 21 stay.
    const bool pastMiddle = (next != 0 && n / next == 2) || (here != 0 && n / here == 2);
    return pastMiddle && h + 1 < n - 1 ? h + 1 : h;
}

Ccmplx AdvanceOnPolyline(CDepData* rec, const Ccmplx* points, int n, const Ccmplx& p, double step, bool closed)
{
    if (points == nullptr || n < 2)
        return p;
    // The edge is kept in the record between ticks, so a step begins with the edge the last one
    // stored; -1 stands for none stored.
    int edge = MovingParamInt(rec, kMovingEdge, -1);
    const Ccmplx moved = AdvanceAlongPolygon(points, n, p, step, edge, closed);
    SetMovingParam(rec, kMovingEdge, CVnt(edge));
    return moved;
}

// Mode 2 on a segment or an arc: the step turns back at the ends. False for
// another carrier, which then steps as usual.
bool BounceOnCarrier(CMyObj* point, CDepData* rec, CMyObj* carrier, UINT interval)
{
    const Ccmplx p = point->GetPoint(0);
    const double speed = MovingParamReal(rec, kMovingSpeed, kDefaultMovingSpeed);
    Ccmplx moved;
    if (carrier->m_kind == kSegment) {
        const double step = interval * std::fabs(speed);
        // s is the end behind the point and t the one ahead, swapped for a negative speed, so the
        // step itself can stay positive.
        const Ccmplx s = carrier->GetPoint(speed >= 0 ? 0 : 1);
        const Ccmplx t = carrier->GetPoint(speed >= 0 ? 1 : 0);
        const Ccmplx candidate = p.StepToward(s, t, step);
        if (IsWithinSegment(candidate, s, t)) {
            moved = candidate;
        } else {
            SetMovingParam(rec, kMovingSpeed, CVnt(-speed));
            // Goes back from the present place by the overshoot. On a segment from 0 to 10, a
            // point at 9.9 with a step of 0.3 would reach 10.2; it goes back by 0.2 to 9.7, and
            // the reversed speed carries it on from there.
            moved = p.StepToward(t, s, candidate.Distance(t));
        }
    } else if (IsArcCarrierKind(carrier->m_kind)) {
        const Ccmplx c = carrier->GetPoint(0);
        const double radius = c.Distance(carrier->GetPoint(1));
        // Reports the carrier as handled, so that the ordinary step is not tried on an arc without
        // a radius.
        if (radius <= 0.0)
            return true;
        const double half = ArcSpan(carrier) / 2.0;
        // Points 1 and 2 of the arc are its start and end. A speed with the same sign as the span
        // heads for 2, the opposite sign for 1.
        const int end = (half > 0 && speed < 0) || (half <= 0 && speed >= 0) ? 1 : 2;
        // Speed is a length along the arc, so it is divided by the radius to give radians: 10 x
        // 0.008 on a radius of 2 turns by 0.04.
        moved = p.RotateAbout(c, interval * speed / radius);
        // Point 3 is the middle of the arc; m is how far the turned point lies beyond half the
        // span, positive once it has passed an end. With a half span of 1 and the point at 1.05
        // from the middle, m is 0.05 and the point returns to 0.95.
        const double m =
            std::fabs(OrientedAngleWithMode(c, carrier->GetPoint(3), moved, true)) - std::fabs(half);
        if (m > 0) {
            SetMovingParam(rec, kMovingSpeed, CVnt(-speed));
            // Back from the end by the overshoot, towards the middle: the
            // start lies on the other side of the middle than the end, so
            // the two turn back in opposite senses.
            const double inward = (end == 2) == (half > 0) ? -m : m;
            moved = carrier->GetPoint(end).RotateAbout(c, inward);
        }
    } else {
        return false;
    }
    MovePointRepainted(point, moved);
    SetMovingParam(rec, kMovingFramePoint, CVnt(FramePointOf(carrier, moved, 0)));
    return true;
}

void StepAlongCarrier(CMyObj* point, CDepData* rec, CMyObj* anchor, CMyObj* carrier, double step, int mode)
{
    const Ccmplx p0 = point->GetPoint(0);
    Ccmplx p = p0;
    Ccmplx moved = p;
    int component = 0;
    const int kind = carrier->m_kind;
    if (kind == kSegment || kind == kHalfLine || kind == kLine) {
        const Ccmplx line[2] = {carrier->GetPoint(0), carrier->GetPoint(1)};
        if (!IsInsideRect(p, s_worldCorner1, s_worldCorner2)) {
            // In restart mode a point that has left the view goes to its anchor and takes no step
            // in this tick. In the other modes the step below goes on from the place
            // FartherViewBoundaryPoint leaves in p.
            if (mode == kMovingRestart) {
                MovePointRepainted(point, anchor->GetPoint(0));
                SetMovingParam(rec, kMovingFramePoint, CVnt(FramePointOf(carrier, point->GetPoint(0), 0)));
                return;
            }
            FartherViewBoundaryPoint(p, line);
        }
        moved = p.StepToward(line[0], line[1], step);
    } else if (kind == kCircle) {
        const Ccmplx c = carrier->GetPoint(0);
        const double radius = c.Distance(carrier->GetPoint(1));
        // A circle shrunk to its centre has no angle to turn by, so the point stays.
        moved = radius > 0.0 ? p.RotateAbout(c, step / radius) : p;
    } else if (IsArcCarrierKind(kind)) {
        const Ccmplx c = carrier->GetPoint(0);
        const double radius = c.Distance(carrier->GetPoint(1));
        if (radius > 0.0) {
            // The end the step heads for: the turning sense of the step
            // against that of the arc (start to end).
            const double span = ArcSpan(carrier);
            const int end = (step < 0) == (span > 0) ? 1 : 2;
            moved = p.RotateAbout(c, step / radius);
            // The limit is slightly over half the span, so a point at an end is not taken for one
            // beyond it. Past the limit the point jumps to the opposite end: with a span of 2, a
            // point heading for end 2 goes to end 1 beyond 1.02 from the middle.
            if (std::fabs(OrientedAngleWithMode(c, carrier->GetPoint(3), moved, true)) > 0.51 * std::fabs(span))
                moved = carrier->GetPoint(3 - end);
        }
    } else if (IsMultiComponentCarrierKind(kind)) {
        auto* curve = dynamic_cast<CMultiPoly*>(carrier);
        component = MovingParamInt(rec, kMovingComponentOrAngle, 0);
        Compo* compo = curve != nullptr ? curve->GetCompo(component) : nullptr;
        // The stored component may no longer exist in the curve; the point then stays where it is.
        if (compo == nullptr)
            return;
        moved = AdvanceOnPolyline(rec, compo->m_points, compo->m_count, p, step, compo->IsClosed());
    } else if (kind == kEllipse) {
        moved = AdvanceOnPolyline(rec, carrier->GetPoints(0), carrier->GetPointCount(0), p, step, true);
    } else if (kind == kParabola) {
        const int n = carrier->GetPointCount(0);
        // Must precede the step, because AdvanceOnPolyline takes its edge from the record.
        SetMovingParam(rec, kMovingEdge, CVnt(ParabolaEdge(MovingParamInt(rec, kMovingEdge, -1), n)));
        moved = AdvanceOnPolyline(rec, carrier->GetPoints(0), n, p, step, false);
    } else if (IsBezierCarrierKind(kind)) {
        auto* bezier = dynamic_cast<CBezObj*>(carrier);
        if (bezier == nullptr)
            return;
        // For a Bezier carrier this entry holds the place of the point itself, not frame
        // coordinates. Only the record advances here; the point is placed when the dependents of
        // the carrier are recomputed, hence the return before the move below.
        const Ccmplx from = rec->m_params.GetCount() > kMovingFramePoint ? rec->m_params[kMovingFramePoint].GetPoint() : p;
        Ccmplx next = from;
        bezier->StepAlong(step, from, &next);
        SetMovingParam(rec, kMovingFramePoint, CVnt(next));
        return;
    } else {
        moved = AdvanceOnPolyline(rec, carrier->GetPoints(0), carrier->GetPointCount(0), p, step,
                                  IsPolygonKind(carrier));
    }
    MovePointRepainted(point, moved);
    SetMovingParam(rec, kMovingFramePoint, CVnt(FramePointOf(carrier, point->GetPoint(0), component)));
}

void AdvanceOnCarrier(CMyObj* point, CDepData* rec, CMyObj* anchor, CDepData* anchorRec, UINT interval)
{
    if (anchorRec->m_masters.IsEmpty())
        return;
    // The anchor lies on its own first master, and that is the outline the moving point follows.
    CMyObj* carrier = anchorRec->m_masters.GetHead();
    const int mode = MovingParamInt(rec, kMovingMode, 0);
    // Carriers that cannot bounce return false and go on to the ordinary step.
    if (mode == kMovingBounce && BounceOnCarrier(point, rec, carrier, interval))
        return;
    // The sign of the speed gives the direction. The default speed of 0.008 with an interval of 10
    // gives a step of 0.08.
    const double step = interval * MovingParamReal(rec, kMovingSpeed, kDefaultMovingSpeed);
    StepAlongCarrier(point, rec, anchor, carrier, step, mode);
}

// The centre an anchor of kind kFixed or kParallelEq turns about.
bool RotationCentre(const CDepData* anchorRec, Ccmplx* centre)
{
    if (anchorRec->m_masters.IsEmpty())
        return false;
    if (anchorRec->m_depKind == kFixed) {
        CMyObj* master = anchorRec->m_masters.GetHead();
        // For a fixed anchor, parameter 0 is the index of the master's point that serves as
        // centre; an index outside its points gives no centre and leaves the moving point alone.
        const int i = anchorRec->GetParamInt(0);
        if (i < 0 || i >= master->GetPointCount(0))
            return false;
        *centre = master->GetPoint(i);
        return true;
    }
    anchorRec->GetMasterPoint(centre, 4);
    return true;
}

void RotateAboutCentre(CMyObj* point, CDepData* rec, CMyObj* anchor, const CDepData* anchorRec, UINT interval)
{
    Ccmplx c;
    if (!RotationCentre(anchorRec, &c))
        return;
    const Ccmplx a = anchor->GetPoint(0);
    const double r = c.Distance(a);
    // An interval of 0 turns nothing and only records the angle below, which ResetMovingPoints
    // relies on. The anchor's distance from the centre turns the length of a step into an angle.
    if (interval != 0 && r > 0.0) {
        const double speed = MovingParamReal(rec, kMovingSpeed, kDefaultMovingSpeed);
        MovePointRepainted(point, point->GetPoint(0).RotateAbout(c, interval * speed / r));
    }
    // This entry holds the angle from the anchor to the point here, but the component number for a
    // point running on a curve of several components.
    SetMovingParam(rec, kMovingComponentOrAngle, CVnt(OrientedAngleWithMode(c, a, point->GetPoint(0), true)));
}

} // namespace

bool DragMovingPoint(CMyObj* movingPoint, const Ccmplx& mouse, CMyObj** recomputeFrom)
{
    *recomputeFrom = movingPoint;
    CScheme* scheme = movingPoint != nullptr ? movingPoint->m_scheme : nullptr;
    CDepData* rec = scheme != nullptr ? scheme->GetRecord(movingPoint) : nullptr;
    if (rec == nullptr || rec->m_masters.IsEmpty())
        return false;
    const CDepData* anchorRec = scheme->GetRecord(rec->m_masters.GetHead());
    // Only an anchor placed on a carrier has an outline to drag along; for a point turning about a
    // centre the drag is refused.
    if (anchorRec == nullptr || anchorRec->m_depKind != kPointOn || anchorRec->m_masters.IsEmpty())
        return false;
    CMyObj* carrier = anchorRec->m_masters.GetHead();
    Ccmplx on = mouse;
    // A failed search or a place that is not finite ends the drag before the point or its record
    // has changed.
    if (carrier == nullptr || carrier->NearestPointOnOutline(&on, mouse) == nullptr || !IsFinitePoint(on))
        return false;
    if (IsBezierCarrierKind(carrier->m_kind)) {
        // The point itself is not moved: the caller recomputes from the carrier, which places it
        // from this entry.
        SetMovingParam(rec, kMovingFramePoint, CVnt(on));
        *recomputeFrom = carrier;
        return true;
    }
    MovePointRepainted(movingPoint, on);
    SetMovingParam(rec, kMovingFramePoint, CVnt(FramePointOf(carrier, on, 0)));
    // Polylines and polygons step from the edge the mouse is on.
    const int n = carrier->GetPointCount(0);
    // A carrier of two points has a single edge, so there is none to look up.
    if (n > 2)
        SetMovingParam(rec, kMovingEdge, CVnt(FindPolygonEdge(carrier->GetPoints(0), n, mouse)));
    return true;
}

void AdvanceMovingPoint(CMyObj* movingPoint, CScheme* scheme)
{
    if (movingPoint == nullptr || scheme == nullptr)
        return;
    CDepData* rec = scheme->GetRecord(movingPoint);
    // A moving point needs two masters, the anchor first and the motor last.
    if (rec == nullptr || rec->m_masters.GetCount() < 2)
        return;
    CMyObj* anchor = rec->m_masters.GetHead();
    const auto* motor = dynamic_cast<const CMotionObj*>(rec->m_masters.GetTail());
    CDepData* anchorRec = scheme->GetRecord(anchor);
    if (motor == nullptr || anchorRec == nullptr)
        return;
    // The way the anchor itself is constrained decides the motion: along its carrier, or about its
    // centre. Under another kind the point does not move.
    switch (anchorRec->m_depKind) {
    case kPointOn: AdvanceOnCarrier(movingPoint, rec, anchor, anchorRec, motor->m_interval); break;
    case kFixed:
    case kParallelEq: RotateAboutCentre(movingPoint, rec, anchor, anchorRec, motor->m_interval); break;
    default: break;
    }
}

bool ResetMovingPoints(CDrawingBase* doc, CMotionObj* motor)
{
    if (motor == nullptr || motor->m_scheme == nullptr)
        return false;
    CScheme* scheme = motor->m_scheme;
    const CDepData* motorRec = scheme->GetRecord(motor);
    if (motorRec == nullptr)
        return false;
    for (CMyObj* point : ObjectListToVector(motorRec->m_dependents)) {
        CDepData* rec = scheme->GetRecord(point);
        // The dependents of a motor need not all be moving points; one whose first master is not a
        // point has no anchor to return to.
        if (rec == nullptr || rec->m_masters.IsEmpty() || rec->m_masters.GetHead()->m_kind != kPoint)
            continue;
        CMyObj* anchor = rec->m_masters.GetHead();
        MovePointRepainted(point, anchor->GetPoint(0));
        const CDepData* anchorRec = scheme->GetRecord(anchor);
        if (anchorRec == nullptr)
            continue;
        if (anchorRec->m_depKind == kFixed || anchorRec->m_depKind == kParallelEq) {
            // The interval of 0 leaves the point on its anchor and records the angle anew, so the
            // next run does not go on from the old one.
            RotateAboutCentre(point, rec, anchor, anchorRec, 0);
        } else if (anchorRec->m_depKind == kPointOn && !anchorRec->m_masters.IsEmpty()) {
            CMyObj* carrier = anchorRec->m_masters.GetHead();
            const Ccmplx at = point->GetPoint(0);
            // Stored in the form StepAlongCarrier expects: the place itself on a Bezier carrier,
            // frame coordinates on the others.
            SetMovingParam(rec, kMovingFramePoint,
                           CVnt(IsBezierCarrierKind(carrier->m_kind) ? at : FramePointOf(carrier, at, 0)));
            if (IsMultiComponentCarrierKind(carrier->m_kind))
                SetMovingParam(rec, kMovingEdge, CVnt(-1));
        }
    }
    CRect dirty;
    // One recomputation after all points are back, so that what depends on several of them is
    // worked out from their final places.
    scheme->UpdateDependents(&dirty, motor);
    if (CDrawingBase::IsLiveDocument(doc) && !dirty.IsRectEmpty())
        doc->InvalidateInViews(dirty, FALSE);
    return true;
}
