// The double click of the drawing view: with Shift, on a function with
// parameters or a formula, it opens the source of its program. On a text or
// rotated text it opens the in-place editor; with Ctrl it applies the text's
// tool restriction and opens the drawings it names. On a bitmap picture it
// halves the picture's box, with Ctrl it triples it. On a number it builds
// from the number (Shift, F2, F4) or switches its display (F5).
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "document/DocumentFiles.h"
#include "document/KorvalineDoc.h"
#include "document/Pict.h"
#include "kinds/AngleConstructions.h"
#include "kinds/LineConstructions.h"
#include "language/Program.h"
#include "objects/DepData.h"
#include "objects/ProgAux.h"
#include "objects/Scheme.h"
#include "objects/Picking.h"
#include "core/SmallUtilities.h"
#include "platform/KeyState.h"
#include "textobjects/Formula.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"
#include "view/TextCommands.h"

namespace {

// With Shift held: a function with parameters that has no program of its
// own opens the program it reports, a formula its compiled program; for a
// member of a user dependence its group object is the one tested as a
// formula. True when a source was opened.
// The group object of a member of a user dependence, else obj itself.
CMyObj* ProgramHolderOf(CMyObj* obj)
{
    const CDepData* record = obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
    if (record != nullptr && record->m_depKind == kGroupMember && !record->m_masters.IsEmpty()) {
        CMyObj* group = record->m_masters.GetHead();
        if (group != nullptr && group->GetDepKind() == kUserDependence)
            return group;
    }
    return obj;
}

void AddProgramHolderKinds(const CKorvalineDoc& doc, CVec<int>& kinds)
{
    for (POSITION pos = doc.m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = doc.m_objects.GetNext(pos);
        const bool holder = obj->GetDepKind() == kFunctionPara || dynamic_cast<CFormula*>(obj) != nullptr ||
                            ProgramHolderOf(obj) != obj;
        if (holder && kinds.IndexOf(obj->m_kind) < 0)
            kinds.Add(obj->m_kind);
    }
}

bool OpenProgramOfObject(CMyObj* obj, UINT flags)
{
    if (obj == nullptr || (flags & kMouseShift) == 0)
        return false;
    CProgram* program = nullptr;
    CMyObj* tested = ProgramHolderOf(obj);
    if (tested == obj && obj->GetDepKind() == kFunctionPara && obj->m_progAux == nullptr)
        program = obj->GetProgram();
    else if (auto* formula = dynamic_cast<CFormula*>(tested))
        program = formula->GetProgram();
    if (program == nullptr)
        return false;
    program->OpenProgramSource();
    return true;
}

} // namespace

void CKorvalineView::OnLButtonDblClk(UINT flags, CPoint point)
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    doc->ActivateSheet();
    const CPoint logical = DeviceToLogical(point);
    const Ccmplx p = DeviceToWorld(logical.x, logical.y);
    // Only the kinds that answer a double click are picked, so that the
    // sheet's axes under them never bring up a choice; with Shift also the
    // kinds of the drawing's objects that may open a program.
    CVec<int> kinds;
    kinds.Add(kText);
    kinds.Add(kTextRotated);
    kinds.Add(kListObject);
    kinds.Add(kPictBMP);
    if ((flags & kMouseShift) != 0)
        AddProgramHolderKinds(*doc, kinds);
    int part = 0;
    int chosen = 0;
    CMyObj* obj = PickObjectAt(doc, this, &kinds, 1, point, p, &part, &chosen, true);
    if (OpenProgramOfObject(obj, flags)) {
        PaintPending();
        return;
    }
    if (auto* list = dynamic_cast<CMyList*>(obj); list != nullptr && obj->m_kind == kListObject) {
        // A number builds, by the keys in this order: Shift an angle (a list
        // shown in degrees) or a segment, F2 a point on the x axis, F4 one on
        // the y axis; F5 switches between decimals and degrees. A table
        // holds no one number and answers none of them.
        double value = 0;
        const bool number = GetListDoubleValue(list, &value);
        if (number && (flags & kMouseShift) != 0)
            list->m_dms != 0 ? BuildNumToAngle(list) : BuildNumToSegment(list);
        else if (number && IsKeyHeld(FunctionKeyCode(2)))
            BuildNumToX(list);
        else if (number && IsKeyHeld(FunctionKeyCode(4)))
            BuildNumToY(list);
        else if (number && IsKeyHeld(FunctionKeyCode(5)))
            list->ToggleSexagesimal();
        PaintPending();
        return;
    }
    if (auto* pict = dynamic_cast<CPict*>(obj)) {
        pict->ScaleBox((flags & kMouseCtrl) != 0 ? -1 : 1);
        doc->SetModifiedFlag(TRUE);
        PaintPending();
        return;
    }
    auto* text = dynamic_cast<CTextObj*>(obj);
    if (text == nullptr || (obj->m_kind != kText && obj->m_kind != kTextRotated)) {
        PaintPending();
        return;
    }
    if ((flags & kMouseCtrl) != 0) {
        ApplyToolRestrictionText(text->m_text);
        OpenDrawingsNamedInText(text->m_text);
        return;
    }
    doc->DeselectAll();
    text->Select();
    text->Update(false);
    EditTextInPlace(this, text);
    PaintPending();
}
