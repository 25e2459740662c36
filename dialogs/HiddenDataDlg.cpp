/*
 * Shows the members of a hide control's set one at a time. RunHiddenDataDialog hides the whole set
 * before the dialog opens; the list and the spin button then both lead to SelectRow, which hides
 * the member shown before and reveals the new one. m_rows holds the members in list order,
 * m_current the one shown and m_row its index, and these must change together. Removing members
 * refills the rows from the control's record.
 */
#include "dialogs/HiddenDataDlg.h"

#include <QListWidget>

#include "core/KindGreekNames.h"
#include "objects/DepData.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/DrawingBase.h"
#include "platform/ListBox.h"
#include "platform/StringIds.h"
#include "textobjects/HideCtrl.h"

namespace {

// Pixels over which the rows scroll sideways.
constexpr int kHiddenRowsExtent = 1024;

const RegisteredDialogTemplate s_hiddenDataTemplate(CHiddenDataDlg::kTemplateId, "Κρυφά Αντικείμενα", 220, 170, {
    {CHiddenDataDlg::kSetList, DialogControl::ListBox, "", 7, 7, 190, 110},
    {CHiddenDataDlg::kSpin, DialogControl::UpDown, "", 200, 7, 12, 24},
    {CHiddenDataDlg::kRemoveButton, DialogControl::PushButton, "Αφαίρεση", 7, 124, 64, 14},
    {CHiddenDataDlg::kRemoveAllButton, DialogControl::PushButton, "Αφαίρεση όλων", 78, 124, 64, 14},
    {IDOK, DialogControl::DefaultPushButton, "OK", 149, 124, 64, 14},
    {kMoreLessButton, DialogControl::PushButton, "<<&Κλείσε", 7, 146, 64, 14},
    {kCollapsedFrame, DialogControl::Frame, "", 0, 120, 1, 1},
    {kExpandedFrame, DialogControl::Frame, "", 0, 166, 1, 1},
});

// A row: the kind's display name, "_" and the object's label.
CString HiddenRowText(const CMyObj* obj)
{
    CString kind;
    GetKindGreekName(obj->m_kind, kind);
    CString label;
    GetObjectLabel(obj, label);
    return kind + "_" + label;
}


const DialogCommand kHiddenDataCommands[] = {
    {CHiddenDataDlg::kSetList, kNotifySelChange, &CHiddenDataDlg::OnListSelChange},
    {CHiddenDataDlg::kRemoveButton, kNotifyClicked, &CHiddenDataDlg::OnRemove},
    {CHiddenDataDlg::kRemoveAllButton, kNotifyClicked, &CHiddenDataDlg::OnRemoveAll},
};

} // namespace

CHiddenDataDlg::CHiddenDataDlg(CHideCtrl* control, QWidget* parent) : CZelDialog(kTemplateId, parent), m_control(control)
{
    AnswerCommands(kHiddenDataCommands);
}

BOOL CHiddenDataDlg::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    PlaceDialog();
    if (GetDialog() != nullptr && m_control != nullptr)
        GetDialog()->setWindowTitle(m_control->m_unit.ToQString());
    // The spin's position carries no meaning; Step looks only at the direction of a click.
    SetSpin(kSpin, -kSpinRange, kSpinRange, 0);
    // Choosing the row that the focus made current changes no current row.
    if (auto* rows = qobject_cast<QListWidget*>(GetDlgItem(kSetList)); rows != nullptr && GetDialog() != nullptr)
        QObject::connect(rows, &QListWidget::itemSelectionChanged, GetDialog(),
                         [this] { OnCommand(kSetList, kNotifySelChange); });
    FillList();
    if (CListBox* list = ListBoxOf(kSetList))
        list->SetHorizontalExtent(kHiddenRowsExtent);
    return TRUE;
}

// Rebuilds m_rows and the list box together from the masters of the set's record, and leaves both
// empty when there is no record. It does not touch m_row or m_current, so a caller that removed
// members must reset them itself.
void CHiddenDataDlg::FillList()
{
    m_rows.clear();
    CListBox* list = ListBoxOf(kSetList);
    if (list != nullptr)
        list->ResetContent();
    const CDepData* record = m_control != nullptr ? m_control->GetSetRecord() : nullptr;
    if (record == nullptr)
        return;
    for (CMyObj* obj : ObjectListToVector(record->m_masters)) {
        // SelectRow uses one index for both m_rows and the list box, so the two must keep the same
        // order.
        m_rows.push_back(obj);
        if (list != nullptr)
            list->SetItemData(list->AddString(HiddenRowText(obj)), reinterpret_cast<DWORD_PTR>(obj));
    }
}

void CHiddenDataDlg::SelectRow(int row)
{
    // Also refuses the -1 of a list without a selection, and a repeated report of the row already
    // shown.
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || row == m_row)
        return;
    // Hiding the previous member first keeps at most one member revealed by the dialog.
    if (m_current != nullptr)
        m_current->SetHidden(true);
    // Set before SetCurSel below, so that a selection signal raised by that call finds the row
    // already current and stops here.
    m_row = row;
    m_current = m_rows[static_cast<size_t>(row)];
    m_current->SetHidden(false);
    if (CListBox* list = ListBoxOf(kSetList))
        list->SetCurSel(row);
    if (m_control != nullptr && m_control->m_doc != nullptr)
        m_control->m_doc->UpdateAllViews(nullptr);
}

// Moves one row and wraps round at both ends. With 4 rows, forward from row 3 gives (4 + 3 + 1) %
// 4 = 0, and back from row 0 gives 3. The early return for an empty set also avoids a division by
// zero.
void CHiddenDataDlg::Step(int delta)
{
    const int n = static_cast<int>(m_rows.size());
    if (n == 0)
        return;
    SelectRow(((n + m_row + (delta > 0 ? 1 : -1)) % n + n) % n);
}

void CHiddenDataDlg::OnRemove()
{
    if (m_current == nullptr || m_control == nullptr)
        return;
    // Kept because m_row is reset before the neighbouring row is chosen.
    const int removedRow = m_row;
    m_control->RemoveHiddenObject(m_current);
    // Cleared so that SelectRow does not hide the removed object again; m_row goes to -1 so that
    // choosing row 0 after removing row 0 is not taken for a repeat.
    m_current = nullptr;
    m_row = -1;
    FillList();
    // The row above the removed one is shown next: removing row 3 selects row 2, removing row 0
    // selects the new row 0. An emptied set selects nothing.
    if (!m_rows.empty())
        SelectRow(removedRow > 0 ? removedRow - 1 : 0);
    if (m_control->m_doc != nullptr)
        m_control->m_doc->UpdateAllViews(nullptr);
}

void CHiddenDataDlg::OnRemoveAll()
{
    if (m_control == nullptr)
        return;
    // The loop walks a copy, so it does not depend on m_rows staying unchanged during the
    // removals.
    const std::vector<CMyObj*> rows = m_rows;
    for (CMyObj* obj : rows)
        m_control->RemoveHiddenObject(obj);
    m_current = nullptr;
    m_row = -1;
    FillList();
    if (m_control->m_doc != nullptr)
        m_control->m_doc->UpdateAllViews(nullptr);
}

void CHiddenDataDlg::OnListSelChange()
{
    const auto* rows = qobject_cast<QListWidget*>(GetDlgItem(kSetList));
    // A selection signal can also mean that a row was deselected; only a current item that is
    // selected counts as a choice.
    const bool chosen = rows == nullptr || (rows->currentItem() != nullptr && rows->currentItem()->isSelected());
    if (CListBox* list = ListBoxOf(kSetList); list != nullptr && chosen)
        SelectRow(list->GetCurSel());
}

void CHiddenDataDlg::OnDeltaPos(int id, int delta)
{
    if (id == kSpin)
        Step(delta);
}

int RunHiddenDataDialog(CHideCtrl* control, CView* view)
{
    if (view == nullptr || view->GetDocument() == nullptr || control == nullptr || control->GetSetRecord() == nullptr)
        return 0;
    // Read before the set is hidden, so that OK can return to the state the control had when the
    // dialog opened.
    const int state = control->m_state;
    control->SetSetHidden(true);
    CHiddenDataDlg dialog(control);
    const int answer = dialog.DoModal();
    // Closed another way, the member shown last stays shown.
    if (answer == IDOK && control->GetSetRecord() != nullptr)
        control->SetSetHidden(state == kHideStateHidden);
    if (control->m_doc != nullptr)
        control->m_doc->UpdateAllViews(nullptr);
    return answer;
}
