/*
 * Builds circles from points, lengths, shapes and other circles, along with the compass point,
 * copied shapes, the radical axis and divided circles, and recomputes them when their masters
 * change. A build gathers its masters in a CFabric, creates the objects and writes a record; the
 * matching update reads the record's parameters by fixed index, so the two have to agree. Where
 * the geometry has no solution, the update leaves the object in its last shape. The interactive
 * three-point circle works from stage picks instead, and hands the first stage's two points to its
 * drag through a variable of the file.
 */
#include "kinds/CircleConstructions.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxElementary.h"
#include "core/CmplxInversion.h"
#include "core/CmplxPointArrays.h"
#include "figures/Arc.h"
#include "figures/Circle.h"
#include "figures/Line.h"
#include "figures/Point.h"
#include "figures/Poly.h"
#include "figures/Triangle.h"
#include "kinds/Fabric.h"
#include "kinds/RoutineFrame.h"
#include "kinds/ToolPicks.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/HigherClasses.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/KindTests.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "kinds/RecordMasters.h"

namespace {




// i is the index of the master's first parameter, not the number of the master: with two
// parameters to a master the second begins at 2 and the third at 4.
Ccmplx MasterPoint(const CDepData& record, int i)
{
    Ccmplx p;
    record.GetMasterPoint(&p, i);
    return p;
}

// Centre and then the radius (ignored when not positive).
void PlaceCircle(CMyObj* obj, const Ccmplx& centre, const double& radius)
{
    obj->SetPoint(0, centre);
    if (auto* circle = dynamic_cast<CCircleObj*>(obj))
        circle->SetRadius(radius);
    obj->RecalcExtent();
}

// Centre and circle point.
void PlaceCircleThrough(CMyObj* obj, const Ccmplx& centre, const Ccmplx& through)
{
    obj->SetPoint(0, centre);
    obj->SetPoint(1, through);
    obj->RecalcExtent();
}

} // namespace

// --- Circle by centre and point -------------------------------------------------------

CMyObj* DragCircle(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int /*component*/)
{
    if (obj == nullptr || mouse == nullptr || obj->GetPointCount(0) < 2)
        return obj;
    if (pointIndex == 1 && (keyFlags & kCtrlFlag) != 0) {
        // The circle on the diameter from the point opposite the old circle point.
        const Ccmplx opposite = 2.0 * obj->GetPoint(0, 0) - obj->GetPoint(1, 0);
        // The opposite point is read before the centre moves. With the centre at (0, 0), the
        // circle point at (1, 0) and the mouse at (3, 0), it is (-1, 0), the new centre (1, 0) and
        // the new radius 2. It stays in place from one drag step to the next.
        obj->SetPoint(0, 0.5 * (opposite + *mouse));
    }
    obj->SetPoint(pointIndex, *mouse);
    obj->RecalcExtent();
    return obj;
}

// --- Circle by centre and radius ------------------------------------------------------

CMyObj* BuildCircleRad(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kCircleRad, *click, keyFlags);
    if (!fabric.CollectMasters(2, 0) || !fabric.CreateObjects({kCircle}))
        return nullptr;
    fabric.SetResult(0, 0, true);
    // One number is kept for each of the two masters: parameter 0 is the centre's point number,
    // parameter 1 the side whose length is the radius. The masters themselves are found as the
    // first and the last.
    fabric.AddPointIndexParams();
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    return fabric.Finish(0, true, true);
}

CMyObj* UpdateCircleRad(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* last = record != nullptr ? LastMaster(*record) : nullptr;
    if (last == nullptr || obj->GetPointCount(0) < 2)
        return obj;
    Ccmplx centre = obj->GetPoint(0, 0);
    record->GetFirstMasterPoint(&centre, 0);
    // A value object supplies the radius as its number, any other last master as the length of one
    // of its sides.
    const double radius =
        last->m_kind == kListObject ? GetValueObjectReal(last) : record->GetLastMasterSideLength(1);
    obj->SetPoint(0, centre);
    if (auto* circle = dynamic_cast<CCircleObj*>(obj))
        circle->SetRadius(radius);
    obj->RecalcExtent();
    return obj;
}

// --- Circle through three points ------------------------------------------------------------

namespace {

// The first stage's press and release points, kept while the second stage
// of the interactive three-point circle runs.
struct ThreePointBase {
    // Once true it stays true after the circle is finished. The drag therefore asks InFirstStage
    // as well, or the next circle's first stage would be drawn through the base of the previous
    // one.
    bool set = false;
    Ccmplx press;
    Ccmplx release;
};
ThreePointBase s_threePointBase;

bool InFirstStage()
{
    // Having no current stage counts as the first, which sends the drag to the diameter rule that
    // needs no base.
    const CStagePicks* current = GetCurrentStagePicks();
    return current == nullptr || current == GetCurrentToolStagePicks(0);
}

} // namespace

CMyObj* Drag3PointsCircle(CMyObj* obj, int /*pointIndex*/, const Ccmplx* mouse, int keyFlags, int component)
{
    if (obj == nullptr || mouse == nullptr || obj->GetPointCount(0) < 2)
        return obj;
    // The Ctrl flag is forced so that DragCircle takes its diameter rule: the press point stays
    // fixed and the mouse is opposite to it.
    if (InFirstStage() || !s_threePointBase.set)
        return DragCircle(obj, 1, mouse, keyFlags | kCtrlFlag, component);
    Ccmplx centre;
    double radius = 0;
    // When the mouse lies in line with the two base points there is no circle through the three,
    // and the last one stays on the screen.
    if (Circumcircle(s_threePointBase.press, s_threePointBase.release, *mouse, centre, radius))
        PlaceCircleThrough(obj, centre, *mouse);
    return obj;
}

// Starts the second stage: a new circle takes the place of the one drawn in the first stage, in
// its scheme as well as in the drawing. Without that circle there is no base, and nothing is
// built.
CMyObj* Build3PointsCircle(int /*kind*/, const Ccmplx* click, int /*keyFlags*/)
{
    const CStagePicks* first = GetCurrentToolStagePicks(0);
    CMyObj* old = first != nullptr ? first->m_object : nullptr;
    if (old == nullptr || !first->IsInDocument(old) || old->GetPointCount(0) < 2)
        return nullptr;
    CMyObj* made = CreateObjectOfKind(kCircle, click, 0);
    if (made == nullptr)
        return nullptr;
    // Both points are copied out here because the old circle is deleted further down.
    const Ccmplx c = old->GetPoint(0, 0);
    const Ccmplx p = old->GetPoint(1, 0);
    PlaceCircleThrough(made, c, p);
    // The first stage's circle runs on the diameter from the press to the release.
    s_threePointBase = {true, 2.0 * c - p, p};
    // The scheme gets the new circle before the old one is deleted, so it is not left holding a
    // deleted member.
    if (old->m_scheme != nullptr)
        old->m_scheme->ReplaceMember(old, made);
    if (CDrawingBase* doc = old->m_doc; doc != nullptr && doc->ContainsObject(old))
        doc->DeleteObject(old);
    // Applies the drag rule to the click at once. If the click lies in line with the base, the
    // circle keeps the shape copied from the old one.
    Drag3PointsCircle(made, 1, click, 0, 0);
    made->RecalcExtent();
    made->Update(false);
    return made;
}

CMyObj* Build3PointsCircleSel(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(k3PointsCircle, *click, keyFlags);
    // Points in one line are refused before anything is created, so a useless pick leaves no
    // object behind.
    if (!fabric.CollectMasters(3, 0) || fabric.PointsCollinear() || !fabric.CreateObjects({kCircle}))
        return nullptr;
    fabric.AddMasterParams();
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* Update3PointsCircle(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || obj->GetPointCount(0) < 2)
        return obj;
    const Ccmplx third = MasterPoint(*record, 4);
    Ccmplx centre;
    double radius = 0;
    // The third master is also the point that the circle is drawn through, so the circle's point 1
    // follows it.
    if (Circumcircle(MasterPoint(*record, 0), MasterPoint(*record, 2), third, centre, radius))
        PlaceCircleThrough(obj, centre, third);
    return obj;
}

// --- Compasses ------------------------------------------------------------------------------

CMyObj* BuildCompasses(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kCompasses, *click, keyFlags);
    // Picks 0 and 1 span the distance, pick 2 is where it is laid off and pick 3 gives the
    // direction, so only the last two have to differ.
    if (!fabric.CollectMasters(4, 0) || !fabric.PickedPointsDiffer(2, 3))
        return nullptr;
    return fabric.BuildWithMasterParams(kind, 2, nullptr);
}

CMyObj* UpdateCompasses(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr)
        return obj;
    // If the first two masters are 5 apart, the third is at (0, 0) and the fourth at (2, 0), the
    // point goes to (5, 0): the fourth gives the direction and not the length.
    const double d = MasterPoint(*record, 0).Distance(MasterPoint(*record, 2));
    const Ccmplx from = MasterPoint(*record, 4);
    // Coincident direction points leave the point on the third pick.
    CPointObj::MoveTo(obj, from.StepToward(from, MasterPoint(*record, 6), d));
    return obj;
}

CMyObj* BuildShapeCompasses(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kShapeCompasses, *click, keyFlags);
    if (!fabric.CollectMasters(3, 0) || !fabric.PickedPointsDiffer(1, 2))
        return nullptr;
    CMyObj* source = fabric.GetMaster(0);
    int mode = kHomothetical;
    // The keys are asked in turn, so F2 wins over F3 and F3 over F4; with none of them held the
    // copy is scaled.
    if (IsKeyHeld(FunctionKeyCode(2)))
        mode = kEqual;
    else if (IsKeyHeld(FunctionKeyCode(3)))
        mode = kHomoReflected;
    else if (IsKeyHeld(FunctionKeyCode(4)))
        mode = kEqualReflected;
    // The mode follows the six parameters of the three masters and so lands at index 6, where
    // UpdateShapeCompasses looks for it.
    const CVnt extra = CVnt::MakeKind(mode);
    CMyObj* copy = fabric.BuildWithMasterParams(source->m_kind, 1, &extra);
    if (copy == nullptr || !source->IsKindOf(RUNTIME_CLASS(CPoly)))
        return copy;
    // The update copies only as many points as source and copy both have. A polygon with too few
    // is therefore grown to the source's count and then laid once more.
    const int missing = source->GetPointCount(0) - copy->GetPointCount(0);
    if (auto* shape = dynamic_cast<CShapeObj*>(copy); shape != nullptr && missing > 0)
        shape->GrowPoints(missing);
    return UpdateShapeCompasses(copy);
}

// Carries the source shape over so that its picked side lies along the segment from m1 to m2. The
// order is move, turn, scale, mirror, and each step relies on the place the one before it left.
CMyObj* UpdateShapeCompasses(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* source = record != nullptr ? FirstMaster(*record) : nullptr;
    Ccmplx side[2];
    // A side of no length has no direction to turn from and would make the scale below divide by
    // zero.
    if (source == nullptr || !record->GetMasterSide(0, side) || PointsCoincide(side[0], side[1]))
        return obj;
    const Ccmplx m1 = MasterPoint(*record, 2);
    const Ccmplx m2 = MasterPoint(*record, 4);
    const int n = std::min(source->GetPointCount(0), obj->GetPointCount(0));
    const Ccmplx* from = source->GetPoints(0);
    Ccmplx* to = obj->GetPoints(0);
    if (n < 1 || from == nullptr || to == nullptr || PointsCoincide(m1, m2))
        return obj;
    const double angle = OrientedAngle(s_zero, side[1] - side[0], m2 - m1, true);
    // The shift brings the start of the side onto m1, and the turn about m1 leaves it there while
    // the side swings towards m2.
    TranslateRotatePoints(from, to, n, m1 - side[0], m1, angle);
    const int mode = record->m_params.GetCount() > 6 ? record->m_params[6].GetInt() : kHomothetical;
    const bool scaled = mode == kHomothetical || mode == kHomoReflected;
    const bool reflected = mode == kHomoReflected || mode == kEqualReflected;
    // Scaling about m1 brings the end of the side onto m2: a side of 2 and a distance of 6 give
    // the factor 3. The two equal modes skip this, so there the side keeps its own length.
    if (scaled)
        HomothetyPoints(to, n, m1, m1.Distance(m2) / side[0].Distance(side[1]));
    // The copied side already lies on the mirror line, so the shape flips over while the side
    // stays where it is.
    if (reflected)
        ReflectPoints(to, n, m1, m2);
    // A mirrored arc runs the other way round.
    if (auto* arc = dynamic_cast<CArcObj*>(obj))
        if (const auto* model = dynamic_cast<const CArcObj*>(source))
            arc->m_angle = reflected ? -model->m_angle : model->m_angle;
    obj->RecalcExtent();
    return obj;
}

// --- Circumscribed, nine-point and inscribed circles -------------------------------------------

CMyObj* BuildEnclosing(int kind, const Ccmplx* click, int keyFlags)
{
    return BuildOnOneMaster(kind, kCircle, false, click, keyFlags);
}

namespace {

// The circle made by fit from the record's first master.
CMyObj* FitCircleToFirstMaster(CMyObj* obj, void (CCircleObj::*fit)(CMyObj&))
{
    // Both updates share these checks and differ only in the member function they pass as fit.
    const CDepData* record = RecordOf(obj);
    CMyObj* master = record != nullptr ? FirstMaster(*record) : nullptr;
    if (auto* circle = dynamic_cast<CCircleObj*>(obj); circle != nullptr && master != nullptr)
        (circle->*fit)(*master);
    return obj;
}

} // namespace

CMyObj* UpdateEnclosing(CMyObj* obj) { return FitCircleToFirstMaster(obj, &CCircleObj::SetCircumcircleOf); }

CMyObj* UpdateEuler(CMyObj* obj) { return FitCircleToFirstMaster(obj, &CCircleObj::SetNinePointCircle); }

CMyObj* BuildInscribed(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kInscribed, *click, keyFlags);
    if (!fabric.CollectMasters(1, 0))
        return nullptr;
    // Shift asks for four circles in a group, but only on a triangle. In either case object 0 is
    // the result, and UpdateInscribed tells the cases apart by testing whether it is a group.
    const bool all = (keyFlags & kShiftFlag) != 0 && IsTriangleShape(fabric.GetMaster(0));
    const bool made = all ? fabric.CreateObjects({kGroup, kCircle, kCircle, kCircle, kCircle})
                          : fabric.CreateObjects({kCircle});
    if (!made)
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateInscribed(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* master = record != nullptr ? FirstMaster(*record) : nullptr;
    if (master == nullptr)
        return obj;
    if (CGroupObj* group = AsGroup(obj)) {
        group->UpdateInscribed(master);
        return obj;
    }
    if (auto* circle = dynamic_cast<CCircleObj*>(obj))
        circle->SetTangentToThreeSides(master->GetPoints(0), master->GetPointCount(0), 0);
    return obj;
}

// --- Orthogonal circles -----------------------------------------------------------------

CMyObj* BuildOrthogonalCentered(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kOrthogonalCentered, *click, keyFlags);
    if (!fabric.CollectMasters(1, 0) || !fabric.CreateObjects({kPoint, kCircle}))
        return nullptr;
    // Object 1, the circle, is the dependent result. Object 0, the point, is recorded after the
    // picked circle, which is why the update finds it as the last master.
    return fabric.RecordAndFinish(1, 0, false);
}

CMyObj* UpdateOrthogonalCentered(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* circle = record != nullptr ? FirstMaster(*record) : nullptr;
    CMyObj* point = record != nullptr ? LastMaster(*record) : nullptr;
    if (circle == nullptr || point == nullptr || obj->GetPointCount(0) < 2)
        return obj;
    const Ccmplx p = point->GetPoint(0, 0);
    // The radius is the length of the tangent from p: at a distance of 5 from the centre of a
    // circle of radius 3 it is the root of 25 - 9, that is 4.
    double radius = 0;
    // On or inside the circle there is none; the circle stays.
    if (OrthogonalCircleRadiusAt(p, circle->GetPoint(0, 0), RadiusOfCircleOrArc(circle), radius) != 0)
        PlaceCircle(obj, p, radius);
    return obj;
}

CMyObj* BuildOrthogonal2AndPt(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kOrthogonal2AndPt, *click, keyFlags);
    if (!fabric.CollectFromSelection(2) || fabric.m_masters.GetCount() != 2)
        return nullptr;
    // The case: two circles, a line (put first) and a circle, or two lines.
    const bool circle0 = IsCircleOrArcKind(fabric.GetMaster(0));
    const bool circle1 = IsCircleOrArcKind(fabric.GetMaster(1));
    // The line goes first because the update takes the first master as the line and the second as
    // the circle. The point numbers are matched to the masters by position and have to be swapped
    // along with them.
    if (circle0 && !circle1) {
        std::swap(fabric.m_masters[0], fabric.m_masters[1]);
        std::swap(fabric.m_pointIndex[0], fabric.m_pointIndex[1]);
    }
    // The flags still describe the order before the swap; that does no harm, since the test treats
    // the two alike.
    const int caseCode = circle0 && circle1 ? k2Circles : (circle0 || circle1 ? kLineCircle : k2Lines);
    // The case code has to be parameter 0, so the list is emptied before it goes in. The masters'
    // pairs then begin at 1 and 3 instead of 0 and 2.
    fabric.m_params.RemoveAll();
    fabric.AddParam(CVnt(caseCode));
    fabric.AddMasterParams();
    if (!fabric.CreateObjects({kPoint, kCircle}))
        return nullptr;
    return fabric.RecordAndFinish(1, 0, false);
}

CMyObj* UpdateOrthogonal2AndPt(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* point = record != nullptr ? LastMaster(*record) : nullptr;
    // The point created with the circle comes after the two picked masters, so fewer than three
    // means that the record is incomplete.
    if (point == nullptr || record->m_masters.GetCount() < 3 || obj->GetPointCount(0) < 2)
        return obj;
    const Ccmplx p = point->GetPoint(0, 0);
    CMyObj* first = GetObjectAt(record->m_masters, 0);
    CMyObj* second = GetObjectAt(record->m_masters, 1);
    Ccmplx centre;
    double radius = 0;
    int found = 0;
    switch (record->GetParamInt(0)) {
    case k2Circles:
        found = CircleThroughPointOrthogonalToTwoCircles(p, first->GetPoint(0, 0), RadiusOfCircleOrArc(first),
                                                         second->GetPoint(0, 0), RadiusOfCircleOrArc(second),
                                                         centre, radius);
        break;
    case kLineCircle: {
        Ccmplx line[2];
        // GetFirstMasterSide takes the index of the side number alone, here 2, whereas
        // GetMasterSide below takes the index where a pair begins, here 1 and 3.
        if (record->GetFirstMasterSide(2, line) && !PointsCoincide(line[0], line[1]))
            found = OrthogonalCircleCentredOnLine(p, second->GetPoint(0, 0), RadiusOfCircleOrArc(second), line[0],
                                                  line[1], centre, radius);
        break;
    }
    case k2Lines: {
        Ccmplx a[2];
        Ccmplx b[2];
        // A circle crosses a line at right angles only if its centre lies on it, so for two lines
        // the centre can only be their intersection.
        if (record->GetMasterSide(1, a) && record->GetMasterSide(3, b))
            found = CircleAtLinesIntersectionThroughPoint(p, a, b, centre, radius);
        break;
    }
    default:
        break;
    }
    if (found != 0)
        PlaceCircleThrough(obj, centre, p);
    return obj;
}

CMyObj* BuildOrthogonal2Pts(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kOrthogonal2Pts, *click, keyFlags);
    if (!fabric.CollectMasters(1, 0) || !fabric.CreateObjects({kPoint, kPoint, kCircle}))
        return nullptr;
    // Object 2, the circle, is the result. The two new points join the carrier as masters 1 and 2,
    // the places from which UpdateOrthogonal2Pts reads them, and only the carrier needs its number
    // kept as a parameter.
    fabric.SetResult(2, 1, false);
    fabric.AddPointIndexParam(0);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    return fabric.Finish(0, true, true);
}

CMyObj* UpdateOrthogonal2Pts(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_masters.GetCount() < 3 || obj->GetPointCount(0) < 2)
        return obj;
    CMyObj* carrier = GetObjectAt(record->m_masters, 0);
    const Ccmplx ab[2] = {GetObjectAt(record->m_masters, 1)->GetPoint(0, 0),
                          GetObjectAt(record->m_masters, 2)->GetPoint(0, 0)};
    Ccmplx centre;
    double radius = 0;
    int found = 0;
    // A carrier that is neither a circle nor an arc is read as a line; the centre then has to lie
    // on it, at equal distance from both points.
    if (IsCircleOrArcKind(carrier)) {
        found = CircleThroughTwoPointsOrthogonal(ab, carrier->GetPoint(0, 0), RadiusOfCircleOrArc(carrier), centre,
                                                 radius);
    } else {
        Ccmplx line[2];
        if (record->GetFirstMasterSide(0, line) && !PointsCoincide(line[0], line[1]))
            found = CircleThroughPointsCentreOnLine(ab[0], ab[1], line[0], line[1], centre, radius);
    }
    if (found != 0)
        PlaceCircle(obj, centre, radius);
    return obj;
}

// --- Radical axis and Apollonian circle -----------------------------------------------------

CMyObj* BuildRadicalAxis(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kRadicalAxis, *click, keyFlags);
    if (!fabric.CollectMasters(2, 0) || !fabric.CreateObjects({kLine}))
        return nullptr;
    // The line is the one object made, and the two picked circles are found again as the first and
    // last master of its record.
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateRadicalAxis(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (auto* line = dynamic_cast<CLine*>(obj); line != nullptr && record != nullptr && !record->m_masters.IsEmpty())
        line->SetRadicalAxis(FirstMaster(*record), LastMaster(*record));
    return obj;
}

CMyObj* BuildApollonian(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    return BuildRecordingMasters(kApollonian, kCircle, 3, 0, click, keyFlags);
}

namespace {

// The two points and the ratio of the Apollonian circle by its record's layout.
bool ApollonianData(const CDepData& record, Ccmplx ab[2], double& k)
{
    CMyObj* first = FirstMaster(record);
    if (first == nullptr)
        return false;
    // The layout is told from the first master and the count, at two parameters to a master. After
    // a value object, 4 parameters mean one segment and otherwise two points follow. Without a
    // value object, 6 mean three segments, and any other count is read as a side of a triangle.
    const int n = record.m_params.GetCount();
    if (first->m_kind == kListObject) {
        k = GetValueObjectReal(first);
        if (n == 4)
            return record.GetMasterSide(2, ab);
        ab[0] = MasterPoint(record, 2);
        ab[1] = MasterPoint(record, 4);
        return true;
    }
    if (n == 6) {
        const double below = record.GetMasterSideLength(2);
        // The second segment divides the first, so it must have a length. False makes
        // UpdateApollonian leave the circle as it is.
        if (IsBelowEps(below))
            return false;
        // Segments of 6 and 3 give a ratio of 2; the third segment supplies the two fixed points.
        k = record.GetMasterSideLength(0) / below;
        return record.GetMasterSide(4, ab);
    }
    // A triangle: the circle through the vertex opposite side c.
    const int c = record.GetParamInt(1);
    // The other two sides are found by counting round the triangle: for c = 1, far is side (1 + 2)
    // % 3 = 0 and near is side (1 + 1) % 3 = 2. The ratio is the length of far divided by that of
    // near.
    Ccmplx far[2];
    Ccmplx near[2];
    if (!first->GetSide(c, ab, 0) || !first->GetSide((c + 2) % 3, far, 0) || !first->GetSide((c + 1) % 3, near, 0))
        return false;
    const double below = near[0].Distance(near[1]);
    if (IsBelowEps(below))
        return false;
    k = far[0].Distance(far[1]) / below;
    return true;
}

} // namespace

CMyObj* UpdateApollonian(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    Ccmplx ab[2];
    double k = 1;
    if (record == nullptr || !ApollonianData(*record, ab, k))
        return obj;
    Ccmplx centre;
    double radius = 0;
    // A ratio of 1 gives a line: the circle stays.
    if (ApolloniusCircle(ab[0], ab[1], k, centre, radius) != 0)
        PlaceCircle(obj, centre, radius);
    return obj;
}

// --- Division of a circle into arcs ---------------------------------------------------------

namespace {

// Where the record keeps the circle's centre of the last recomputation, so
// that the arcs follow the circle when it moves.
constexpr int kDividedCentreParam = 1;

} // namespace

// Recomputes the arcs of a divided circle. With a single master they are first carried along with
// the circle's centre and then fitted to it, for which the record remembers the centre from one
// run to the next.
CMyObj* UpdateDivideCircle(CMyObj* obj)
{
    CDepData* record = RecordOf(obj);
    CGroupObj* group = AsGroup(obj);
    if (record == nullptr || group == nullptr || record->m_masters.IsEmpty())
        return obj;
    // With more than one master the whole list goes to the group, and the remembered centre plays
    // no part.
    if (record->m_masters.GetCount() > 1) {
        group->UpdateDivideCirclePoints(record->m_masters);
        return obj;
    }
    CMyObj* circle = FirstMaster(*record);
    const Ccmplx centre = circle->GetPoint(0, 0);
    CVec<CVnt>& params = record->m_params;
    // On the first run there is no remembered centre yet, so the members are not shifted.
    if (params.GetCount() > kDividedCentreParam && params[kDividedCentreParam].GetType() == vntPoint) {
        // With a remembered centre of (1, 1) and the circle now at (4, 1) the members move by (3,
        // 0).
        const Ccmplx shift = centre - params[kDividedCentreParam].GetPoint();
        if (!PointsCoincide(shift, s_zero))
            for (CMyObj* member : ObjectListToVector(group->m_members))
                if (member != nullptr) {
                    member->Translate(shift);
                    member->RecalcExtent();
                }
    }
    group->UpdateDivideCircle(circle, record->GetParamInt(0));
    // The record may still be too short to hold the centre and is filled up to that index. If an
    // entry cannot be added, the arcs are already updated and only the centre goes unremembered.
    while (params.GetCount() <= kDividedCentreParam)
        if (params.Add(CVnt()) < 0)
            return obj;
    // Written last, because the shift above needs the old centre; the next run then moves the
    // members only by what has happened since.
    params[kDividedCentreParam] = CVnt(centre);
    return obj;
}

// --- Builders for other parts ---------------------------------------------------------

CMyObj* BuildFromMaster(CMyObj* master, int createdKind, int constructionKind)
{
    if (master == nullptr)
        return nullptr;
    // The fabric is filled by hand here instead of from the tool's picks. Masters and point
    // numbers are matched by position, so each master added needs its number added too.
    CFabric fabric(constructionKind, s_zero, 0);
    fabric.m_masters.Add(master);
    fabric.m_pointIndex.Add(0);
    if (!fabric.CreateObjects({createdKind}))
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* BuildGroupFromMaster(CMyObj* master, int constructionKind, const Ccmplx& point, int keyFlags, int kind1,
                             int kind2, int kind3)
{
    if (master == nullptr)
        return nullptr;
    CFabric fabric(constructionKind, point, keyFlags);
    fabric.m_masters.Add(master);
    fabric.m_pointIndex.Add(0);
    // The first kind is the one recorded as the result, so a caller that wants a group has to pass
    // the group's kind as kind1.
    if (!fabric.CreateObjects({kind1, kind2, kind3}))
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* RestrictToFrame(CObList& objects, CMyObj* frame)
{
    if (frame == nullptr)
        return frame;
    // GetNext moves pos on before the object is worked on, so joining it does not disturb the walk
    // through the list.
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
        auto* obj = static_cast<CMyObj*>(objects.GetNext(pos));
        // The list may contain the frame itself, which must not be joined to itself.
        if (obj == nullptr || obj == frame)
            continue;
        const int kind = obj->m_kind;
        // Only polygons of several parts, half-lines, lines and circles are joined to the frame;
        // objects of other kinds in the list stay as they are.
        if (IsMultiPoly(obj) || kind == kHalfLine || kind == kLine || kind == kCircle)
            JoinScheme(obj, frame, kClipRect, nullptr);
    }
    return frame;
}

// --- Registration ---------------------------------------------------------------------

void RegisterCircleConstructions() { KVL_CIRCLE_CONSTRUCTIONS(KVL_BIND_ROUTINE) }
