/*
 * Constructs tangent lines and tangent circles and recomputes them when their masters move. A
 * build routine collects the picks, creates the result objects, marks the result, adds parameters
 * and binds everything into a record; the matching update routine reads masters and parameters
 * back by position, so both must agree on their order. Constructions with several solutions put
 * them in a group, and the variants ending in Sel make a single circle. When the masters allow no
 * solution, single results mostly keep their last place, while groups are given a count of zero.
 */
#include "kinds/TangentConstructions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"
#include "core/CmplxTangentCommon.h"
#include "figures/Circle.h"
#include "figures/ProgramCurve.h"
#include "kinds/Fabric.h"
#include "kinds/GroupMemberWrites.h"
#include "kinds/RoutineFrame.h"
#include "kinds/ToolPicks.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "kinds/RecordMasters.h"
#include "kinds/UpdateSubject.h"

namespace {



// Tests for the one kind kCircle, which is narrower than IsCircleOrArcKind, used for sorting the
// selection.
bool IsCircle(const CMyObj* obj) { return obj != nullptr && obj->m_kind == kCircle; }

// The selection's case code, with the picked lines put before the picked
// circles as the solvers read them: a selection the tool has not classified
// (case code 0) is classified here. False when there are too few picks.
bool ClassifySelection(CFabric& fabric, int count)
{
    if (fabric.m_masters.GetCount() < count)
        return false;
    // A nonzero case code means the selection is already classified; its masters and parameters
    // are then left untouched.
    if (!fabric.m_params.IsEmpty() && fabric.m_params[0].GetInt() != 0)
        return true;
    std::vector<int> order;
    // Pass 0 takes the picks that are no circles and pass 1 the circles, each in picking order.
    // Picking circle, line, circle gives the order 1, 0, 2.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < count; ++i)
            if (IsCircleOrArcKind(fabric.m_masters[i]) == (pass == 1))
                order.push_back(i);
    const int circles = static_cast<int>(std::count_if(order.begin(), order.end(), [&](int i) {
        return IsCircleOrArcKind(fabric.m_masters[i]);
    }));
    // Both tables are indexed by the number of circles among the picks: a line and two circles
    // give index 2, kLine2Circles. Their entries must stay in the order of rising circle count.
    static const int kThreeCases[] = {k3Lines, k2LinesCircle, kLine2Circles, k3Circles};
    static const int kTwoCases[] = {k2Lines, kLineCircle, k2Circles};
    const int caseCode = count == 3 ? kThreeCases[circles] : kTwoCases[circles];
    CPtrVec<CMyObj> masters;
    CVec<int> numbers;
    for (int i : order) {
        masters.Add(fabric.m_masters[i]);
        numbers.Add(i < fabric.m_pointIndex.GetCount() ? fabric.m_pointIndex[i] : 0);
    }
    // Picks beyond the first count ones are not sorted; they follow in their old order, with 0 for
    // a missing point number.
    for (int i = count; i < fabric.m_masters.GetCount(); ++i) {
        masters.Add(fabric.m_masters[i]);
        numbers.Add(i < fabric.m_pointIndex.GetCount() ? fabric.m_pointIndex[i] : 0);
    }
    fabric.m_masters = masters;
    fabric.m_pointIndex = numbers;
    CVec<CVnt> params;
    params.Add(CVnt(caseCode));
    CPtrVec<CMyObj> distinct;
    for (int i = 0; i < count; ++i) {
        // Each pick gives a pair: its master's place among the distinct masters, then its point
        // number. Two sides of one polygon, numbered 1 and 3, share a place and give 0, 1, 0, 3
        // after the case code.
        params.Add(CVnt(distinct.AddUnique(masters[i])));
        params.Add(CVnt(numbers[i]));
    }
    fabric.m_params = params;
    return true;
}

// The last step of most builders here: binds the created objects to their masters, with extra as
// one more object to bind or null for none, and finishes only when the binding succeeded.
CMyObj* FinishFrom(CFabric& fabric, CMyObj* extra)
{
    if (!fabric.CreateDependence(extra))
        return nullptr;
    return fabric.Finish(0, true, true);
}

// The group obj solved by solve from its record's masters and parameters;
// obj unchanged when it is no group or has no record.
CMyObj* SolveGroupFromRecord(CMyObj* obj, void (CGroupObj::*solve)(const CObList&, const CVec<CVnt>&))
{
    const CDepData* record = RecordOf(obj);
    if (CGroupObj* group = AsGroup(obj); group != nullptr && record != nullptr)
        (group->*solve)(record->m_masters, record->m_params);
    return obj;
}

} // namespace

// --- Tangents from a point ------------------------------------------------------------

CMyObj* BuildTangentFrom(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kTangentFrom, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(1, 0) || !fabric.CreateObjects({kPoint, kGroup, kind, kind}))
        return nullptr;
    // The indices refer to the list given to CreateObjects: 1 is the group, which the update
    // routine receives, and 0 the new point.
    fabric.SetResult(1, 0, false);
    return FinishFrom(fabric, nullptr);
}

CMyObj* UpdateTangentFrom(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CGroupObj* group = AsGroup(obj);
    CMyObj* curve = record != nullptr ? MasterAt(*record, 0) : nullptr;
    CMyObj* point = record != nullptr ? LastMaster(*record) : nullptr;
    // A record with a single master yields the same object as first and last; the comparison stops
    // a curve from being used as its own point.
    if (group != nullptr && curve != nullptr && point != nullptr && curve != point)
        curve->UpdateTangents(point, group);
    return obj;
}

// --- Circles centred at a point -------------------------------------------------------

CMyObj* BuildTangentCentered(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kTangentCentered, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(1, 0))
        return nullptr;
    // A circle can be touched from P in two ways, so it needs a group of two circles; a line can
    // be touched in only one, so a single circle does.
    const bool circle = IsCircle(fabric.GetMaster(0));
    if (!(circle ? fabric.CreateObjects({kPoint, kGroup, kCircle, kCircle})
                 : fabric.CreateObjects({kPoint, kCircle})))
        return nullptr;
    // Only the straight carrier needs its side number, which UpdateTangentCentered uses to find
    // the side again.
    if (!circle)
        fabric.AddPointIndexParam(0);
    fabric.SetResult(1, 0, false);
    return FinishFrom(fabric, nullptr);
}

CMyObj* UpdateTangentCentered(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* carrier = record != nullptr ? MasterAt(*record, 0) : nullptr;
    CMyObj* point = record != nullptr ? LastMaster(*record) : nullptr;
    if (carrier == nullptr || point == nullptr || carrier == point)
        return obj;
    const Ccmplx p = point->GetPoint(0, 0);
    if (CGroupObj* group = AsGroup(obj)) {
        const Ccmplx c = carrier->GetPoint(0, 0);
        Ccmplx crossings[2];
        // The touching points lie on the line through both centres. For c = (0,0), radius 2 and P
        // = (5,0) the crossings are (2,0) and (-2,0), giving circles of radius 3 and 7. With
        // coinciding centres that line is undefined and the count is 0; the clamp keeps it within
        // the two pairs of records.
        const int count =
            PointsCoincide(c, p) ? 0 : std::clamp(IntersectCircleLine(c, RadiusOfCircleOrArc(carrier), c, p, crossings), 0, 2);
        // Both circles are centred at P and pass through their crossing.
        const Ccmplx records[4] = {p, crossings[0], p, crossings[1]};
        SetMemberPointPairs(group, records, count);
        return obj;
    }
    Ccmplx side[2];
    if (obj->GetPointCount(0) < 2 || !record->GetFirstMasterSide(0, side) || PointsCoincide(side[0], side[1]))
        return obj;
    Ccmplx foot;
    // The circle about P touches the line at the foot of the perpendicular: P = (3,4) over the x
    // axis gives the foot (3,0) and radius 4. A side without length has no foot, so the circle was
    // left alone above.
    ProjectOnLine(foot, p, side[0], side[1]);
    obj->SetPoint(0, p);
    obj->SetPoint(1, foot);
    obj->RecalcExtent();
    return obj;
}

// --- Tangent at the foot of a point ---------------------------------------------------

CMyObj* BuildTangentAt(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kTangentAt, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(2, 0) || !fabric.CreateObjects({kind}))
        return nullptr;
    fabric.SetResult(0, 0, true);
    fabric.AddPointIndexParam(1);
    // The tangent's length, second in the record after the point number; UpdateTangentAt reads it
    // at index 1.
    fabric.AddParam(CVnt(2.0));
    return FinishFrom(fabric, nullptr);
}

CMyObj* UpdateTangentAt(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* curve = record != nullptr ? MasterAt(*record, 0) : nullptr;
    if (curve == nullptr || obj->GetPointCount(0) < 2)
        return obj;
    Ccmplx p;
    record->GetLastMasterPoint(&p, 0);
    Ccmplx pair[2] = {p, p};
    auto* graph = curve->m_kind == kFunction ? dynamic_cast<CProgMulPol*>(curve) : nullptr;
    if (graph != nullptr) {
        // On a function graph the tangent is taken at the point's own x, not at the nearest point
        // of the curve. Where x lies in no interval, or the value isn't finite, the point itself
        // serves as the foot.
        Ccmplx above = p;
        if (graph->FindInterval(p.x) >= 0)
            graph->EvaluateAtX(p, above);
        pair[0] = std::isfinite(above.y) ? above : p;
    } else {
        curve->NearestPointOnOutline(&pair[0], p);
    }
    // Both entries start at the foot, and GetTangentPoint then works on the pair in place; the
    // foot has to be settled before this.
    pair[1] = pair[0];
    curve->GetTangentPoint(pair);
    // A record without a stored length falls back to 2.0, the value BuildTangentAt stores.
    const double length = record->m_params.GetCount() > 1 ? record->m_params[1].GetReal() : 2.0;
    obj->SetPoint(0, pair[0]);
    obj->SetPoint(1, pair[0].StepToward(pair[0], pair[1], length));
    obj->RecalcExtent();
    return obj;
}

// --- Circles touching at a point and touching a second curve ---------------------------

CMyObj* BuildTangent2At(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kTangent2At, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(3, 0) || !fabric.CreateObjects({kGroup, kCircle, kCircle}))
        return nullptr;
    // Gives three pairs of master position and point number: parameters 0 and 1 for the first
    // curve, 2 and 3 for the touching point, 4 and 5 for the second curve. The update routine
    // relies on these offsets.
    fabric.AddMasterParams();
    fabric.SetResult(0, 0, true);
    return FinishFrom(fabric, nullptr);
}

CMyObj* UpdateTangent2At(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CGroupObj* group = AsGroup(obj);
    if (record == nullptr || group == nullptr || record->m_params.GetCount() < 6)
        return obj;
    CMyObj* first = MasterAt(*record, 0);
    // Looked up through the parameter, since two picks can fall on one object, such as two sides
    // of a polygon, and a master's place then differs from its pick number.
    CMyObj* second = record->GetMasterAtParam(4);
    if (first == nullptr || second == nullptr)
        return obj;
    Ccmplx t;
    record->GetMasterPoint(&t, 2);
    Ccmplx line[2];
    if (IsCircle(first)) {
        const Ccmplx c = first->GetPoint(0, 0);
        line[0] = t;
        // The tangent at t is the radius turned by a quarter: c = (0,0) and t = (2,0) give the
        // second point (2,-2). A circle is thus reduced to a line, and the solvers below handle
        // both cases alike.
        line[1] = t + (c - t).MulI();
    } else if (!record->GetMasterSide(0, line)) {
        return obj;
    }
    Ccmplx records[4];
    int count = 0;
    // The line has no length when t sits on the circle's centre; the count then stays 0.
    if (!PointsCoincide(line[0], line[1])) {
        if (IsCircle(second)) {
            count = CirclesTangentToLineAtPointAndCircle(second->GetPoint(0, 0), RadiusOfCircleOrArc(second), line, t,
                                                         records);
        } else {
            Ccmplx other[2];
            if (record->GetMasterSide(4, other) && !PointsCoincide(other[0], other[1]))
                count = CirclesTangentToLineAtPointAndLine(line, other, t, records);
        }
    }
    SetMemberPointPairs(group, records, std::clamp(count, 0, 2));
    return obj;
}

// --- Circles through two points -------------------------------------------------------

CMyObj* BuildTangent2Pts(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kTangent2Pts, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(1, 0) || !fabric.CreateObjects({kPoint, kPoint, kGroup, kCircle, kCircle}))
        return nullptr;
    // Index 2 is the group and 1 the second new point, the last one placed before it.
    fabric.SetResult(2, 1, false);
    fabric.AddPointIndexParam(0);
    return FinishFrom(fabric, nullptr);
}

CMyObj* UpdateTangent2Pts(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (CGroupObj* group = AsGroup(obj); group != nullptr && record != nullptr)
        group->UpdateTangent2Pts(record->m_masters, record->m_params.IsEmpty() ? 0 : record->GetParamInt(0));
    return obj;
}

// --- Circles through a point touching two curves ---------------------------------------

CMyObj* BuildPoint2Circles(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    if (click == nullptr)
        return nullptr;
    CFabric fabric(kPoint2Circles, *click, keyFlags);
    // The two curves come from the selection and must be classified before anything is created, as
    // the solver depends on their order and case code. The group holds four circles, the most that
    // can pass through a point and touch two curves of this sort.
    if (!fabric.CollectFromSelection(2) || !ClassifySelection(fabric, 2) ||
        !fabric.CreateObjects({kPoint, kGroup, kCircle, kCircle, kCircle, kCircle}))
        return nullptr;
    fabric.SetResult(1, 0, false);
    return FinishFrom(fabric, nullptr);
}

CMyObj* UpdatePoint2Circles(CMyObj* obj) { return SolveGroupFromRecord(obj, &CGroupObj::UpdatePoint2Circles); }

CMyObj* BuildPoint2CirclesSel(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    if (click == nullptr)
        return nullptr;
    const CStagePicks* third = GetCurrentToolStagePicks(2);
    CMyObj* point = third != nullptr ? third->m_object : nullptr;
    // The point was picked in an earlier stage, so it is checked to be in the document still
    // before it is used.
    if (point == nullptr || !third->IsInDocument(point))
        return nullptr;
    CFabric fabric(kPoint2CirclesSel, *click, keyFlags);
    if (!fabric.CollectFromSelection(2) || !ClassifySelection(fabric, 2) || !fabric.CreateObjects({kCircle}))
        return nullptr;
    fabric.SetResult(0, 0, false);
    // The picked point enters the binding as the extra object, since no new point is created here.
    return FinishFrom(fabric, point);
}

CMyObj* UpdatePoint2CirclesSel(CMyObj* obj)
{
    return UpdateRecorded<CCircleObj>(obj, [](CCircleObj& circle, const CDepData& record) {
        circle.ApplyNearestThroughPointSolution(record.m_masters, record.m_params);
        circle.RecalcExtent();
    });
}

// --- Circles touching three curves ----------------------------------------------------

CMyObj* Build3CirclesTangent(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    if (click == nullptr)
        return nullptr;
    CFabric fabric(k3CirclesTangent, *click, keyFlags);
    // Eight is the largest number of circles that touch three given circles in general position.
    if (!fabric.CollectFromSelection(3) || !ClassifySelection(fabric, 3) || !fabric.CreateGroupOfKind(kCircle, 8))
        return nullptr;
    fabric.SetResult(0, 0, true);
    return FinishFrom(fabric, nullptr);
}

CMyObj* Update3CirclesTangent(CMyObj* obj) { return SolveGroupFromRecord(obj, &CGroupObj::Update3CirclesTangent); }

CMyObj* Build3CirclesTangentSel(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    if (click == nullptr)
        return nullptr;
    CFabric fabric(k3CirclesTangentSel, *click, keyFlags);
    if (!fabric.CollectFromSelection(3) || !ClassifySelection(fabric, 3) || !fabric.CreateObjects({kCircle}))
        return nullptr;
    fabric.SetResult(0, 0, false);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    // Finished with both flags off, unlike the other builders: the solution can be chosen only
    // after the record exists, because the choice reads its masters and parameters.
    CMyObj* made = fabric.Finish(0, false, false);
    auto* circle = dynamic_cast<CCircleObj*>(made);
    CDepData* record = RecordOf(made);
    if (circle == nullptr || record == nullptr)
        return nullptr;
    const int solution = circle->ChooseTangentSolutionNear(*click, record->m_masters, record->m_params);
    if (solution >= 0) {
        // The solution's number follows the case code and the three pairs.
        while (record->m_params.GetCount() < 7)
            record->m_params.Add(CVnt(0));
        if (record->m_params.GetCount() == 7)
            record->m_params.Add(CVnt(solution));
        else
            record->m_params[7] = CVnt(solution);
        circle->RecalcExtent();
        circle->Update(false);
        return circle;
    }
    circle->AddToDocument();
    CScheme* scheme = circle->m_scheme;
    if (scheme != nullptr) {
        scheme->RemoveMember(circle);
        scheme->DeleteIfTrivial();
    }
    MessageBeep(0);
    return nullptr;
}

CMyObj* Update3CirclesTangentSel(CMyObj* obj)
{
    return UpdateRecorded<CCircleObj>(obj, [](CCircleObj& circle, CDepData& record) {
        // The solution chosen at building time is kept by its number, so the circle isn't chosen
        // afresh by its distance from the click when the curves move.
        circle.ApplyStoredTangentSolution(record.m_masters, record.m_params);
        circle.RecalcExtent();
    });
}

// --- Circle touching at a point and through a second point -----------------------------

CMyObj* BuildTwoPointsTangent(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kTwoPointsTangent, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(1, 0))
        return nullptr;
    const CStagePicks* second = GetCurrentToolStagePicks(1);
    // The number of the picked point within its object; a negative value means no pick.
    const int b = GetCurrentToolPick(1, nullptr);
    CMyObj* picked = second != nullptr ? second->m_object : nullptr;
    if (b < 0 || picked == nullptr || !fabric.CreateObjects({kPoint, kind}))
        return nullptr;
    fabric.SetResult(1, 0, false);
    fabric.AddPointIndexParam(0);
    fabric.AddParam(CVnt(b));
    if (!fabric.CreateDependence(picked))
        return nullptr;
    // Sets the order that UpdateTwoPointsTangent reads: the new point, the curve, then the object
    // carrying the touching point. The parameters are the curve's side number and b.
    fabric.ClearCreatedRecordMasters({fabric.GetCreated(0), fabric.GetMaster(0), picked});
    return fabric.Finish(0, true, true);
}

CMyObj* UpdateTwoPointsTangent(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_masters.GetCount() < 2 || record->m_params.GetCount() < 2 ||
        obj->GetPointCount(0) < 2)
        return obj;
    CMyObj* newPoint = MasterAt(*record, 0);
    CMyObj* carrier = MasterAt(*record, 1);
    // When the touching point belongs to the curve itself the record can hold just two masters,
    // and the curve then serves for both.
    CMyObj* tangency = record->m_masters.GetCount() >= 3 ? MasterAt(*record, 2) : carrier;
    const int b = record->GetParamInt(1);
    // b is checked again at each update against the points the object has now.
    if (newPoint == nullptr || carrier == nullptr || tangency == nullptr || b < 0 ||
        b >= tangency->GetPointCount(0))
        return obj;
    const Ccmplx q = newPoint->GetPoint(0, 0);
    const Ccmplx t = tangency->GetPoint(b, 0);
    Ccmplx normal;
    // The normal at the touching point: for a circle the direction from its centre to t, for a
    // line the side turned by a quarter.
    if (IsCircle(carrier)) {
        normal = t - carrier->GetPoint(0, 0);
    } else {
        Ccmplx side[2];
        if (!carrier->GetSide(record->GetParamInt(0), side, 0))
            return obj;
        normal = (side[1] - side[0]).MulI();
    }
    Ccmplx centre;
    // The centre lies on the normal at t and is equally far from t and q, so it is where the
    // bisector of t and q meets the normal. For the x axis with t = (0,0) and q = (2,2) that is
    // (0,2), radius 2. If q lies on the tangent line the two are parallel, nothing is found, and
    // the circle keeps its place.
    if (PointsCoincide(t, q) || PointsCoincide(normal, Ccmplx()) ||
        !IntersectBisectorWithLine(t, q, t, t + normal, centre))
        return obj;
    obj->SetPoint(0, centre);
    obj->SetPoint(1, q);
    obj->RecalcExtent();
    return obj;
}

void RegisterTangentConstructions() { KVL_TANGENT_CONSTRUCTIONS(KVL_BIND_ROUTINE) }
