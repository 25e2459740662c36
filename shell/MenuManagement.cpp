/*
 * Turns the live Qt menus into a flat list of records and builds the menus again from such a list.
 * BuildMenuRecordsFromMenus walks the menu bar and then the button menus depth first; a record
 * names its parent by list index, so a parent stands before its children. RebuildMenus goes the
 * other way: it empties the menus, fills them in one pass over the records, strips the
 * placeholders that hidden items left, and only then reports the popups that remain. The button
 * menus must keep the order they had when the records were made, because a button is found again
 * by its position.
 */
#include "shell/MenuManagement.h"

#include <map>
#include <new>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "shell/MenuTable.h"

namespace {

// Takes ownership of record: it goes into the list, or is deleted when Add fails. A null record
// gives -1 too, so the result of MakeMenuRecord can be passed in directly. The index stored is the
// list position, which children then use as their parent.
int AppendMenuRecord(CPtrVecList<CMnItm>& list, CMnItm* record)
{
    if (record == nullptr)
        return -1;
    const int index = list.Add(record);
    if (index < 0) {
        delete record;
        return -1;
    }
    record->m_index = index;
    return index;
}

int CommandIdOf(const QAction* action)
{
    bool ok = false;
    const int id = action->data().toInt(&ok);
    return ok ? id : 0;
}

// CommandIdOf reads this data id to tell a placeholder from a command, and the parent set here is
// the second thing RemovePlaceholdersOf tests before it deletes one.
QAction* MakePlaceholder(QObject* owner)
{
    auto* placeholder = new QAction(QStringLiteral(" "), owner);
    placeholder->setData(kMenuPlaceholderId);
    return placeholder;
}

// Records keep captions without their '&'; a popup the menu table knows gets
// its table title back, so that Alt and a letter still open it.
QString PopupTitleForRecord(const CString& text)
{
    // The main menu's own definition has no title, hence the null test. Table titles are cleaned
    // before comparing: "&Αρχείο" becomes "Αρχείο", matches the record and is returned with its
    // '&'.
    for (const MenuDef& def : MenuDefs())
        if (def.title != nullptr && CleanMenuCaption(CString::FromUtf8(def.title)) == text)
            return QString::fromUtf8(def.title);
    return text.ToQString();
}

bool IsButtonMenu(const LiveMenus& menus, const QMenu* menu)
{
    for (const auto& [resource, buttonMenu] : menus.buttonMenus)
        if (buttonMenu == menu)
            return true;
    return false;
}

} // namespace

CString CleanMenuCaption(const CString& caption)
{
    CString text = caption;
    text.Remove('&');
    // The shortcut goes together with the tab: "&Save", a tab and "Ctrl+S" end as "Save".
    if (const int tab = text.Find('\t'); tab >= 0)
        text = text.Left(tab);
    return text;
}

CMnItm* MakeMenuRecord(int id, int parent, int position, int type, const CString& text, int shown)
{
    auto* record = new (std::nothrow) CMnItm;
    if (record == nullptr) {
        ErrorOutOfMemory(kNewNodeText);
        return nullptr;
    }
    record->m_id = id;
    record->m_parent = parent;
    record->m_position = position;
    record->m_type = type;
    record->m_text = text;
    record->m_shown = shown;
    return record;
}

// A popup's record is added before the recursive call for its items, which use the index just
// returned as their parent. If that record cannot be added, its whole branch is left out.
void AddMenuItemRecords(CPtrVecList<CMnItm>& list, int parent, QMenu* menu, const LiveMenus& menus)
{
    if (menu == nullptr)
        return;
    // A menu filled when it is shown stands as its resource's first item.
    if (const int dynamic = menus.dynamicMenuId ? menus.dynamicMenuId(menu) : 0; dynamic != 0 && menus.dynamicFirstItem) {
        const auto [id, caption] = menus.dynamicFirstItem(dynamic);
        if (CMnItm* record = MakeMenuRecord(id, parent, 0, kMenuRecordCommand, CleanMenuCaption(caption), 1)) {
            record->m_caption = caption;
            AppendMenuRecord(list, record);
        }
        return;
    }
    int position = 0;
    for (QAction* action : menu->actions()) {
        const CString caption = CString::FromQString(action->text());
        if (QMenu* sub = action->menu()) {
            const int index = AppendMenuRecord(
                list, MakeMenuRecord(-1, parent, position, kMenuRecordPopup, CleanMenuCaption(caption), 1));
            if (index >= 0)
                AddMenuItemRecords(list, index, sub, menus);
        } else if (action->isSeparator()) {
            AppendMenuRecord(list, MakeMenuRecord(0, parent, position, kMenuRecordSeparator,
                                                  LoadResString(kSeparatorRecordText), 1));
        } else {
            const int id = CommandIdOf(action);
            if (id < 1)
                continue; // an entry of no command holds no place of its own
            if (CMnItm* record = MakeMenuRecord(id, parent, position, kMenuRecordCommand, CleanMenuCaption(caption), 1)) {
                record->m_caption = caption;
                AppendMenuRecord(list, record);
            }
        }
        // Popups, separators and commands each take a place; for a popup, an entry of no command
        // and a command the positions are 0, none and 1.
        ++position;
    }
}

void BuildMenuRecordsFromMenus(CPtrVecList<CMnItm>& list, const LiveMenus& menus)
{
    ClearMenuRecords(list);
    // The root has to land at index 0, since the main menu and the buttons group name 0 as their
    // parent.
    if (AppendMenuRecord(list, MakeMenuRecord(0, -1, 0, kMenuRecordRoot, LoadResString(kRootRecordText), 1)) != 0)
        return;
    const int main = AppendMenuRecord(
        list, MakeMenuRecord(kMainMenuRecordId, 0, 0, kMenuRecordMenu, LoadResString(kMainMenuRecordText), 1));
    if (main >= 0 && menus.menuBar != nullptr) {
        int position = 0;
        for (QAction* action : menus.menuBar->actions()) {
            if (QMenu* popup = action->menu()) {
                const int index = AppendMenuRecord(list, MakeMenuRecord(-1, main, position, kMenuRecordPopup,
                                                                        CleanMenuCaption(CString::FromQString(popup->title())), 1));
                if (index >= 0)
                    AddMenuItemRecords(list, index, popup, menus);
                ++position;
            }
        }
    }
    const int group = AppendMenuRecord(
        list, MakeMenuRecord(kButtonsGroupRecordId, 0, 1, kMenuRecordButtons, LoadResString(kButtonsRecordText), 1));
    for (size_t k = 0; group >= 0 && k < menus.buttonMenus.size(); ++k) {
        const auto& [resource, menu] = menus.buttonMenus[k];
        const CString title = menu != nullptr ? CleanMenuCaption(CString::FromQString(menu->title())) : CString();
        // The position k is what RebuildMenusFromRecords later uses to index buttonMenus. A null
        // menu still gets its two records, but no items.
        const int button = AppendMenuRecord(
            list, MakeMenuRecord(resource, group, static_cast<int>(k), kMenuRecordMenu, title + " Btn", 1));
        if (button < 0)
            continue;
        const int popup = AppendMenuRecord(list, MakeMenuRecord(-1, button, 0, kMenuRecordPopup, title, 1));
        if (popup >= 0)
            AddMenuItemRecords(list, popup, menu, menus);
    }
    MarkButtonTools(list);
}

// Clearing a menu does not destroy the popups in it, so they are deleted here, and only from the
// event loop, which lets a handler started from one of them finish. The button menus themselves
// are just emptied, because the rebuild fills the same objects again.
void ClearMenus(const LiveMenus& menus)
{
    if (menus.menuBar != nullptr) {
        for (QAction* action : menus.menuBar->actions()) {
            if (QMenu* popup = action->menu())
                popup->deleteLater();
        }
        menus.menuBar->clear();
    }
    for (const auto& [resource, menu] : menus.buttonMenus) {
        if (menu == nullptr)
            continue;
        for (QAction* action : menu->actions()) {
            if (QMenu* popup = action->menu())
                popup->deleteLater();
        }
        menu->clear();
    }
}

// A popup must come before its children and lie at or after first; otherwise it is not in the map
// and the children are skipped. The map is filled by list position but searched by m_index, so the
// two must agree.
std::vector<QMenu*> RebuildMenusFromRecords(const CPtrVecList<CMnItm>& list, int first, const LiveMenus& menus)
{
    std::vector<QMenu*> made;
    // The menu made (or taken) for each popup record.
    std::map<int, QMenu*> popups;
    for (int i = first < 0 ? 0 : first; i < list.GetCount(); ++i) {
        const CMnItm* record = list.GetAt(i);
        const CMnItm* parent = list.GetAt(record->m_parent);
        if (parent == nullptr)
            continue;
        if (record->m_type == kMenuRecordPopup) {
            QMenu* popup = nullptr;
            if (parent->m_type == kMenuRecordPopup) {
                const auto owner = popups.find(parent->m_index);
                if (owner == popups.end())
                    continue;
                popup = new QMenu(PopupTitleForRecord(record->m_text), owner->second);
                owner->second->addMenu(popup);
            } else if (parent->m_type == kMenuRecordMenu && parent->m_id == kMainMenuRecordId) {
                if (menus.menuBar == nullptr)
                    continue;
                popup = new QMenu(PopupTitleForRecord(record->m_text), menus.menuBar);
                menus.menuBar->addMenu(popup);
            } else if (parent->m_type == kMenuRecordMenu && record->m_position == 0) {
                // A button's menu holds one popup: the button's own menu.
                const int button = parent->m_position;
                // The position must still lead to a button with the same resource id: a record
                // with position 3 and id 5923 is used only if buttonMenus[3] carries 5923.
                // Otherwise the popup is skipped, and its items with it.
                if (button < 0 || button >= static_cast<int>(menus.buttonMenus.size()) ||
                    menus.buttonMenus[static_cast<size_t>(button)].first != parent->m_id)
                    continue;
                popup = menus.buttonMenus[static_cast<size_t>(button)].second;
                if (popup == nullptr)
                    continue;
                popup->setTitle(record->m_text.ToQString());
            }
            if (popup == nullptr)
                continue;
            popups[i] = popup;
            made.push_back(popup);
            continue;
        }
        if (record->m_type != kMenuRecordSeparator && record->m_type != kMenuRecordCommand)
            continue;
        const auto owner = popups.find(parent->m_index);
        if (owner == popups.end())
            continue;
        QMenu* menu = owner->second;
        // Only separators and commands are tested for m_shown. A popup is made whatever its own
        // flag says, and goes later if nothing is left in it.
        if (record->m_shown == 0)
            menu->addAction(MakePlaceholder(menu));
        else if (record->m_type == kMenuRecordSeparator)
            menu->addSeparator();
        else if (QAction* action = menus.command ? menus.command(record->m_id, record->m_caption) : nullptr)
            menu->addAction(action);
    }
    return made;
}

namespace {

// The placeholders of owner's popups removed, and the popups they leave
// empty; with ownItems, owner's own placeholder items too (a menu has them,
// the menu bar holds only popups).
void RemovePlaceholdersOf(QWidget* owner, bool ownItems)
{
    const QList<QAction*> actions = owner->actions();
    for (qsizetype i = actions.size() - 1; i >= 0; --i) {
        QAction* action = actions[i];
        if (QMenu* popup = action->menu()) {
            // Inner popups are cleaned first, so emptiness travels upward: a popup whose only
            // entry is a popup of hidden items loses that entry and is then removed itself.
            RemovePlaceholdersOf(popup, true);
            if (popup->actions().isEmpty()) {
                owner->removeAction(action);
                popup->deleteLater();
            }
        } else if (ownItems && CommandIdOf(action) == kMenuPlaceholderId && action->parent() == owner) {
            // removeAction only detaches the action, so it is deleted as well.
            owner->removeAction(action);
            delete action;
        }
    }
}

} // namespace

void RemovePlaceholderItems(QMenu* menu)
{
    if (menu != nullptr)
        RemovePlaceholdersOf(menu, true);
}

void RemovePlaceholderItems(QMenuBar* menuBar)
{
    if (menuBar != nullptr)
        RemovePlaceholdersOf(menuBar, false);
}

void RebuildMenus(const CPtrVecList<CMnItm>& list, const LiveMenus& menus)
{
    if (list.IsEmpty())
        return;
    ClearMenus(menus);
    const std::vector<QMenu*> made = RebuildMenusFromRecords(list, 0, menus);
    // Popups removed below go through deleteLater, so they can still exist in the last loop, where
    // their empty action list gives them away; QPointer covers those already destroyed.
    std::vector<QPointer<QMenu>> kept(made.begin(), made.end());
    for (const auto& [resource, menu] : menus.buttonMenus)
        RemovePlaceholderItems(menu);
    RemovePlaceholderItems(menus.menuBar);
    if (!menus.popupMade)
        return;
    for (const QPointer<QMenu>& popup : kept) {
        // A popup removed as empty goes later; it is no menu of the frame.
        if (popup != nullptr && (!popup->actions().isEmpty() || IsButtonMenu(menus, popup)))
            menus.popupMade(popup);
    }
}
