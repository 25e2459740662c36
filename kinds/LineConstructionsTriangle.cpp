// The straight-line constructions on a triangle or on sides: perpendicular
// bisectors, Euler, Simson and trilinear-polar lines, the polar of a point
// with respect to two lines, the median, bisector and altitude groups and
// the cevians.
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"
#include "core/CmplxTriangle.h"
#include "figures/Line.h"
#include "figures/Point.h"
#include "figures/Triangle.h"
#include "kinds/Fabric.h"
#include "kinds/LineConstructions.h"
#include "kinds/RoutineFrame.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "kinds/RecordMasters.h"
#include "kinds/UpdateSubject.h"

namespace {


// The first three points of a triangle-like object.
bool TrianglePoints(CMyObj* obj, Ccmplx out[3])
{
    // Points beyond the third are ignored, so a quadrangle counts as the triangle of its first
    // three vertices. On false, out is left unwritten.
    if (obj == nullptr || obj->GetPointCount(0) < 3)
        return false;
    for (int i = 0; i < 3; ++i)
        out[i] = obj->GetPoint(i, 0);
    return true;
}

// The routine serves the kind it is given when that is one of its own.
int OwnKind(int kind, std::initializer_list<int> served)
{
    // A kind that is not in the list becomes the first one listed: for {kMedian, kBisector,
    // kHeight} a foreign kind gives kMedian. The list must not be empty, since its first entry is
    // read.
    for (int k : served)
        if (k == kind)
            return kind;
    return *served.begin();
}

using TriangleGroupSetter = void (CTria::*)(CGroupObj*);

// The group of three segments from the first master, a triangle or any
// figure whose first three points are taken as one.
CMyObj* SetTriangleGroup(CMyObj* obj, TriangleGroupSetter setter)
{
    CGroupObj* group = AsGroup(obj);
    CMyObj* master = FirstMaster(RecordOf(obj));
    if (group == nullptr || master == nullptr)
        return obj;
    // A real triangle fills the group through its own method; another figure lends its first three
    // points to a temporary triangle, so both ways share one setter. The group stays as it is when
    // the master has fewer than three points.
    if (auto* triangle = dynamic_cast<CTria*>(master)) {
        (triangle->*setter)(group);
        return obj;
    }
    Ccmplx pts[3];
    if (!TrianglePoints(master, pts))
        return obj;
    CTria triangle;
    // The point array is made before the coordinates are put in it.
    triangle.NewPointArray(3);
    triangle.SetPoints(pts, 3);
    (triangle.*setter)(group);
    return obj;
}

} // namespace

CMyObj* BuildMiddleOrtho(int kind, const Ccmplx* click, int keyFlags)
{
    return BuildOnOneMaster(OwnKind(kind, {kMiddleOrtho}), kLine, true, click, keyFlags);
}

CMyObj* UpdateMiddleOrtho(CMyObj* obj)
{
    // Parameter 0 is the side's number counted from 0, as BuildMiddleOrthoOf stores it.
    return UpdateRecorded<CLine>(obj, [](CLine& line, const CDepData& record) {
        line.SetPerpendicularBisector(FirstMaster(record), record.GetParamInt(0));
    });
}

CMyObj* BuildMiddleOrthoOf(CMyObj* object, int side)
{
    if (object == nullptr)
        return nullptr;
    // With no click to go by, the object's first point stands in for it, and no keys count as
    // held.
    CFabric fabric(kMiddleOrtho, object->GetPoint(0, 0), 0);
    CObList masters;
    masters.AddTail(object);
    fabric.AddMasters(masters);
    // Callers count sides from 1 and the record from 0, so side 1 is stored as 0.
    fabric.AddParam(CVnt(side - 1));
    if (!fabric.CreateObjects({kLine}))
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* BuildEulerLine(int kind, const Ccmplx* click, int keyFlags)
{
    return BuildOnOneMaster(OwnKind(kind, {kEulerLine}), kLine, false, click, keyFlags);
}

CMyObj* UpdateEulerLine(CMyObj* obj)
{
    if (auto* line = dynamic_cast<CLine*>(obj))
        line->SetEulerLine(FirstMaster(RecordOf(obj)));
    return obj;
}

// Takes two lines and a point, in that order; UpdatePolar2Lines reads them back at parameters 0, 2
// and 4, so the order of the stages matters.
CMyObj* BuildPolar2Lines(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kPolar2Lines, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(3, 0) || !fabric.CreateObjects({kLine}))
        return nullptr;
    fabric.SetResult(0, 0, true);
    fabric.AddMasterParams();
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    return fabric.Finish(2, true, true);
}

CMyObj* UpdatePolar2Lines(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    auto* line = dynamic_cast<CLine*>(obj);
    Ccmplx pts[5];
    if (line == nullptr || record == nullptr || !record->GetMasterSide(0, pts) || !record->GetMasterSide(2, pts + 2))
        return obj;
    // The array holds the first line in entries 0 and 1, the second in 2 and 3 and the point in 4.
    // The point starts from the line's own first point in case the master supplies none.
    pts[4] = obj->GetPoint(0, 0);
    record->GetMasterPoint(&pts[4], 4);
    line->SetPolarOfLinePair(pts);
    return obj;
}

namespace {

// Simson and trilinear polar: a point result when the second master is a
// line, else a line-like result of lineKind.
CMyObj* BuildFromTriangleAndOne(int depKind, int lineKind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(depKind, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(2, 0))
        return nullptr;
    const CMyObj* second = fabric.GetMaster(1);
    // The second master decides the direction of the construction: a point gives a line, a line
    // gives a point. The updates recover that choice from the kind of the result.
    if (!fabric.CreateObjects({second != nullptr && second->m_kind == kLine ? kPoint : lineKind}))
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

} // namespace

CMyObj* BuildSimson(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    return BuildFromTriangleAndOne(kSimson, kLine, click, keyFlags);
}

// Works both ways: from a point to its Simson line, or from a line to the circumcircle point whose
// Simson line is parallel to it. A triangle without a circumcircle leaves the result where it was.
CMyObj* UpdateSimson(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* other = LastMaster(record);
    Ccmplx tri[3];
    Ccmplx centre;
    double radius = 0;
    if (other == nullptr || !TrianglePoints(FirstMaster(record), tri) ||
        !Circumcircle(tri[0], tri[1], tri[2], centre, radius))
        return obj;
    if (obj->m_kind != kPoint) {
        const Ccmplx q = other->GetPoint(0, 0);
        // A point at the centre has no direction in which to be carried to the circle, so the line
        // keeps its last position.
        if (PointsCoincide(q, centre) || obj->GetPointCount(0) < 2)
            return obj;
        // The feet lie on one line only for a point of the circumcircle, so the master point is
        // first moved there along its radius: with centre (0, 0) and radius 5, (6, 8) becomes (3,
        // 4).
        const Ccmplx onCircle = centre.StepToward(centre, q, radius);
        Ccmplx feet[2];
        FarthestPedalFeet(tri, onCircle, feet);
        obj->SetPoint(0, feet[0]);
        obj->SetPoint(1, feet[1]);
        obj->RecalcExtent();
        return obj;
    }
    // The circumcircle point whose Simson line is parallel to the line.
    const Ccmplx direction = other->GetPoint(1, 0) - other->GetPoint(0, 0);
    // A parallel through the first vertex meets the circle again at w, and the perpendicular from
    // w to the opposite side meets it again at the wanted point. For vertices (-3, 4), (-4, -3),
    // (4, -3) and a horizontal line, w is (3, 4), the foot (3, -3) and the result (3, -4).
    const Ccmplx parallel[2] = {tri[0], tri[0] + direction};
    Ccmplx w;
    if (!OtherCircleLineIntersection(centre, radius, parallel, tri[0], w))
        return obj;
    Ccmplx foot;
    ProjectOnLine(foot, w, tri[1], tri[2]);
    const Ccmplx secant[2] = {w, foot};
    Ccmplx r;
    // If w lies on the opposite side it is its own foot, and two equal points define no secant;
    // the result then stays put.
    if (PointsCoincide(w, foot) || !OtherCircleLineIntersection(centre, radius, secant, w, r))
        return obj;
    CPointObj::MoveTo(obj, r);
    return obj;
}

CMyObj* BuildTrilinearPolar(int kind, const Ccmplx* click, int keyFlags)
{
    // Unlike BuildSimson, the kind asked for is passed on, so the result for a point master may be
    // another line-like kind than kLine.
    return BuildFromTriangleAndOne(kTrilinearPolar, kind, click, keyFlags);
}

CMyObj* UpdateTrilinearPolar(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* other = LastMaster(record);
    Ccmplx tri[3];
    if (other == nullptr || !TrianglePoints(FirstMaster(record), tri))
        return obj;
    if (obj->m_kind != kPoint) {
        Ccmplx polar[2];
        // When no polar can be found the old points are kept; only the extent is computed again.
        if (obj->GetPointCount(0) >= 2 && TrilinearPolarPoints(tri, other->GetPoint(0, 0), polar)) {
            obj->SetPoint(0, polar[0]);
            obj->SetPoint(1, polar[1]);
        }
        obj->RecalcExtent();
        return obj;
    }
    // The reverse direction: from two points of the line to its pole. Without a pole the point
    // stays, still visible.
    const Ccmplx line[2] = {other->GetPoint(0, 0), other->GetPoint(1, 0)};
    Ccmplx pole;
    if (TrilinearPole(tri, line, pole))
        CPointObj::MoveTo(obj, pole);
    return obj;
}

CMyObj* BuildMedian(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(OwnKind(kind, {kMedian, kBisector, kHeight}), click, keyFlags);
    // The group comes first among the created objects, so it is number 0, the result recorded
    // below; the three segments follow it.
    if (!fabric.CollectMastersIfClicked(1, 0) || !fabric.CreateObjects({kGroup, kSegment, kSegment, kSegment}))
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

// The three updates differ only in the setter they pass, and the dependence kind chosen in
// BuildMedian settles which of them applies.
CMyObj* UpdateMedian(CMyObj* obj) { return SetTriangleGroup(obj, &CTria::SetGroupToMedians); }
CMyObj* UpdateBisector(CMyObj* obj) { return SetTriangleGroup(obj, &CTria::SetGroupToBisectors); }
CMyObj* UpdateHeight(CMyObj* obj) { return SetTriangleGroup(obj, &CTria::SetGroupToAltitudes); }

CMyObj* BuildCevian(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kCevian, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(1, 0) || !fabric.CreateObjects({kPoint, kGroup, kSegment, kSegment, kSegment}))
        return nullptr;
    // A point is created ahead of the group here, so the result is object 1 and not 0 as in
    // BuildMedian. Changing the creation order means changing this number.
    return fabric.RecordAndFinish(1, 0, false);
}

CMyObj* UpdateCevian(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    // The group needs at least two masters to be placed; with fewer it is returned unchanged.
    if (CGroupObj* group = AsGroup(obj); group != nullptr && record != nullptr && record->m_masters.GetCount() >= 2)
        group->UpdateCevian(record->m_masters);
    return obj;
}
