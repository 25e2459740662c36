#pragma once
// The recent-tools dialog (modeless, one at a time): the tool-usage table as
// rows "name, count"; choosing a row chooses its tool. Its boxes keep the
// table sorted, show the balloons, restrict the tools to those listed and
// switch the counting on and off; it can write a restriction text into the
// active drawing.
#include "dialogs/ZelDialog.h"
#include "platform/CString.h"

class CPPToolTip;

// Settings of the table and the dialog (ini section "FrequentMenus").
extern int bOrdered;
extern CString s_strFreqMenusInfoWithMenuIDs;

class CFreqTools : public CZelDialog {
public:
    static constexpr UINT kTemplateId = 6070;
    static constexpr int kListId = 3237;
    static constexpr int kSortBox = 901;
    static constexpr int kBalloonsBox = 902;
    static constexpr int kRestrictBox = 903;
    static constexpr int kUpdateBox = 904;
    static constexpr int kClearButton = 3220;
    static constexpr int kDeleteButton = 3222;
    static constexpr int kInsertButton = 3223;

    CFreqTools();

    BOOL OnInitDialog() override;
    void DoDataExchange(bool save) override;
    bool OnCommand(int id, int code) override;
    void OnInsertIntoDocument();
    // The rows (null while the window is not there).
    CListBox* GetList() { return ListBoxOf(kListId); }
    // The table's rows again, and the boxes from the settings.
    void RefreshFromTable();

    static int s_bBalloons;
    static int s_bRestrict;
    static int s_bUpdate;

    int m_lastChosen = 0;

private:
    void OnRowSelected();
    void SelectRowOfTool(int commandId);

    CPPToolTip* m_tips = nullptr; // owned by the window
    int m_sort = 0;
    int m_balloons = 1;
    int m_restrict = 0;
    int m_update = 1;
};

// The open dialog, null when there is none.
CFreqTools* GetFreqToolsDialog();
// Command 3899: shows the dialog (made the first time).
CFreqTools* ShowFreqToolsDialog();

// The allowed-tools test of the tool table: every tool while the
// restriction is off, the profile or the table empty; else the tools of the
// table.
bool IsToolInRestrictedSet(int commandId);
// One use of the tool while counting is on, into the open dialog's list.
void RecordToolUse(const int* commandId);
// A restriction text's lines (from first on): the restriction on, the dialog
// shown and the table made of the tools named.
void ApplyToolRestriction(const CStringArray& lines, int first);
