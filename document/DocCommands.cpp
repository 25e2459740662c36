// The drawing document's command map: every command the document handles,
// what it does and when its menu entry is enabled.
#include <cmath>
#include <vector>

#include "core/Cmplx.h"
#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/StandIn.h"
#include "core/CmplxElementary.h"
#include "document/DocDialogHooks.h"
#include "document/HtmlExport.h"
#include "document/InPlaceEdit.h"
#include "document/KorvalineDoc.h"
#include "document/ProgramGeneration.h"
#include "figures/Trans.h"
#include "kinds/CircleConstructions.h"
#include "kinds/FieldConstructions.h"
#include "kinds/ImplicitRoutines.h"
#include "kinds/NumberConstructions.h"
#include "kinds/UserToolRoutines.h"
#include "objects/DepData.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/CommandMap.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/HideCtrl.h"

namespace {

// Id 4000 shows every hidden set at once. Each id from 4001 to 4200 stands for one set, id 4001
// for index 0 of m_hiddenHideCtrls, so the popup can offer at most 200 single sets.
constexpr UINT kShowAllHidden = 4000;
constexpr UINT kLastShowHidden = 4200;
// The show-hidden popup: its first item is "show all", the sets follow.
constexpr int kShowAllHiddenPosition = 0;

using DocCommand = TCommandEntry<CKorvalineDoc>;

bool SelectionNotEmpty(const CKorvalineDoc& doc, UINT /*id*/) { return !doc.m_selection.IsEmpty(); }
bool SelectionOfSeveral(const CKorvalineDoc& doc, UINT /*id*/) { return doc.m_selection.GetCount() > 1; }

// The list checks take a mutable list but only read it.
CObList& SelectionOf(const CKorvalineDoc& doc) { return const_cast<CMyObjList&>(doc.m_selection); }

// A point, a value computed from it and a line, in this order.
bool SelectionForLevelPoints(const CKorvalineDoc& doc, UINT /*id*/)
{
    CObList& selection = SelectionOf(doc);
    return CheckListKindsAtLeast(selection, 3, kPoint, kReal, kLine) && ListItemDescendsFrom(selection, 0, 1);
}

// A point and a value computed from it, in this order.
bool SelectionForLevelCurve(const CKorvalineDoc& doc, UINT /*id*/)
{
    CObList& selection = SelectionOf(doc);
    return CheckListKindsAtLeast(selection, 2, kPoint, kReal) && ListItemDescendsFrom(selection, 0, 1);
}

bool SelectionOfOneCircle(const CKorvalineDoc& doc, UINT /*id*/)
{
    CObList& selection = SelectionOf(doc);
    // The count is tested first, so the head is read only from a list that has one.
    return selection.GetCount() == 1 && static_cast<const CMyObj*>(selection.GetHead())->m_kind == kCircle;
}

// The first selected screen rectangle; null without one.
CMyObj* SelectedScreenRect(const CKorvalineDoc& doc)
{
    CObList& selection = SelectionOf(doc);
    // Selection order decides here: with two rectangles selected, the one picked first is
    // returned, and SelectionForFrame and OnRestrictToFrame both work with that one.
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        auto* obj = static_cast<CMyObj*>(selection.GetNext(pos));
        if (obj->m_kind == kScreenRect)
            return obj;
    }
    return nullptr;
}

// Several objects, those in schemes all in one, and among them a screen
// rectangle that is free or clips already.
bool SelectionForFrame(const CKorvalineDoc& doc, UINT /*id*/)
{
    CObList& selection = SelectionOf(doc);
    if (selection.GetCount() < 2)
        return false;
    const CScheme* common = nullptr;
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;)
        if (!FitsCommonScheme(static_cast<const CMyObj*>(selection.GetNext(pos)), common))
            return false;
    const CMyObj* frame = SelectedScreenRect(doc);
    if (frame == nullptr)
        return false;
    // A rectangle outside any scheme, or without a record in its scheme, counts as free. Only the
    // first selected rectangle is judged, so if another dependency holds it the command stays
    // disabled even when a later rectangle would do.
    const CDepData* record = frame->m_scheme != nullptr ? frame->m_scheme->GetRecord(frame) : nullptr;
    return record == nullptr || record->m_depKind == 0 || record->m_depKind == kClipRect;
}

// A transformation and four numbers, in this order.
bool SelectionForOde(const CKorvalineDoc& doc, UINT /*id*/)
{
    const std::vector<CMyObj*> picked = ObjectListToVector(SelectionOf(doc));
    // The count has to be exactly five, and it is tested before picked[0] is read. A null first
    // entry fails the cast and is refused as well.
    if (picked.size() != 5 || dynamic_cast<CTrans*>(picked[0]) == nullptr)
        return false;
    for (size_t i = 1; i < picked.size(); ++i)
        if (picked[i] == nullptr || picked[i]->m_kind != kListObject)
            return false;
    return true;
}

// A row holds the first and last id it answers to, the action and the test that enables the menu
// entry. Only the show-hidden row spans more than one id, which is why its action passes the id on
// while the others ignore it.
const DocCommand kCommands[] = {
    {57643, 57643, [](CKorvalineDoc& d, UINT) { d.m_undo.Undo(); },
     [](const CKorvalineDoc& d, UINT) { return d.m_undo.CanUndo(); }},
    {57644, 57644, [](CKorvalineDoc& d, UINT) { d.m_undo.Redo(); },
     [](const CKorvalineDoc& d, UINT) { return d.m_undo.CanRedo(); }},
    {57642, 57642, [](CKorvalineDoc& d, UINT) { d.OnSelectAll(); },
     [](const CKorvalineDoc& d, UINT) { return d.m_objects.GetCount() > 1; }},
    {57603, 57603, [](CKorvalineDoc& d, UINT) { d.DoFileSave(); }, nullptr},
    {57604, 57604, [](CKorvalineDoc& d, UINT) { d.DoSaveAs(); }, nullptr},
    {kShowAllHidden, kLastShowHidden, [](CKorvalineDoc& d, UINT id) { d.OnShowHidden(id); },
     [](const CKorvalineDoc& d, UINT) { return !d.m_hiddenHideCtrls.IsEmpty(); }},
    {3649, 3649, [](CKorvalineDoc& d, UINT) { d.OnAlign(); }, SelectionOfSeveral},
    {3846, 3846, [](CKorvalineDoc& d, UINT) { d.OnImplicitOnLine(); }, SelectionForLevelPoints},
    {3847, 3847, [](CKorvalineDoc& d, UINT) { d.OnImplicitThroughPoint(); }, SelectionForLevelCurve},
    {3705, 3705, [](CKorvalineDoc& d, UINT) { d.OnSplitIntoRegions(); }, SelectionOfOneCircle},
    {3660, 3660, [](CKorvalineDoc& d, UINT) { d.OnRestrictToFrame(); }, SelectionForFrame},
    {3610, 3610, [](CKorvalineDoc& d, UINT) { d.OnSolveOde(); }, SelectionForOde},

    {57635, 57635, [](CKorvalineDoc& d, UINT) { d.OnEditCut(); },
     [](const CKorvalineDoc& d, UINT) { return IsInPlaceTextEditRunning() || !d.m_selection.IsEmpty(); }},
    {57634, 57634, [](CKorvalineDoc& d, UINT) { d.OnEditCopy(); },
     [](const CKorvalineDoc& d, UINT) {
         // During text editing the object selection says nothing about what would be copied, so
         // the highlighted text decides instead.
         return IsInPlaceTextEditRunning() ? InPlaceEditHasTextSelection() : !d.m_selection.IsEmpty();
     }},
    {57637, 57637, [](CKorvalineDoc& d, UINT) { d.OnEditPaste(); },
     [](const CKorvalineDoc& d, UINT) { return d.CanPaste(); }},

    {5596, 5596,
     [](CKorvalineDoc& d, UINT) {
         // The command is fetched and tested here too, because OnCommand runs an action without
         // asking its enable test.
         if (const auto generate = GetProgramGenerationCommand())
             generate(&d);
     },
     [](const CKorvalineDoc&, UINT) { return GetProgramGenerationCommand() != nullptr; }},

    {5591, 5591, [](CKorvalineDoc& d, UINT) { SaveDrawingAsHtml(d); }, nullptr},

    // The file commands (new drawing 5597, new program 5598 and 5593, open program 5600 and 5595) are the
    // application's, whatever document is active.

    {4601, 4601,
     [](CKorvalineDoc& d, UINT) { CallIfBound(GetDocumentDialogHooks().defineFunction, &d, nullptr); }, nullptr},
    {3434, 3434, [](CKorvalineDoc&, UINT) { CallIfBound(GetDocumentDialogHooks().runExternalProgram); }, nullptr},
    {3784, 3784, [](CKorvalineDoc&, UINT) { CallIfBound(GetDocumentDialogHooks().showMacros); }, nullptr},
    {4603, 4603,
     [](CKorvalineDoc& d, UINT) { CallIfBound(GetDocumentDialogHooks().showCoincidenceStudy, &d, 0); }, nullptr},

    {3436, 3436, [](CKorvalineDoc& d, UINT) { CallIfBound(GetDocumentDialogHooks().showFindReplace, &d); }, nullptr},
    {3433, 3433, [](CKorvalineDoc&, UINT) { CallIfBound(GetDocumentDialogHooks().showFindWord); }, nullptr},
    {5570, 5570, [](CKorvalineDoc& d, UINT) { CallIfBound(GetDocumentDialogHooks().describeDocument, &d); }, nullptr},

    // Min/max of the selection; a selection that fits no form is explained in a balloon.
    {3540, 3540,
     [](CKorvalineDoc& d, UINT) {
         // The build gets a list of its own, so m_selection keeps its entries and their order
         // whatever happens to the copy.
         CMyObjList selection;
         for (CMyObj* obj : ObjectListToVector(d.m_selection))
             selection.AddTail(obj);
         CMyObj* made = nullptr;
         if (BuildMinMaxSetFromSelection(selection, &made))
             return;
         CallIfBound(GetDocumentDialogHooks().showBalloon, LoadResString(kMinMaxSelectionText));
     },
     SelectionOfSeveral},

    // Ctrl+H: the selection goes into hide controls and is hidden.
    {5662, 5662,
     [](CKorvalineDoc& d, UINT) {
         // What goes out of sight comes back with one Ctrl+Z.
         const ContentUndoStep step(&d);
         // The undo step has to exist before the first object is hidden, and it lives until the
         // end of the action, so hiding and the modified mark both fall inside it.
         HideSelectionInHideCtrls(&d, &d.m_selection);
         d.SetModifiedFlag(TRUE);
     },
     SelectionNotEmpty},

};

// Rebuilds the show-hidden menu after "show all" from the hidden hide
// controls when their number changed.
void RebuildShowHiddenMenu(const CKorvalineDoc& doc, CMenu* menu, int& shownCount)
{
    const int count = doc.m_hiddenHideCtrls.GetCount();
    // The first entry must carry id 4000, which tells the show-hidden popup from other menus. When
    // the menu is missing or a different one, shownCount stays as it was, so a later update with
    // the right popup still rebuilds it.
    if (count == shownCount || menu == nullptr || menu->GetMenuItemID(kShowAllHiddenPosition) != kShowAllHidden)
        return;
    // Deleting from the end keeps the positions of the entries still to be deleted valid. Position
    // 0, the entry for all sets, is left in place.
    for (int pos = menu->GetMenuItemCount() - 1; pos > kShowAllHiddenPosition; --pos)
        menu->DeleteMenu(pos);
    // Ids follow the order of the list, and OnShowHidden relies on that to find the control again:
    // the third control gets id 4003, which leads back to index 2. Changing the order on one side
    // alone would show the wrong set.
    UINT id = kShowAllHidden + 1;
    for (CMyObj* control : ObjectListToVector(doc.m_hiddenHideCtrls)) {
        if (id > kLastShowHidden)
            break;
        CString text;
        GetListObjectText(control, text);
        menu->AppendMenu(id++, text);
    }
    // The full count is kept even when the loop stopped at the last id. With 250 controls the menu
    // holds 200 of them, and the next update finds 250 equal to 250 and leaves the menu alone.
    shownCount = count;
}

void MoveTextBy(CMyObj* obj, const Ccmplx& shift)
{
    obj->Update(false);
    obj->Translate(shift);
    // Translate moves the text by the exact shift, while UpdateParameters receives it in whole
    // units. Halves round away from zero, so a shift of 2.5 is passed as 3 and one of -2.5 as -3.
    obj->UpdateParameters(static_cast<int>(std::lround(shift.x)), static_cast<int>(std::lround(shift.y)));
    obj->Update(false);
}

} // namespace

std::vector<CommandRange> CKorvalineDoc::CommandRanges() { return CommandEntryRanges(kCommands, kShowAllHidden); }

// The result tells whether the id belongs to this document, not whether anything changed. The
// enable test is not consulted, so a handler that needs a certain selection or a view has to check
// for it itself.
bool CKorvalineDoc::OnCommand(UINT id)
{
    const DocCommand* command = FindCommandEntry(kCommands, id);
    if (command == nullptr)
        return false;
    if (command->run != nullptr)
        command->run(*this, id);
    return true;
}

bool CKorvalineDoc::OnUpdateCommand(CCmdUI* ui)
{
    const DocCommand* command = ui != nullptr ? FindCommandEntry(kCommands, ui->m_nID) : nullptr;
    if (command == nullptr)
        return false;
    // Enabling comes before the menu is rebuilt, because the rebuild deletes every entry after the
    // first, and the one that ui stands for may be among them.
    ui->Enable(command->IsEnabled(*this, ui->m_nID) ? TRUE : FALSE);
    // The first id of the row is compared, not the id asked about, so an update for any entry from
    // 4000 to 4200 can bring the popup up to date.
    if (command->first == kShowAllHidden)
        RebuildShowHiddenMenu(*this, ui->m_pMenu, s_shownHiddenCount);
    return true;
}

void CKorvalineDoc::OnSelectAll()
{
    if (IsInPlaceTextEditRunning()) {
        SelectAllInPlaceText();
        return;
    }
    DeselectAll();
    SelectList(m_objects);
    // The sheet axes do not take part in a selection of everything. The flag on the object and the
    // entry in m_selection record the same fact, so both are taken back together.
    if (CMyObj* axes = GetSheetAxes()) {
        axes->m_selected = 0;
        RemoveObject(m_selection, axes);
    }
    RedrawSelectionInViews(nullptr);
    SetModifiedFlag(TRUE);
}

void CKorvalineDoc::OnShowHidden(UINT id)
{
    if (m_hiddenHideCtrls.IsEmpty())
        return;
    m_undo.PushState();
    bool shown = false;
    if (id == kShowAllHidden) {
        while (!m_hiddenHideCtrls.IsEmpty()) {
            // The control leaves the list before it is shown, so each pass shortens the list and
            // the loop comes to an end.
            m_hiddenHideCtrls.RemoveHead()->SetHidden(false);
            shown = true;
        }
    } else {
        // Id 4001 gives index 0 and id 4005 gives index 4. An index past the end yields a null
        // position, and then no control is touched.
        POSITION pos = m_hiddenHideCtrls.FindIndex(static_cast<int>(id - kShowAllHidden) - 1);
        if (pos != nullptr) {
            // The control is read before its entry is removed, since the position is no longer
            // valid afterwards.
            CMyObj* control = m_hiddenHideCtrls.GetAt(pos);
            m_hiddenHideCtrls.RemoveAt(pos);
            control->SetHidden(false);
            shown = true;
        }
    }
    // Asking for a set that is not there changes nothing.
    if (!shown)
        return;
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr, 0);
}

// Works in one of two ways. If a line is selected, the first one is the target and each selected
// text moves onto it. Otherwise the first selected object, of whatever kind, gives the reference
// corner. In both cases only texts move, and other selected objects stay where they are.
void CKorvalineDoc::OnAlign()
{
    CKorvalineView* view = GetFirstView();
    if (view == nullptr || m_selection.GetCount() < 2)
        return;
    // The texts moved are one undo step.
    const ContentUndoStep step(this);
    const std::vector<CMyObj*> selected = ObjectListToVector(m_selection);
    CMyObj* line = nullptr;
    for (CMyObj* obj : selected)
        if (obj != nullptr && obj->m_kind == kLine) {
            line = obj;
            break;
        }
    if (line != nullptr) {
        const Ccmplx ends[2] = {line->GetPoint(0), line->GetPoint(1)};
        for (CMyObj* obj : selected) {
            if (obj == nullptr || obj == line || obj->m_kind != kText)
                continue;
            Ccmplx foot;
            ProjectOnLinePair(obj->m_a, ends, foot);
            // The shift runs from the text's anchor m_a to its foot on the line, so a text whose
            // anchor already lies there gets a zero shift.
            MoveTextBy(obj, foot - obj->m_a);
        }
        return;
    }
    CMyObj* reference = selected.front();
    if (reference == nullptr)
        return;
    const Ccmplx corner = reference->m_a;
    const bool horizontally = IsKeyHeld(kVirtualKeyControl);
    for (CMyObj* obj : selected) {
        if (obj == nullptr || obj->m_kind != kText)
            continue;
        // With Ctrl held the texts move sideways to a common x, otherwise up or down to a common
        // y. For a corner at (10, 40), a text at (25, 90) goes to (25, 40), or with Ctrl to (10,
        // 90). A reference that is itself a text gets a zero shift.
        const Ccmplx shift = horizontally ? Ccmplx(corner.x - obj->m_a.x, 0.0) : Ccmplx(0.0, corner.y - obj->m_a.y);
        MoveTextBy(obj, shift);
    }
}

// The builds report their own failures; a selection that does not fit
// changes nothing.
void CKorvalineDoc::OnImplicitOnLine()
{
    // The selection is tested before the undo state is pushed, so a refused command adds no step
    // to the history. The id only fills the parameter that the command table requires.
    if (!SelectionForLevelPoints(*this, 3846))
        return;
    m_undo.PushState();
    BuildImplicitOnLine(m_selection);
}

void CKorvalineDoc::OnImplicitThroughPoint()
{
    if (!SelectionForLevelCurve(*this, 3847))
        return;
    m_undo.PushState();
    BuildImplicitThrough(m_selection);
}

void CKorvalineDoc::OnSplitIntoRegions()
{
    CMyObj* circle = nullptr;
    if (GetFirstView() == nullptr || !SelectionOfOneCircle(*this, 3705))
        return;
    circle = static_cast<CMyObj*>(m_selection.GetHead());
    int count = 0;
    // With two or more kPointOn dependents on the circle, count stays 0 and s_circleSectors is not
    // used. With fewer, s_circleSectors gives the number of parts, and a value below 2 ends the
    // command before an undo state is pushed.
    if (CountDependentsOfKind(circle, kPointOn) < 2) {
        count = s_circleSectors;
        if (count < 2)
            return;
    }
    m_undo.PushState();
    BuildDivideCircleGroup(circle, count);
    UpdateAllViews(nullptr);
}

void CKorvalineDoc::OnRestrictToFrame()
{
    if (GetFirstView() == nullptr || !SelectionForFrame(*this, 3660))
        return;
    m_undo.PushState();
    // SelectionForFrame has just found a rectangle in this same selection, so the second argument
    // is not null here.
    RestrictToFrame(m_selection, SelectedScreenRect(*this));
    UpdateAllViews(nullptr);
}

void CKorvalineDoc::OnSolveOde()
{
    if (!SelectionForOde(*this, 3610))
        return;
    m_undo.PushState();
    BuildODESolutionOneSecond(m_selection);
}

BOOL CKorvalineDoc::DoFileSave()
{
    // Text editing ends first, so that an edit still open is finished before the drawing is
    // written.
    EndInPlaceTextEdit();
    if (GetPathName().IsEmpty())
        return DoSaveAs();
    if (!OnSaveDocument(GetPathName().GetString()))
        return FALSE;
    // The undo history goes only once the file has been written. A failed save returns earlier and
    // keeps every step.
    m_undo.Clear();
    return TRUE;
}
