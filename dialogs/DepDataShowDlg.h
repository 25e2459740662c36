#pragma once
// The dependency record of one scheme member, row by row, in a small modal
// dialog (opened from the scheme dialog).
#include "dialogs/ZelDialog.h"
#include "platform/ListBox.h"

class CMyObj;

class DepDataShowDlg : public CZelDialog {
public:
    static constexpr UINT kTemplateId = 6060;
    static constexpr int kListId = 3237;

    explicit DepDataShowDlg(CMyObj* obj);

    // The list shows obj's record; an object in no scheme leaves it empty.
    BOOL OnInitDialog() override;

    // The rows the list box holds (they outlive the dialog's window).
    const CListBox& GetListBox() const { return m_list; }

    CMyObj* m_obj; // not owned

private:
    CListBox m_list;
};
