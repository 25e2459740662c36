// The built-ins that read and change the objects of the active drawing.
// Each object argument is checked to be in the drawing before it is used,
// so a deleted object ends the run and is never read.
#include "core/KindIds.h"
#include "core/CmplxPolylineMeasure.h"
#include "figures/FrameCoords.h"
#include "figures/Point.h"
#include "figures/Poly.h"
#include "figures/Trans.h"
#include "language/BuiltinIndexes.h"
#include "language/BuiltinRoutines.h"
#include "language/BuiltinSupport.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/Types.h"
#include "textobjects/HideCtrl.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace builtins {

namespace {

using execerr::kBadIndexValues;
using execerr::kObjectDeleted;

// The pen styles are the kinds from kSolid on.
constexpr int kFirstPenStyleKind = kSolid;

// The class alone does not decide: an object of class CGroupObj with another kind is refused as
// well.
CGroupObj* RequireGroup(CExecutor& ex, const CVnt& v)
{
    auto* group = dynamic_cast<CGroupObj*>(RequireLiveObject(ex, v, kBadIndexValues));
    if (group == nullptr || group->m_kind != kGroup)
        Raise(ex, execerr::kInvalidObject, kBadIndexValues);
    return group;
}

void AddGroupMember(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    CGroupObj* group = RequireGroup(ex, a[0]);
    CMyObj* member = RequireLiveObject(ex, a[1], kBadIndexValues);
    // A group that belongs to a scheme takes the member through MakeMemberRecord; only a group
    // outside any scheme has its member list extended directly.
    if (group->m_scheme != nullptr)
        group->MakeMemberRecord(member, true);
    else
        group->m_members.AddTail(member);
}

void GetGroupMember(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    CGroupObj* group = RequireGroup(ex, a[0]);
    const int i = IntOf(a[1]);
    // Indexes count from 0. With three members, 0 to 2 give an object, while -1 or 3 pushes a null
    // object and the run goes on, unlike GetPnt, which ends it.
    CMyObj* member = i >= 0 && i < group->m_members.GetCount() ? group->GetMember(i) : nullptr;
    ex.Push(CVnt::MakeObject(member));
}

void GetGroupMemsCount(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<1>(ex);
    ex.Push(CVnt(RequireGroup(ex, a[0])->m_members.GetCount()));
}

void ApplyTrans(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<4>(ex);
    // The cast gives null for a live object that is no transformation. That is tested only after
    // the other two objects are checked, and before Map is called.
    auto* trans = dynamic_cast<CTrans*>(RequireLiveObject(ex, a[0], kBadIndexValues));
    CMyObj* source = RequireLiveObject(ex, a[1], kBadIndexValues);
    CMyObj* image = RequireLiveObject(ex, a[2], kBadIndexValues);
    // Map gets the address of the local pointer, and nothing reads it afterwards, so the program
    // keeps the image object it passed in. A false result ends the run.
    if (trans == nullptr || !trans->Map(source, &image, IntOf(a[3])))
        Raise(ex, execerr::kInvalidObject, kBadIndexValues);
}

void ArcLength(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    CMyObj* obj = RequireLiveObject(ex, a[0], kObjectDeleted);
    const Ccmplx p = PointOf(a[1]);
    // Stays 0 when the object has no points or no nearest point is found, so a result is pushed in
    // either case.
    double length = 0.0;
    const int n = obj->GetPointCount(0);
    Ccmplx nearest;
    // The point is first brought onto the outline, so one that lies beside it is measured up to
    // its nearest outline point. The last argument tells the measuring whether the polyline is
    // closed.
    if (n > 0 && obj->NearestPointOnOutline(&nearest, p) != nullptr)
        length = ArcLengthToPoint(obj->GetPoints(0), n, nearest, dynamic_cast<CPolyClos*>(obj) != nullptr);
    ex.Push(CVnt(length));
}

void Clone(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<1>(ex);
    CMyObj* obj = RequireLiveObject(ex, a[0], kBadIndexValues);
    CMyObj* copy = obj->Clone();
    if (copy == nullptr)
        Raise(ex, execerr::kInvalidObject, kBadIndexValues);
    // The copy must not keep a link to the scheme of its source. The drawing is set before
    // AddToDocument, which is given none as an argument.
    copy->m_scheme = nullptr;
    copy->m_doc = obj->m_doc;
    copy->AddToDocument();
    ex.Push(CVnt::MakeObject(copy));
}

void GetNumber(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<1>(ex);
    auto* list = dynamic_cast<CMyList*>(RequireLiveObject(ex, a[0], kObjectDeleted));
    // The kind is tested besides the class, as in RequireGroup.
    if (list == nullptr || list->m_kind != kListObject)
        Raise(ex, execerr::kInvalidObject, kObjectDeleted);
    // Only the first value counts, and an empty list gives a default value. The copy keeps the
    // program from changing the list object through a shared string or matrix.
    ex.Push(list->m_values.IsEmpty() ? CVnt() : CopyValue(ex, list->m_values[0]));
}

void GetNumPnts(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<1>(ex);
    ex.Push(CVnt(RequireLiveObject(ex, a[0], kObjectDeleted)->GetPointCount(0)));
}

// The list an object's data is read into or set from, or the run ends.
CVec<CVnt>& RequireDataList(CExecutor& ex, const CVnt& list)
{
    // A null list ends the run; an empty one passes.
    CVec<CVnt>* elements = list.GetList();
    if (elements == nullptr)
        Raise(ex, execerr::kListNotSet, execerr::kBadParameterOrder);
    return *elements;
}

void GetObjData(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<3>(ex);
    CMyObj* obj = RequireLiveObject(ex, a[0], kObjectDeleted);
    CVec<CVnt>& list = RequireDataList(ex, a[2]);
    // The built-in has no result: the data reach the program through the list it passed in.
    obj->GetValues(IntOf(a[1]), list);
}

void SetObjData(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<3>(ex);
    CMyObj* obj = RequireLiveObject(ex, a[0], kObjectDeleted);
    CVec<CVnt>& list = RequireDataList(ex, a[2]);
    // Charged before the copy is made, so a run pays for a long list first.
    ex.Charge(list.GetCount());
    CVec<CVnt> values;
    // SetValues expects the object and the selector ahead of the data: element i of the list lands
    // at i + 2, and a list of three gives five values.
    values.Add(a[0]);
    values.Add(CVnt(IntOf(a[1])));
    values.AppendAll(list);
    obj->SetValues(values);
}

// The index of a defining point of obj, or the run ends.
int RequirePointIndex(CExecutor& ex, CMyObj* obj, const CVnt& index)
{
    const int i = IntOf(index);
    // With four points, 0 to 3 pass. An object without points refuses every index.
    if (i < 0 || i >= obj->GetPointCount(0))
        Raise(ex, execerr::kInvalidObject, kBadIndexValues);
    return i;
}

void GetPnt(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    CMyObj* obj = RequireLiveObject(ex, a[0], kObjectDeleted);
    ex.Push(CVnt(obj->GetPoint(RequirePointIndex(ex, obj, a[1]), 0)));
}

void SetPnt(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<3>(ex);
    CMyObj* obj = RequireLiveObject(ex, a[0], kObjectDeleted);
    const Ccmplx p = PointOf(a[2]);
    // A point object is moved as a whole, and its index argument is neither read nor checked.
    // Everything else goes by index.
    if (auto* point = dynamic_cast<CPointObj*>(obj); point != nullptr && obj->m_kind == kPoint) {
        point->MoveTo(p);
        return;
    }
    obj->SetPoint(RequirePointIndex(ex, obj, a[1]), p);
    // The extent is derived from the points, so it has to follow the change.
    obj->RecalcExtent();
}

void HideObject(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    CMyObj* obj = RequireLiveObject(ex, a[0], kObjectDeleted);
    auto* control = dynamic_cast<CHideCtrl*>(obj);
    // Zero does nothing, so this built-in cannot show hidden objects again. A live object that is
    // no hide control is passed over without an error.
    if (IntOf(a[1]) == 0 || control == nullptr || obj->m_kind != kHideCtrl)
        return;
    // The flag is set first, so that both the update and the hiding work on a control already
    // marked as hidden.
    control->SetSetHidden(true);
    control->Update(false);
    HideObjectCommand(control->m_doc, control);
}

void LockScheme(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    CMyObj* obj = a[0].GetObject();
    // A scheme is not in the object list: it is looked up among the schemes
    // before it is read.
    CDrawingBase* doc = RequireDrawing(ex, kObjectDeleted);
    if (obj != nullptr && doc->m_schemes.Find(obj) != nullptr) {
        // Any nonzero second argument counts as true.
        if (auto* scheme = dynamic_cast<CScheme*>(obj))
            scheme->ChangeSuppression(IntOf(a[1]) != 0);
        return;
    }
    // Reached for anything that is not a scheme of this drawing: a live object is accepted and
    // left unchanged, while a null or deleted one ends the run.
    RequireLiveObject(ex, a[0], kObjectDeleted);
}

void ObjKind(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<1>(ex);
    // Pushed as a kind constant, not as a plain int; IntOf reads both.
    ex.Push(CVnt::MakeKind(RequireLiveObject(ex, a[0], kBadIndexValues)->m_kind));
}

void Projection(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    CMyObj* obj = RequireLiveObject(ex, a[0], kObjectDeleted);
    // Starts as the given point, so a defined value is pushed even if the search writes nothing.
    Ccmplx out = PointOf(a[1]);
    obj->NearestPointOnOutline(&out, PointOf(a[1]));
    ex.Push(CVnt(out));
}

COLORREF ColorOf(const CVnt& r, const CVnt& g, const CVnt& b)
{
    // Keeps the low eight bits, so values wrap and are not clamped: 256 becomes 0, 300 becomes 44
    // and -1 becomes 255.
    return RGB(IntOf(r) & 0xFF, IntOf(g) & 0xFF, IntOf(b) & 0xFF);
}

void SetColor(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<4>(ex);
    RequireLiveObject(ex, a[0], kObjectDeleted)->SetFrameColor(ColorOf(a[1], a[2], a[3]));
}

void SetColorFill(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<4>(ex);
    RequireLiveObject(ex, a[0], kObjectDeleted)->SetFillColor(ColorOf(a[1], a[2], a[3]));
}

void SetEnclosing(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<3>(ex);
    CMyObj* obj = RequireLiveObject(ex, a[0], kObjectDeleted);
    // Both points are stored in argument order, without sorting.
    obj->m_a = PointOf(a[1]);
    obj->m_b = PointOf(a[2]);
}

void SetPolygonDimension(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    // An object of another class ends the run here, where SetStyle and SetThickness would ignore
    // it.
    auto* poly = dynamic_cast<CPoly*>(RequireLiveObject(ex, a[0], kObjectDeleted));
    const int n = IntOf(a[1]);
    // A polygon keeps at least its first vertex; a count beyond what a
    // drawing can hold is refused.
    if (poly == nullptr || n < 1 || n > 1000000)
        Raise(ex, execerr::kInvalidObject, kObjectDeleted);
    poly->SetPointCount(n);
}

void SetStyle(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    // Kinds map to pen styles by their distance from kSolid: kSolid gives 0, the kind after it 1.
    // A live object that is no shape is left alone, but a deleted one still ends the run.
    if (auto* shape = dynamic_cast<CShapeObj*>(RequireLiveObject(ex, a[0], kObjectDeleted)))
        shape->m_pen.lopnStyle = static_cast<UINT>(IntOf(a[1]) - kFirstPenStyleKind);
}

void SetText(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    CMyObj* obj = RequireLiveObject(ex, a[0], kObjectDeleted);
    // A value that is no string counts as empty text; it is not converted.
    const CString text = a[1].GetString() != nullptr ? *a[1].GetString() : CString();
    ex.ChargeText(text.GetLength());
    auto* textObj = dynamic_cast<CTextObj*>(obj);
    if (textObj == nullptr)
        return;
    // The kind chooses how the text is stored. Text objects of these three kinds take it in their
    // default style.
    if (obj->m_kind == kText || obj->m_kind == kTextRotated || obj->m_kind == kFormula) {
        textObj->SetTextDefaultStyle(text);
    } else if (obj->m_kind == kListObject) {
        // ">>" marks the value text, as generated programs write it.
        if (auto* list = dynamic_cast<CMyList*>(obj))
            list->SetTextFromProgram(text);
        else
            textObj->m_text = text;
    } else {
        // Other kinds keep their text and skip the update below.
        return;
    }
    obj->Update(false);
}

void SetThickness(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    if (auto* shape = dynamic_cast<CShapeObj*>(RequireLiveObject(ex, a[0], kObjectDeleted)))
        shape->SetThicknessAndRedraw(IntOf(a[1]));
}

void SetTransparent(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    // Stored as given, not reduced to 0 or 1, and without a redraw here.
    if (auto* shape = dynamic_cast<CShapeObj*>(RequireLiveObject(ex, a[0], kObjectDeleted)))
        shape->m_transparent = IntOf(a[1]);
}

void ShapeAngle(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    // The index goes on as it is, without RequirePointIndex; SideLength does the same.
    ex.Push(CVnt(GetPolygonAngle(RequireLiveObject(ex, a[0], kObjectDeleted), IntOf(a[1]))));
}

void SideLength(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    ex.Push(CVnt(GetPolygonSideLength(RequireLiveObject(ex, a[0], kObjectDeleted), IntOf(a[1]))));
}

void Translate(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    // The argument is a shift, not a target: a plain number 3 moves the object by (3, 0).
    RequireLiveObject(ex, a[0], kObjectDeleted)->Translate(PointOf(a[1]));
}

} // namespace

// Each routine must take off as many arguments as its signature in BuiltinTable lists and push a
// value exactly when the last code is not void, or the executor's stack no longer matches the
// call. The order of these lines is free, since each names its index.
void RegisterObjectBuiltins()
{
    SetBuiltinRoutine(biAddGroupMember, &AddGroupMember);
    SetBuiltinRoutine(biApplyTrans, &ApplyTrans);
    SetBuiltinRoutine(biArcLength, &ArcLength);
    SetBuiltinRoutine(biClone, &Clone);
    SetBuiltinRoutine(biGetGroupMember, &GetGroupMember);
    SetBuiltinRoutine(biGetGroupMemsCount, &GetGroupMemsCount);
    SetBuiltinRoutine(biGetNumber, &GetNumber);
    SetBuiltinRoutine(biGetNumPnts, &GetNumPnts);
    SetBuiltinRoutine(biGetObjData, &GetObjData);
    SetBuiltinRoutine(biGetPnt, &GetPnt);
    SetBuiltinRoutine(biHideObject, &HideObject);
    SetBuiltinRoutine(biLockScheme, &LockScheme);
    SetBuiltinRoutine(biObjKind, &ObjKind);
    SetBuiltinRoutine(biProjection, &Projection);
    SetBuiltinRoutine(biSetColor, &SetColor);
    SetBuiltinRoutine(biSetColorFill, &SetColorFill);
    SetBuiltinRoutine(biSetEnclosing, &SetEnclosing);
    SetBuiltinRoutine(biSetObjData, &SetObjData);
    SetBuiltinRoutine(biSetPnt, &SetPnt);
    SetBuiltinRoutine(biSetPolygonDimension, &SetPolygonDimension);
    SetBuiltinRoutine(biSetStyle, &SetStyle);
    SetBuiltinRoutine(biSetText, &SetText);
    SetBuiltinRoutine(biSetThickness, &SetThickness);
    SetBuiltinRoutine(biSetTransparent, &SetTransparent);
    SetBuiltinRoutine(biShapeAngle, &ShapeAngle);
    SetBuiltinRoutine(biSideLength, &SideLength);
    SetBuiltinRoutine(biTranslate, &Translate);
}

} // namespace builtins
