#pragma once
// The menus of the main window and the menu profile: the records made from
// the live menus (the main menu bar, then each drop-down button's menu, as
// one popup under the button's menu record), and the menus rebuilt from the
// records, with the hidden items left out and a popup that has no item left
// removed.
#include <functional>
#include <utility>
#include <vector>

#include "core/MenuProfile.h"

class QAction;
class QMenu;
class QMenuBar;

// The menus that records are made from and rebuilt into.
struct LiveMenus {
    QMenuBar* menuBar = nullptr;
    // Each drop-down button's menu with its popup resource id, in the order
    // the buttons are registered.
    std::vector<std::pair<int, QMenu*>> buttonMenus;
    // The action of a command showing caption (made or found by the owner).
    std::function<QAction*(int id, const CString& caption)> command;
    // A popup that a rebuild made, once its items are in.
    std::function<void(QMenu* popup)> popupMade;
    // The popup resource id of a menu that is filled only when it is shown:
    // its records are the first item of its resource; 0 for any other.
    std::function<int(const QMenu* menu)> dynamicMenuId;
    // The resource's first item of such a menu: its command and caption.
    std::function<std::pair<int, CString>(int menuId)> dynamicFirstItem;
};

// The caption without every '&' and without what follows a tab.
CString CleanMenuCaption(const CString& caption);
// A record with index 0 and no caption; null (after the out-of-memory
// message) when it cannot be made.
CMnItm* MakeMenuRecord(int id, int parent, int position, int type, const CString& text, int shown);
// The items of menu under the record parent, popups followed by their own
// items; every record shown.
void AddMenuItemRecords(CPtrVecList<CMnItm>& list, int parent, QMenu* menu, const LiveMenus& menus);
// list := the root, the main menu with its items, the buttons group with one
// menu record per drop-down button and their items; the buttons' tools are
// marked with " +".
void BuildMenuRecordsFromMenus(CPtrVecList<CMnItm>& list, const LiveMenus& menus);

// Every item of the menu bar and of the buttons' menus goes.
void ClearMenus(const LiveMenus& menus);
// The menus made again from the records from first on; a hidden separator
// or command becomes a placeholder. The popups made, in record order.
std::vector<QMenu*> RebuildMenusFromRecords(const CPtrVecList<CMnItm>& list, int first, const LiveMenus& menus);
// The placeholders of menu go, from the last item to the first, also in its
// popups; a popup left without items goes from its parent.
void RemovePlaceholderItems(QMenu* menu);
void RemovePlaceholderItems(QMenuBar* menuBar);
// Nothing for an empty list; otherwise the menus are cleared, made again
// from every record and the placeholders removed.
void RebuildMenus(const CPtrVecList<CMnItm>& list, const LiveMenus& menus);
