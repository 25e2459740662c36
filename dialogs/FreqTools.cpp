/*
 * Shows the table of used tools, lets the user pick a tool from it, and can limit the program to
 * the tools it holds. List rows and table entries share their index: deleting uses the list row as
 * table index, and SelectRowOfTool does the reverse, so a change to the table must be followed by
 * a refill of the list. The switches for sorting, restriction and updating live outside the dialog
 * object, where RecordToolUse and IsToolInRestrictedSet read them even when no dialog is open. The
 * dialog copies them into its members and writes them back on each click.
 */
#include "dialogs/FreqTools.h"

#include "core/MenuProfile.h"
#include "dialogs/DialogBalloons.h"
#include "dialogs/ListCtrl.h"
#include "dialogs/ToolUsage.h"
#include "document/KorvalineDoc.h"
#include "objects/ActiveDrawing.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/TextCreation.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"
#include "view/ToolTable.h"

namespace {

constexpr int kFreqToolsListExtent = 1024;
constexpr int kFreqToolsFontStep = 6;
constexpr int kRestrictionTextWidth = 300;
constexpr int kRestrictionTextHeight = 800;
constexpr int kRestrictionTextMargin = 5;

const RegisteredDialogTemplate s_freqToolsTemplate(CFreqTools::kTemplateId, "Πρόσφατα Εργαλεία", 186, 214, {
    {CFreqTools::kListId, DialogControl::ListBox, "", 7, 7, 172, 120},
    {CFreqTools::kSortBox, DialogControl::CheckBox, "Ταξινόμηση", 7, 132, 80, 10},
    {CFreqTools::kRestrictBox, DialogControl::CheckBox, "Περιορισμός", 95, 132, 84, 10},
    {CFreqTools::kUpdateBox, DialogControl::CheckBox, "Ενημέρωση", 7, 145, 80, 10},
    {CFreqTools::kBalloonsBox, DialogControl::CheckBox, "Ασκοί βοήθ.", 95, 145, 84, 10},
    {IDOK, DialogControl::DefaultPushButton, "Σώσε λίστα", 7, 160, 82, 14},
    {IDCANCEL, DialogControl::PushButton, "Ακύρωση", 97, 160, 82, 14},
    {kMoreLessButton, DialogControl::PushButton, "<<&Κλείσε", 7, 178, 172, 12},
    {kCollapsedFrame, DialogControl::Frame, "", 0, 192, 1, 1},
    {CFreqTools::kClearButton, DialogControl::PushButton, "Επαναφορά", 7, 194, 54, 14},
    {CFreqTools::kDeleteButton, DialogControl::PushButton, "Διαγραφή λήμ.", 66, 194, 54, 14},
    {CFreqTools::kInsertButton, DialogControl::PushButton, "Εισαγωγή εγγρ.", 125, 194, 54, 14},
    {kExpandedFrame, DialogControl::Frame, "", 0, 214, 1, 1},
});

// The balloon of each control.
constexpr DialogBalloonString kFreqToolsBalloons[] = {
    {CFreqTools::kListId, 40030},      {IDOK, 40031},
    {IDCANCEL, 40032},                 {CFreqTools::kSortBox, 40033},
    {CFreqTools::kClearButton, 40034}, {CFreqTools::kRestrictBox, 40035},
    {CFreqTools::kUpdateBox, 40036},   {CFreqTools::kDeleteButton, 40037},
    {CFreqTools::kInsertButton, 40038},
};

CFreqTools* s_freqTools = nullptr;

} // namespace

// Outside the class members, since RecordToolUse passes the order on whether or not a dialog
// exists.
int bOrdered = 0;
CString s_strFreqMenusInfoWithMenuIDs;
int CFreqTools::s_bBalloons = 1;
int CFreqTools::s_bRestrict = 0;
int CFreqTools::s_bUpdate = 1;

CFreqTools::CFreqTools() : CZelDialog(kTemplateId, nullptr) {}

CFreqTools* GetFreqToolsDialog() { return s_freqTools; }

CFreqTools* ShowFreqToolsDialog() { return ShowModelessDialog(s_freqTools); }

BOOL CFreqTools::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    PlaceDialog();
    CListBox* list = GetList();
    list->SetHorizontalExtent(kFreqToolsListExtent);
    // The list must be filled before SelectRowOfTool runs, which checks its row against the number
    // of list rows.
    FillToolUsageList(*list);
    // Remembering the tool in use keeps OnRowSelected from selecting it a second time when its row
    // is clicked.
    if (s_currentTool != nullptr)
        m_lastChosen = s_currentTool->m_command;
    m_sort = bOrdered;
    m_restrict = s_bRestrict;
    m_update = s_bUpdate;
    m_balloons = s_bBalloons;
    EnlargeListFont(list, kFreqToolsFontStep);
    SelectRowOfTool(m_lastChosen);
    m_tips = AttachDialogBalloons(*this, &s_bBalloons, kBalloonsBox, kFreqToolsBalloons);
    UpdateData(FALSE);
    return TRUE;
}

void CFreqTools::DoDataExchange(bool save)
{
    DDX_Check(save, kSortBox, m_sort);
    DDX_Check(save, kBalloonsBox, m_balloons);
    DDX_Check(save, kRestrictBox, m_restrict);
    DDX_Check(save, kUpdateBox, m_update);
}

void CFreqTools::SelectRowOfTool(int commandId)
{
    CListBox* list = GetList();
    if (list == nullptr)
        return;
    // A command not in the table falls back to row 0, and in an empty list to -1, no selection. A
    // tool at table index 3 of 5 selects row 3.
    int row = 0;
    const CVec<intPair>& table = GetToolUsage();
    for (int i = 0; i < table.GetCount(); ++i) {
        if (ToolUsageCommand(table[i]) == commandId) {
            row = i;
            break;
        }
    }
    list->SetCurSel(row < list->GetCount() ? row : -1);
}

void CFreqTools::RefreshFromTable()
{
    if (CListBox* list = GetList())
        FillToolUsageList(*list);
    // For changes made outside the dialog, as in ApplyToolRestriction: the shared switches
    // overwrite the members, and the check boxes follow.
    m_sort = bOrdered;
    m_restrict = s_bRestrict;
    m_update = s_bUpdate;
    m_balloons = s_bBalloons;
    UpdateData(FALSE);
}

void CFreqTools::OnRowSelected()
{
    CListBox* list = GetList();
    const int row = list != nullptr ? list->GetCurSel() : -1;
    if (row < 0)
        return;
    const int command = static_cast<int>(list->GetItemData(row));
    // The tool chosen last is not selected again, and rows whose data is zero or negative stand
    // for no tool.
    if (command == m_lastChosen || command <= 0)
        return;
    // Stored before the call, so a further notice for the same row that arrives during it ends at
    // the test above.
    m_lastChosen = command;
    SelectToolForCommand(command, false);
}

bool CFreqTools::OnCommand(int id, int code)
{
    if (id == kListId && code == kNotifySelChange) {
        OnRowSelected();
        return true;
    }
    if (code != kNotifyClicked)
        return CZelDialog::OnCommand(id, code);
    CListBox* list = GetList();
    switch (id) {
    case kClearButton:
        if (list != nullptr)
            list->ResetContent();
        // List and table are emptied together to stay in step. An empty table also lifts the
        // restriction, see IsToolInRestrictedSet.
        GetToolUsage().RemoveAll();
        return true;
    case kDeleteButton: {
        const int row = list != nullptr ? list->GetCurSel() : -1;
        // Without a list the row is -1, so this test also covers the use of *list below.
        if (row < 0 || row >= GetToolUsage().GetCount())
            return true;
        RemoveToolUsageAt(row);
        FillToolUsageList(*list);
        return true;
    }
    case kInsertButton:
        OnInsertIntoDocument();
        return true;
    case kSortBox:
        UpdateData(TRUE);
        // Only a real change counts. Switching sorting on reorders the table at once and finds the
        // tool's new row; switching it off leaves the present order.
        if (m_sort != bOrdered) {
            bOrdered = m_sort;
            if (m_sort != 0) {
                SortToolUsage();
                FillToolUsageList(*list);
                SelectRowOfTool(m_lastChosen);
            }
        }
        return true;
    case kBalloonsBox:
        UpdateData(TRUE);
        s_bBalloons = m_balloons;
        return true;
    case kRestrictBox:
        UpdateData(TRUE);
        s_bRestrict = m_restrict;
        return true;
    case kUpdateBox:
        UpdateData(TRUE);
        s_bUpdate = m_update;
        return true;
    default:
        return CZelDialog::OnCommand(id, code);
    }
}

void CFreqTools::OnInsertIntoDocument()
{
    auto* doc = dynamic_cast<CKorvalineDoc*>(FindActiveDrawing());
    CKorvalineView* view = doc != nullptr ? doc->GetFirstView() : nullptr;
    const CVec<intPair>& table = GetToolUsage();
    if (view == nullptr || table.IsEmpty() || GetMenuItemList().IsEmpty())
        return;
    CString text = LoadResString(kRestrictionTextHead);
    const CPtrVecList<CMnItm>& records = GetMenuItemList();
    for (int i = 0; i < table.GetCount(); ++i) {
        // The second number of an entry is the index of its menu record. The line break is added
        // before this is judged, so an entry with index 0 or no record leaves an empty line:
        // indexes 3, 0, 7 give a text, a blank and a text.
        const CMnItm* record = records.GetAt(table[i].second);
        text += "<br>\r\n";
        if (record != nullptr && table[i].second > 0)
            text += record->m_text;
    }
    // Adding the scroll position puts the text at the top left of what the user sees. Scrolled to
    // (0, 200), the rectangle runs from (5, 205) to (305, 1005).
    const CPoint scroll = view->GetScrollPosition();
    const CRect rect(scroll.x + kRestrictionTextMargin, scroll.y + kRestrictionTextMargin,
                     scroll.x + kRestrictionTextMargin + kRestrictionTextWidth,
                     scroll.y + kRestrictionTextMargin + kRestrictionTextHeight);
    CreateTextInRect(view, text, 0, rect);
}

bool IsToolInRestrictedSet(int commandId)
{
    const CVec<intPair>& table = GetToolUsage();
    // The restriction holds only with the switch on and both the menu records and the table
    // filled; otherwise every tool is allowed, so an empty table can't lock the user out.
    if (CFreqTools::s_bRestrict == 0 || GetMenuItemList().IsEmpty() || table.IsEmpty())
        return true;
    for (int i = 0; i < table.GetCount(); ++i) {
        // While the restriction holds, a command of zero or less is refused even if an entry
        // yields the same number.
        if (ToolUsageCommand(table[i]) == commandId && commandId > 0)
            return true;
    }
    return false;
}

void RecordToolUse(const int* commandId)
{
    if (CFreqTools::s_bUpdate == 0)
        return;
    CFreqTools* dialog = GetFreqToolsDialog();
    // With the dialog closed the list is null and the table alone is updated; with it open, the
    // list is handed over too.
    UpdateToolUsage(commandId, dialog != nullptr ? dialog->GetList() : nullptr, bOrdered != 0);
}

void ApplyToolRestriction(const CStringArray& lines, int first)
{
    // Set before the dialog is shown, because a new dialog copies the switch in OnInitDialog.
    CFreqTools::s_bRestrict = 1;
    CFreqTools* dialog = ShowFreqToolsDialog();
    // Parsing stands first in the condition, so the lines are read even when no dialog could be
    // made. The refresh then brings the list and check boxes of the dialog up to date.
    if (ParseAllowedTools(lines, first) && dialog != nullptr)
        dialog->RefreshFromTable();
}
