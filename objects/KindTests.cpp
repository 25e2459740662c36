#include "objects/KindTests.h"

#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "objects/HigherClasses.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

int KindOrMinusOne(const CMyObj* obj) { return obj != nullptr ? obj->m_kind : -1; }

bool KindIn(const CMyObj* obj, int from, int to)
{
    const int k = KindOrMinusOne(obj);
    return k >= from && k <= to;
}

const CDepData* RecordOf(const CMyObj* obj)
{
    return obj != nullptr && obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
}

int DepKindIn(const CScheme* scheme, const CMyObj* obj)
{
    const CDepData* record = scheme != nullptr && obj != nullptr ? scheme->GetRecord(obj) : nullptr;
    return record != nullptr ? record->m_depKind : -1;
}

CMyObj* FirstMaster(const CDepData* record)
{
    return record != nullptr && !record->m_masters.IsEmpty() ? record->m_masters.GetHead() : nullptr;
}

bool IsLabelMarkKind(int k) { return k == kArrow || k == kSideMark || k == kArcMark; }

// The number of vertices looked at for labels.
int LabelledVertexCount(CMyObj* obj) { return obj->m_kind == kPoint ? 1 : obj->GetPointCount(0); }

} // namespace

// --- Kind tests ---------------------------------------------------------------

bool IsMultiPoly(const CMyObj* obj) { return IsOfHigherClass(obj, HigherClass::MultiPoly); }

bool IsPolygonKind(const CMyObj* obj)
{
    return KindIn(obj, 101, 141) || IsOfHigherClass(obj, HigherClass::ClosedPolygon);
}

bool IsPolygonLike(const CMyObj* obj)
{
    const int k = KindOrMinusOne(obj);
    return IsPolygonKind(obj) || k == kAngle || k == kFixAngle || k == kPoly || k == kMultiPolygon;
}

bool IsTriangleLike(CMyObj* obj)
{
    return KindIn(obj, 101, 104) || (KindIn(obj, 152, 155) && obj->GetPointCount(0) < 4);
}

bool IsLineKind(const CMyObj* obj) { return KindIn(obj, 61, 81); }

bool IsPolylineKind(const CMyObj* obj) { return KindIn(obj, 151, 155); }

bool IsCircleOrArcKind(const CMyObj* obj) { return KindIn(obj, 251, 268); }

bool IsArcKind(const CMyObj* obj) { return KindIn(obj, 261, 268); }

bool IsConicKind(const CMyObj* obj) { return KindIn(obj, 292, 294); }

bool IsPointLikeKind(const CMyObj* obj) { return KindIn(obj, 32, 349); }

bool IsBasicShapeKind(const CMyObj* obj)
{
    switch (KindOrMinusOne(obj)) {
    case 31:
    case 61:
    case 71:
    case 81:
    case 91:
    case 101:
    case 131:
    case 151:
    case 152:
    case 251:
        return true;
    default:
        return false;
    }
}

bool IsListLikeObject(const CMyObj* obj)
{
    if (obj == nullptr)
        return false;
    const int k = obj->m_kind;
    return IsOfHigherClass(obj, HigherClass::List) || k == kMotor || k == kFormula || IsUserKind(k);
}

bool IsUserKindObject(const CMyObj* obj) { return obj != nullptr && IsUserKind(obj->m_kind); }

bool IsUserKind(int kind) { return kind >= 2002 && kind <= 2201; }

bool IsSpecialUserKind(int kind) { return kind >= 2002 && kind <= 2006; }

// --- Dependency queries ---------------------------------------------------------

int CountDependentsOfKind(const CMyObj* obj, int depKind)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr)
        return 0;
    int n = 0;
    for (POSITION pos = record->m_dependents.GetHeadPosition(); pos != nullptr;)
        if (DepKindIn(obj->m_scheme, record->m_dependents.GetNext(pos)) == depKind)
            ++n;
    return n;
}

bool AllDependentsOfKind(const CMyObj* obj, int depKind)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr)
        return true;
    for (POSITION pos = record->m_dependents.GetHeadPosition(); pos != nullptr;)
        if (DepKindIn(obj->m_scheme, record->m_dependents.GetNext(pos)) != depKind)
            return false;
    return true;
}

bool HasDependents(const CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    return record != nullptr && !record->m_dependents.IsEmpty();
}

bool HasOnlyDependentOfKind(const CMyObj* obj, int depKind)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr)
        return false;
    const CMyObjList& deps = record->m_dependents;
    if (deps.GetCount() == 1)
        return DepKindIn(obj->m_scheme, deps.GetHead()) == depKind;
    if (deps.GetCount() == 2) {
        const int a = DepKindIn(obj->m_scheme, deps.GetHead());
        const int b = DepKindIn(obj->m_scheme, deps.GetTail());
        return (a == depKind && b == kHideDependence) || (b == depKind && a == kHideDependence);
    }
    return false;
}

CMyObj* GetPointOnCarrier(const CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr)
        return nullptr;
    if (record->m_depKind == kPointOn)
        return FirstMaster(record);
    if (record->m_depKind == kMoving) {
        const CMyObj* first = FirstMaster(record);
        return first != nullptr ? FirstMaster(obj->m_scheme->GetRecord(first)) : nullptr;
    }
    return nullptr;
}

bool IsConstructedKind530(const CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    return record != nullptr && record->m_depKind == kNumToSegment;
}

bool IsFreeOfKind652or653(const CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || (record->m_depKind != kNumToX && record->m_depKind != kNumToY))
        return false;
    const CMyObj* first = FirstMaster(record);
    return first != nullptr && DepKindIn(obj->m_scheme, first) == 0;
}

bool IsGroupConstructionMember(const CMyObj* member, const CScheme* scheme)
{
    if (scheme == nullptr || member == nullptr)
        return false;
    const CDepData* record = scheme->GetRecord(member);
    if (record == nullptr)
        return false;
    switch (record->m_depKind) {
    case kJoinPolygons:
    case kTriangle3:
    case kNumToAngle:
    case kNumToSegment:
    case kCopy:
        return true;
    case kGroupMember: {
        const int masterKind = DepKindIn(scheme, FirstMaster(record));
        return masterKind == kSplitPolygon || masterKind == kDivideCircle;
    }
    default:
        return false;
    }
}

bool IsTextLabelMember(const CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_depKind != kText || record->m_params.IsEmpty())
        return false;
    const CVnt& first = record->m_params[0];
    return (first.GetType() == vntSymbolic || first.GetType() == vntInt) && first.GetInt() == kTextLabel;
}

// --- Labels and descriptions ---------------------------------------------------------

void GetObjectLabel(const CMyObj* obj, CString& out)
{
    if (obj == nullptr)
        return;
    CString label;
    if (obj->m_scheme != nullptr && obj->m_scheme->GetLabel(obj, label))
        out = label;
    else
        out = obj->m_name;
}

void FormatKindAndLabel(const CMyObj* obj, CString& out)
{
    if (obj == nullptr)
        return;
    CString greek;
    GetKindGreekName(obj->m_kind, greek);
    greek.MakeUpper();
    CString label;
    GetObjectLabel(obj, label);
    out = greek + " " + label;
}

CMyObj* GetPointLabelAt(CMyObj* obj, int i, CString& out)
{
    if (obj == nullptr || obj->m_scheme == nullptr)
        return nullptr;
    const Ccmplx vertex = obj->m_kind == kPoint ? obj->GetPoint(0, 0) : obj->GetPoint(i, 0);
    CMyObj* label = obj->m_scheme->FindLabelAt(vertex);
    const CString* text = GetTextOfTextObject(label);
    if (text == nullptr)
        return nullptr;
    out = *text;
    return label;
}

void GetVertexLabel(CMyObj* obj, int i, CString& out)
{
    if (obj == nullptr || GetPointLabelAt(obj, i, out) != nullptr)
        return;
    CString label;
    GetObjectLabel(obj, label);
    out.Format("%s(%d)", label.GetString(), i);
}

void GetSideLabel(CMyObj* obj, int i, CString& out)
{
    if (obj == nullptr)
        return;
    const int n = obj->GetPointCount(0);
    const int next = n > 0 ? (i + 1) % n : i + 1;
    CString a;
    CString b;
    GetVertexLabel(obj, i, a);
    GetVertexLabel(obj, next, b);
    out.Format("%s%s", a.GetString(), b.GetString());
}

void FormatVertexName(CMyObj* obj, int i, CString& out)
{
    if (obj != nullptr && GetPointLabelAt(obj, i, out) != nullptr)
        return;
    out.Format("%d", i);
}

void GetListObjectText(const CMyObj* obj, CString& out)
{
    const CString* caption = IsOfHigherClass(obj, HigherClass::List) ? GetTextOfTextObject(obj) : nullptr;
    if (caption == nullptr)
        return;
    out = caption->IsEmpty() ? LoadResString(kUntitledText) : *caption;
}

void FormatObjectDescription(CMyObj* obj, CString& out)
{
    if (obj == nullptr)
        return;
    const int n = obj->GetPointCount(0);
    CString l0;
    if (obj->IsKindOf(RUNTIME_CLASS(CShapeObj)) && n > 1 && obj->m_scheme != nullptr &&
        GetPointLabelAt(obj, 0, l0) != nullptr) {
        if (obj->m_kind == kPoint) {
            out = l0;
            return;
        }
        CString l1;
        if (GetPointLabelAt(obj, 1, l1) != nullptr) {
            if (n == 2) {
                out = l0 + l1;
                return;
            }
            CString l2;
            if (GetPointLabelAt(obj, 2, l2) != nullptr) {
                out = l0 + l1 + l2;
                return;
            }
        }
    }
    out = obj->m_name;
}

// --- Labelling --------------------------------------------------------------------------

void CollectUnlabelledPoints(CMyObj* obj, CVec<int>& out)
{
    if (obj == nullptr || obj->IsHidden() || IsLabelMarkKind(obj->m_kind))
        return;
    const int n = LabelledVertexCount(obj);
    for (int i = 0; i < n; ++i) {
        CString text;
        if (obj->m_scheme == nullptr || GetPointLabelAt(obj, i, text) == nullptr)
            out.Add(i);
    }
}

void NameFromVertexLabels(CMyObj* obj)
{
    if (obj == nullptr || obj->m_scheme == nullptr || IsLabelMarkKind(obj->m_kind))
        return;
    CString name;
    const int n = LabelledVertexCount(obj);
    for (int i = 0; i < n; ++i) {
        CString text;
        if (GetPointLabelAt(obj, i, text) != nullptr)
            name += text;
    }
    if (!name.IsEmpty())
        obj->m_name = name;
}
