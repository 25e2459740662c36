// The implicit curve of the function definition (kind 1): the curve of the
// points of a frame at which the typed formula of x and y vanishes. The
// frame's centre is a free point whose coordinates feed the formula; the
// value of the formula there is the number the curve makes vanish as the
// tracer moves the centre about, so the curve is an ordinary restricted
// implicit curve of the drawing. Also its read-back into the fields and
// its redefinition.
#include <algorithm>
#include <set>
#include <vector>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "dialogs/FunDefinition.h"
#include "document/KorvalineDoc.h"
#include "figures/Implicit.h"
#include "kinds/CoordinateConstructions.h"
#include "kinds/Fabric.h"
#include "kinds/FreePlace.h"
#include "kinds/ImplicitRoutines.h"
#include "kinds/TextConstructions.h"
#include "language/Program.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Placement.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/Formula.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"

namespace {

// The number of points the fields show for a curve read back.
constexpr int kImplicitReadBackPoints = 50;

CString ImplicitTrimmed(const CString& text)
{
    CString t = text;
    t.Trim();
    return t;
}

// A comment of the user ends the program's comment only where it says so.
CString ImplicitCommentPart(const FunDefinitionFields& fields)
{
    if (ImplicitTrimmed(fields.comments).IsEmpty())
        return CString();
    CString safe = fields.comments;
    while (safe.Replace("*/", "* /") > 0) {
    }
    return "\n/* " + safe + " */";
}

const CDepData* ImplicitRecord(const CMyObj* obj)
{
    return obj != nullptr && obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
}

CMyObj* ImplicitMaster(const CDepData* record, int i)
{
    if (record == nullptr || i < 0 || i >= record->m_masters.GetCount())
        return nullptr;
    return record->m_masters.GetAt(record->m_masters.FindIndex(i));
}

// The formula an implicit curve of the dialog is computed by: the first
// master of its value (its second master); null for any other curve.
CFormula* ImplicitFormulaOf(const CMyObj* curve)
{
    CMyObj* value = ImplicitMaster(ImplicitRecord(curve), 1);
    auto* formula = dynamic_cast<CFormula*>(ImplicitMaster(ImplicitRecord(value), 0));
    if (formula == nullptr || formula->m_kind != kFormula || formula->m_program == nullptr)
        return nullptr;
    return formula;
}

// A list that shows a parameter (a constant) rather than a computed value.
bool IsParameterListObject(const CMyObj* obj)
{
    const auto* list = dynamic_cast<const CMyList*>(obj);
    return list != nullptr && obj->m_kind == kListObject && list->m_listKind == kConstant;
}

// 0 or 1 when arg is the x or the y entry of a point's coordinates in
// scheme, else -1.
int CoordinateEntryIndex(const CScheme* scheme, const CMyObj* arg)
{
    const CDepData* record = scheme != nullptr && arg != nullptr ? scheme->GetRecord(arg) : nullptr;
    const CGroupObj* group = AsGroup(ImplicitMaster(record, 0));
    for (int i = 0; group != nullptr && i < 2; ++i)
        if (group->GetMember(i) == arg)
            return i;
    return -1;
}

// The new objects and schemes of the drawing since before; taken out again.
void TakeOutNewObjects(CKorvalineDoc* doc, const std::vector<CMyObj*>& objectsBefore,
                       const std::vector<CMyObj*>& schemesBefore)
{
    const std::set<CMyObj*> oldObjects(objectsBefore.begin(), objectsBefore.end());
    const std::set<CMyObj*> oldSchemes(schemesBefore.begin(), schemesBefore.end());
    std::vector<CMyObj*> made;
    for (CMyObj* obj : ObjectListToVector(doc->m_objects))
        if (oldObjects.count(obj) == 0)
            made.push_back(obj);
    const std::set<CMyObj*> madeSet(made.begin(), made.end());
    for (CMyObj* s : ObjectListToVector(doc->m_schemes)) {
        auto* scheme = dynamic_cast<CScheme*>(s);
        if (scheme == nullptr || oldSchemes.count(s) != 0)
            continue;
        // A new scheme holds only what this definition made.
        CMyObjList members;
        for (CMyObj* member : scheme->MembersInOrder())
            if (madeSet.count(member) != 0)
                members.AddTail(member);
        scheme->DeleteWithObjects(members);
    }
    // What no scheme held (a deleted scheme took its own members along).
    for (CMyObj* obj : made)
        if (doc->m_objects.Find(obj) != nullptr)
            doc->DeleteObject(obj);
}

} // namespace

bool FunDefinition::BuildImplicitCurve(const FunDefinitionFields& fields)
{
    const std::vector<CMyObj*> objectsBefore = ObjectListToVector(m_doc->m_objects);
    const std::vector<CMyObj*> schemesBefore = ObjectListToVector(m_doc->m_schemes);
    if (MakeImplicitParts(fields))
        return true;
    // Nothing of a curve that cannot be made stays in the drawing.
    m_created = nullptr;
    m_description = nullptr;
    TakeOutNewObjects(m_doc, objectsBefore, schemesBefore);
    return false;
}

CMyObj* FunDefinition::MakeImplicitFormula(const FunDefinitionFields& fields)
{
    const CString& expression = m_formulas[0];
    CString function;
    if (!BuildFormulaFunctionText(expression, function)) {
        MessageBoxFormat(kNotAFormulaText, expression);
        return nullptr;
    }
    m_name = NewIdentifier(3, 2, m_taken);
    CProgram* program = FindOrCreateProgram(m_name, function, function);
    if (program == nullptr)
        return nullptr;
    RetainProgram(program);
    const bool compiled = program->m_compiled || program->Compile();
    CFormula* formula = compiled ? CreateFormulaObject(program, expression, Ccmplx()) : nullptr;
    if (formula != nullptr) {
        // The tag lets the curve be read back; the joined text compiles as before.
        program->m_text = CString(kFromDialogTag) + "\n" + function + "\n" + ImplicitCommentPart(fields);
        m_program = program->m_text;
    }
    ReleaseProgram(program);
    if (formula == nullptr) {
        MessageBoxFormat(kNotAFormulaText, expression);
        return nullptr;
    }
    // At the top-left corner of the visible area.
    if (CKorvalineView* view = m_doc->GetFirstView()) {
        const CPoint corner = view->GetScrollPosition();
        formula->Update(false);
        formula->Translate(DeviceToWorld(corner.x, corner.y) - formula->m_a);
        formula->RecalcExtent();
        formula->Update(false);
    }
    return formula;
}

bool FunDefinition::MakeImplicitParts(const FunDefinitionFields& fields)
{
    if (m_formulas.GetCount() != 1 || m_boundValues.GetCount() < 4)
        return false;
    auto* formula = dynamic_cast<CFormula*>(MakeImplicitFormula(fields));
    if (formula == nullptr)
        return false;

    // The frame: the first interval across, the second up.
    const double x0 = m_boundValues[0], x1 = m_boundValues[1];
    const double y0 = m_boundValues[2], y1 = m_boundValues[3];
    const Ccmplx corners[4] = {Ccmplx(x0, y1), Ccmplx(x1, y1), Ccmplx(x1, y0), Ccmplx(x0, y0)};
    CMyObj* frame = CreateShapeWithPoints(kScreenRect, corners, 4);
    const Ccmplx middle = 0.5 * (corners[0] + corners[2]);
    CMyObj* centre = frame != nullptr ? CreateObjectOfKind(kPoint, &middle, 0) : nullptr;
    if (centre == nullptr) {
        MessageBoxString(kNothingMadeText);
        return false;
    }
    centre->AddToDocument();
    centre->Update(false);

    // The centre's coordinates, built as the context menu builds them.
    CFabric fabric(kPointCoordinates, Ccmplx(), 0);
    fabric.m_masters.Add(centre);
    fabric.m_pointIndex.Add(0);
    fabric.m_pickAux.Add(0);
    const Ccmplx zero;
    CGroupObj* coordinates = AsGroup(BuildPointCoordinatesGroup(fabric, kPointCoordinates, &zero, 0));
    CMyObj* xValue = coordinates != nullptr ? coordinates->GetMember(0) : nullptr;
    CMyObj* yValue = coordinates != nullptr ? coordinates->GetMember(1) : nullptr;
    if (xValue == nullptr || yValue == nullptr) {
        MessageBoxString(kNothingMadeText);
        return false;
    }

    // The formula's arguments in the order of its parameters.
    std::vector<CMyObj*> args;
    CMyObj* below = yValue;
    for (int i = 0; i < m_formulaVariables.GetCount(); ++i) {
        const CString& name = m_formulaVariables[i];
        if (name == "x" || name == "y") {
            args.push_back(name == "x" ? xValue : yValue);
            continue;
        }
        CMyList* list = nullptr;
        for (int k = 0; list == nullptr && k < m_parameters.GetCount(); ++k)
            if (m_parameters[k].m_name == name)
                list = CreateParameterList(name, m_parameters[k].m_value, below->m_a);
        if (list == nullptr) {
            MessageBoxString(kNothingMadeText);
            return false;
        }
        AlignObjectBelow(list, below, false, false);
        MoveOffShownTexts(list);
        below = list;
        args.push_back(list);
    }
    CMyObj* value = BuildFormulaDependenceOf(formula, args, 0);
    if (value == nullptr) {
        MessageBoxString(kNothingMadeText);
        return false;
    }
    if (!MakeDescription(fields))
        return false;
    AlignObjectBelow(m_description, value, false, false);
    MoveOffShownTexts(m_description);
    m_description->Update(false);

    m_created = BuildImplicitOf(kImplicitRestricted, {centre, value, frame});
    if (m_created == nullptr) {
        // No point of the frame where the formula vanishes.
        MessageBoxString(kNothingMadeText);
        return false;
    }
    m_created->Update(false);
    return true;
}

// --- Reading back -------------------------------------------------------------

bool ReadBackImplicitDefinition(CMyObj* obj, FunDefinitionFields& fields)
{
    CFormula* formula = ImplicitFormulaOf(obj);
    if (formula == nullptr || formula->m_program->m_text.Find(kFromDialogTag) < 0)
        return false;
    const CString& text = formula->m_program->m_text;
    FunDefinitionFields read;
    read.kind = 1;
    const int at = text.Find("return");
    const int end = at < 0 ? -1 : text.Find(';', at);
    if (end > at)
        read.functions = ImplicitTrimmed(text.Mid(at + 6, end - at - 6));

    // The parameter lists among the masters of the value, the frame among the curve's.
    const CDepData* curveRecord = ImplicitRecord(obj);
    std::vector<CMyObj*> masters = ObjectListToVector(curveRecord->m_masters);
    if (const CDepData* valueRecord = ImplicitRecord(ImplicitMaster(curveRecord, 1))) {
        const std::vector<CMyObj*> more = ObjectListToVector(valueRecord->m_masters);
        masters.insert(masters.end(), more.begin(), more.end());
    }
    bool framed = false;
    for (CMyObj* master : masters) {
        if (IsParameterListObject(master)) {
            const auto* list = static_cast<const CMyList*>(master);
            CString& field = list->m_valueText.Find('.') >= 0 ? read.rparameters : read.nparameters;
            field += (field.IsEmpty() ? "" : ", ") + list->m_text + list->m_valueText;
        } else if (master != nullptr && master->m_kind == kScreenRect && !framed) {
            framed = true;
            const Ccmplx a = master->m_a, b = master->m_b;
            read.intervals.Format("[ %f , %f ], [ %f, %f ]", std::min(a.x, b.x), std::max(a.x, b.x),
                                  std::min(a.y, b.y), std::max(a.y, b.y));
        }
    }
    read.nrofpoints.Format(" %d", kImplicitReadBackPoints);
    const int open = text.Find("/*", 13);
    if (open >= 0) {
        const int close = text.Find("*/", open + 2);
        if (close > open)
            read.comments = ImplicitTrimmed(text.Mid(open + 2, close - open - 2));
    }
    fields = read;
    return true;
}

// --- Redefinition ---------------------------------------------------------------

// The old curve keeps its place, its name and whatever was built on it; the
// free objects its definition starts from (the centre, the frame, the
// formula and the parameter lists) are replaced by those of the new
// definition, and what lies between them is recomputed. Replacing the curve
// itself and its own masters only would leave the old value computed by the
// old formula, or a new value whose arguments were deleted with the scheme
// the new definition made.
bool FunDefinition::ReplaceOldImplicit(CMyObj* oldObj, const CString& readFunctions)
{
    auto* oldCurve = dynamic_cast<CImplicit*>(oldObj);
    auto* newCurve = dynamic_cast<CImplicit*>(m_created);
    if (oldCurve == nullptr || newCurve == nullptr || oldCurve == newCurve || oldCurve->m_scheme == nullptr ||
        newCurve->m_scheme == nullptr || oldCurve->m_scheme == newCurve->m_scheme)
        return false;
    const CDepData* oldRecord = ImplicitRecord(oldCurve);
    const CDepData* newRecord = ImplicitRecord(newCurve);
    const CDepData* oldValueRecord = ImplicitRecord(ImplicitMaster(oldRecord, 1));
    const CDepData* newValueRecord = ImplicitRecord(ImplicitMaster(newRecord, 1));
    if (oldRecord == nullptr || newRecord == nullptr || oldValueRecord == nullptr || newValueRecord == nullptr ||
        oldRecord->m_masters.GetCount() != 3 || newRecord->m_masters.GetCount() != 3 ||
        oldValueRecord->m_masters.GetCount() != newValueRecord->m_masters.GetCount() ||
        ImplicitFormulaOf(oldCurve) == nullptr || ImplicitFormulaOf(newCurve) == nullptr ||
        newCurve->CountTracedCompos() < oldCurve->CountTracedCompos())
        return false;
    // The pairs of free objects: centre, frame, formula, parameter lists.
    std::vector<std::pair<CMyObj*, CMyObj*>> pairs = {{ImplicitMaster(oldRecord, 0), ImplicitMaster(newRecord, 0)},
                                                      {ImplicitMaster(oldRecord, 2), ImplicitMaster(newRecord, 2)},
                                                      {ImplicitMaster(oldValueRecord, 0), ImplicitMaster(newValueRecord, 0)}};
    for (int i = 1; i < oldValueRecord->m_masters.GetCount(); ++i) {
        CMyObj* oldArg = ImplicitMaster(oldValueRecord, i);
        CMyObj* newArg = ImplicitMaster(newValueRecord, i);
        const bool oldParameter = IsParameterListObject(oldArg) && oldCurve->m_scheme->IsBaseMember(oldArg);
        const bool newParameter = IsParameterListObject(newArg) && newCurve->m_scheme->IsBaseMember(newArg);
        // A coordinate where the old formula had a parameter, the reverse,
        // or x and y in another order.
        if (oldParameter != newParameter ||
            (!oldParameter && (CoordinateEntryIndex(oldCurve->m_scheme, oldArg) < 0 ||
                               CoordinateEntryIndex(oldCurve->m_scheme, oldArg) !=
                                   CoordinateEntryIndex(newCurve->m_scheme, newArg))))
            return false;
        if (oldParameter)
            pairs.emplace_back(oldArg, newArg);
    }
    for (const auto& [oldBase, newBase] : pairs)
        if (oldBase == nullptr || newBase == nullptr || !oldCurve->m_scheme->IsBaseMember(oldBase) ||
            !newCurve->m_scheme->IsBaseMember(newBase))
            return false;

    m_doc->DeselectAll();
    oldCurve->Update(false);
    // What the new definition built on its free objects goes with its scheme;
    // the free objects leave it for the old scheme.
    CScheme* made = newCurve->m_scheme;
    std::set<CMyObj*> keep;
    for (const auto& pair : pairs)
        keep.insert(pair.second);
    for (bool removed = true; removed;) {
        removed = false;
        for (CMyObj* member : made->MembersInOrder())
            if (keep.count(member) == 0 && made->CanRemove(member)) {
                made->RemoveMember(member);
                removed = true;
                break;
            }
    }
    for (CMyObj* base : keep)
        made->WithdrawMember(base);
    CMyObjList rest;
    for (CMyObj* member : made->MembersInOrder())
        rest.AddTail(member);
    made->DeleteWithObjects(rest);

    CScheme* scheme = oldCurve->m_scheme;
    for (const auto& [oldBase, newBase] : pairs) {
        oldBase->Update(false);
        scheme->ReplaceMember(oldBase, newBase);
        m_doc->DeleteObject(oldBase);
    }
    DeleteOldDescription(readFunctions);
    CRect dirty;
    scheme->UpdateAll(&dirty);
    oldCurve->Update(false);
    m_created = oldCurve;
    return true;
}
