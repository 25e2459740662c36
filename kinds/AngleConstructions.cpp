/*
 * Builds, drags and recomputes angles and the things derived from them: copies, divisions,
 * measured values, arc marks and arrowheads. Most builders gather the picked masters through a
 * CFabric and store picked numbers, part counts and signs as parameters of a dependence record;
 * the matching update reads the same positions back and recomputes from the masters' present
 * points. The parameter order is therefore a contract between each such pair and must be changed
 * on both sides together. The click matters only while building, where it selects which of the
 * angles between two lines is meant; updates take that choice from the stored signs.
 */
#include "kinds/AngleConstructions.h"

#include <algorithm>
#include <cmath>

#include "core/KindIds.h"
#include "core/Settings.h"
#include "core/SmallUtilities.h"
#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxElementary.h"
#include "figures/Angle.h"
#include "figures/Arc.h"
#include "figures/ArcMark.h"
#include "figures/Arrow.h"
#include "kinds/FreePlace.h"
#include "kinds/Fabric.h"
#include "kinds/RecordMasters.h"
#include "kinds/RoutineFrame.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectOfClass.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "textobjects/MyList.h"

namespace {

// The number is that of the function key, so 2 asks for F2.
bool AngleKeyHeld(int n) { return IsKeyHeld(FunctionKeyCode(n)); }

// The three points of an angle, to change and write back.
struct AnglePoints {
    // Null when the object is no angle or has fewer than three points. Callers must test it before
    // Commit, which uses it unchecked.
    CAngle* angle = nullptr;
    Ccmplx p[3];

    explicit AnglePoints(CMyObj* obj) : angle(dynamic_cast<CAngle*>(obj))
    {
        if (angle != nullptr && angle->GetPointCount(0) < 3)
            angle = nullptr;
        for (int i = 0; angle != nullptr && i < 3; ++i)
            p[i] = angle->GetPoint(i, 0);
    }
    // All three points are tested before the first is written, so a result that is not finite
    // leaves the old angle whole instead of half moved.
    void Commit()
    {
        for (int i = 0; i < 3; ++i)
            if (!IsFinitePoint(p[i]))
                return;
        for (int i = 0; i < 3; ++i)
            angle->SetPoint(i, p[i]);
    }
};

// t of the foot of p on the line through a and b (0 at a, 1 at b); 0 when
// the two points coincide. The points' identity bound is a length: a short
// carrier is still a carrier though its squared length is below it.
double AngleFootParameter(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    if (PointsCoincide(a, b))
        return 0.0;
    const Ccmplx d = b - a;
    // With a = (0,0), b = (4,0) and p = (1,3) this is 4 / 16 = 0.25. The result is not clamped: p
    // = (6,1) gives 1.5, a foot beyond b.
    return Dot(p - a, d) / Dot(d, d);
}

// V, V + (S1 - S0), V + (T1 - T0) of two lines; false, and all three at the
// origin, when they are parallel.
bool AngleLinesFrame(const Ccmplx s[2], const Ccmplx t[2], Ccmplx out[3])
{
    out[0] = out[1] = out[2] = Ccmplx();
    if (IntersectLinesWithDirections(s, t, out))
        return true;
    // Cleared a second time, so that the promised origin holds whatever the failed intersection
    // left in out.
    out[0] = out[1] = out[2] = Ccmplx();
    return false;
}

// The division's result placed: a group's members cut the angle into
// equal parts counted from the first ray, a single object is the first cut.
void PlaceAngleDivision(CMyObj* obj, LinesAngle& angle)
{
    // A group must be tested first: its members share out all the cuts, while the lines below
    // place just one ray.
    if (CGroupObj* group = AsGroup(obj)) {
        group->SetMembersFromPoint(angle.m_vertex, angle);
        return;
    }
    if (obj->GetPointCount(0) < 2)
        return;
    // Point 0 is the vertex and point 1 lies on the dividing ray; the extent is recomputed last
    // because it depends on both.
    obj->SetPoint(0, angle.m_vertex);
    obj->SetPoint(1, angle.m_division);
    obj->RecalcExtent();
}

// Lets a record with fewer parameters still be read: a missing position yields the caller's
// fallback. Only the upper end is checked, so k must not be negative.
int AngleParamOr(const CDepData& record, int k, int fallback)
{
    return k < record.m_params.GetCount() ? record.GetParamInt(k) : fallback;
}

// The signs and parts of a division or of the angle of two lines, from the
// lines and the click: both +1 when the lines are parallel.
void AngleFromPickedLines(LinesAngle& angle, const Ccmplx s[2], const Ccmplx t[2], const Ccmplx& click)
{
    Ccmplx frame[3];
    const bool meet = AngleLinesFrame(s, t, frame);
    // Parallel lines leave a frame of three equal points, in which a click has no side to choose,
    // so the origin is passed in its place.
    angle.Set(frame, meet ? click : Ccmplx());
}

// A division of its builder's masters; the builder's kind, click and
// parameters are set by the caller.
CMyObj* FinishAngleDivision(CFabric& fabric, int objectKind, int parts)
{
    // Cutting into n parts takes n - 1 rays: two parts need a single object, five parts a group of
    // four.
    const bool made = parts == 2 ? fabric.CreateObjects({objectKind}) : fabric.CreateGroupOfKind(objectKind, parts - 1);
    if (!made)
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

// A master without an entry in the picked list counts as picked at number 0.
int PickedNumber(const CFabric& fabric, int i) { return i < fabric.m_pointIndex.GetCount() ? fabric.m_pointIndex[i] : 0; }

} // namespace

// --- Free angles --------------------------------------------------------------------

CMyObj* DragAngle(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int /*component*/)
{
    AnglePoints a(obj);
    if (a.angle == nullptr || mouse == nullptr || pointIndex < 0 || pointIndex > 2)
        return obj;
    const int i = pointIndex;
    // Ctrl makes a right angle, but only when the end of the second side is dragged; for the other
    // two points it has no effect and the Shift test below decides.
    if ((keyFlags & kCtrlFlag) != 0 && i == 2) {
        ProjectOnPerpendicularAt(a.p[2], a.p[1], a.p[0], *mouse);
        a.Commit();
        a.angle->m_angle = kPi / 2;
        return obj;
    }
    if ((keyFlags & kShiftFlag) == 0) {
        // Called while the angle still holds its old points, here and in UpdateAngle. Committing
        // first would take the previous position away from it.
        a.angle->AdjustForMovedPoint(*mouse, i);
        a.p[i] = *mouse;
        a.Commit();
        return obj;
    }
    if (i == 1) {
        // The vertex slides on the circle through the three points, where
        // the inscribed angle keeps its measure.
        Ccmplx centre;
        double radius = 0;
        // Three points in line have no circle, and a mouse on the centre gives no direction to
        // slide in; in both cases the angle stays as it was.
        if (!Circumcircle(a.p[0], a.p[1], a.p[2], centre, radius) || PointsCoincide(centre, *mouse))
            return obj;
        a.p[1] = centre.StepToward(centre, *mouse, radius);
        a.Commit();
        // Measured anew, because crossing to the other arc changes the inscribed angle: 60 degrees
        // on one side becomes 120 in size on the other.
        a.angle->m_angle = OrientedAngle(a.p[1], a.p[0], a.p[2], true);
        return obj;
    }
    // A side point keeps its side's direction.
    Ccmplx foot;
    // The mouse is projected on the line through the vertex and the dragged point, so only the
    // length of the side changes.
    ProjectOnLine(foot, *mouse, a.p[1], a.p[i]);
    a.angle->AdjustForMovedPoint(foot, i);
    a.p[i] = foot;
    a.Commit();
    return obj;
}

CMyObj* UpdateAngle(CMyObj* obj)
{
    auto* angle = dynamic_cast<CAngle*>(obj);
    const CDepData* record = RecordOf(obj);
    if (angle == nullptr || record == nullptr)
        return obj;
    const int count = angle->GetPointCount(0);
    // Parameters come in triples: position of the master, number of the point in it, number of the
    // own point it drives. The triple 1, 0, 2 puts point 0 of the master at position 1 on own
    // point 2. An incomplete triple at the end is ignored.
    for (int k = 0; k + 2 < record->m_params.GetCount(); k += 3) {
        // A triple whose position names no master (a damaged record) moves
        // nothing: it is never read as the first or the last master.
        CMyObj* master = GetObjectAt(record->m_masters, record->GetParamInt(k));
        const int own = record->GetParamInt(k + 2);
        const int number = record->GetParamInt(k + 1);
        // A bad triple is skipped alone; the ones after it still move their points.
        if (master == nullptr || own < 0 || own >= count || number < 0 || number >= master->GetPointCount(0))
            continue;
        const Ccmplx q = master->GetPoint(number, 0);
        angle->AdjustForMovedPoint(q, own);
        angle->SetPoint(own, q);
    }
    angle->RecalcExtent();
    return obj;
}

// --- Fixed angle --------------------------------------------------------------------

CMyObj* BuildFixAngle(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    if (click == nullptr)
        return nullptr;
    auto* angle = CreateObjectOfClass<CAngleFixed>(kFixAngle, click, keyFlags);
    if (angle == nullptr)
        return nullptr;
    // Must be set before the drag below, which turns the second side by this value.
    angle->m_fixedAngle = AngleFromKeys(keyFlags);
    // Laying out the new angle is the same as dragging point 0 to the click: the third point
    // follows by rotation about the vertex.
    DragFixAngle(angle, 0, click, keyFlags, 0);
    angle->RecalcExtent();
    angle->Update(false);
    return angle;
}

CMyObj* DragFixAngle(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int /*keyFlags*/, int /*component*/)
{
    AnglePoints a(obj);
    auto* fixed = dynamic_cast<CAngleFixed*>(obj);
    if (a.angle == nullptr || fixed == nullptr || mouse == nullptr || pointIndex < 0 || pointIndex > 2)
        return obj;
    const double theta = fixed->m_fixedAngle;
    a.p[pointIndex] = *mouse;
    // The dragged end leads and the other follows: point 2 pulls point 0 back by theta, while
    // point 0 or the vertex carries point 2 forward. As the follower is a rotation of the leader
    // about the vertex, both sides come out equally long.
    if (pointIndex == 2)
        a.p[0] = a.p[2].RotateAbout(a.p[1], -theta);
    else
        a.p[2] = a.p[0].RotateAbout(a.p[1], theta);
    a.Commit();
    return obj;
}

// --- Angle gauge --------------------------------------------------------------------

CMyObj* BuildAngleGauge(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    const Ccmplx at = click != nullptr ? *click : Ccmplx();
    CFabric fabric(kAngleGauge, at, keyFlags);
    // The order of the masters counts: the first supplies the line, the second the point, and the
    // measure below reads them so.
    if (!fabric.CollectMasters(2, 0) || !fabric.CreateObjects({kListObject}))
        return nullptr;
    auto* list = dynamic_cast<CMyList*>(fabric.GetCreated(0));
    CMyObj* line = fabric.GetMaster(0);
    CMyObj* point = fabric.GetMaster(1);
    // The starting value reads two points of the line and one of the point, so both are checked
    // before anything is recorded.
    if (list == nullptr || line == nullptr || point == nullptr || line->GetPointCount(0) < 2 ||
        point->GetPointCount(0) < 1)
        return nullptr;
    list->m_listKind = kVariable;
    list->m_valueKind = kAngle;
    list->m_anchor = at;
    list->InitAngleOrLength(TRUE);
    if (fabric.RecordAndFinish(0, 0, true) == nullptr)
        return nullptr;
    // The running total starts from the plain signed angle.
    list->SetValueAndUpdate(OrientedAngle(line->GetPoint(0, 0), line->GetPoint(1, 0), point->GetPoint(0, 0), true));
    // The caption has to exist before the box can be fitted to it, and the entry is put in its
    // place once the box is done.
    list->ComposeMeasureCaption();
    list->FitBoxToText();
    PlaceBelowPreviousListObject(list);
    return list;
}

CMyObj* UpdateAngleGauge(CMyObj* obj)
{
    // The list is given the record rather than a fresh value: a running total cannot be told from
    // present positions alone, since 10 and 370 degrees look the same.
    if (auto* list = dynamic_cast<CMyList*>(obj))
        list->UpdateAngleGaugeValue(RecordOf(obj));
    return obj;
}

// --- Angles from numbers and from angles ----------------------------------------------

CMyObj* BuildNumToAngle(CMyObj* value)
{
    double v = 0;
    // The number and its document are checked before anything is created, so a refusal here leaves
    // nothing to undo.
    if (value == nullptr || !GetListDoubleValue(value, &v) || !CDrawingBase::IsLiveDocument(value->m_doc))
        return nullptr;
    const Ccmplx origin;
    CMyObj* angle = CreateObjectOfKind(kAngle, &origin, 0);
    if (angle == nullptr || angle->GetPointCount(0) < 3) {
        // Not yet in the document, the object is simply deleted; after AddToDocument a failure has
        // to go through TakeOutOfDrawing instead.
        if (angle != nullptr)
            angle->Delete();
        return nullptr;
    }
    angle->AddToDocument();
    const Ccmplx one(1, 0);
    // The first side runs from the origin to (1,0) and the second is that side turned by the value
    // in radians, so pi / 2 gives a quarter turn.
    angle->SetPoint(0, one);
    angle->SetPoint(1, origin);
    angle->SetPoint(2, one.RotateAbout(origin, v));
    angle->RecalcExtent();
    CVec<CVnt> none;
    if (JoinScheme(value, angle, kNumToAngle, &none) == nullptr) {
        // Not bound, the angle would not follow its number: it goes again.
        TakeOutOfDrawing(angle);
        return nullptr;
    }
    angle->Update(false);
    return angle;
}

CMyObj* UpdateNumToAngle(CMyObj* obj)
{
    AnglePoints a(obj);
    double v = 0;
    if (a.angle == nullptr || !GetListDoubleValue(FirstMaster(RecordOf(obj)), &v))
        return obj;
    // The vertex and the first side stay where they are; only the end of the second side follows
    // the number, at the first side's length.
    a.p[2] = a.p[0].RotateAbout(a.p[1], v);
    a.Commit();
    a.angle->RecalcExtent();
    return obj;
}

int AngleRelationFromKeys()
{
    static const int kByKey[] = {kSuppl, kSymm, kHalf, kDoubl, kIdent}; // F2 .. F6
    // Searched from F6 down, so the highest key held wins: F6 with F2 gives kIdent. F4 alone reads
    // index 2, kHalf. With none held the result is kCompl.
    for (int n = 6; n >= 2; --n)
        if (AngleKeyHeld(n))
            return kByKey[n - 2];
    return kCompl;
}

CMyObj* BuildAngle2Angle(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kAngle2Angle, click != nullptr ? *click : Ccmplx(), keyFlags);
    // Stored as an extra parameter behind the picked vertex number; UpdateAngle2Angle reads it at
    // position 1.
    const CVnt relation = CVnt::MakeKind(AngleRelationFromKeys());
    return fabric.BuildFromOneMaster(kAngle, true, true, &relation);
}

CMyObj* UpdateAngle2Angle(CMyObj* obj)
{
    auto* angle = dynamic_cast<CAngle*>(obj);
    const CDepData* record = RecordOf(obj);
    Ccmplx src[3];
    if (angle == nullptr || record == nullptr || record->m_params.GetCount() < 2 ||
        !record->GetFirstMasterVertex(0, src))
        return obj;
    angle->SetFromAngleRelation(src, record->GetParamInt(1));
    return obj;
}

CMyObj* BuildAngleCompasses(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kAngleCompasses, click != nullptr ? *click : Ccmplx(), keyFlags);
    // Master 0 gives the size, as an angle or a number, master 1 the vertex and master 2 a point
    // on the first side. The last two must differ, or the first side would have no direction.
    if (!fabric.CollectMasters(3, 0) || !fabric.PickedPointsDiffer(1, 2))
        return nullptr;
    // The kind must be changed before the record is made, because the update decides by it whether
    // to read a number or measure an angle.
    if (dynamic_cast<CMyList*>(fabric.GetMaster(0)) != nullptr)
        fabric.m_kind = kAngleCompassesNr;
    // Only the presence of this seventh parameter counts; the update never looks at its value.
    const CVnt mirrored(1);
    return fabric.BuildWithMasterParams(kind, 1, (keyFlags & kShiftFlag) != 0 ? &mirrored : nullptr);
}

CMyObj* UpdateAngleCompasses(CMyObj* obj)
{
    AnglePoints a(obj);
    const CDepData* record = RecordOf(obj);
    // The two points are read through positions 2 and 4, so fewer than six parameters cannot
    // describe the construction.
    if (a.angle == nullptr || record == nullptr || record->m_params.GetCount() < 6)
        return obj;
    double x = 0;
    if (record->m_depKind == kAngleCompassesNr) {
        if (!GetListDoubleValue(FirstMaster(record), &x))
            return obj;
    } else {
        x = record->GetFirstMasterAngle(1);
    }
    // Preset with the angle's own points, so that a master point that is not delivered leaves the
    // present one in use.
    Ccmplx v = a.p[1];
    Ccmplx from = a.p[0];
    record->GetMasterPoint(&v, 2);
    record->GetMasterPoint(&from, 4);
    // The mirror mark lays the angle off on the other side of the first side: 0.5 becomes -0.5.
    if (record->m_params.GetCount() > 6)
        x = -x;
    a.p[0] = from;
    a.p[1] = v;
    a.p[2] = from.RotateAbout(v, x);
    a.Commit();
    // Stored outright, since the three points cannot tell x from x plus a full turn.
    a.angle->m_angle = x;
    a.angle->RecalcExtent();
    return obj;
}

// --- Divisions ----------------------------------------------------------------------

int AngleDivisionPartsFromKeys()
{
    // The setting applies unless a function key picks another count.
    int n = s_angleDivisionParts;
    PickCountByFunctionKey(&IsKeyHeld, n, s_angleDivisionParts);
    // Fewer than two parts would divide nothing (or by nothing).
    return std::max(n, 2);
}

CMyObj* BuildAngleDivision(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kAngleDivision, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(1, 0))
        return nullptr;
    CMyObj* master = fabric.GetMaster(0);
    const int vertex = PickedNumber(fabric, 0);
    Ccmplx points[3];
    // GetVertex answers 0 when the picked number yields no usable vertex, and then nothing is
    // built.
    if (master == nullptr || master->GetVertex(vertex, points) == 0)
        return nullptr;
    const int parts = AngleDivisionPartsFromKeys();
    LinesAngle angle(parts, 1, 1);
    angle.Set(points, fabric.m_click);
    // Positions 0 to 3 as UpdateAngleDivision reads them: vertex, parts, first sign, second sign.
    // The signs are taken after Set, which has fitted them to the click.
    for (int value : {vertex, parts, angle.m_sign1, angle.m_sign2})
        fabric.AddParam(CVnt(value));
    // Only now may the click be overwritten: Set above needed the real one to choose the signs.
    fabric.m_click = angle.m_vertex;
    return FinishAngleDivision(fabric, kind, parts);
}

CMyObj* BuildAngleDivision2(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kAngleDivision2, click != nullptr ? *click : Ccmplx(), keyFlags);
    Ccmplx s[2], t[2];
    if (!fabric.CollectMasters(2, 0) || !fabric.GetMasterSide(0, s) || !fabric.GetMasterSide(1, t))
        return nullptr;
    const int parts = AngleDivisionPartsFromKeys();
    LinesAngle angle(parts, 1, 1);
    AngleFromPickedLines(angle, s, t, fabric.m_click);
    // Two picked numbers come first here, one for each line, which moves parts to position 2 and
    // the signs to 3 and 4, unlike the division of a single angle.
    for (int value : {PickedNumber(fabric, 0), PickedNumber(fabric, 1), parts, angle.m_sign1, angle.m_sign2})
        fabric.AddParam(CVnt(value));
    fabric.m_click = angle.m_vertex;
    return FinishAngleDivision(fabric, kind, parts);
}

CMyObj* UpdateAngleDivision(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    Ccmplx points[3];
    if (record == nullptr || !record->GetFirstMasterVertex(0, points))
        return obj;
    // A record without these entries is read as a division into two parts with both signs
    // positive.
    LinesAngle angle(AngleParamOr(*record, 1, 2), AngleParamOr(*record, 2, 1), AngleParamOr(*record, 3, 1));
    // No click exists during an update; the origin stands in and the signs from the record say
    // which angle is divided.
    angle.Set(points, Ccmplx());
    PlaceAngleDivision(obj, angle);
    return obj;
}

CMyObj* UpdateAngleDivision2(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    Ccmplx s[2], t[2], frame[3];
    // When the lines have become parallel there is no vertex, so the division keeps its last place
    // until they meet again.
    if (record == nullptr || !record->GetFirstMasterSide(0, s) || !record->GetLastMasterSide(1, t) ||
        !AngleLinesFrame(s, t, frame))
        return obj;
    LinesAngle angle(AngleParamOr(*record, 2, 2), AngleParamOr(*record, 3, 1), AngleParamOr(*record, 4, 1));
    angle.Set(frame, Ccmplx());
    PlaceAngleDivision(obj, angle);
    return obj;
}

// --- The angle of two lines as a value --------------------------------------------------

CMyObj* BuildAngle2Lines(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    const Ccmplx at = click != nullptr ? *click : Ccmplx();
    CFabric fabric(kListDependence, at, keyFlags);
    Ccmplx s[2], t[2];
    if (!fabric.CollectMasters(2, 0) || !fabric.GetMasterSide(0, s) || !fabric.GetMasterSide(1, t) ||
        !fabric.CreateObjects({kListObject}))
        return nullptr;
    auto* list = dynamic_cast<CMyList*>(fabric.GetCreated(0));
    if (list == nullptr)
        return nullptr;
    LinesAngle angle(3, 1, 1);
    AngleFromPickedLines(angle, s, t, at);
    // The same five positions as in BuildAngleDivision2, read back by UpdateAngleOfTwoLines. The
    // count of 3 divides nothing visible here; the update multiplies it out again.
    for (int value : {PickedNumber(fabric, 0), PickedNumber(fabric, 1), 3, angle.m_sign1, angle.m_sign2})
        fabric.AddParam(CVnt(value));
    list->m_listKind = kVariable;
    list->m_valueKind = kAngle2Lines;
    list->m_anchor = at;
    // The setting is copied into the entry, and updates go by this copy, so changing the setting
    // later does not alter the sign of entries already made.
    list->m_positiveAngles = static_cast<BYTE>(angPos != 0 ? 1 : 0);
    list->InitComputedEntry(fabric.GetMaster(0), PickedNumber(fabric, 0), fabric.GetMaster(1), PickedNumber(fabric, 1));
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr) || fabric.Finish(0, true, true) == nullptr)
        return nullptr;
    list->FitBoxToText();
    PlaceBelowPreviousListObject(list);
    return list;
}

void UpdateAngleOfTwoLines(CMyObj* obj)
{
    auto* list = dynamic_cast<CMyList*>(obj);
    const CDepData* record = RecordOf(obj);
    Ccmplx s[2], t[2], frame[3];
    if (list == nullptr || record == nullptr || !record->GetFirstMasterSide(0, s) ||
        !record->GetLastMasterSide(1, t) || !AngleLinesFrame(s, t, frame))
        return;
    LinesAngle angle(AngleParamOr(*record, 2, 3), AngleParamOr(*record, 3, 1), AngleParamOr(*record, 4, 1));
    angle.Set(frame, Ccmplx());
    // One step times the number of parts is the whole angle: three steps of 20 degrees give 60.
    double v = angle.m_step * angle.m_parts;
    if (list->m_positiveAngles != 0)
        v = std::fabs(v);
    // Reached only when the lines meet; while they are parallel the entry keeps its last value.
    list->SetValueAndUpdate(v);
}

// --- Arc marks and arrowheads -------------------------------------------------------

CMyObj* BuildArcMarkDep(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kArcMarkDep, click != nullptr ? *click : Ccmplx(), keyFlags);
    Ccmplx s[2], t[2];
    if (!fabric.CollectMasters(2, 0) || !fabric.GetMasterSide(0, s) || !fabric.GetMasterSide(1, t) ||
        !fabric.CreateObjects({kArcMark}))
        return nullptr;
    auto* mark = dynamic_cast<CArcMark*>(fabric.GetCreated(0));
    int arcs = 1;
    PickCountByFunctionKey(&IsKeyHeld, arcs, 1);
    // A mark of n arcs needs 2n + 1 points, so three arcs take seven. For one arc the array it was
    // created with is kept.
    if (mark != nullptr && arcs > 1)
        mark->NewPointArray(2 * arcs + 1);
    // The layout of a two-line division with the count fixed at 2; the number of arcs is not a
    // parameter but shows in the size of the point array.
    LinesAngle angle(2, 1, 1);
    AngleFromPickedLines(angle, s, t, fabric.m_click);
    for (int value : {PickedNumber(fabric, 0), PickedNumber(fabric, 1), 2, angle.m_sign1, angle.m_sign2})
        fabric.AddParam(CVnt(value));
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateArcMarkDep(CMyObj* obj)
{
    auto* mark = dynamic_cast<CArcMark*>(obj);
    CDepData* record = RecordOf(obj);
    if (mark == nullptr || record == nullptr)
        return obj;
    // The mark fetches both sides from the record itself; the extent follows from the points this
    // sets.
    mark->SetFromTwoSides(*record);
    mark->RecalcExtent();
    return obj;
}

CMyObj* BuildArrowArc(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    const Ccmplx at = click != nullptr ? *click : Ccmplx();
    CFabric fabric(kArrowArc, at, keyFlags);
    if (!fabric.CollectMasters(1, 0))
        return nullptr;
    CMyObj* carrier = fabric.GetMaster(0);
    if (carrier == nullptr || carrier->GetPointCount(0) < 2 || !fabric.CreateObjects({kArrow}))
        return nullptr;
    const bool shift = (keyFlags & kShiftFlag) != 0;
    const bool ctrl = (keyFlags & kCtrlFlag) != 0;
    const bool middle = AngleKeyHeld(2);
    const int kind = carrier->m_kind;
    // Lines and half-lines store a mode first: 1 with an end number, or 2 for Shift and 3 for Ctrl
    // with the place t along the carrier. Shift wins here when both keys are held, whereas the
    // branches below test Ctrl first.
    if (kind == kHalfLine || kind == kLine) {
        fabric.m_kind = kArrowSeg;
        double t = AngleFootParameter(at, carrier->GetPoint(0, 0), carrier->GetPoint(1, 0));
        if (middle)
            t = 0.5;
        if (shift || ctrl) {
            fabric.AddParam(CVnt(shift ? 2 : 3));
            fabric.AddParam(CVnt(t));
        } else {
            fabric.AddParam(CVnt(1));
            // The nearer end is chosen: t = 0.8 gives 1 and t = 0.3 gives 0. Exactly half way, as
            // F2 sets it, counts as 0.
            fabric.AddParam(CVnt(t > 0.5 ? 1 : 0));
        }
    } else if (kind == kArc || kind == kArcFixed) {
        auto* arc = dynamic_cast<CArcObj*>(carrier);
        // The place on an arc is a relative angle with 0 at its middle, so its sign alone tells
        // which half was clicked.
        const double e = arc != nullptr ? arc->RelativeAngle(at) : 0.0;
        // With Ctrl or Shift, F2 puts the head at the middle of the arc,
        // whichever way it points.
        const double place = middle ? 0.0 : e;
        // Ctrl stores the place alone, Shift adds a 1 behind it, and without either key a whole
        // number 1 or 2 names the end.
        if (ctrl) {
            fabric.AddParam(CVnt(place));
        } else if (shift) {
            fabric.AddParam(CVnt(place));
            fabric.AddParam(CVnt(1));
        } else {
            fabric.AddParam(CVnt(e < 0 ? 1 : 2));
        }
    } else {
        fabric.m_kind = kArrowSeg;
        // The picked number goes in first, because a carrier of this sort can have several sides;
        // the place or end follows at position 1.
        fabric.AddPointIndexParam(0);
        Ccmplx side[2];
        if (!fabric.GetMasterSide(0, side))
            return nullptr;
        const double t = AngleFootParameter(at, side[0], side[1]);
        // Ctrl stores the place as it is and Shift the same place negated, so 0.25 becomes -0.25;
        // without either key the nearer end is stored as 0 or 1.
        if (ctrl)
            fabric.AddParam(CVnt(middle ? 0.5 : t));
        else if (shift)
            fabric.AddParam(CVnt(middle ? -0.5 : -t));
        else
            fabric.AddParam(CVnt(t > 0.5 ? 1 : 0));
    }
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateArrowArc(CMyObj* obj)
{
    if (obj == nullptr)
        return obj;
    // The arrow works out its own place; the null pointer says that no mouse is involved.
    obj->ApplyConstraint(nullptr, 0);
    obj->RecalcExtent();
    return obj;
}

// Binds what the KVL_ANGLE_CONSTRUCTIONS list names, so a routine added above is bound only once
// it is entered in that list too.
void RegisterAngleConstructions() { KVL_ANGLE_CONSTRUCTIONS(KVL_BIND_ROUTINE) }
