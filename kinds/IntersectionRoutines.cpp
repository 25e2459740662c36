// Intersections of two curves, rods of fixed length from a point to a line
// or circle, the second intersection of a line with a circle or conic, and
// the sample count of a conic.
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxCircles.h"
#include "figures/Circle.h"
#include "figures/Conic.h"
#include "figures/IntersectionObj.h"
#include "figures/Point.h"
#include "figures/ProgramCurve.h"
#include "kinds/Fabric.h"
#include "kinds/PointRoutines.h"
#include "kinds/RoutineFrame.h"
#include "kinds/ToolPicks.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "kinds/RecordMasters.h"
#include "objects/KindTests.h"

namespace {



// The kinds the chosen-intersection searches look at.
bool IsSearchableKind(const CMyObj* obj) { return obj != nullptr && obj->m_kind >= 32 && obj->m_kind <= 349; }


// The members follow the intersections: one member per intersection, points
// added when there are more than members, the members beyond suppressed.
CMyObj* UpdateIntersectionGroup(CGroupObj* group, CMyObj* a, CMyObj* b)
{
    // The meeting points are found by a temporary intersection object that lives only for this
    // call; the group keeps just the positions copied from it.
    CIntersectionObj meet(a, b);
    meet.Compute();
    const int n = meet.m_points.GetCount();
    const Ccmplx origin;
    // A group of 2 members facing 3 intersections gains one point at the origin, moved to its
    // place below. Each new point enters the document before it is recorded as a member. If
    // creation fails the loop ends early, and the members that do exist are still placed.
    while (group->m_members.GetCount() < n) {
        CMyObj* point = CreateObjectOfKind(kPoint, &origin, 0);
        if (point == nullptr)
            break;
        point->AddToDocument();
        group->MakeMemberRecord(point, true);
    }
    ShowSolutions(group, n);
    int i = 0;
    // Member i takes intersection i. A null member still uses up its index, so the pairing of
    // those after it does not shift; members past the last intersection keep their old position.
    for (CMyObj* member : ObjectListToVector(group->m_members)) {
        if (i >= n)
            break;
        if (member != nullptr)
            CPointObj::MoveTo(member, meet.m_points[i]);
        ++i;
    }
    return group;
}

// The chosen intersection of the one-, six-, seven- and eight-parameter
// layouts; false when there is none.
bool ChosenIntersection(CMyObj* obj, const CDepData& record, CMyObj* a, Ccmplx& out)
{
    // The number of parameters is what tells the layouts apart. With one, the second curve is the
    // last master; with six or more, the second curve is read at parameter 2 and the guide at 4,
    // two parameters to a master.
    const int count = record.m_params.GetCount();
    if (count == 1) {
        CMyObj* b = LastMaster(record);
        if (!IsSearchableKind(a) || !IsSearchableKind(b))
            return false;
        CIntersectionObj meet(a, b);
        meet.Compute();
        if (meet.m_points.GetCount() == 0)
            return false;
        // A single meeting point leaves nothing to choose. With several, the search starts from
        // where the point stands now, so the outcome depends on its previous position.
        if (meet.m_points.GetCount() == 1)
            out = meet.m_points[0];
        else if (!PlaceAtNearestFreeIntersection(obj, a, b, obj->GetPoint(0, 0), &out))
            return false;
        // The intersection was found on the sampled outline; a graph's own
        // point above it is the exact one.
        PointAboveOnFunction(a, b, out);
        ProjectPointOnConics(a, b, out);
        return true;
    }
    CMyObj* b = record.GetMasterAtParam(2);
    if (!IsSearchableKind(a) || !IsSearchableKind(b))
        return false;
    // The guide begins as the point's own position, so it holds a usable value even if the third
    // master gives none.
    Ccmplx guide = obj->GetPoint(0, 0);
    record.GetMasterPoint(&guide, 4);
    // Both start at -1 to mean that nothing was found; a parameter count other than 6, 7 or 8
    // leaves them so and ends in false.
    int index = -1;
    double distance = -1;
    if (count == 6)
        distance = NearestIntersection(a, b, guide, &out, &index);
    else if (count == 7)
        distance = FarthestIntersection(a, b, guide, &out, &index);
    else if (count == 8) {
        // The eight-parameter layout limits the search to a side of the fourth master, read at
        // parameter 6; without that side there is no answer.
        Ccmplx side[2];
        if (!record.GetMasterSide(6, side))
            return false;
        distance = NearestIntersectionOnSide(a, b, guide, side, &out, &index);
    }
    if (distance < 0 || index < 0)
        return false;
    ProjectPointOnConics(a, b, out);
    return true;
}

} // namespace

// Two stages build every intersection of two curves. A third stage adds a guide that picks one of
// them, the nearest or, with Shift, the farthest; a fourth adds a side on which the chosen one is
// sought. The parameters recorded here decide which branch of ChosenIntersection later updates
// take.
CMyObj* BuildIntersection(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    const int stages = GetCurrentToolStageCount();
    if (stages < 2 || stages > 4 || click == nullptr)
        return nullptr;
    CFabric fabric(kIntersection, *click, keyFlags);
    if (!fabric.CollectMasters(stages, 0))
        return nullptr;
    if (stages == 2 && !fabric.CheckMasters())
        return nullptr;
    // Nothing is built while the curves miss each other, although a finished construction survives
    // losing its intersections later.
    const int n = fabric.CountIntersections();
    if (n < 1)
        return nullptr;
    if (stages == 2) {
        // Two lines have at most one crossing, so a lone point is enough. Other pairs get a group
        // even when n is 1, because their number of intersections can change and a group can grow
        // or suppress members.
        const bool single = n == 1 && IsLineKind(fabric.GetMaster(0)) && IsLineKind(fabric.GetMaster(1));
        if (!(single ? fabric.CreateObjects({kPoint}) : fabric.CreateGroupOfKind(kPoint, n)))
            return nullptr;
    } else {
        if (!fabric.CreateObjects({kPoint}))
            return nullptr;
        // Three masters give six parameters and four give eight. Shift on three stages adds a
        // seventh, and ChosenIntersection goes by that count, not by the value stored.
        fabric.AddMasterParams();
        if (stages == 3 && (keyFlags & kShiftFlag) != 0)
            fabric.AddParam(CVnt(1));
    }
    return fabric.RecordAndFinish(0, 0, true);
}

// Sorts by what was built: a group follows all the intersections, a point without parameters takes
// the first one, and a point with parameters goes through ChosenIntersection. Whether the point
// shows depends on the result only in the last case.
CMyObj* UpdateIntersection(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr)
        return obj;
    CMyObj* a = FirstMaster(*record);
    CMyObj* b = LastMaster(*record);
    if (a == nullptr || b == nullptr)
        return obj;
    if (CGroupObj* group = AsGroup(obj); group != nullptr && obj->m_kind == kGroup)
        return UpdateIntersectionGroup(group, a, b);
    if (record->m_params.IsEmpty()) {
        // A lone point stays visible where it was while the curves miss.
        CIntersectionObj meet(a, b);
        meet.Compute();
        if (meet.m_points.GetCount() > 0)
            CPointObj::MoveTo(obj, meet.m_points[0]);
        return obj;
    }
    // Starts at the present position, so the target is defined even when the search finds nothing.
    Ccmplx target = obj->GetPoint(0, 0);
    const bool found = ChosenIntersection(obj, *record, a, target);
    return PlacePointIfExists(obj, found, target);
}

CMyObj* BuildStick(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kStick, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(3, 0))
        return nullptr;
    if (!fabric.CreateObjects({kind}))
        return nullptr;
    fabric.AddMasterParams();
    // The steps are taken one by one here because the rod's far end must be set between recording
    // the dependence and finishing.
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    // UpdateStick tells two possible places apart by their distance from point 1, so the click
    // decides which one the rod takes.
    fabric.GetCreated(0)->SetPoint(1, *click);
    return fabric.Finish(0, true, true);
}

// Point 0 follows the pivot and point 1 is where the circle about it, with the rod's length as
// radius, meets the carrier. With the pivot at (0, 0), length 5 and the line y = 3, the candidates
// are (-4, 3) and (4, 3).
CMyObj* UpdateStick(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* carrier = record != nullptr ? LastMaster(*record) : nullptr;
    if (carrier == nullptr || obj->GetPointCount(0) < 2)
        return obj;
    Ccmplx a = obj->GetPoint(0, 0);
    record->GetMasterPoint(&a, 0);
    Ccmplx length[2];
    if (!record->GetMasterSide(2, length))
        return obj;
    // The length is measured again from the picked side at each update, so the rod follows changes
    // of that side.
    const double d = length[0].Distance(length[1]);
    Ccmplx meet[2];
    int n = 0;
    if (carrier->m_kind == kCircle) {
        n = IntersectCircles(a, d, carrier->GetPoint(0, 0), RadiusOfCircleOrArc(carrier), meet);
    } else {
        // A line whose two points coincide has no direction; n then stays 0 and the rod is hidden
        // like one that cannot reach.
        Ccmplx line[2];
        if (record->GetMasterSide(4, line) && !PointsCoincide(line[0], line[1]))
            n = IntersectCircleLine(a, d, line[0], line[1], meet);
    }
    // A rod that found no place last time is suppressed: coming back, it
    // takes the other branch, as a rod passing through its dead position.
    const bool passedDeadPosition = obj->IsSuppressed();
    // The ends are left untouched while hidden, so the old far end still marks the branch the rod
    // was on when it comes back.
    if (n == 0) {
        ShowIfExists(obj, false);
        return obj;
    }
    Ccmplx chosen = meet[0];
    // The comparison works as an exclusive or. With the end nearer to meet[0], a visible rod takes
    // meet[0] and a returning one meet[1]; with the end nearer to meet[1] it is the reverse.
    if (n == 2) {
        const Ccmplx end = obj->GetPoint(1, 0);
        const bool firstNearer = end.Distance(meet[0]) <= end.Distance(meet[1]);
        chosen = firstNearer != passedDeadPosition ? meet[0] : meet[1];
    }
    ShowIfExists(obj, true);
    obj->SetPoint(0, a);
    obj->SetPoint(1, chosen);
    obj->RecalcExtent();
    return obj;
}

CMyObj* BuildOtherPoint(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kOtherPoint, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(3, 0))
        return nullptr;
    // The third master must be a point: it marks the known crossing, and the update looks for the
    // one other than it.
    const CMyObj* known = fabric.GetMaster(2);
    if (known == nullptr || known->m_kind != kPoint)
        return nullptr;
    if (!fabric.CreateObjects({kind}))
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateOtherPoint(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_masters.GetCount() < 3)
        return obj;
    CMyObj* curve = GetObjectAt(record->m_masters, 0);
    CMyObj* line = GetObjectAt(record->m_masters, 1);
    CMyObj* known = GetObjectAt(record->m_masters, 2);
    if (curve == nullptr || line == nullptr || known == nullptr)
        return obj;
    const Ccmplx p = known->GetPoint(0, 0);
    // On a conic only the direction of the line is used, carried to the known point: p = (1, 0)
    // and a line through (0, 2) and (3, 2) give the secant through (1, 0) and (4, 0).
    if (const auto* conic = dynamic_cast<const CConic*>(curve)) {
        // A parallel in an asymptotic direction has no second crossing: the
        // point waits, hidden, where it stands.
        const Ccmplx through[2] = {p, p + (line->GetPoint(1, 0) - line->GetPoint(0, 0))};
        Ccmplx second;
        const bool found =
            !PointsCoincide(through[0], through[1]) && ConicSecondIntersection(conic->m_matrix, through, second);
        return PlacePointIfExists(obj, found, second);
    }
    const Ccmplx centre = curve->GetPoint(0, 0);
    const double radius = RadiusOfCircleOrArc(curve);
    Ccmplx secant[2] = {line->GetPoint(0, 0), line->GetPoint(1, 0)};
    bool meets = true;
    // The second master may itself be a circle. Two circles cross on their radical line, so that
    // line replaces the secant and the rest runs as for a line.
    if (line->m_kind == kCircle) {
        // Copied first, because RadicalLine writes its result over secant[0], which holds this
        // centre until then.
        const Ccmplx otherCentre = secant[0];
        meets = RadicalLine(centre, otherCentre, radius, RadiusOfCircleOrArc(line), secant[0], secant[1]) != 0;
    }
    Ccmplx crossing[2];
    const int n =
        meets && !PointsCoincide(secant[0], secant[1]) ? IntersectCircleLine(centre, radius, secant[0], secant[1], crossing) : 0;
    // Without a second crossing the point waits, hidden, for the line to
    // cut the circle again.
    Ccmplx target = crossing[0];
    // Of two crossings the one farther from the known point is the other one, which needs no exact
    // equality: for p = (-3, 4) and crossings (-3, 4) and (3, 4) it is (3, 4). A single crossing
    // is taken as it is.
    if (n == 2 && p.Distance(crossing[1]) > p.Distance(crossing[0]))
        target = crossing[1];
    return PlacePointIfExists(obj, n > 0, target);
}

// Creates no object: the conic picked in the first stage has its point count changed according to
// the keys and is itself returned.
CMyObj* BuildMorePoints(int /*kind*/, const Ccmplx* /*click*/, int keyFlags)
{
    const CStagePicks* stage = GetCurrentToolStagePicks(0);
    auto* conic = stage != nullptr ? dynamic_cast<CConic*>(stage->m_object) : nullptr;
    if (conic == nullptr || !stage->IsInDocument(conic))
        return nullptr;
    conic->ChangePointCount(keyFlags);
    return conic;
}
