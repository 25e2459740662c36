#pragma once
// The settings table editor: every entry of the settings table in a list
// with its value and kind; the value of the chosen row is set through the
// entry's own SetValue, so its kind's rules hold. Section titles are not
// editable. Modal.
#include <vector>

#include "dialogs/ListCtrl.h"
#include "dialogs/PPToolTip.h"
#include "dialogs/ZelDialog.h"
#include "platform/CString.h"

class CMyConst;

class CParameters : public CZelDialog {
public:
    static constexpr UINT kTemplateId = 252;
    static constexpr int kListId = 3237;
    static constexpr int kValueEdit = 3111;
    static constexpr int kDescription = 3200;
    static constexpr int kSetButton = 3220;
    static constexpr int kBalloonsCheck = 901;

    explicit CParameters(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void DoDataExchange(bool save) override;

    // The row becomes the current one: its description and value shown.
    void SelectRow(int row);
    // "Θέσε": the edit's text into the current row's entry; false (and the
    // row as it was) when the entry refuses it.
    bool SetCurrentValue();
    int RowCount() const { return static_cast<int>(m_entries.size()); }
    CString RowValue(int row) const;

    static int s_currentRow;
    static int s_bBalloons;

private:
    void SetupBalloons();

    CPPToolTip* m_tooltip = nullptr; // owned by the window once made
    CListCtrl m_list;
    std::vector<CMyConst*> m_entries;
    int m_balloons = 1;
};

void RunParametersDialog();
