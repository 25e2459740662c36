#pragma once
// The menus of the drawing view: the object context menu, the macro menu of
// an empty place, the candidate menu of a click on several objects. What
// the entries hold and do belongs to higher layers (the context-menu
// preferences, the macros, the scheme dialog), bound through the hooks
// below at start-up. The popup itself is shown by a runner that tests
// replace.
#include "core/Cmplx.h"
#include "platform/CmdTarget.h"
#include "platform/ObList.h"
#include "platform/Rect.h"
#include "platform/Types.h"

class CKorvalineView;
class CMyObj;

// Command ids of the view's menus.
constexpr UINT kObjectMenuFirst = 4961; // the candidate menu, one item per object
constexpr UINT kObjectMenuLast = 5060;
constexpr int kObjectMenuMaxItems = 50;
constexpr UINT kContextMenuFirst = 5851; // the object context menu; item 0 names the kind
constexpr UINT kContextMenuLast = 5900;
constexpr UINT kMacroMenuFirst = 6101;
constexpr UINT kMacroMenuLast = 6200;

// Bound at start-up by the shell: the context-menu preferences, the frame,
// the macros and the scheme dialog.
struct ViewMenuHooks {
    // Fills the object context popup: item 0 the kind's name (5851), then
    // the actions (5851 + i). Unbound: the kind's name alone.
    void (*buildObjectMenu)(CMenu* popup, CMyObj* obj) = nullptr;
    // Runs a chosen entry of the object context menu on the object with its
    // nearest side and vertex.
    void (*runContextEntry)(UINT id, CMyObj* obj, int segment, int vertex, CKorvalineView* view) = nullptr;
    // Appends the macros to the empty-place popup; false when there is none.
    bool (*appendMacroItems)(CMenu* popup) = nullptr;
    void (*runMacro)(CKorvalineView* view, UINT id) = nullptr;
    // The dependency dialog of the object's scheme at the world point.
    void (*showSchemeDialog)(CMyObj* obj, const Ccmplx& point) = nullptr;
    // The view's frame comes to the front.
    void (*activateFrame)(CKorvalineView* view) = nullptr;
};

void SetViewMenuHooks(const ViewMenuHooks& hooks);
const ViewMenuHooks& GetViewMenuHooks();

// Shows menu as a popup at the screen point and answers the chosen command
// id, 0 when nothing was chosen.
using PopupMenuRunner = UINT (*)(CKorvalineView* view, const CMenu& menu, CPoint screen);
// Null puts back the runner that shows a real popup.
void SetPopupMenuRunner(PopupMenuRunner runner);
// The runner put in place of the real popup, null when there is none.
PopupMenuRunner GetPopupMenuRunner();
UINT TrackViewPopupMenu(CKorvalineView* view, const CMenu& menu, CPoint screen);

// The candidate menu's items: the kind's Greek name, a blank and the name,
// for the first 50 objects, ids 4961 + i.
void BuildCandidateMenu(CMenu* menu, CObList& candidates);
