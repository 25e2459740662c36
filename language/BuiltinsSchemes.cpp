// Create and the scheme protocol: the built-ins and statements through which
// a program rebuilds a composite construction member by member. The run
// state (current object, scheme under construction, its current member and
// dependency kind, an open group) lives in the executor.
#include "core/KindIds.h"
#include "figures/Arc.h"
#include "figures/Arrow.h"
#include "figures/ProgramCurve.h"
#include "figures/Trans.h"
#include "kinds/ObjectOrTransform.h"
#include "language/BuiltinIndexes.h"
#include "language/BuiltinRoutines.h"
#include "language/BuiltinSupport.h"
#include "language/TokenCodes.h"
#include "objects/ActiveDrawing.h"
#include "objects/DefaultStyles.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "objects/TextStyle.h"
#include "objects/ShapeObj.h"
#include "textobjects/HideCtrl.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace builtins {

namespace {

using execerr::kBadParameterOrder;
using execerr::kObjectDeleted;
using execerr::kUnknownError;

// The whole style record.
constexpr int kWholeStyle = 7;

// A started scheme is read only while its drawing holds it.
bool SchemeInDrawing(const CMyObj* scheme)
{
    const CDrawingBase* doc = FindActiveDrawing();
    return scheme != nullptr && doc != nullptr && doc->m_schemes.Find(scheme) != nullptr;
}

// The head ObjectParameters gives an arrow: the closed flag as an int, the
// half-angle and the wing length as doubles; a value not given keeps its own.
void SetArrowHead(CArrow& arrow, const CVec<CVnt>& values)
{
    const int closed = values.GetCount() > 0 ? IntOf(values[0]) : arrow.m_hasFill;
    const double angle = values.GetCount() > 1 ? RealOf(values[1]) : arrow.m_fixedAngle;
    const double length = values.GetCount() > 2 ? RealOf(values[2]) : arrow.m_wingLength;
    arrow.SetHeadStyle(closed, angle, length);
}

// The first rule that fits: a point, an arrow, any other shape, a text.
// Texts start from the reference style (a generated program's SetText then
// gives the default style, which its style statements are written against).
void ApplyFamilyStyle(CMyObj* obj)
{
    if (auto* arrow = dynamic_cast<CArrow*>(obj)) {
        arrow->SetDefaultHead();
        return;
    }
    if (auto* shape = dynamic_cast<CShapeObj*>(obj)) {
        const ShapeStyle* style = obj->m_kind == kPoint ? GetDefaultStyle4() : GetDefaultStyle2();
        if (style != nullptr)
            shape->ApplyStyleItem(*style, kWholeStyle);
        return;
    }
    if (auto* text = dynamic_cast<CTextObj*>(obj))
        if (const CTextStyle* reference = GetReferenceTextStyle())
            text->SetStyle(*reference, kStyleFieldAll);
}

void Create(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<1>(ex);
    const int kind = IntOf(a[0]);
    const Ccmplx origin;
    CMyObj* obj = CreateObjectOrTransform(kind, &origin);
    if (obj == nullptr)
        Raise(ex, execerr::kNoMemoryForObject, execerr::kTooLargeMemoryRequest);
    ex.m_curObject = obj;
    if (kind == kScheme) {
        ex.DropUnstartedScheme();
        ex.m_curScheme = obj;
        ex.m_schemeStarted = false;
    } else {
        obj->AddToDocument();
        if (ex.m_curScheme != nullptr)
            ex.m_schemeObject = obj;
        if (kind == kGroup)
            ex.m_curGroup = obj;
        ApplyFamilyStyle(obj);
    }
    ex.Push(CVnt::MakeObject(obj));
}

void StartScheme(CExecutor& ex, const CNode&)
{
    TakeArgs<1>(ex);
    // Only a scheme that Create made and that has not joined its drawing.
    auto* scheme = ex.m_schemeStarted ? nullptr : dynamic_cast<CScheme*>(ex.m_curScheme);
    if (scheme == nullptr)
        Raise(ex, kBadParameterOrder, kUnknownError);
    // The base members are checked before the scheme joins the drawing.
    for (int i = ex.m_argBase; i < ex.m_localBase; ++i)
        if (LiveObject(ex.ValueAt(i)) == nullptr)
            Raise(ex, execerr::kInvalidObject, execerr::kMastersDeleted);
    CDrawingBase* doc = scheme->m_doc != nullptr ? scheme->m_doc : RequireDrawing(ex, kObjectDeleted);
    scheme->m_doc = doc;
    doc->AddScheme(scheme);
    ex.m_schemeStarted = true;
    for (int i = ex.m_argBase; i < ex.m_localBase; ++i) {
        CMyObj* base = ex.ValueAt(i).GetObject();
        // An object of another scheme stays there; its scheme merges with
        // this one when a member is built on it.
        if (base->m_scheme == nullptr)
            scheme->AddBaseMember(base);
    }
}

void DepKind(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<1>(ex);
    if (ex.m_schemeObject == nullptr)
        return;
    ex.m_depKind = IntOf(a[0]);
    CMyObj* open = LiveObject(CVnt::MakeObject(ex.m_curGroup));
    auto* group = open != nullptr ? dynamic_cast<CGroupObj*>(open) : nullptr;
    if (group != nullptr && ex.m_depKind == kGroupMember)
        group->MakeMemberRecord(ex.m_schemeObject, true);
}

void Recalc(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<1>(ex);
    CMyObj* obj = RequireLiveObject(ex, a[0], kObjectDeleted);
    if (ex.m_curGroup != nullptr) {
        CMyObj* group = ex.m_curGroup;
        ex.m_curGroup = nullptr;
        if (LiveObject(CVnt::MakeObject(group)) == nullptr)
            Raise(ex, execerr::kInvalidObject, kObjectDeleted);
        const int kind = group->m_scheme != nullptr ? group->GetDepKind() : 0;
        if (const UpdateFunction update = LookupUpdateFunction(kind))
            update(group);
        group->Update(true);
        return;
    }
    if (ex.m_schemeStarted) {
        if (const UpdateFunction update = LookupUpdateFunction(ex.m_depKind)) {
            CMyObj* result = update(obj);
            if (result != nullptr)
                obj = result;
        } else {
            obj->RecalcExtent();
        }
        if (auto* control = dynamic_cast<CHideCtrl*>(obj); control != nullptr && obj->m_kind == kHideCtrl)
            control->Update(true);
        obj->Update(false);
        return;
    }
    if (auto* arc = dynamic_cast<CArcObj*>(obj); arc != nullptr && obj->m_kind == kArc)
        arc->UpdateFromEndPoints();
    obj->Update(true);
}

void EndScheme(CExecutor& ex, const CNode&)
{
    TakeArgs<1>(ex);
    if (ex.m_schemeStarted && SchemeInDrawing(ex.m_curScheme)) {
        ex.m_curScheme->RecalcExtent();
        ex.m_curScheme->Update(false);
    }
    ex.DropUnstartedScheme();
    ex.m_curScheme = nullptr;
    ex.m_schemeObject = nullptr;
    ex.m_depKind = 0;
    ex.m_schemeStarted = false;
}

// Only between DepKind and the end of a member's definition.
void RequireSchemeMember(CExecutor& ex)
{
    if (ex.m_schemeObject == nullptr || ex.m_depKind == 0 || LiveObject(CVnt::MakeObject(ex.m_schemeObject)) == nullptr)
        Raise(ex, kBadParameterOrder, kUnknownError);
}

void ExecRelMasters(CExecutor& ex, const CNode& statement)
{
    RequireSchemeMember(ex);
    CVec<CVnt> values;
    StatementValues(ex, statement, values);
    if (values.IsEmpty())
        Raise(ex, kBadParameterOrder, kUnknownError);
    CObList masters;
    for (int i = 0; i < values.GetCount(); ++i)
        masters.AddTail(RequireLiveObject(ex, values[i], kObjectDeleted));
    CMyObj* member = ex.m_schemeObject;
    CVec<CVnt> params;
    CScheme* joined = values.GetCount() == 1
                          ? JoinScheme(static_cast<CMyObj*>(masters.GetHead()), member, ex.m_depKind, &params)
                          : JoinSchemeMany(masters, member, ex.m_depKind, &params);
    if (joined == nullptr)
        Raise(ex, kBadParameterOrder, kUnknownError);
    ex.m_curScheme = joined;
    if (ex.m_depKind == kShapeCompasses)
        if (auto* shape = dynamic_cast<CShapeObj*>(member))
            shape->NewPointArray(static_cast<CMyObj*>(masters.GetHead())->GetPointCount(0));
}

void ExecDependenceParameters(CExecutor& ex, const CNode& statement)
{
    RequireSchemeMember(ex);
    CVec<CVnt> values;
    StatementValues(ex, statement, values);
    CMyObj* member = ex.m_schemeObject;
    CDepData* record = member->m_scheme != nullptr ? member->m_scheme->GetRecord(member) : nullptr;
    if (record == nullptr)
        Raise(ex, kBadParameterOrder, kUnknownError);
    record->SetParams(values);
}

void ExecObjectParameters(CExecutor& ex, const CNode& statement)
{
    if (ex.m_curObject == nullptr)
        Raise(ex, kBadParameterOrder, kUnknownError);
    CVec<CVnt> values;
    StatementValues(ex, statement, values);
    CMyObj* obj = ex.m_curObject;
    // A scheme is in the drawing's scheme list, anything else in its objects.
    CDrawingBase* doc = RequireDrawing(ex, kObjectDeleted);
    if (doc->m_schemes.Find(obj) == nullptr)
        RequireLiveObject(ex, CVnt::MakeObject(obj), kObjectDeleted);
    if (auto* trans = dynamic_cast<CTrans*>(obj)) {
        trans->SetMatrixParameters(values);
    } else if (auto* curve = dynamic_cast<CProgMulPol*>(obj)) {
        curve->m_arguments = values;
        curve->RemoveAllCompos();
        curve->SampleIntervals();
        curve->RecalcExtent();
    } else if (auto* arrow = dynamic_cast<CArrow*>(obj); arrow != nullptr && obj->m_kind == kArrow) {
        SetArrowHead(*arrow, values);
    } else {
        obj->SetParameters(values);
    }
}

} // namespace

void RegisterSchemeBuiltins()
{
    SetBuiltinRoutine(biCreate, &Create);
    SetBuiltinRoutine(biDepKind, &DepKind);
    SetBuiltinRoutine(biEndScheme, &EndScheme);
    SetBuiltinRoutine(biRecalc, &Recalc);
    SetBuiltinRoutine(biStartScheme, &StartScheme);
    SetStatementRoutine(tokRelMasters, &ExecRelMasters);
    SetStatementRoutine(tokDependenceParameters, &ExecDependenceParameters);
    SetStatementRoutine(tokObjectParameters, &ExecObjectParameters);
}

} // namespace builtins
