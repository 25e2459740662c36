#pragma once
// Command routing of the document/view framework: a command target carries
// out the command ids it handles and says whether their menu entries and
// buttons are enabled. The windows (menus, toolbars) ask the targets in
// routing order and show the answer.
#include <vector>

#include "platform/CString.h"
#include "platform/Object.h"
#include "platform/Types.h"

// A menu as the command handlers see it: items with a command id and a text.
class CMenu {
public:
    struct Item {
        UINT id = 0;
        CString text;
        bool checked = false;
    };

    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    // 0 outside the menu.
    UINT GetMenuItemID(int position) const;
    // False outside the menu.
    bool DeleteMenu(int position);
    void AppendMenu(UINT id, const CString& text);

    std::vector<Item> m_items;
};

// The interface element of one command while its state is asked for.
class CCmdUI {
public:
    explicit CCmdUI(UINT id, CMenu* menu = nullptr, int index = -1) : m_nID(id), m_pMenu(menu), m_nIndex(index) {}

    void Enable(BOOL on = TRUE)
    {
        m_enabled = on != FALSE;
        m_enableChanged = true;
    }
    void SetCheck(int check = 1) { m_checked = check; }

    UINT m_nID;
    CMenu* m_pMenu;   // the menu holding the item, null for a button
    int m_nIndex;     // the item's position in m_pMenu
    bool m_enabled = true;
    bool m_enableChanged = false; // some handler answered
    int m_checked = 0;
};

// The ids from first to last that a command map handles. A dynamic range
// is one popup: its first id stands in the menu, and the popup fills in the
// rest when it is shown.
struct CommandRange {
    UINT first = 0;
    UINT last = 0;
    bool dynamic = false;
};

class CCmdTarget : public CObject {
public:
    // Carries out command id; false when this target does not handle it.
    virtual bool OnCommand(UINT id);
    // Sets the state of ui's command; false when this target does not handle it.
    virtual bool OnUpdateCommand(CCmdUI* ui);
};
