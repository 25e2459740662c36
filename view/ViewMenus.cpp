/*
 * Runs the right-button menus of the drawing view, from finding the clicked object to carrying out
 * the chosen entry. OnContextMenu picks the object, stores it with its nearest vertex, lets a hook
 * fill the menu and passes the returned id to OnCommand. OnCommand sorts ids by range into
 * candidate choices, object entries and macros, and runs the latter two through hooks inside an
 * undo step. The hooks and an optional menu runner are file-wide state set from outside. With
 * Shift, the right button shows names and point numbers until it is released.
 */
#include "view/ViewMenus.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "platform/StringIds.h"
#include "view/ViewWidget.h"

#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/StandIn.h"
#include "core/CmplxPointArrays.h"
#include "core/Tolerance.h"
#include "document/KorvalineDoc.h"
#include "document/Undo.h"
#include "objects/ObjectLists.h"
#include "objects/Picking.h"
#include "objects/ProgAux.h"
#include "platform/DC.h"
#include "platform/Messages.h"
#include "textobjects/MyList.h"
#include "view/CuMenu.h"
#include "view/KorvalineView.h"
#include "view/PickableObjects.h"
#include "platform/Hooks.h"

namespace {

ViewMenuHooks s_hooks;
// Null means that the Qt menu is used; a runner set here replaces it for every call of
// TrackViewPopupMenu.
PopupMenuRunner s_runner = nullptr;
// Each listed hook carries a test that reads s_hooks, which is why s_hooks is defined above them.
// Where a test names two functions, one alone does not count as set.
const ListedHook kMenuFrameHookListed("SetViewMenuHooks.activateFrame", "view/ViewMenus.h", s_hooks, [](const auto& h) {
    return h.activateFrame != nullptr;
});
const ListedHook kSchemeDialogHookListed(
    "SetViewMenuHooks.showSchemeDialog", "view/ViewMenus.h", s_hooks, [](const auto& h) {
        return h.showSchemeDialog != nullptr;
    });
const ListedHook kMacroMenuHooksListed("SetViewMenuHooks.macros", "view/ViewMenus.h", s_hooks, [](const auto& h) {
    return h.appendMacroItems != nullptr && h.runMacro != nullptr;
});
const ListedHook kViewMenuHooksListed("SetViewMenuHooks", "view/ViewMenus.h", s_hooks, [](const auto& h) {
    return h.buildObjectMenu != nullptr && h.runContextEntry != nullptr;
});

// The point attachment whose text is shown under a point's name.
constexpr int kAttachmentWithText = 101;
// Defining points numbered on the screen.
constexpr int kMostNumberedPoints = 19;
constexpr UINT kDefaultBeep = 0;

UINT RunQtMenu(CKorvalineView* view, const CMenu& menu, CPoint screen)
{
    // The popup lives on the stack and exec waits for the choice, so the chosen action is still
    // valid when its id is read. Closing the menu gives 0, so no entry may use 0 as its id.
    QMenu popup(view != nullptr ? view->GetWidget() : nullptr);
    for (const CMenu::Item& item : menu.m_items) {
        QAction* action = popup.addAction(item.text.ToQString());
        action->setData(item.id);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    const QAction* chosen = popup.exec(QPoint(screen.x, screen.y));
    return chosen != nullptr ? chosen->data().toUInt() : 0;
}

// The world point of a client point of view.
Ccmplx WorldOf(const CKorvalineView& view, CPoint client)
{
    const CPoint logical = view.DeviceToLogical(client);
    return DeviceToWorld(logical.x, logical.y);
}

// The shown object under the client point, the sheet axes aside (their box
// is the whole sheet); with several, the one chosen in the candidate menu.
CMyObj* ContextObjectAt(CKorvalineView& view, CKorvalineDoc* doc, CPoint client, const Ccmplx& world)
{
    CObList accepted;
    CVec<int> values;
    const int count = FilterPickableObjectsAt(doc, world, 1, &accepted, &values);
    // A single hit is taken without asking, and no hit gives null, which leads OnContextMenu to
    // the macro menu.
    if (count <= 1)
        return count == 1 ? GetObjectAt(accepted, 0) : nullptr;
    CPoint screen = client;
    view.ClientToScreen(&screen);
    return GetObjectAt(accepted, ChooseCandidateInView(&view, screen.x, screen.y, accepted, values));
}

} // namespace

void SetViewMenuHooks(const ViewMenuHooks& hooks) { s_hooks = hooks; }

const ViewMenuHooks& GetViewMenuHooks() { return s_hooks; }

void SetPopupMenuRunner(PopupMenuRunner runner) { s_runner = runner; }

PopupMenuRunner GetPopupMenuRunner() { return s_runner; }

UINT TrackViewPopupMenu(CKorvalineView* view, const CMenu& menu, CPoint screen)
{
    // An empty menu is not opened and returns 0, the same answer as a menu closed without a
    // choice.
    if (menu.GetMenuItemCount() == 0)
        return 0;
    return s_runner != nullptr ? s_runner(view, menu, screen) : RunQtMenu(view, menu, screen);
}

void BuildCandidateMenu(CMenu* menu, CObList& candidates)
{
    // The menu object is built without document or view, only to take its entries.
    const CuMenu candidateMenu(nullptr, nullptr, candidates, CVec<int>());
    *menu = candidateMenu.Items();
}

// --- The view's side ---------------------------------------------------------

void CKorvalineView::ClientToScreen(CPoint* point) const
{
    // Without a widget the point keeps its client coordinates.
    if (m_widget == nullptr)
        return;
    const QPoint global = m_widget->viewport()->mapToGlobal(QPoint(point->x, point->y));
    *point = CPoint(global.x(), global.y());
}

CMyObj* CKorvalineView::GetContextObject() const
{
    CKorvalineDoc* doc = GetDocument();
    // The stored pointer is only compared with null, never followed. The object is looked up again
    // by identity, so one deleted in the meantime gives null instead of a dangling pointer.
    return doc != nullptr && m_pContextObj != nullptr ? FindByIdentity(doc->m_objects, m_contextIdentity) : nullptr;
}

void CKorvalineView::ChooseCandidate(int x, int y, CObList& candidates, CVec<int>& parts)
{
    // Reset first, so that -1 remains if the menu is closed. A choice reaches this variable
    // through OnCommand below.
    s_chosenCandidate = -1;
    CuMenu menu(GetDocument(), this, candidates, parts);
    const UINT id = menu.Track(CPoint(x, y));
    // The keys come back to the drawing the menu was asked for.
    if (m_widget != nullptr)
        m_widget->setFocus();
    if (id != 0)
        OnCommand(id);
}

bool CKorvalineView::OnCommand(UINT id)
{
    if (id >= kObjectMenuFirst && id <= kObjectMenuLast) {
        // The id's distance from the range start is the candidate's index: kObjectMenuFirst + 2
        // gives 2.
        s_chosenCandidate = static_cast<int>(id - kObjectMenuFirst);
        return true;
    }
    // What an entry builds or changes is one undo step of its own, so that
    // Ctrl+Z does not take the step before it away too; an entry that
    // changes nothing stored (a selection, a tool chosen) makes none.
    if (id >= kContextMenuFirst && id <= kContextMenuLast) {
        CMyObj* obj = GetContextObject();
        // If the object is gone or no hook is set, no undo step is opened, but the id still counts
        // as handled.
        if (obj != nullptr && s_hooks.runContextEntry != nullptr) {
            const ContentUndoStep step(GetDocument());
            s_hooks.runContextEntry(id, obj, m_contextSegment, m_contextVertex, this);
        }
        return true;
    }
    if (id >= kMacroMenuFirst && id <= kMacroMenuLast) {
        if (s_hooks.runMacro != nullptr) {
            const ContentUndoStep step(GetDocument());
            s_hooks.runMacro(this, id);
        }
        return true;
    }
    return false;
}

void CKorvalineView::OnContextMenu(CPoint point, UINT flags)
{
    // Cleared before any early return, so an object from an earlier menu cannot be acted on.
    m_pContextObj = nullptr;
    m_contextIdentity = 0;
    if (s_hooks.activateFrame != nullptr)
        s_hooks.activateFrame(this);
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    doc->ActivateSheet();
    const Ccmplx world = WorldOf(*this, point);
    CMyObj* obj = ContextObjectAt(*this, doc, point, world);
    CPoint screen = point;
    ClientToScreen(&screen);
    const bool shift = (flags & kMouseShift) != 0;
    if (obj != nullptr && shift) {
        if (obj->m_scheme == nullptr)
            MessageBoxString(kNoSchemeMessage);
        else if (s_hooks.showSchemeDialog != nullptr)
            s_hooks.showSchemeDialog(obj, world);
        else
            ShowMessage(CString(kNotAvailableText));
        return;
    }
    if (obj != nullptr) {
        CMenu popup;
        // Entry 0 must exist before the menu is filled: without a building hook the kind's name is
        // written into m_items[0].
        popup.AppendMenu(kContextMenuFirst, CString());
        // The object, its identity, the world point and the nearest vertex are stored before the
        // menu opens, because OnCommand reads the context from these members.
        m_pContextObj = obj;
        m_contextIdentity = obj->GetIdentity();
        m_contextPoint = world;
        NearestVertexInfo(obj, world, &m_contextSegment, &m_contextVertex);
        if (s_hooks.buildObjectMenu != nullptr) {
            s_hooks.buildObjectMenu(&popup, obj);
        } else {
            GetKindGreekName(obj->m_kind, popup.m_items[0].text);
        }
        if (const UINT id = TrackViewPopupMenu(this, popup, screen))
            OnCommand(id);
        return;
    }
    if (shift)
        return;
    CMenu popup;
    popup.AppendMenu(kMacroMenuFirst, CString());
    if (s_hooks.appendMacroItems == nullptr || !s_hooks.appendMacroItems(&popup)) {
        MessageBeep(kDefaultBeep);
        return;
    }
    if (const UINT id = TrackViewPopupMenu(this, popup, screen))
        OnCommand(id);
}

void CKorvalineView::OnRButtonDown(UINT flags, CPoint /*point*/)
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    doc->ActivateSheet();
    m_bShowLabels = 0;
    if ((flags & kMouseShift) == 0)
        return;
    // Set before the device context is fetched, so releasing the button clears the flag and
    // repaints even if nothing was drawn.
    m_bShowLabels = 1;
    CDC* dc = GetClientDC();
    if (dc == nullptr)
        return;
    OnPrepareDC(dc);
    ShowNamesAndPointNumbers(dc);
    ReleaseClientDC(dc);
}

void CKorvalineView::OnRButtonUp(UINT flags, CPoint point)
{
    // The names are painted away before the menu opens, since the menu waits for the user.
    if (m_bShowLabels != 0) {
        m_bShowLabels = 0;
        InvalidateRect(nullptr, FALSE);
        PaintPending();
    }
    OnContextMenu(point, flags);
}

void CKorvalineView::ShowNamesAndPointNumbers(CDC* dc)
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    const std::vector<CMyObj*> objects = ObjectListToVector(doc->m_objects);
    // Saving and restoring the context keeps the transparent background mode from reaching later
    // drawing.
    const int saved = dc->SaveDC();
    dc->SetBkMode(TRANSPARENT);
    // Starts at 1 to pass over the sheet axes, which hold the first place.
    for (size_t i = 1; i < objects.size(); ++i) {
        CMyObj* obj = objects[i];
        // A list draws lines to the objects it depends on instead of a name.
        if (auto* list = dynamic_cast<CMyList*>(obj); list != nullptr && obj->m_kind == kListObject) {
            list->DrawMasterLinks(dc);
            continue;
        }
        const int count = obj->GetPointCount();
        if (count < 1)
            continue;
        if (obj->m_kind == kMotor) {
            if (auto* motor = dynamic_cast<CMotionObj*>(obj))
                motor->DrawLinks(dc, this);
            continue;
        }
        const CPoint p = WorldToDevicePoint(obj->GetPoint(0));
        dc->TextOut(p.x - 10, p.y, obj->m_name);
        if (obj->m_kind == kPoint && obj->m_progAux != nullptr && obj->m_progAux->m_kind == kAttachmentWithText)
            dc->TextOut(p.x - 10, p.y + 14, obj->m_progAux->m_text);
        // An object with 19 points is numbered 0 to 18; one with 20 shows its name only.
        if (count > kMostNumberedPoints)
            continue;
        for (int v = 0; v < count; ++v) {
            const CPoint q = WorldToDevicePoint(obj->GetPoint(v));
            CString number;
            number.Format("%d", v);
            dc->TextOut(q.x, q.y + 10, number);
        }
    }
    dc->RestoreDC(saved);
}
