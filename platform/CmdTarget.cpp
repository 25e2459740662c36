#include "platform/CmdTarget.h"

UINT CMenu::GetMenuItemID(int position) const
{
    return position < 0 || position >= GetMenuItemCount() ? 0 : m_items[static_cast<size_t>(position)].id;
}

bool CMenu::DeleteMenu(int position)
{
    if (position < 0 || position >= GetMenuItemCount())
        return false;
    m_items.erase(m_items.begin() + position);
    return true;
}

void CMenu::AppendMenu(UINT id, const CString& text) { m_items.push_back({id, text}); }

bool CCmdTarget::OnCommand(UINT /*id*/) { return false; }

bool CCmdTarget::OnUpdateCommand(CCmdUI* /*ui*/) { return false; }
