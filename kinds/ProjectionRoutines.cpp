/*
 * Makes points, figure copies and common tangents that depend on picked masters, and recomputes
 * them when those change. A build routine gathers the masters through a CFabric and stores its
 * choices as record parameters. The matching update routine reads these by position, so a change
 * of their order or number has to be made in both. With missing masters or a degenerate position,
 * an update returns its object unmoved. Callers must go on with the returned pointer, because
 * UpdatePosition can put another object in the old one's place.
 */
#include "kinds/ProjectionRoutines.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxTangentCommon.h"
#include "core/CmplxElementary.h"
#include "core/CmplxTriangle.h"
#include "figures/Circle.h"
#include "figures/Point.h"
#include "figures/Poly.h"
#include "kinds/Fabric.h"
#include "kinds/GroupMemberWrites.h"
#include "kinds/RoutineFrame.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "kinds/RecordMasters.h"

namespace {



bool IsPolyline(const CMyObj* obj) { return obj != nullptr && obj->IsKindOf(RUNTIME_CLASS(CPoly)); }

// One point of kPoint with the given parameters, recorded, updated.
CMyObj* BuildOnePoint(int depKind, const Ccmplx& click, int keyFlags, int nMasters, const CVec<CVnt>& params,
                      int nextStages)
{
    CFabric fabric(depKind, click, keyFlags);
    if (!fabric.CollectMasters(nMasters, 0) || !fabric.CreateObjects({kPoint}))
        return nullptr;
    fabric.m_params = params;
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    return fabric.Finish(nextStages, true, true);
}

// The picked point numbers of the first nMasters stages, -1 without one.
CVec<CVnt> PickedNumbers(int depKind, const Ccmplx& click, int keyFlags, int nMasters, CPtrVec<CMyObj>* masters)
{
    // This fabric reads the picks and creates no object. An empty list tells the caller that
    // collecting failed, which is why callers compare the count with the number of stages.
    CFabric probe(depKind, click, keyFlags);
    CVec<CVnt> numbers;
    if (!probe.CollectMasters(nMasters, 0))
        return numbers;
    for (int i = 0; i < nMasters; ++i)
        numbers.Add(CVnt(i < probe.m_pointIndex.GetCount() ? probe.m_pointIndex[i] : 0));
    if (masters != nullptr)
        *masters = probe.m_masters;
    return numbers;
}

} // namespace

// --- Orthogonal and parallel projection ------------------------------------------------

CMyObj* BuildProjection(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    if (click == nullptr)
        return nullptr;
    CPtrVec<CMyObj> masters;
    const CVec<CVnt> numbers = PickedNumbers(kProjection, *click, keyFlags, 2, &masters);
    if (numbers.GetCount() < 2)
        return nullptr;
    CMyObj* target = masters[1];
    // Without Shift, or when the target is no polyline, the side that was picked is used as it is.
    if ((keyFlags & kShiftFlag) == 0 || !IsPolyline(target))
        return BuildOnePoint(kProjection, *click, keyFlags, 2, numbers, 1);
    CMyObj* last = nullptr;
    const int sides = target->GetPointCount(0);
    for (int i = 0; i < sides; ++i) {
        // The picked side number gives way to i, so a triangle yields three points with second
        // parameters 0, 1 and 2. A side whose point can't be made is skipped, and the result is
        // the last point made, or null if there was none.
        CVec<CVnt> params;
        params.Add(numbers[0]);
        params.Add(CVnt(i));
        if (CMyObj* made = BuildOnePoint(kProjection, *click, keyFlags, 2, params, 0))
            last = made;
    }
    return last;
}

// Drops a perpendicular from the first master's point to the recorded side of the second: (3, 4)
// over the side (0, 0) to (10, 0) gives (3, 0). A side with coincident ends has no direction, so
// the point then stays where it is.
CMyObj* UpdateProjection(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    Ccmplx side[2];
    if (record == nullptr || !record->GetLastMasterSide(1, side) || PointsCoincide(side[0], side[1]))
        return obj;
    Ccmplx p = obj->GetPoint(0, 0);
    record->GetFirstMasterPoint(&p, 0);
    Ccmplx foot;
    ProjectOnLine(foot, p, side[0], side[1]);
    CPointObj::MoveTo(obj, foot);
    return obj;
}

// Takes a point, a side giving the direction and a target side. Parallel sides are refused at
// once, since the line through the point would have no single meeting with the target.
CMyObj* BuildProjectPara(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kProjectPara, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(3, 0) || fabric.SidesParallel(1, 2))
        return nullptr;
    CMyObj* target = fabric.GetMaster(2);
    if ((keyFlags & kShiftFlag) == 0 || !IsPolyline(target))
        return fabric.BuildWithMasterParams(kPoint, 0, nullptr);
    CMyObj* last = nullptr;
    const int sides = target->GetPointCount(0);
    for (int i = 0; i < sides; ++i) {
        // Each side gets a fabric of its own, because every point made here carries its own
        // record.
        CFabric each(kProjectPara, *click, keyFlags);
        if (!each.CollectMasters(3, 0) || !each.CreateObjects({kPoint}))
            continue;
        each.AddMasterParams();
        // The parameters run in pairs, one pair for each master, so the target's pair is 4 and 5.
        // Entry 5 is its side number, and replacing it sends this point to side i.
        each.m_params[5] = CVnt(i);
        each.SetResult(0, 0, true);
        if (!each.CreateDependence(nullptr))
            continue;
        if (CMyObj* made = each.Finish(0, true, true))
            last = made;
    }
    return last;
}

// Draws the parallel to the direction side through the first master's point and meets it with the
// target line. From (0, 0) along (1, 1), the line y = 2 is met at (2, 2). If there is no meeting,
// the point keeps its last position.
CMyObj* UpdateProjectPara(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    Ccmplx direction[2], target[2];
    if (record == nullptr || record->m_params.GetCount() < 6 || !record->GetMasterSide(2, direction) ||
        !record->GetMasterSide(4, target) || PointsCoincide(direction[0], direction[1]) ||
        PointsCoincide(target[0], target[1]))
        return obj;
    Ccmplx a = obj->GetPoint(0, 0);
    record->GetMasterPoint(&a, 0);
    Ccmplx meet;
    if (ParallelThroughPointMeetsLine(a, target, direction, meet))
        CPointObj::MoveTo(obj, meet);
    return obj;
}

// --- Centres --------------------------------------------------------------------------------

CMyObj* BuildGravity(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    return BuildOnOneMaster(kGravity, kPoint, false, click, keyFlags);
}

// Takes the mean of the vertices, not the centroid of the area: (0, 0), (6, 0) and (0, 3) give (2,
// 1). The count is checked first because it is the divisor.
CMyObj* UpdateGravity(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* figure = record != nullptr ? MasterAt(*record, 0) : nullptr;
    const int n = figure != nullptr ? figure->GetPointCount(0) : 0;
    const Ccmplx* pts = figure != nullptr ? figure->GetPoints(0) : nullptr;
    if (n < 1 || pts == nullptr)
        return obj;
    Ccmplx sum;
    for (int i = 0; i < n; ++i)
        sum = sum + pts[i];
    CPointObj::MoveTo(obj, (1.0 / n) * sum);
    return obj;
}

CMyObj* BuildSimilarityCenter(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    if (click == nullptr)
        return nullptr;
    CVec<CVnt> params = PickedNumbers(kSimilarityCenter, *click, keyFlags, 2, nullptr);
    if (params.GetCount() < 2)
        return nullptr;
    // The sign is fixed at building time and tells the update in which order to take the ends of
    // the second side.
    params.Add(CVnt((keyFlags & kCtrlFlag) != 0 ? -1 : 1));
    return BuildOnePoint(kSimilarityCenter, *click, keyFlags, 2, params, 0);
}

CMyObj* UpdateSimilarityCenter(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    Ccmplx a[2], b[2];
    if (record == nullptr || record->m_params.GetCount() < 3 || !record->GetFirstMasterSide(0, a) ||
        !record->GetLastMasterSide(1, b))
        return obj;
    // Swapping the ends changes which end of the first side goes to which end of the second. For
    // (0, 0)-(1, 0) and (0, 1)-(1, 1) the unswapped match is a translation, which has no centre;
    // swapped, it is a half turn about (0.5, 0.5).
    if (record->GetParamInt(2) < 0)
        std::swap(b[0], b[1]);
    Ccmplx centre;
    // Near a translation the centre runs off towards infinity, so a result that isn't finite is
    // dropped too.
    if (SpiralSimilarityCentre(a, b, centre) && std::isfinite(centre.x) && std::isfinite(centre.y))
        CPointObj::MoveTo(obj, centre);
    return obj;
}

CMyObj* BuildOrthopole(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    if (click == nullptr)
        return nullptr;
    return BuildOnePoint(kOrthopole, *click, keyFlags, 2, CVec<CVnt>(), 0);
}

// Uses the first three vertices of the first master and the first two points of the second,
// whatever else they hold. The counts are checked before those points are read.
CMyObj* UpdateOrthopole(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* triangle = record != nullptr ? MasterAt(*record, 0) : nullptr;
    CMyObj* line = record != nullptr ? MasterAt(*record, 1) : nullptr;
    if (triangle == nullptr || line == nullptr || triangle->GetPointCount(0) < 3 || line->GetPointCount(0) < 2)
        return obj;
    const Ccmplx t[3] = {triangle->GetPoint(0, 0), triangle->GetPoint(1, 0), triangle->GetPoint(2, 0)};
    const Ccmplx l[2] = {line->GetPoint(0, 0), line->GetPoint(1, 0)};
    Ccmplx pole;
    if (!PointsCoincide(l[0], l[1]) && Orthopole(t, l, pole))
        CPointObj::MoveTo(obj, pole);
    return obj;
}

// --- Fixed offsets --------------------------------------------------------------------------

CMyObj* BuildFixed(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kFixed, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(1, 0) || !fabric.CreateObjects({kPoint}))
        return nullptr;
    fabric.AddPointIndexParam(0);
    // Both forms are recorded under kFixed and differ in their number of parameters: point number
    // and offset make two, point number and two line coordinates make three. UpdateFixed tells
    // them apart by that count alone.
    if (kind == kFixed) {
        fabric.AddParam(CVnt(*click - fabric.GetMasterPoint(0)));
    } else {
        Ccmplx side[2];
        Ccmplx local;
        // Without a usable side, local keeps its initial value, and both coordinates are still
        // stored so that the count stays three.
        if (fabric.GetMasterSide(0, side) && !PointsCoincide(side[0], side[1]))
            LineLocalCoordinates(*click, side, local);
        fabric.AddParam(CVnt(local.x));
        fabric.AddParam(CVnt(local.y));
    }
    return fabric.RecordAndFinish(0, 0, false);
}

CMyObj* UpdateFixed(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_params.GetCount() < 2)
        return obj;
    // The offset form: a click at (5, 3) on a master at (2, 1) stored (3, 2), so with the master
    // at (4, 4) the point goes to (7, 6).
    if (record->m_params.GetCount() == 2) {
        Ccmplx base = obj->GetPoint(0, 0);
        record->GetFirstMasterPoint(&base, 0);
        CPointObj::MoveTo(obj, base + record->m_params[1].GetPoint());
        return obj;
    }
    Ccmplx side[2];
    if (!record->GetFirstMasterSide(0, side) || PointsCoincide(side[0], side[1]))
        return obj;
    Ccmplx p;
    FromLineLocalCoordinates(Ccmplx(record->m_params[1].GetReal(), record->m_params[2].GetReal()), side, p);
    CPointObj::MoveTo(obj, p);
    return obj;
}

// --- A figure with a point moved ------------------------------------------------------------

CMyObj* BuildPosition(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kPosition, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(3, 0))
        return nullptr;
    CMyObj* b = fabric.GetMaster(1);
    CMyObj* x = fabric.GetMaster(2);
    // The update moves b and reads the effect on x, so x has to depend on b. The result is created
    // with x's kind, and a list object is refused.
    if (b == nullptr || x == nullptr || x->m_kind == kListObject || b->m_scheme == nullptr ||
        !DescendsFrom(b, x) || !fabric.CreateObjects({x->m_kind}))
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

// Shows x as it would be if b stood at a: b is moved there, the chain from b to x is run, the
// outcome is copied, and b is put back.
CMyObj* UpdatePosition(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_masters.GetCount() < 3)
        return obj;
    CMyObj* a = MasterAt(*record, 0);
    CMyObj* b = MasterAt(*record, 1);
    CMyObj* x = record->m_masters.GetTail();
    CScheme* scheme = b != nullptr ? b->m_scheme : nullptr;
    if (a == nullptr || x == nullptr || scheme == nullptr || x->m_scheme != scheme || x == obj)
        return obj;
    CMyObjList chain;
    scheme->BuildUpdateChain(b, x, chain);
    // The place is noted before the run, since x itself may have been exchanged by the time the
    // image is read.
    const int place = IndexOfObject(chain, x);
    const Ccmplx kept = b->GetPoint(0, 0);
    CPointObj::MoveTo(b, a->GetPoint(0, 0));
    scheme->RunUpdateChain(chain);
    // The chain may have put a replacement in X's place.
    CMyObj* image = place >= 0 ? GetObjectAt(chain, place) : x;
    CMyObj* result = obj;
    if (image != nullptr && image->m_kind == obj->m_kind) {
        obj->CopyFrom(image, kAll);
        obj->RecalcExtent();
    } else if (image != nullptr) {
        // An image of another kind can't be copied into obj, so a clone takes its place and is
        // returned instead.
        if (CMyObj* copy = image->Clone()) {
            CMyObj* old = obj;
            ReplaceObject(&old, copy);
            result = copy;
        }
    }
    // This must follow the copying, as the second run brings the chain, x included, back to b's
    // kept position.
    CPointObj::MoveTo(b, kept);
    scheme->RunUpdateChain(chain);
    return result;
}

// --- Common tangents ------------------------------------------------------------------------

CMyObj* BuildCommon(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kCommon, click, keyFlags);
    // Four members are enough, since two circles have at most four common tangents.
    if (!fabric.CollectMastersIfClicked(2, 0) || !fabric.CheckMasters() || !fabric.CreateGroupOfKind(kind, 4))
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateCommon(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CGroupObj* group = AsGroup(obj);
    if (record == nullptr || group == nullptr || record->m_masters.GetCount() < 2)
        return obj;
    CMyObj* first = MasterAt(*record, 0);
    CMyObj* second = record->m_masters.GetTail();
    if (first == nullptr || second == nullptr)
        return obj;
    // Unless both masters are circles, the group works out its members itself.
    if (first->m_kind != kCircle || second->m_kind != kCircle) {
        group->UpdateCommonMembers(first, second);
        return obj;
    }
    const Ccmplx centres[2] = {first->GetPoint(0, 0), second->GetPoint(0, 0)};
    const double radii[2] = {RadiusOfCircleOrArc(first), RadiusOfCircleOrArc(second)};
    Ccmplx pairs[8];
    // The array holds four tangents of two points each, so the count is clamped to what fits.
    int count = std::clamp(CommonTangentsOfTwoCircles(centres, radii, pairs), 0, 4);
    // Circles touching from outside share a third tangent at their contact.
    const double between = centres[0].Distance(centres[1]);
    // Circles with centres (0, 0) and (5, 0) and radii 2 and 3 touch at (2, 0). Turning the line
    // of centres by a quarter gives (2, 2) as the second point, so the tangent is x = 2. It goes
    // in as the third pair, after entries 0 to 3. Contact from inside doesn't pass the test, as
    // the distance is then the difference of the radii.
    if (count == 2 && between > 0 && IsZero(between - radii[0] - radii[1])) {
        const Ccmplx contact = centres[0] + (radii[0] / between) * (centres[1] - centres[0]);
        pairs[4] = contact;
        pairs[5] = contact + (radii[0] / between) * (centres[1] - centres[0]).MulI();
        count = 3;
    }
    SetMemberPointPairs(group, pairs, count);
    return obj;
}

void RegisterProjectionRoutines() { KVL_PROJECTION_ROUTINES(KVL_BIND_ROUTINE) }
