#pragma once
// The hidden objects of a hide control: the whole set is hidden while the
// dialog runs and the row chosen (in the list or by the spin) is shown, so
// the user steps through the set; its members can be taken out of it, one
// or all. OK leaves the set hidden or shown as the control had it.
#include <vector>

#include "dialogs/ZelDialog.h"

class CHideCtrl;
class CMyObj;
class CView;

class CHiddenDataDlg : public CZelDialog {
public:
    static constexpr UINT kTemplateId = 6064;
    static constexpr int kSetList = 3237;
    static constexpr int kSpin = 2902;
    static constexpr int kRemoveButton = 3218;
    static constexpr int kRemoveAllButton = 3220;
    static constexpr int kSpinRange = 10000;

    explicit CHiddenDataDlg(CHideCtrl* control, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnDeltaPos(int id, int delta) override;

    // The row becomes current: the member shown before is hidden again and
    // the row's shown. A row outside the list changes nothing.
    void SelectRow(int row);
    // +1 up, -1 down, round the list.
    void Step(int delta);
    void OnRemove();
    void OnRemoveAll();
    // Only a row that is chosen counts: the list taking the focus makes its
    // first row current without choosing it.
    void OnListSelChange();

    int GetCurrentRow() const { return m_row; }
    CMyObj* GetCurrentMember() const { return m_current; }
    const std::vector<CMyObj*>& GetRows() const { return m_rows; }

private:
    void FillList();

    CHideCtrl* m_control;
    std::vector<CMyObj*> m_rows;
    CMyObj* m_current = nullptr;
    int m_row = -1;
};

// The hide control's "Κρυφά Αντικείμενα"; nothing without the view's
// document, a control or a set. The answer of the dialog, 0 when it did not run.
int RunHiddenDataDialog(CHideCtrl* control, CView* view);
