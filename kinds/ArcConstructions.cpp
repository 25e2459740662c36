/*
 * Makes arcs and the objects measured along curves, and keeps them in step with the objects they
 * depend on. Build routines take the click together with the first stage's pick or with masters
 * gathered in a CFabric; update routines read the object's record and lay its points anew. The two
 * meet in the record's parameters, which are read by fixed index, so an order changed in a build
 * has to change in its update too. An arc's points, m_radius and m_angle describe one shape and
 * have to agree before RecalcExtent. An update that finds no usable data returns the object as it
 * was.
 */
#include "kinds/ArcConstructions.h"

#include <cmath>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxInversion.h"
#include "figures/Angle.h"
#include "figures/Arc.h"
#include "figures/Point.h"
#include "kinds/Fabric.h"
#include "kinds/FreePlace.h"
#include "kinds/RecordMasters.h"
#include "kinds/RoutineFrame.h"
#include "kinds/ShapeRules.h"
#include "kinds/ToolPicks.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectOfClass.h"
#include "objects/Scheme.h"
#include "textobjects/MyList.h"

namespace {

// The points of an arc past its centre, start, end and middle.
constexpr int kArcYFourth = 4;
// In a hyperbolic perpendicular, a line keeps the point it is drawn from in point 4 and the foot
// on the carrier in point 5; a ray starts at its point and keeps the foot in point 4.
constexpr int kArcYFifth = 5;

// The object the tool's first stage picked or drew, while it is in the drawing.
CMyObj* ArcFirstStageObject(int* pointNumber)
{
    // The picked object may have left the drawing since the first stage, so its pointer is used
    // only after IsInDocument confirms it.
    CStagePicks* first = GetCurrentToolStagePicks(0);
    if (first == nullptr || first->m_object == nullptr || !first->IsInDocument(first->m_object))
        return nullptr;
    // The stage's number is one higher than the index GetVertex takes: a 3 kept by the stage
    // becomes vertex 2.
    if (pointNumber != nullptr)
        *pointNumber = first->m_pointNumber - 1;
    return first->m_object;
}

// An arc of the kind at the click laid by lay, drawn and returned.
template <class Arc, class Lay>
CMyObj* BuildLaidArc(int kind, const Ccmplx* click, int keyFlags, Lay lay)
{
    if (click == nullptr)
        return nullptr;
    auto* arc = CreateObjectOfClass<Arc>(kind, click, keyFlags);
    if (arc == nullptr)
        return nullptr;
    // lay has to leave the points in their final places, because the extent is taken from them
    // right after it.
    lay(*arc, *click);
    arc->RecalcExtent();
    arc->Update(false);
    return arc;
}

// Every binding triple of the arc's record: the own point copied from its
// master, then moved by move(arc, point, own number).
template <class Move>
CMyObj* UpdateBoundArc(CMyObj* obj, Move move)
{
    auto* arc = dynamic_cast<CArcObj*>(obj);
    const CDepData* record = RecordOf(obj);
    if (arc == nullptr || record == nullptr)
        return obj;
    // An incomplete triple at the end is left out: with 7 parameters the loop runs for k = 0 and k
    // = 3 only. Triples work in record order, so each move starts from the arc the one before it
    // left.
    for (int k = 0; k + 2 < record->m_params.GetCount(); k += 3) {
        Ccmplx* points = arc->GetPoints(0);
        // A negative number means that no point was copied for this triple. Otherwise the own
        // point already sits at its master's place, and move has to bring the rest of the arc into
        // line with it.
        const int own = record->CopyMasterPoint(k, points, arc->GetPointCount(0));
        if (own >= 0)
            move(*arc, arc->GetPoint(own, 0), own);
    }
    arc->RecalcExtent();
    return obj;
}

// Sets point i only if the arc has it and p is finite, so a shorter arc is not overrun and a
// failed computation keeps the old point. i has to be zero or more.
void SetArcPoint(CArcObj& arc, int i, const Ccmplx& p)
{
    if (i < arc.GetPointCount(0) && IsFinitePoint(p))
        arc.SetPoint(i, p);
}

} // namespace

CMyObj* DragArc(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int /*component*/)
{
    if (auto* arc = dynamic_cast<CArcObj*>(obj); arc != nullptr && mouse != nullptr)
        arc->MoveDefiningPoint(pointIndex, *mouse, keyFlags);
    return obj;
}

// --- Plain arcs -----------------------------------------------------------------------

CMyObj* BuildArc(int kind, const Ccmplx* click, int keyFlags)
{
    CMyObj* side = ArcFirstStageObject(nullptr);
    if (side == nullptr || side->GetPointCount(0) < 2)
        return nullptr;
    CMyObj* built = BuildLaidArc<CArcObj>(kind, click, keyFlags, [&](CArcObj& arc, const Ccmplx& at) {
        arc.SetPoint(kArcCentre, side->GetPoint(0, 0));
        arc.SetPoint(kArcStart, side->GetPoint(1, 0));
        arc.SetPoint(kArcEnd, at);
        // The radius comes from the centre and start alone, because the click may lie at any
        // distance from the centre.
        arc.m_radius = side->GetPoint(0, 0).Distance(side->GetPoint(1, 0));
        arc.UpdateFromEndPoints();
    });
    // The first stage's object goes only after the arc has read its points and exists; a failed
    // build leaves it in the drawing.
    if (built != nullptr && CDrawingBase::IsLiveDocument(side->m_doc))
        side->m_doc->DeleteObject(side);
    return built;
}

// Lays the arc again from its bound centre, start and end. The end supplies only a direction: its
// distance from the centre is replaced by that of the start.
CMyObj* UpdateArc(CMyObj* obj)
{
    auto* arc = dynamic_cast<CArcObj*>(obj);
    if (arc == nullptr || arc->GetPointCount(0) < 4)
        return obj;
    // The sign of the old angle tells which way the arc turned, which the three points alone
    // cannot say.
    const double before = arc->m_angle;
    CopyPointBindings(arc);
    const Ccmplx c = arc->GetPoint(kArcCentre, 0);
    const Ccmplx s = arc->GetPoint(kArcStart, 0);
    // If an arc of 3.0 has its end moved on so that theta reads -3.1, the correction gives -3.1 +
    // 2 pi = 3.18, and the arc grows past the half turn instead of flipping over. An old angle of
    // 0 has no direction to keep and brings no correction.
    double theta = OrientedAngle(c, s, arc->GetPoint(kArcEnd, 0), true);
    // The end passing the start's direction keeps the arc turning its way.
    if (theta * before < 0)
        theta += before > 0 ? 2 * kPi : -2 * kPi;
    // Two turns by half the angle give the middle and then the end, so both lie on the circle of
    // the start even when the end's master lies off it.
    const Ccmplx m = s.RotateAbout(c, theta / 2);
    arc->SetPoint(kArcMiddle, m);
    arc->SetPoint(kArcEnd, m.RotateAbout(c, theta / 2));
    arc->m_radius = c.Distance(s);
    arc->m_angle = theta;
    arc->RecalcExtent();
    return obj;
}

CMyObj* BuildArcFixed(int kind, const Ccmplx* click, int keyFlags)
{
    return BuildLaidArc<CArcFixed>(kind, click, keyFlags, [&](CArcFixed& arc, const Ccmplx& at) {
        const double theta = AngleFromKeys(keyFlags);
        // The start is 0.1 to the right of the centre, and m_radius below has to repeat that
        // distance.
        const Ccmplx s = at + Ccmplx(0.1, 0);
        // For a key angle of pi / 2 the middle comes at pi / 4 from the start and the end at pi /
        // 2.
        const Ccmplx m = s.RotateAbout(at, theta / 2);
        arc.SetPoint(kArcCentre, at);
        arc.SetPoint(kArcStart, s);
        arc.SetPoint(kArcMiddle, m);
        arc.SetPoint(kArcEnd, m.RotateAbout(at, theta / 2));
        arc.m_radius = 0.1;
        arc.m_angle = theta;
    });
}

// --- Hyperbolic line, ray and segment --------------------------------------------------

CMyObj* BuildArcYLine(int kind, const Ccmplx* click, int keyFlags)
{
    return BuildLaidArc<CArcYLine>(kind, click, keyFlags, [](CArcYLine& arc, const Ccmplx& at) { arc.SetFromTopPoint(at); });
}

CMyObj* BuildArcYHalfLine(int kind, const Ccmplx* click, int keyFlags)
{
    return BuildLaidArc<CArcYHalfLine>(kind, click, keyFlags,
                                       [](CArcYHalfLine& arc, const Ccmplx& at) { arc.SetFromPoint(at); });
}

CMyObj* BuildArcYSegment(int kind, const Ccmplx* click, int keyFlags)
{
    return BuildLaidArc<CArcYSeg>(kind, click, keyFlags, [](CArcYSeg& arc, const Ccmplx& at) { arc.SetFromPoint(at); });
}

CMyObj* UpdateArcYLine(CMyObj* obj)
{
    return UpdateBoundArc(obj, [](CArcObj& arc, const Ccmplx& p, int k) { arc.MoveAlongLine(p, k); });
}

CMyObj* UpdateArcYSegment(CMyObj* obj)
{
    return UpdateBoundArc(obj, [](CArcObj& arc, const Ccmplx& p, int k) { arc.MoveEndPoint(p, k); });
}

CMyObj* UpdateArcYHalfLine(CMyObj* obj)
{
    // The start moves by the rule of a segment's end, any other bound point by the rule of a
    // line's point.
    return UpdateBoundArc(obj, [](CArcObj& arc, const Ccmplx& p, int k) {
        if (k == kArcStart)
            arc.MoveEndPoint(p, k);
        else
            arc.MoveAlongLine(p, k);
    });
}

// --- The arc of a figure's angle and the arc seeing a segment ---------------------------

CMyObj* BuildArcAngle(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    int vertex = 0;
    CMyObj* figure = ArcFirstStageObject(&vertex);
    Ccmplx v[3];
    // v[0] receives the vertex, v[1] and v[2] the points that give its two sides; 0 means that the
    // figure has no such angle.
    if (click == nullptr || figure == nullptr || figure->GetVertex(vertex, v) == 0)
        return nullptr;
    auto* arc = CreateObjectOfClass<CArcObj>(kArc, click, keyFlags);
    if (arc == nullptr)
        return nullptr;
    arc->AddToDocument();
    // The sides are passed in the order v[2], v[1], the same as in UpdateArcAngle; another order
    // in one of them would make the arc change sides at its first update.
    arc->SetByAngleDirection(v[0], v[2], v[1]);
    arc->MoveMiddle(*click);
    CVec<CVnt> params;
    // Parameter 0 is the vertex number and parameter 1 the radius, the positions from which
    // UpdateArcAngle reads them.
    params.Add(CVnt(vertex));
    params.Add(CVnt(v[0].Distance(*click)));
    KeepBoundResult(JoinScheme(figure, arc, kArcAngle, &params), arc, &UpdateArcAngle);
    // Already in the drawing; the tool has nothing further to place.
    return nullptr;
}

CMyObj* UpdateArcAngle(CMyObj* obj)
{
    auto* arc = dynamic_cast<CArcObj*>(obj);
    const CDepData* record = RecordOf(obj);
    Ccmplx v[3];
    if (arc == nullptr || record == nullptr || record->m_params.GetCount() < 2 || !record->GetFirstMasterVertex(0, v))
        return obj;
    arc->SetByAngleDirection(v[0], v[2], v[1]);
    const double radius = record->m_params[1].GetReal();
    // The middle keeps its direction from the vertex and takes the stored radius as its distance,
    // so the mark keeps its size when the figure grows or shrinks.
    arc->MoveMiddle(v[0].StepToward(v[0], arc->GetPoint(kArcMiddle, 0), radius));
    arc->RecalcExtent();
    return obj;
}

CMyObj* BuildArcViewing(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kArcViewing, click != nullptr ? *click : Ccmplx(), keyFlags);
    // Master 0 gives the angle, masters 1 and 2 the ends of the segment. Coinciding ends are
    // refused, as there would be no segment to see.
    if (!fabric.CollectMasters(3, 0) || !fabric.PickedPointsDiffer(1, 2))
        return nullptr;
    return fabric.BuildWithMasterParams(kind, 1, nullptr);
}

CMyObj* UpdateArcViewing(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (obj == nullptr || record == nullptr || obj->GetPointCount(0) < 2)
        return obj;
    // Only the size of the angle counts here; its sign depends on the order of its sides.
    // Parameters come two to a master, so the angle's number is at 1 and the ends begin at 2 and
    // 4.
    const double w = std::fabs(record->GetFirstMasterAngle(1));
    Ccmplx ab[2] = {obj->GetPoint(1, 0), obj->GetPoint(1, 0)};
    record->GetMasterPoint(&ab[0], 2);
    record->GetMasterPoint(&ab[1], 4);
    Ccmplx centres[2];
    const int found = CentresOfArcsSeeingSegment(ab, w, centres);
    if (found == 0)
        return obj;
    // For an acute w the centre lies on the arc's side of the segment, for an obtuse w across it.
    // Taking the other centre past pi / 2 thus keeps the arc on one side while the angle changes.
    const Ccmplx c = found > 1 && w > kPi / 2 ? centres[1] : centres[0];
    obj->SetPoint(0, c);
    obj->SetPoint(1, ab[0]);
    if (auto* arc = dynamic_cast<CArcObj*>(obj); arc != nullptr && arc->GetPointCount(0) >= 4) {
        arc->SetPoint(kArcEnd, ab[1]);
        // The arc spans 2 * (pi - w), so its middle is pi - w away from either end. For w = pi / 3
        // the arc is 4 pi / 3 and the half 2 pi / 3. Seen from the start the turn is negative,
        // hence the sign of m_angle.
        arc->SetPoint(kArcMiddle, ab[1].RotateAbout(c, kPi - w));
        arc->m_angle = 2 * (w - kPi);
        arc->m_radius = c.Distance(ab[0]);
    } else if (auto* circle = dynamic_cast<CCircleObj*>(obj)) {
        circle->m_radius = c.Distance(ab[0]);
    }
    obj->RecalcExtent();
    return obj;
}

// --- Arc length ---------------------------------------------------------------------------

CMyObj* BuildArcLength(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    const Ccmplx at = click != nullptr ? *click : Ccmplx();
    CFabric fabric(kArcLength, at, keyFlags);
    if (!fabric.CollectMasters(3, 0))
        return nullptr;
    // One construction works both ways: if the third master is a value object, a point is placed
    // at that length along the curve; otherwise a new value object measures the length.
    const bool placesPoint = dynamic_cast<CMyList*>(fabric.GetMaster(2)) != nullptr;
    if (!fabric.CreateObjects({placesPoint ? kPoint : kListObject}))
        return nullptr;
    CMyObj* made = fabric.GetCreated(0);
    auto* list = dynamic_cast<CMyList*>(made);
    if (list != nullptr) {
        list->m_listKind = kVariable;
        list->m_valueKind = kArcLength;
        list->m_anchor = at;
        list->InitAngleOrLength(FALSE);
        list->Caption() = "s(x) = ";
        // No previous value: the first measure is the plain arc length.
        list->ValueAt(0) = CVnt(1e10);
    }
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr) || fabric.Finish(0, false, true) == nullptr)
        return nullptr;
    // The box follows the text and the text follows the value, so measuring comes before fitting
    // and fitting before placing.
    UpdateArcLength(made);
    if (list != nullptr) {
        list->FitBoxToText();
        PlaceBelowPreviousListObject(list);
    }
    return made;
}

CMyObj* UpdateArcLength(CMyObj* obj)
{
    CDepData* record = RecordOf(obj);
    if (record == nullptr)
        return obj;
    if (auto* list = dynamic_cast<CMyList*>(obj))
        list->SetValueFromCurvePoint(record);
    else if (auto* point = dynamic_cast<CPointObj*>(obj))
        point->PlaceAtArcLength(*record);
    return obj;
}

// --- Limiting parallels and the perpendicular ----------------------------------------------

CMyObj* BuildArcYNext(int kind, const Ccmplx* click, int keyFlags)
{
    const Ccmplx at = click != nullptr ? *click : Ccmplx();
    CFabric fabric(kArcYNext, at, keyFlags);
    if (!fabric.CollectMasters(1, 0) || !fabric.CreateObjects({kPoint, kGroup, kind, kind}))
        return nullptr;
    // Object 1, the group of two lines or rays, is the dependent result. Object 0, the point,
    // becomes one of its masters and is what the routine returns.
    fabric.SetResult(1, 0, false);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    CMyObj* point = fabric.Finish(0, false, false);
    CGroupObj* group = AsGroup(fabric.GetCreated(1));
    if (point == nullptr || group == nullptr)
        return nullptr;
    if (group->m_scheme != nullptr)
        group->m_scheme->ChangeSuppression(true);
    // Gives each member a shape at the click before the first update works on them; the casts are
    // needed because kind may be a line or a ray.
    for (CMyObj* member : ObjectListToVector(group->m_members)) {
        if (auto* line = dynamic_cast<CArcYLine*>(member))
            line->SetFromTopPoint(at);
        else if (auto* ray = dynamic_cast<CArcYHalfLine*>(member))
            ray->SetFromPoint(at);
    }
    UpdateArcYNext(group);
    group->Update(false);
    return point;
}

CMyObj* UpdateArcYNext(CMyObj* obj)
{
    CGroupObj* group = AsGroup(obj);
    const CDepData* record = RecordOf(obj);
    if (group == nullptr || record == nullptr)
        return obj;
    CMyObj* line = FirstMaster(record);
    // The point is the one master made with the group.
    CMyObj* point = nullptr;
    // The point is found by its kind and not by its position; if more than one master fits, the
    // last one is taken.
    for (CMyObj* master : ObjectListToVector(record->m_masters))
        if (master != line && master->m_kind == kPoint)
            point = master;
    group->UpdateArcYNext(line, point);
    return obj;
}

CMyObj* BuildArcYOrtho(int kind, const Ccmplx* click, int keyFlags)
{
    const Ccmplx at = click != nullptr ? *click : Ccmplx();
    CFabric fabric(kArcYOrtho, at, keyFlags);
    if (!fabric.CollectMasters(1, 0) || !fabric.CreateObjects({kind}))
        return nullptr;
    fabric.SetResult(0, 0, false);
    // The click takes parameter 0. A parameter 1, where there is one, is the number of a point of
    // the last master, through which UpdateArcYOrtho then draws the perpendicular.
    fabric.AddParam(CVnt(at));
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    CMyObj* made = fabric.Finish(0, true, true);
    if (made != nullptr && made->m_scheme != nullptr)
        made->m_scheme->ChangeSuppression(true);
    return made;
}

CMyObj* UpdateArcYOrtho(CMyObj* obj)
{
    auto* arc = dynamic_cast<CArcObj*>(obj);
    const CDepData* record = RecordOf(obj);
    CMyObj* carrier = FirstMaster(record);
    // A record of another construction lays out its parameters differently, so the arc is left
    // alone.
    if (arc == nullptr || record == nullptr || record->m_depKind != kArcYOrtho || carrier == nullptr ||
        arc->GetPointCount(0) < 4 || carrier->GetPointCount(0) < 1)
        return obj;
    // A line keeps the point it is drawn from as P4: its point 1 becomes an
    // end on the axis, from which the next update would draw it.
    const bool line = dynamic_cast<CArcYLine*>(arc) != nullptr && arc->GetPointCount(0) > kArcYFourth;
    // Without a bound point the perpendicular goes through the arc's own source point, so dragging
    // that point leads the whole arc.
    Ccmplx q = arc->GetPoint(line ? kArcYFourth : kArcStart, 0);
    if (record->m_params.GetCount() > 1) {
        CMyObj* last = LastMaster(record);
        const int n = record->GetParamInt(1);
        if (last != nullptr && n >= 0 && n < last->GetPointCount(0))
            q = last->GetPoint(n, 0);
    }
    const Ccmplx c = carrier->GetPoint(0, 0);
    const Ccmplx circle[2] = {c, c + Ccmplx(RadiusOfCircleOrArc(carrier), 0)};
    // Only the start is given; the centre and the foot come back in the record and the signed turn
    // from q to the foot as the result. A result of 0 leaves the arc as it was.
    ArcRecord perpendicular = {Ccmplx(), q, Ccmplx(), Ccmplx()};
    const double theta = ArcOrthogonalToCircleAndAxis(circle, perpendicular);
    if (theta == 0)
        return obj;
    const Ccmplx centre = perpendicular[kArcCentre];
    const Ccmplx foot = perpendicular[kArcEnd];
    const double r = centre.Distance(q);
    arc->m_radius = r;
    SetArcPoint(*arc, kArcCentre, centre);
    if (line) {
        // A positive theta runs from the right end on the axis over the top to the left end, a
        // negative one the other way; start, end and m_angle all have to take the same sign.
        const double sign = theta < 0 ? -1.0 : 1.0;
        SetArcPoint(*arc, kArcYFourth, q);
        SetArcPoint(*arc, kArcYFifth, foot);
        SetArcPoint(*arc, kArcStart, centre + Ccmplx(sign * r, 0));
        SetArcPoint(*arc, kArcEnd, centre - Ccmplx(sign * r, 0));
        SetArcPoint(*arc, kArcMiddle, centre + Ccmplx(0, r));
        arc->m_angle = sign * kPi;
    } else if (dynamic_cast<CArcYHalfLine*>(arc) != nullptr) {
        // From the point through the foot on to the axis.
        const Ccmplx end = centre + Ccmplx(theta < 0 ? r : -r, 0);
        // The ray goes on in the direction in which it reached the foot. With q straight above the
        // centre, a positive theta leads to the left end by pi / 2 and a negative one to the right
        // end by -pi / 2.
        const double toEnd = OrientedAngle(centre, q, end, true);
        SetArcPoint(*arc, kArcStart, q);
        SetArcPoint(*arc, kArcYFourth, foot);
        SetArcPoint(*arc, kArcEnd, q.RotateAbout(centre, toEnd));
        SetArcPoint(*arc, kArcMiddle, q.RotateAbout(centre, toEnd / 2));
        arc->m_angle = toEnd;
    } else {
        // A segment stops at the foot, so theta itself is its angle.
        SetArcPoint(*arc, kArcStart, q);
        SetArcPoint(*arc, kArcEnd, foot);
        SetArcPoint(*arc, kArcMiddle, q.RotateAbout(centre, theta / 2));
        arc->m_angle = theta;
    }
    arc->RecalcExtent();
    return obj;
}

CMyObj* DragArcYOrtho(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int /*keyFlags*/, int /*component*/)
{
    if (obj == nullptr || mouse == nullptr || pointIndex < 0 || pointIndex >= obj->GetPointCount(0))
        return obj;
    // Setting the one point leaves the arc out of shape until the update of the record's kind has
    // run; it takes the source point from here and recomputes the others.
    obj->SetPoint(pointIndex, *mouse);
    const CDepData* record = RecordOf(obj);
    return record != nullptr ? RunUpdateFunction(record->m_depKind, obj) : obj;
}

void RegisterArcConstructions() { KVL_ARC_CONSTRUCTIONS(KVL_BIND_ROUTINE) }
