// The straight-line constructions from values and points: lines of an
// equation and the coefficients of a line, directed segments, segments up
// to an object, the fourth vertex of a parallelogram, figures from a number
// and the length gauge.
#include <cmath>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"
#include "figures/Line.h"
#include "figures/Point.h"
#include "kinds/Fabric.h"
#include "kinds/LineConstructions.h"
#include "kinds/RoutineFrame.h"
#include "kinds/UpdateSubject.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Placement.h"
#include "objects/Scheme.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "platform/KeyState.h"

namespace {


// Master i of the list, the last one when there are fewer.
CMyObj* MasterOrLast(const CDepData& record, int i)
{
    // Asking past the end repeats the last master: with two masters, indexes 1 and 2 both give the
    // second one. An empty list gives null, which ValueOfObject turns into 0, so callers that only
    // want a number need no test of their own.
    const int n = record.m_masters.GetCount();
    return n == 0 ? nullptr : GetObjectAt(record.m_masters, i < n ? i : n - 1);
}

// Shared by the line of an equation and the directed segment. The steps run in a fixed order:
// masters, result object, params, dependence, finish. The params have to be added before
// CreateDependence, and each step that fails ends the build with null.
CMyObj* BuildFromThreeMasters(int depKind, int resultKind, bool pointParams, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(depKind, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(3, 0) || !fabric.CreateObjects({resultKind}))
        return nullptr;
    fabric.SetResult(0, 0, true);
    // UpdateSegmentDirected reads param 0 back as the index of the start point on its master.
    if (pointParams)
        fabric.AddPointIndexParams();
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    return fabric.Finish(0, true, true);
}

void SetListValue(CMyObj* obj, const double& value)
{
    // Null and objects that are not lists are passed over, so UpdateLineCoefficients can hand over
    // group members without testing them.
    auto* list = dynamic_cast<CMyList*>(obj);
    if (list == nullptr)
        return;
    list->SetValueAndUpdate(value);
}

// A new object of kind at the origin, in the drawing, bound to the value.
CMyObj* BuildFromNumber(CMyObj* value, int objectKind, int depKind)
{
    if (value == nullptr)
        return nullptr;
    const Ccmplx origin;
    CMyObj* obj = CreateObjectOfKind(objectKind, &origin, 0);
    if (obj == nullptr)
        return nullptr;
    // The object enters the document before the join, which is why the failure branch below has to
    // take it out again.
    obj->AddToDocument();
    const double x = ValueOfObject(value);
    // A value of 5 puts the segment's second end at (5, 0), and the point at (5, 0) or (0, 5). For
    // a segment the sign matters only here: -5 makes it point to the left, and UpdateNumToSegment
    // later keeps that direction and changes the length alone.
    if (depKind == kNumToSegment) {
        obj->SetPoint(1, Ccmplx(x, 0));
        obj->RecalcExtent();
    } else {
        CPointObj::MoveTo(obj, depKind == kNumToX ? Ccmplx(x, 0) : Ccmplx(0, x));
    }
    CVec<CVnt> params;
    CScheme* scheme = JoinScheme(value, obj, depKind, &params);
    if (scheme == nullptr) {
        // Nothing half made stays behind.
        if (obj->m_doc != nullptr && obj->m_doc->ContainsObject(obj))
            obj->m_doc->DeleteObject(obj);
        return nullptr;
    }
    if (depKind != kNumToSegment)
        scheme->ChangeSuppression(true);
    obj->Update(false);
    return obj;
}

} // namespace

// Reads the first value of a list as a real number. Null or any object that is not a list gives 0,
// so a missing operand counts as zero and is not reported.
double ValueOfObject(CMyObj* obj)
{
    auto* list = dynamic_cast<CMyList*>(obj);
    if (list == nullptr)
        return 0;
    return list->ValueAt(0).GetReal();
}

CMyObj* BuildLineEquation(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    return BuildFromThreeMasters(kLineEquation, kLine, false, click, keyFlags);
}

CMyObj* UpdateLineEquation(CMyObj* obj)
{
    auto [record, line] = SubjectOf<CLine>(obj, 1);
    if (line == nullptr)
        return obj;
    // The coefficients a, b and c are the first three masters in the order they were collected.
    // When the record holds only the numbers 2 and 3, MasterOrLast repeats the last one and abc
    // becomes 2, 3, 3.
    const double abc[3] = {ValueOfObject(MasterOrLast(*record, 0)), ValueOfObject(MasterOrLast(*record, 1)),
                           ValueOfObject(MasterOrLast(*record, 2))};
    line->SetFromEquation(abc);
    return obj;
}

CMyObj* BuildLineCoefficients(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kLineCoefficients, click, keyFlags);
    // One list is made for each coefficient that UpdateLineCoefficients writes, and the group that
    // holds them is the object the record is bound to.
    if (!fabric.CollectMastersIfClicked(1, 0) || !fabric.CreateObjects({kGroup, kListObject, kListObject, kListObject}))
        return nullptr;
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    return fabric.FinishGroup(Ccmplx());
}

CMyObj* UpdateLineCoefficients(CMyObj* obj)
{
    CGroupObj* group = AsGroup(obj);
    const CDepData* record = RecordOf(obj);
    CMyObj* line = record != nullptr ? MasterOrLast(*record, 0) : nullptr;
    if (group == nullptr || line == nullptr || line->GetPointCount(0) < 2)
        return obj;
    double abc[3];
    LineEquation(line->GetPoint(0, 0), line->GetPoint(1, 0), abc);
    // Dividing by the length of (a, b) makes the coefficients independent of how far apart the
    // line's two points lie. For 3x + 4y + 10 = 0 the length is 5 and the lists show 0.6, 0.8 and
    // 2.
    const double n = SqrtHeron(abc[0] * abc[0] + abc[1] * abc[1]);
    // Coinciding points define no line and give a and b as zero. The lists then keep their last
    // values, and the division below never sees a zero.
    if (n <= 0)
        return obj;
    for (int k = 0; k < 3; ++k)
        SetListValue(group->GetMember(k), abc[k] / n);
    return obj;
}

CMyObj* BuildSegmentDirected(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    return BuildFromThreeMasters(kSegmentDirected, kSegment, true, click, keyFlags);
}

// Master 0 gives the start point, master 1 the length and master 2 the angle in radians. The
// segment is placed afresh from these on each update, so its own old ends have no influence.
CMyObj* UpdateSegmentDirected(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* start = record != nullptr ? MasterOrLast(*record, 0) : nullptr;
    if (start == nullptr || obj->GetPointCount(0) < 2)
        return obj;
    const int k = record->GetParamInt(0);
    const Ccmplx p = start->GetPoint(k, 0);
    double base = 0;
    // When the start is a vertex of a larger figure, the angle counts from the side that arrives
    // at it, not from the horizontal. With the previous vertex at (0, 0) and the start at (1, 0),
    // angle 0 and length 2 put the end at (3, 0), straight on.
    if (start->m_kind != kPoint) {
        const int n = start->GetPointCount(0);
        if (n > 0) {
            // The index of the previous vertex, wrapped round: for k = 0 and n = 4 it is 3. The
            // second addition of n keeps the result from being negative.
            const Ccmplx q = start->GetPoint(((k + n - 1) % n + n) % n, 0);
            base = OrientedAngle(q, q + Ccmplx(1, 0), p, false);
        }
    }
    const double length = ValueOfObject(MasterOrLast(*record, 1));
    const double angle = base + ValueOfObject(MasterOrLast(*record, 2));
    obj->SetPoint(0, p);
    // A negative length puts the end on the opposite side of the start.
    obj->SetPoint(1, p + length * Ccmplx(std::cos(angle), std::sin(angle)));
    obj->RecalcExtent();
    return obj;
}

CMyObj* BuildSegmentUpTo(int kind, const Ccmplx* click, int keyFlags)
{
    return BuildRecordingMasters(kSegmentUpTo, kind, 3, 0, click, keyFlags);
}

// The recorded masters lie two params apart: 0 is the start, 2 the point that gives the direction
// and 4 the object to stop at. The far end is the hit itself, not the second point.
CMyObj* UpdateSegmentUpTo(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* stop = record != nullptr ? record->GetMasterAtParam(4) : nullptr;
    if (stop == nullptr || obj->GetPointCount(0) < 2)
        return obj;
    // The ray is filled with the current ends first, since the results of GetMasterPoint are not
    // checked; a point it does not write keeps its present place.
    Ccmplx ray[2] = {obj->GetPoint(0, 0), obj->GetPoint(1, 0)};
    record->GetMasterPoint(&ray[0], 0);
    record->GetMasterPoint(&ray[1], 2);
    Ccmplx hit;
    bool found = false;
    if (stop->m_kind == kCircle) {
        const Ccmplx circle[2] = {stop->GetPoint(0, 0), stop->GetPoint(1, 0)};
        found = FirstRayCircleHit(circle, ray, hit);
    } else {
        Ccmplx side[2];
        found = record->GetMasterSide(4, side) && IntersectLines(ray, side, hit);
    }
    // Without a hit the ends are not touched, so hit is never used unset.
    if (ShowIfExists(obj, found)) {
        obj->SetPoint(0, ray[0]);
        obj->SetPoint(1, hit);
        obj->RecalcExtent();
    }
    return obj;
}

CMyObj* BuildParallelEq(int kind, const Ccmplx* click, int keyFlags)
{
    return BuildRecordingMasters(kParallelEq, kind, 3, 2, click, keyFlags);
}

CMyObj* UpdateParallelEq(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_masters.IsEmpty())
        return obj;
    Ccmplx a;
    Ccmplx b;
    Ccmplx c;
    record->GetMasterPoint(&a, 0);
    record->GetMasterPoint(&b, 2);
    record->GetMasterPoint(&c, 4);
    // The vertex opposite a: for a = (0, 0), b = (3, 1) and c = (5, 5) it is (8, 6). Its distance
    // from c equals that of a and b, which lets UpdateMoving turn such a point about c, param 4 of
    // this record.
    CPointObj::MoveTo(obj, c + (b - a));
    return obj;
}

CMyObj* BuildNumToSegment(CMyObj* value) { return BuildFromNumber(value, kSegment, kNumToSegment); }
CMyObj* BuildNumToX(CMyObj* value) { return BuildFromNumber(value, kPoint, kNumToX); }
CMyObj* BuildNumToY(CMyObj* value) { return BuildFromNumber(value, kPoint, kNumToY); }

CMyObj* UpdateNumToSegment(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || obj->GetPointCount(0) < 2)
        return obj;
    // Only the size of the value counts here, so -3 gives a segment of length 3 in its present
    // direction.
    const double length = std::fabs(ValueOfObject(MasterOrLast(*record, 0)));
    // A segment shrunk to nothing would lose its direction and could not grow again the same way,
    // so a length near zero leaves it unchanged.
    if (IsBelowEps(length))
        return obj;
    const Ccmplx p0 = obj->GetPoint(0, 0);
    // The first end stays and the second moves along the present direction. The user can therefore
    // turn or shift the segment, and only its length is restored.
    obj->SetPoint(1, p0.StepToward(p0, obj->GetPoint(1, 0), length));
    obj->RecalcExtent();
    return obj;
}

CMyObj* UpdateNumToX(CMyObj* obj)
{
    if (const CDepData* record = RecordOf(obj))
        CPointObj::MoveTo(obj, Ccmplx(ValueOfObject(MasterOrLast(*record, 0)), 0));
    return obj;
}

CMyObj* UpdateNumToY(CMyObj* obj)
{
    if (const CDepData* record = RecordOf(obj))
        CPointObj::MoveTo(obj, Ccmplx(0, ValueOfObject(MasterOrLast(*record, 0))));
    return obj;
}

CMyObj* BuildLengthGauge(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kLengthGauge, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(2, 0) || !fabric.CreateObjects({kListObject}))
        return nullptr;
    fabric.SetResult(0, 0, true);
    // Ctrl at the build adds a param, so the choice is kept in the record, which UpdateLengthGauge
    // hands to the gauge.
    if ((keyFlags & kCtrlFlag) != 0)
        fabric.AddParam(CVnt(1));
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    auto* gauge = dynamic_cast<CMyList*>(fabric.GetCreated(0));
    CMyObj* point = fabric.GetMaster(1);
    if (gauge != nullptr) {
        gauge->m_valueKind = kSide;
        gauge->m_anchor = *click;
        // The caption takes the name of the second master: a point named B gives "B = ", an
        // unnamed one "x = ".
        gauge->Caption() = (point != nullptr && !point->m_name.IsEmpty() ? point->m_name : CString("x")) + " = ";
    }
    CMyObj* result = fabric.Finish(0, true, true);
    if (result != nullptr && gauge != nullptr) {
        gauge->FitBoxToText();
        AlignBelowNthListObject(gauge, 2);
    }
    return result;
}

CMyObj* UpdateLengthGauge(CMyObj* obj)
{
    if (auto* gauge = dynamic_cast<CMyList*>(obj))
        gauge->UpdateProjectionValue(RecordOf(obj));
    return obj;
}
