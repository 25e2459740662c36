// The keyboard commands of the drawing view: the key table of OnKeyDown and
// the typing of OnChar, with the selection steps, nudges and per-kind
// actions they use. Held keys are read from the key-state source.
#include <algorithm>

#include "core/KindIds.h"
#include "core/NumberTexts.h"
#include "core/Settings.h"
#include "core/SmallUtilities.h"
#include "core/StandIn.h"
#include "core/Tolerance.h"
#include "document/KorvalineDoc.h"
#include "figures/Point.h"
#include "figures/RegularPoly.h"
#include "figures/Trans.h"
#include "kinds/TraceRoutines.h"
#include "objects/AutoNames.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/Picking.h"
#include "objects/Placement.h"
#include "objects/Scheme.h"
#include "platform/DC.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/HideCtrl.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"
#include "view/PickableObjects.h"
#include "view/ToolTableShell.h"
#include "view/TraceCopies.h"
#include "view/ViewKeyServices.h"
#include "view/VirtualKeys.h"
#include "view/ObjectBounds.h"

namespace {

// Compared with the active tool's command in OnF4Key: with this tool and a single selected object,
// the labelling restarts from that object's text.
constexpr int kVertexLetterTool = 3503;
constexpr int kRegularPolygonTools[] = {3673, 3674, 3675, 3940};
// The capital alpha of the Greek code page.
constexpr char kGreekCapitalAlpha = '\xC1';
constexpr UINT kGreekCapitalBeta = 194;
constexpr UINT kGreekSmallBeta = 226;
// The smallest label size the Down key leaves.
constexpr UINT kLeastLabelSize = 5;

bool Held(int key) { return IsKeyHeld(key); }

// No active tool gives 0, which matches neither the vertex letter tool nor an entry of the polygon
// list, so callers need no null test of their own.
int CurrentToolCommand() { return s_currentTool != nullptr ? s_currentTool->m_command : 0; }

bool IsRegularPolygonTool()
{
    const int command = CurrentToolCommand();
    return std::find(std::begin(kRegularPolygonTools), std::end(kRegularPolygonTools), command) !=
           std::end(kRegularPolygonTools);
}

void NotAvailable() { ShowMessage(CString(kNotAvailableText)); }

char FirstLabelLetter() { return IsLabelAlphabetGreek() ? kGreekCapitalAlpha : 'A'; }

// The labelling restarts at the first character of a text's text (a small
// Latin letter as its capital), else at the alphabet's first letter.
char LabelLetterOf(CMyObj* obj)
{
    // The cast alone would also let through a CTextObj of another kind, so the kind is tested too.
    // The emptiness test must stand before the read of character 0.
    auto* text = dynamic_cast<CTextObj*>(obj);
    if (text == nullptr || obj->m_kind != kText || text->m_text.IsEmpty())
        return FirstLabelLetter();
    const char c = text->m_text[0];
    // For 'b' this is 98 - 97 + 65 = 66, the capital 'B'. Characters outside a to z, such as
    // digits, capitals and Greek letters, pass unchanged.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsTextKind(const CMyObj* obj) { return obj != nullptr && obj->m_kind == kText; }

// A list showing a number: one that has a value.
bool HasNumericValue(const CMyObj* obj)
{
    const auto* list = dynamic_cast<const CMyList*>(obj);
    // The count is tested before element 0 is read. That first value alone decides; the types of
    // later values are not looked at.
    if (list == nullptr || obj->m_kind != kListObject || list->m_values.GetCount() == 0)
        return false;
    const int type = list->m_values[0].GetType();
    return type == vntInt || type == vntDouble || type == vntRational;
}

// The point size of an object's label: a transformation's or a motor's.
UINT* LabelSizeOf(CMyObj* obj)
{
    // The result points into the object itself, so StepLabelSize changes the label by writing
    // through it. Null means the object has no label size to step, and callers must test for it.
    if (auto* trans = dynamic_cast<CTrans*>(obj))
        return &trans->m_labelStyle.m_size;
    if (obj->m_kind == kMotor && GetViewKeyServices().motorLabelSize != nullptr)
        return GetViewKeyServices().motorLabelSize(obj);
    if (auto* control = dynamic_cast<CHideCtrl*>(obj); control != nullptr && obj->m_kind == kHideCtrl)
        return &control->m_style.m_size;
    return nullptr;
}

} // namespace

// --- The key table ----------------------------------------------------------

bool CKorvalineView::OnKeyDown(UINT key, UINT /*repeatCount*/, UINT flags)
{
    // The document may be null here. The Tab, Enter, F5, F11 and F12 commands cope with that
    // themselves, while Delete and F4 are guarded in the table.
    CKorvalineDoc* doc = GetDocument();
    if (doc != nullptr)
        doc->ActivateSheet();
    switch (key) {
    case kKeyBackspace:
    case kKeyDelete:
        // Cut's rules without the copy: the clipboard keeps its contents.
        if (doc != nullptr && m_bButtonDown == 0)
            doc->OnEditDelete();
        // While a mouse button is down nothing is deleted, yet the key still returns true like the
        // other handled keys.
        return true;
    case kKeyTab:
        OnTabKey();
        return true;
    case kKeyEnter:
        OnEnterKey();
        return true;
    case kKeyLeft:
    case kKeyUp:
    case kKeyRight:
    case kKeyDown: {
        // A nudge, a style step or a list's step is a step of its own.
        const ContentUndoStep step(doc);
        // The undo step lives until the closing brace of this case, so whatever one key press
        // changes falls inside it. Moving the call out of the braces would leave the change
        // outside the step.
        OnArrowKey(key, flags);
        return false;
    }
    case kKeyF4:
        // The null test belongs here because OnF4Key uses the document without testing it.
        return doc != nullptr && OnF4Key();
    case kKeyF5:
        OnF5Key();
        return true;
    case kKeyF11:
    case kKeyF12:
        OnSheetKey(key);
        return true;
    default:
        break;
    }
    // Key codes of the digit row equal their characters, so '5' gives 53 - 48 = 5 sides. OnChar
    // holds back the same digits while a polygon tool is active, so one press does not also type
    // text.
    if (key >= '3' && key <= '9' && IsRegularPolygonTool()) {
        s_regularPolygonSides = static_cast<int>(key - '0');
        if (const auto show = GetToolTableShell().showToolParameter)
            show(CurrentToolCommand());
    }
    return true;
}

void CKorvalineView::OnChar(UINT ch, UINT /*repeatCount*/, UINT flags)
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    doc->ActivateSheet();
    const ViewKeyServices& services = GetViewKeyServices();
    // Codes 194 and 226 count as the bold key just with a Greek keyboard. With another keyboard
    // they are ordinary characters of the range 161 to 255 below.
    const bool bold = ch == 'B' || ch == 'b' || (IsGreekKeyboard() && (ch == kGreekCapitalBeta || ch == kGreekSmallBeta));
    // Each character typed and each bold toggle is a step of its own; a key
    // that changes nothing leaves no undo state.
    const unsigned step = doc->m_undo.OpenStep();
    // Collects whether the key really changed something; it decides below whether the open undo
    // step is marked as changed.
    bool changed = false;
    // F6 with the bold key never types: when no text is selected the press does nothing, as the
    // typing branch is skipped as well.
    if (Held(kKeyF6) && bold) {
        CMyObj* text = nullptr;
        if (FindSelectedOfKind(this, kText, &text) && text != nullptr) {
            if (services.toggleBold != nullptr)
                services.toggleBold(text);
            InvalidateObject(text);
            changed = true;
        }
    } else {
        const bool digit = ch >= '3' && ch <= '9';
        // The first two ranges leave out 51 to 57, the digits 3 to 9, which come in through the
        // last condition. So with a polygon tool active '2' (50) is still typed, but '7' (55) is
        // not.
        const bool typed = (ch >= 33 && ch <= 50) || (ch >= 58 && ch <= 126) || (ch >= 161 && ch <= 255) || ch == 32 ||
                           (digit && !IsRegularPolygonTool());
        if (typed && services.typeChar != nullptr)
            changed = services.typeChar(this, ch, flags);
    }
    // The change has to be noted while the step is still open, so this stands between OpenStep and
    // CloseStep. CloseStep gets back the number OpenStep returned.
    if (changed)
        doc->m_undo.NoteStepChange();
    doc->m_undo.CloseStep(step);
    doc->SetModifiedFlag(TRUE);
}

// --- Tab --------------------------------------------------------------------

void CKorvalineView::OnTabKey()
{
    // With the button held, cycling also selects an object. Over a hovered object it changes the
    // order but leaves the selection alone, and elsewhere Tab walks through the drawing order.
    if (m_bButtonDown == 1)
        CycleObjectsUnderMouse(true);
    else if (GetHoverObject() != nullptr)
        CycleObjectsUnderMouse(false);
    else
        SelectNextObject();
}

void CKorvalineView::CycleObjectsUnderMouse(bool withSelect)
{
    CKorvalineDoc* doc = GetDocument();
    CPoint logical;
    // When the cursor is outside the client area there is no place to look for objects, so nothing
    // is cycled.
    if (doc == nullptr || !GetCursorLogicalPoint(&logical))
        return;
    doc->ActivateSheet();
    const Ccmplx p = DeviceToWorld(logical.x, logical.y);
    // The axes are left out: they keep the first place of the drawing order.
    CObList candidates;
    CVec<int> values;
    // Fewer than two candidates leave nothing to exchange. Both the returned count and the filled
    // list must reach two before the order is touched.
    if (FilterPickableObjectsAt(doc, p, 0, &candidates, &values) < 2 || candidates.GetCount() < 2)
        return;
    // The candidates change places inside the document's own object list. Any of them may then be
    // covered differently, so the union of all their boxes is repainted.
    RotateObjectPositions(candidates, doc->m_objects);
    CRect changed(0, 0, 0, 0);
    for (CMyObj* obj : ObjectListToVector(candidates))
        changed.UnionRect(changed, BoundsOf(obj));
    InvalidateLogicalRect(changed, FALSE);
    if (withSelect) {
        // The old selection is cleared before this object is selected, so Tab with the button held
        // ends with one selected object.
        CMyObj* last = static_cast<CMyObj*>(candidates.GetTail());
        doc->DeselectAll();
        last->Select();
        CObList marks;
        marks.AddTail(last);
        RedrawSelectionMarks(marks);
        // This view passes itself as the sender because it has already redrawn its own marks; the
        // call is there for the other views.
        doc->UpdateAllViews(this, kHintObject, last);
    } else if (GetHoverObject() != nullptr) {
        UpdateHover(0, logical);
    }
    PaintPending();
}

// Selects the object after the current one in the drawing order and wraps round at the end. With
// the list axes, A, B, C and nothing selected, the first Tab takes C, the next A, then B, then C
// again. If several objects are selected, the walk goes on from the last one in the selection
// list.
void CKorvalineView::SelectNextObject()
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    CObList& objects = doc->m_objects;
    const bool hadSelection = !doc->m_selection.IsEmpty();
    CMyObj* candidate = nullptr;
    if (!hadSelection) {
        // A single object can only be the axes, which leaves nothing to select.
        if (objects.GetCount() < 2)
            return;
        candidate = static_cast<CMyObj*>(objects.GetTail());
    } else {
        candidate = static_cast<CMyObj*>(doc->m_selection.GetTail());
        doc->DeselectAll();
    }
    POSITION at = objects.Find(candidate);
    CMyObj* taken = nullptr;
    if (at != nullptr && at != objects.GetTailPosition()) {
        // GetNext is called just to advance the position; its returned element is ignored. The
        // tail was excluded above, so the new position is valid for GetAt.
        objects.GetNext(at);
        taken = static_cast<CMyObj*>(objects.GetAt(at));
    } else if (hadSelection) {
        // The first object, the sheet's axes, is never taken.
        taken = objects.GetCount() >= 2 ? GetObjectAt(objects, 1) : nullptr;
    } else {
        // Without an earlier selection the candidate is the tail itself, and it is taken directly
        // instead of wrapping round.
        taken = candidate;
    }
    if (taken == nullptr)
        return;
    taken->Select();
    CObList marks;
    marks.AddTail(taken);
    RedrawSelectionMarks(marks);
    doc->UpdateAllViews(this, kHintObject, taken);
}

// --- Arrows -----------------------------------------------------------------

void CKorvalineView::OnArrowKey(UINT key, UINT flags)
{
    CKorvalineDoc* doc = GetDocument();
    int kind = 0;
    CMyObj* obj = GetSingleSelected(doc, &kind);
    if (obj == nullptr)
        return;
    const ViewKeyServices& services = GetViewKeyServices();
    // This test comes before the switch over kinds, so for a member of a trace the Up key adds a
    // copy and never nudges. The other arrows go on to the switch.
    if (key == kKeyUp && FindTraceOfMember(obj) != nullptr) {
        if (AddTraceCopy(obj))
            RefreshTrace(this, obj);
        else
            MessageBeep(0); // the family holds as many copies as it may
        return;
    }
    // F6 turns the arrows from moving into styling for points and texts. A formula reacts to
    // arrows only with F6 held.
    const bool styleKey = Held(kKeyF6);
    switch (kind) {
    case kListObject:
        if (services.listArrow != nullptr)
            services.listArrow(obj, key);
        return;
    case kPoint:
        if (styleKey) {
            if (auto* point = dynamic_cast<CPointObj*>(obj)) {
                point->AdjustMarkByKey(static_cast<int>(key));
                InvalidateObject(point);
                PaintPending();
            }
        } else {
            NudgeSelection(key);
        }
        return;
    case kRegPolygon:
        // The area is invalidated before the change for the old outline and after it for the new
        // one. The second pass and the painting happen only if the polygon reports that it used
        // the key.
        InvalidateObject(obj);
        if (CRegPoly::OnArrowKey(obj, static_cast<int>(key))) {
            InvalidateObject(obj);
            PaintPending();
        }
        return;
    case kFormula:
        if (styleKey && services.formulaStyleKey != nullptr)
            services.formulaStyleKey(obj, key);
        return;
    case kText:
    case kTextRotated:
        if (!styleKey)
            NudgeSelection(key);
        else if (services.textStyleKey != nullptr)
            services.textStyleKey(obj, key);
        return;
    default:
        break;
    }
    // These kinds give all four arrows to the label size, so they are not nudged here;
    // StepLabelSize ignores Left and Right.
    if (dynamic_cast<CTrans*>(obj) != nullptr || kind == kHideCtrl || kind == kMotor) {
        StepLabelSize(obj, key);
        return;
    }
    // Only kinds without a case of their own get this far, so Shift with an arrow duplicates
    // neither points nor texts nor lists.
    if (Held(kKeyShift))
        DuplicateSelectionShifted(key, flags);
    else
        NudgeSelection(key);
}

void CKorvalineView::StepLabelSize(CMyObj* obj, UINT key)
{
    if (key != kKeyUp && key != kKeyDown)
        return;
    UINT* size = LabelSizeOf(obj);
    if (size == nullptr)
        return;
    const bool up = key == kKeyUp;
    // A size of 6 still goes down to 5, but at 5 or below the Down key is ignored. The unsigned
    // size therefore cannot run below zero. Up has no limit here.
    if (!up && *size <= kLeastLabelSize)
        return;
    // The box is invalidated while the old size still holds; after a step from 12 to 11 the
    // smaller box would no longer cover the old label.
    InvalidateObject(obj);
    *size = up ? *size + 1 : *size - 1;
    // A motor is given its own name again, once the new size is stored, so that its label is set
    // anew by the service.
    if (obj->m_kind == kMotor) {
        if (const auto setLabel = GetViewKeyServices().motorSetLabel)
            setLabel(obj, obj->m_name);
    } else if (CKorvalineDoc* doc = GetDocument()) {
        // The size goes to every selected object that has a label style.
        for (CMyObj* selected : ObjectListToVector(doc->m_selection)) {
            if (auto* trans = dynamic_cast<CTrans*>(selected)) {
                InvalidateObject(trans);
                // The new value is copied, not stepped, so labels of different sizes would end up
                // equal.
                trans->m_labelStyle.m_size = *size;
                trans->RecalcExtent();
                InvalidateObject(trans);
            } else if (auto* control = dynamic_cast<CHideCtrl*>(selected);
                       control != nullptr && selected->m_kind == kHideCtrl) {
                // The box follows the caption's new size.
                InvalidateObject(control);
                control->m_style.m_size = *size;
                control->FitBoxToCaption();
                InvalidateObject(control);
            }
        }
    }
    // The extent must be computed again before the second invalidation, which would otherwise
    // still work with the old box.
    obj->RecalcExtent();
    InvalidateObject(obj);
    PaintPending();
}

void CKorvalineView::NudgeSelection(UINT key)
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr || doc->m_selection.IsEmpty())
        return;
    // The step is one device pixel. Device y grows downwards, which is why Up is -1.
    int dx = 0;
    int dy = 0;
    switch (key) {
    case kKeyLeft: dx = -1; break;
    case kKeyUp: dy = -1; break;
    case kKeyRight: dx = 1; break;
    case kKeyDown: dy = 1; break;
    default: return;
    }
    doc->ActivateSheet();
    int kind = 0;
    CMyObj* single = GetSingleSelected(doc, &kind);
    auto* point = dynamic_cast<CPointObj*>(single);
    // A lone point lying on a carrier is not shifted freely. It gets a target one scaled step away
    // and MoveOnCarrier places it; all other selections go through MoveObjects below.
    if (point != nullptr && kind == kPoint && point->GetDepKind() == kPointOn) {
        double factor = 1.0;
        ScaleStepByKeys(factor, &Held);
        // The bounds are taken before the move and the moved area is added after it, so the
        // redrawn rectangle holds both the old and the new place.
        CRect dirty = BoundsOf(point);
        point->MoveOnCarrier(point->GetPoint(0, 0) + factor * DeviceSizeToWorld(dx, dy), 0);
        AddMovedArea(point, &dirty);
        dirty.InflateRect(2, 2);
        DrawAreaAtOnce(dirty);
        doc->SetModifiedFlag(TRUE);
        return;
    }
    CRect changed;
    // The shift is passed as two world points, the device origin and its neighbour one pixel away.
    // Its world length thus follows the current scale: one press moves by one pixel on the screen,
    // not by a fixed world distance.
    doc->MoveObjects(&changed, DeviceToWorld(0, 0), DeviceToWorld(dx, dy));
    changed.InflateRect(2, 2);
    doc->InvalidateInViews(changed, FALSE);
    doc->SetModifiedFlag(TRUE);
    PaintPending();
}

void CKorvalineView::DuplicateSelectionShifted(UINT key, UINT flags)
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr || doc->m_selection.IsEmpty()) {
        MessageBeep(0);
        return;
    }
    // Only the first object of the selection is asked to duplicate itself. A null result means no
    // duplicate was made, and the document is then not marked as modified.
    auto* first = static_cast<CMyObj*>(doc->m_selection.GetHead());
    if (first->DuplicateShifted(static_cast<int>(key), static_cast<int>(flags)) != nullptr)
        doc->SetModifiedFlag(TRUE);
    PaintPending();
}

// --- Enter ------------------------------------------------------------------

void CKorvalineView::OnEnterKey()
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    int kind = 0;
    // One selected object runs the action of its kind. Several are handed to StackListObjects, and
    // an empty selection only brings pending painting to the screen.
    if (CMyObj* obj = GetSingleSelected(doc, &kind)) {
        RunEnterAction(doc, obj, kind);
    } else if (doc->m_selection.GetCount() > 1) {
        StackListObjects(doc->m_selection, nullptr);
        doc->UpdateAllViews(nullptr, kHintRepaint);
    }
    PaintPending();
}

void CKorvalineView::RunEnterAction(CKorvalineDoc* doc, CMyObj* obj, int kind)
{
    if (doc == nullptr || obj == nullptr)
        return;
    const ViewKeyServices& services = GetViewKeyServices();
    switch (kind) {
    case kMotor:
        if (services.motorReset != nullptr)
            services.motorReset(obj);
        break;
    case kArrow:
        if (services.showObjectData != nullptr)
            services.showObjectData(obj);
        else
            NotAvailable();
        break;
    case kZoomClip:
        if (services.addZoomRect != nullptr)
            services.addZoomRect(obj);
        break;
    case kText: {
        // A text that already belongs to a scheme is left as it is, since a successful conversion
        // deletes the text.
        if (obj->m_scheme != nullptr)
            break;
        // The formula is tried first and the variable only if that fails, so one text is not
        // converted twice. A missing service counts as a failure.
        const bool converted = (services.convertTextToFormula != nullptr && services.convertTextToFormula(doc, obj)) ||
                               (services.convertTextToVariable != nullptr && services.convertTextToVariable(doc, obj));
        if (converted) {
            // The bounds are read before DeleteObject, because the object must not be used
            // afterwards.
            doc->InvalidateInViews(BoundsOf(obj), TRUE);
            doc->DeleteObject(obj);
            doc->SetModifiedFlag(TRUE);
        }
        break;
    }
    case kListObject:
        if (services.listEnter != nullptr && obj->GetDepKind() == kListDependence)
            services.listEnter(obj);
        break;
    default:
        break;
    }
}

// --- F4: vertex letters and texts -------------------------------------------

bool CKorvalineView::OnF4Key()
{
    // Meaning depends on the number selected: none restarts the vertex letters, one does so from
    // its text if the letter tool is active, and two exchange function parameters or apply a text.
    // Three or more do nothing.
    CKorvalineDoc* doc = GetDocument();
    const int count = doc->m_selection.GetCount();
    if (count == 0) {
        SetVertexLetter(FirstLabelLetter());
        return false;
    }
    if (count == 1 && CurrentToolCommand() == kVertexLetterTool) {
        SetVertexLetter(LabelLetterOf(static_cast<CMyObj*>(doc->m_selection.GetHead())));
        return true;
    }
    if (count != 2)
        return true;
    CMyObj* first = GetObjectAt(doc->m_selection, 0);
    CMyObj* second = GetObjectAt(doc->m_selection, 1);
    ReplaceFunctionParameterList(first, second);
    // The exchange may have deleted one of the two.
    if (!doc->ContainsObject(first) || !doc->ContainsObject(second))
        return true;
    // The swaps bring the text into second and its target into first. If both are texts and second
    // has a scheme, they change places, because ApplyTextToObject accepts only a text without a
    // scheme as its source. If neither is a text, that method refuses the pair.
    if (IsTextKind(second)) {
        if (IsTextKind(first) && second->m_scheme != nullptr)
            std::swap(first, second);
    } else if (IsTextKind(first)) {
        std::swap(first, second);
    }
    ApplyTextToObject(first, second);
    PaintPending();
    return true;
}

// Moves function parameter dependents between two objects that both have a scheme, the first being
// a list. It may delete one of them, so a caller must check that both still exist before using
// them again.
bool CKorvalineView::ReplaceFunctionParameterList(CMyObj* a, CMyObj* b)
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr || a == nullptr || b == nullptr || a == b || a->m_kind != kListObject || a->m_scheme == nullptr ||
        b->m_scheme == nullptr)
        return false;
    const int na = CountDependentsOfKind(a, kFunctionPara);
    const int nb = CountDependentsOfKind(b, kFunctionPara);
    if (na == 0 && nb == 0)
        return false;
    const bool sameScheme = a->m_scheme == b->m_scheme;
    // With na = 2 and nb = 0 the two are exchanged, so b is the one with dependents. If both have
    // some, the order of the selection stays.
    if (na > 0 && nb == 0)
        std::swap(a, b);
    // Read after the swap, since with two different schemes it must be the one belonging to the
    // final a.
    CScheme* scheme = a->m_scheme;
    if (sameScheme) {
        if (scheme->HasDependentOfKindWithMaster(a, b, kFunctionPara)) {
            MessageBoxString(kSameFunctionParameterText);
            return false;
        }
        scheme->TransferFunctionDependents(a, b);
    } else {
        scheme->MergeAndTransfer(a, b);
    }
    // An object left without a scheme by the transfer is removed. Its area is invalidated first,
    // while it still exists, and then the scheme of a is updated.
    if (b->m_scheme == nullptr) {
        InvalidateObject(b);
        doc->DeleteObject(b);
        CRect dirty(0, 0, 0, 0);
        if (a->m_scheme != nullptr)
            a->m_scheme->UpdateAll(&dirty);
        InvalidateLogicalRect(dirty, TRUE);
    }
    doc->SetModifiedFlag(TRUE);
    return false;
}

void CKorvalineView::ApplyTextToObject(CMyObj* obj, CMyObj* text)
{
    CKorvalineDoc* doc = GetDocument();
    auto* source = dynamic_cast<CTextObj*>(text);
    if (doc == nullptr || obj == nullptr || source == nullptr || text->m_kind != kText || text->m_scheme != nullptr ||
        obj == text)
        return;
    // A copy of the string is kept because the text object is deleted at the end.
    const CString t = source->m_text;
    auto* label = dynamic_cast<CTextObj*>(obj);
    auto* list = dynamic_cast<CMyList*>(obj);
    if (label != nullptr && obj->GetDepKind() == kText) {
        InvalidateObject(obj);
        label->m_text = t;
    } else if (list != nullptr && HasNumericValue(obj)) {
        InvalidateObject(obj);
        // Shift chooses which part of the list receives the text: its value text with the key
        // held, its caption without.
        if (Held(kKeyShift))
            list->m_valueText = t;
        else
            list->Caption() = t;
        list->FitBoxToText();
    } else if (obj->m_kind == kMotor) {
        if (const auto setLabel = GetViewKeyServices().motorSetLabel)
            setLabel(obj, t);
    } else if (auto* trans = dynamic_cast<CTrans*>(obj)) {
        InvalidateObject(trans);
        // A name the transformation could not measure is refused; the text
        // then stays, so nothing the user wrote is lost.
        if (trans->SetNameAndLabel(t) == 0)
            return;
    } else {
        // The target has no place for a text. Leaving here, before the deletion below, keeps the
        // text object.
        return;
    }
    obj->RecalcExtent();
    InvalidateObject(obj);
    // The source's area is invalidated before its deletion, which comes only after the target has
    // taken the string.
    InvalidateObject(text);
    doc->DeleteObject(text);
    doc->SetModifiedFlag(TRUE);
}

// --- F5, F11 and F12 --------------------------------------------------------

void CKorvalineView::OnF5Key()
{
    CMyObj* obj = GetSingleSelected(GetDocument(), nullptr);
    // Either an attached m_progAux or a program is enough; an object with neither ignores the key
    // silently.
    if (obj == nullptr || (obj->m_progAux == nullptr && obj->GetProgram() == nullptr))
        return;
    if (const auto open = GetViewKeyServices().openProgramCopy)
        open(obj);
    else
        NotAvailable();
}

void CKorvalineView::OnSheetKey(UINT key)
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    const ViewKeyServices& services = GetViewKeyServices();
    // Without Home the key changes the sheet. With Home it does nothing unless Control and Shift
    // are held as well, and then it edits the document texts.
    if (!Held(kKeyHome)) {
        if (services.changeSheetByKey != nullptr)
            services.changeSheetByKey(doc, key);
        else
            NotAvailable();
        return;
    }
    if (!Held(kKeyControl) || !Held(kKeyShift))
        return;
    if (services.editDocumentTexts == nullptr) {
        NotAvailable();
        return;
    }
    // The editor works on copies, which are written back only when it returns true. A refused edit
    // leaves all three document strings as they were.
    CString version = doc->m_strVersionText;
    CString format = doc->m_strFormat;
    CString data = doc->m_strData;
    if (services.editDocumentTexts(version, format, data)) {
        doc->m_strVersionText = version;
        doc->m_strFormat = format;
        doc->m_strData = data;
    }
}

// --- The cursor -------------------------------------------------------------

bool CKorvalineView::GetCursorLogicalPoint(CPoint* logical) const
{
    // The limits are half open: with a width of 800 the valid x runs from 0 to 799. On failure the
    // output point is left untouched.
    if (!m_cursorInside || m_cursor.x < 0 || m_cursor.y < 0 || m_cursor.x >= m_clientWidth ||
        m_cursor.y >= m_clientHeight)
        return false;
    *logical = DeviceToLogical(m_cursor);
    return true;
}

// The last position stays in m_cursor, so this flag is what stops Tab from acting at a place the
// mouse has left.
void CKorvalineView::OnMouseLeave() { m_cursorInside = false; }
