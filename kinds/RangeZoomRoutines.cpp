/*
 * Makes number lists that follow a point on a segment, half line or line or stay between two other
 * numbers, merges hide controls, and ties a zoom clip to a centre and a ratio, with a rectangle
 * showing its corners. A build gathers the picks, makes the object and records its masters and
 * parameters; the updates later find their input through that record alone, so the order in which
 * a build records things is what its update depends on. BuildZoomClipDep also makes the clip's
 * rectangle through BuildZoomRectFor, which BuildZoomRect uses for a clip picked by the user.
 */
#include "kinds/RangeZoomRoutines.h"

#include <cmath>
#include <vector>

#include "core/KindIds.h"
#include "figures/ZoomClip.h"
#include "kinds/Fabric.h"
#include "kinds/FreePlace.h"
#include "kinds/RecordMasters.h"
#include "kinds/RoutineFrame.h"
#include "kinds/ToolPicks.h"
#include "kinds/UpdateSubject.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/HigherClasses.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/KindTests.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectOfClass.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "textobjects/HideCtrl.h"
#include "textobjects/MyList.h"

namespace {

constexpr COLORREF kRangeNumericBackground = RGB(255, 255, 134);

// Disposes of a result that could not be bound, whether or not it has already entered a document;
// the pointer must not be used afterwards. BuildZoomRectFor passes it on for rectangles too.
void TakeOutRangeList(CMyObj* obj)
{
    if (obj->m_doc != nullptr && obj->m_doc->ContainsObject(obj))
        obj->m_doc->DeleteObject(obj);
    else
        delete obj;
}

// The first value of a number object as an int, as the lists give it.
int RangeIntOf(CMyObj* obj)
{
    int value = 0;
    if (GetListObjectIntValue(obj, &value))
        return value;
    // Truncation goes towards zero, so 2.7 becomes 2 and -2.7 becomes -2.
    return static_cast<int>(std::trunc(GetValueObjectReal(obj)));
}

// Looks at the stored type, not at the number: a list holding 3.0 as a real does not count as an
// integer.
bool FirstValueIsInt(CMyObj* obj)
{
    auto* list = dynamic_cast<CMyList*>(obj);
    return list != nullptr && !list->m_values.IsEmpty() && list->m_values[0].GetType() == vntInt;
}

// Adds zeros until there are n values and never shortens the list. The return on a failed Add
// keeps the loop from running forever.
void EnsureRangeValues(CMyList* list, int n)
{
    while (list->m_values.GetCount() < n)
        if (list->m_values.Add(CVnt(0.0)) < 0)
            return;
}

} // namespace

CMyObj* BuildRange(int, const Ccmplx* click, int keyFlags)
{
    CStagePicks* stage = GetCurrentStagePicks();
    if (stage == nullptr || click == nullptr || stage->m_pickList.IsEmpty())
        return nullptr;
    std::vector<CMyObj*> picks;
    for (POSITION pos = stage->m_pickList.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = stage->m_pickList.GetNext(pos);
        if (!stage->IsInDocument(obj))
            return nullptr;
        picks.push_back(obj);
    }
    // The first pick is the moving point, and its carrier decides how many of the following picks,
    // the bounds, are needed.
    CMyObj* point = picks.front();
    CMyObj* carrier = GetPointOnCarrier(point);
    if (carrier == nullptr || carrier->GetPointCount(0) < 2)
        return nullptr;
    const int kind = carrier->m_kind;
    if (kind != kSegment && kind != kHalfLine && kind != kLine)
        return nullptr;
    // The list is placed at the middle of the carrier's two defining points; the click is only
    // required to exist.
    const Ccmplx at = 0.5 * (carrier->GetPoint(0, 0) + carrier->GetPoint(1, 0));
    auto* list = CreateObjectOfClass<CMyList>(kListObject, &at, keyFlags);
    if (list == nullptr)
        return nullptr;
    list->AddToDocument();
    list->m_listKind = kVariable;
    list->m_valueKind = kSide;
    list->InitAngleOrLength(FALSE);
    list->m_title = "t = ";
    // The range is real unless Ctrl is held for a line or the picked numbers hold integers. With
    // three picks both numbers must be integers: 1 and 5 give an integer range, 1 and 5.0 a real
    // one.
    int type = kReal;
    if (kind == kLine && (keyFlags & kCtrlFlag) != 0) {
        type = kInteger;
    } else if (picks.size() >= 2 && FirstValueIsInt(picks.back())) {
        type = picks.size() == 2 ? kInteger : (FirstValueIsInt(picks[1]) ? kInteger : kReal);
    }
    CVec<CVnt> params;
    params.Add(CVnt::MakeKind(type));
    // The value in slot 0 gets the integer type as well, to agree with the type kept in parameter
    // 0.
    if (type == kInteger && !list->m_values.IsEmpty())
        list->m_values[0] = CVnt(0);
    CScheme* scheme = nullptr;
    if (kind == kLine) {
        // For a line the point is the only master; numbers picked with it may have set the type
        // but are not recorded.
        scheme = JoinScheme(point, list, kRange, &params);
    } else {
        // A segment needs both numbers, a half line its base number.
        const size_t needed = kind == kSegment ? 3 : 2;
        if (picks.size() >= needed) {
            // Parameter 1 exists for half lines only. One starting at x = 5 and running through x
            // = 2 stores kMaximum; one running right or vertically stores kMinimum. UpdateRange
            // reads this choice and does not renew it when the half line turns.
            if (kind == kHalfLine)
                params.Add(CVnt::MakeKind(carrier->GetPoint(0, 0).x > carrier->GetPoint(1, 0).x ? kMaximum : kMinimum));
            CObList masters;
            for (CMyObj* obj : picks)
                masters.AddTail(obj);
            scheme = JoinSchemeMany(masters, list, kRange, &params);
        }
    }
    // Also reached when too few numbers were picked. The list is in the document by now, so it has
    // to be taken out again.
    if (scheme == nullptr) {
        TakeOutRangeList(list);
        return nullptr;
    }
    // Must follow the joining, because UpdateRange finds the point and the bounds through the
    // record; the box is fitted afterwards, to the text of the computed value.
    UpdateRange(list);
    list->FitBoxToText();
    return list;
}

CMyObj* UpdateRange(CMyObj* obj)
{
    auto* list = dynamic_cast<CMyList*>(obj);
    const CDepData* record = RecordOf(obj);
    CMyObj* point = FirstMaster(record);
    CMyObj* carrier = point != nullptr ? GetPointOnCarrier(point) : nullptr;
    if (list == nullptr || carrier == nullptr || carrier->GetPointCount(0) < 2 || record->m_params.IsEmpty())
        return obj;
    const Ccmplx p = point->GetPoint(0, 0);
    const Ccmplx a = carrier->GetPoint(0, 0);
    const Ccmplx b = carrier->GetPoint(1, 0);
    const Ccmplx d = b - a;
    const double length2 = d.x * d.x + d.y * d.y;
    // Written as a negation so that a NaN length is turned away along with zero, before the
    // division below.
    if (!(length2 > 0))
        return obj;
    // The projection of the point on the carrier, 0 at its first point and 1 at its second: from
    // (0, 0) to (4, 0), a point at (1, 0) gives 4 / 16 = 0.25.
    const double t = ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length2;
    const bool integer = record->GetParamInt(0) == kInteger;
    std::vector<CMyObj*> masters;
    for (POSITION pos = record->m_masters.GetHeadPosition(); pos != nullptr;)
        masters.push_back(record->m_masters.GetNext(pos));
    // Slot 0 is the value and slots 1 and 2 take the bounds, which are copied afresh from the
    // masters at each update so that changed bounds take effect. The slots must exist before they
    // are assigned.
    EnsureRangeValues(list, 3);
    const auto number = [integer](CMyObj* m) { return integer ? CVnt(RangeIntOf(m)) : CVnt(GetValueObjectReal(m)); };
    switch (carrier->m_kind) {
    case kSegment:
        if (masters.size() < 3)
            return obj;
        list->m_values[1] = number(masters[1]);
        list->m_values[2] = number(masters[2]);
        if (integer)
            list->SetIntFromSegment(t);
        else
            list->SetRealFromSegment(t);
        break;
    case kHalfLine: {
        if (masters.size() < 2)
            return obj;
        list->m_values[1] = number(masters.back());
        const int direction = record->GetParamInt(1);
        if (integer)
            list->SetIntFromHalfLine(t, direction);
        else
            list->SetRealFromHalfLine(t, direction);
        break;
    }
    case kLine:
        if (integer)
            list->SetIntFromLine(t);
        else
            list->SetRealFromLine(t);
        break;
    default:
        break;
    }
    return obj;
}

CMyObj* BuildRangeNumeric(int, const Ccmplx* click, int keyFlags)
{
    if (click == nullptr)
        return nullptr;
    CStagePicks* stage = GetCurrentStagePicks();
    CFabric fabric(kRangeNumeric, *click, keyFlags);
    if (!fabric.CollectMasters(2, 0))
        return nullptr;
    CMyObj* a = fabric.GetMaster(0);
    CMyObj* b = fabric.GetMaster(fabric.m_masters.GetCount() - 1);
    // One parameter for each bound, 0 when Ctrl was held at its pick and 1 otherwise; Ctrl on the
    // second pick alone gives 1, 0. Where the stage has no flags for a pick, the first counts as
    // made without Ctrl and the second takes the present keys.
    for (int i = 0; i < 2; ++i) {
        const int flags =
            stage != nullptr && i < stage->m_pickFlags.GetCount() ? stage->m_pickFlags[i] : (i == 1 ? keyFlags : 0);
        fabric.AddParam(CVnt((flags & kCtrlFlag) != 0 ? 0 : 1));
    }
    if (!fabric.CreateObjects({kListObject}))
        return nullptr;
    CMyObj* made = fabric.RecordAndFinish(0, 0, true);
    auto* list = dynamic_cast<CMyList*>(made);
    if (list == nullptr)
        return made;
    list->m_listKind = kConstant;
    list->m_valueKind = kReal;
    list->m_dms = 0;
    list->m_a = *click;
    list->m_style.m_backOn = 1;
    list->m_style.m_backColor = kRangeNumericBackground;
    const double lo = GetValueObjectReal(a);
    const double hi = GetValueObjectReal(b);
    if (list->m_values.IsEmpty())
        list->m_values.Add(CVnt(0.0));
    // The first value is saved before the list is emptied, then the slots are laid out as value,
    // 1.0, low bound, high bound.
    const CVnt first = list->m_values[0];
    list->m_values.RemoveAll();
    list->m_values.Add(first);
    list->m_values.Add(CVnt(1.0));
    list->m_values.Add(CVnt(lo));
    list->m_values.Add(CVnt(hi));
    // Starts in the middle, so bounds 2 and 10 give 6, and then passes through the same clamping
    // as later updates.
    list->SetValue((lo + hi) / 2);
    UpdateRangeNumeric(list);
    CRect box;
    list->MeasureParts(&box, 0);
    list->FitBoxToText();
    PlaceBelowPreviousListObject(list);
    return list;
}

CMyObj* UpdateRangeNumeric(CMyObj* obj)
{
    return UpdateRecorded<CMyList>(obj, [](CMyList& list, CDepData& record) { list.ClampToMasterRange(&record); });
}

CMyObj* BuildHideAbsorb(int, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kHideAbsorb, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(2, 0))
        return nullptr;
    auto* first = dynamic_cast<CHideCtrl*>(fabric.GetMaster(0));
    auto* second = dynamic_cast<CHideCtrl*>(fabric.GetMaster(1));
    if (first == nullptr || second == nullptr)
        return nullptr;
    if (first == second) {
        MessageBeep(0);
        return nullptr;
    }
    first->AbsorbHideCtrl(second);
    // Null is returned after success too, since no new object is made.
    return nullptr;
}

CMyObj* BuildZoomClipDep(int, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kZoomClipDep, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(2, 0) || !fabric.CreateObjects({kZoomClip}))
        return nullptr;
    CMyObj* clip = fabric.RecordAndFinish(0, 0, false);
    if (clip == nullptr)
        return nullptr;
    // The clip replaces the first stage's pick because BuildZoomRect looks there for the clip it
    // is to outline.
    if (CStagePicks* first = GetCurrentToolStagePicks(0))
        first->m_object = clip;
    BuildZoomRectFor(clip, *click);
    return clip;
}

CMyObj* BuildZoomRectFor(CMyObj* clip, const Ccmplx& where)
{
    if (clip == nullptr)
        return nullptr;
    CMyObj* rectangle = CreateObjectOfKind(kScreenRect, &where, 0);
    if (rectangle == nullptr)
        return nullptr;
    // The rectangle joins the document of its clip; AddToDocument serves only a clip that has
    // none.
    rectangle->m_doc = clip->m_doc;
    if (clip->m_doc != nullptr)
        clip->m_doc->AddObject(rectangle);
    else
        rectangle->AddToDocument();
    if (auto* shape = dynamic_cast<CShapeObj*>(rectangle))
        shape->SetThicknessAndRedraw(1);
    // The clip is the rectangle's single master, which is why UpdateZoomRect can fetch it with
    // LastMaster.
    const CScheme* joined = JoinScheme(clip, rectangle, kZoomRect, nullptr);
    return KeepBoundResult(joined, rectangle, &UpdateZoomRect, &TakeOutRangeList) ? rectangle : nullptr;
}

CMyObj* BuildZoomRect(int, const Ccmplx* click, int)
{
    CStagePicks* first = GetCurrentToolStagePicks(0);
    if (first == nullptr || click == nullptr || !first->IsInDocument(first->m_object))
        return nullptr;
    return BuildZoomRectFor(first->m_object, *click);
}

CMyObj* UpdateZoomClipDep(CMyObj* obj)
{
    auto* clip = dynamic_cast<CZoomClip*>(obj);
    const CDepData* record = RecordOf(obj);
    CMyObj* centre = FirstMaster(record);
    CMyObj* ratio = LastMaster(record);
    // The centre was picked first and the ratio last; exchanging the picks would exchange their
    // roles.
    if (clip != nullptr && centre != nullptr && ratio != nullptr)
        clip->SetZoom(GetValueObjectReal(ratio), centre->GetPoint(0, 0));
    return obj;
}

CMyObj* UpdateZoomRect(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    auto* clip = dynamic_cast<CZoomClip*>(LastMaster(record));
    Ccmplx corners[4];
    // The corners are written only after the mapping has succeeded, so a failure leaves the
    // rectangle where it was.
    if (clip == nullptr || obj->GetPointCount(0) < 4 || !clip->UpdateMapping(nullptr, corners))
        return obj;
    for (int i = 0; i < 4; ++i)
        obj->SetPoint(i, corners[i]);
    obj->RecalcExtent();
    return obj;
}

// Besides filling the tables, this hands out BuildZoomRectFor, which works from a clip and a place
// and needs no stage picks.
void RegisterRangeZoomRoutines()
{
    KVL_RANGE_ZOOM_ROUTINES(KVL_BIND_ROUTINE)
    SetZoomRectBuilder(&BuildZoomRectFor);
}
