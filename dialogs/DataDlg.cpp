/*
 * Shows an object's data as list rows and lets the selected one be stepped, with the drawing
 * updated as it goes. Selecting a row records it in m_hit, which decides whether the up-down
 * control is enabled and later carries out the step. After a step the list is refreshed as far as
 * the property needs, with its signals blocked so that m_hit survives. m_obj is the object being
 * worked on and can be replaced during the run, by a step's result or by a copy.
 */
#include "dialogs/DataDlg.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "core/KindIds.h"
#include "core/ListRows.h"
#include "document/KorvalineDoc.h"
#include "figures/ProgramCurve.h"
#include "language/Executor.h"
#include "language/Program.h"
#include "objects/MyObj.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/TextCreation.h"
#include "view/KorvalineView.h"

namespace {

constexpr UINT kDataTemplateId = 6028;
constexpr int kDataListExtent = 1024;

// The list ends at 176 (6 + 170), above the frame at 180, and the other controls start at 182 or
// lower. The second frame lies at 236, the full height, so the two frames mark the height of the
// list part and of the whole dialog.
const DialogTemplate s_dataTemplate = {
    kDataTemplateId,
    "Δεδομένα Αντικειμένου",
    220,
    236,
    "Sans Serif",
    8,
    {
        {kDataListId, DialogControl::ListBox, "", 6, 6, 208, 170},
        {kDataUpDownId, DialogControl::UpDown, "", 6, 182, 14, 20},
        {3220, DialogControl::Static, "ΒΗΜΑ:", 26, 186, 28, 10},
        {kDataStepId, DialogControl::Edit, "", 56, 184, 50, 13},
        {kDataTextBoxButton, DialogControl::PushButton, "Κειμεν.", 112, 184, 48, 14},
        {kDataCopyButton, DialogControl::PushButton, "Μτβ.Αντίγρ.", 164, 184, 50, 14},
        {IDOK, DialogControl::DefaultPushButton, "OK", 164, 214, 50, 14},
        {kMoreLessButton, DialogControl::PushButton, "<<&Κλείσε", 6, 214, 50, 14},
        {kCollapsedFrame, DialogControl::Frame, "", 0, 180, 1, 1},
        {kExpandedFrame, DialogControl::Frame, "", 0, 236, 1, 1},
    },
};

// Keeps a pointer to the template, which therefore needs static storage and must be defined before
// this line.
const DialogTemplateRegistrar s_dataTemplateRegistrar{&s_dataTemplate};

// A vertex row's axis: 1 when its label (the text before the separator)
// ends in " y", else 0.
DWORD_PTR DataRowAxis(const CString& row)
{
    // The earlier of '=' and ':' ends the label. In "A y = 2:5" the '=' at 4 comes before the ':'
    // at 7, so the label is "A y" and the axis 1; in "P: x = 1" the ':' at 1 wins and gives 0.
    // Without either, the whole row is the label.
    int sep = row.Find('=');
    const int colon = row.Find(':');
    if (sep < 0 || (colon >= 0 && colon < sep))
        sep = colon;
    CString label = sep >= 0 ? row.Left(sep) : row;
    label.TrimRight();
    return label.GetLength() >= 2 && label.Right(2) == " y" ? 1 : 0;
}

void AddDataRows(CListBox* list, const CStringArray& rows)
{
    for (int i = 0; i < rows.GetSize(); ++i) {
        const int row = list->AddString(rows[i]);
        list->SetItemData(row, DataRowAxis(rows[i]));
    }
}

const DialogCommand kDataCommands[] = {
    {kDataListId, kNotifySelChange, &CDataDlg::OnSelectRow},
    {kDataStepId, kNotifyChanged, &CDataDlg::OnStepEdited},
    {kDataCopyButton, kNotifyClicked, &CDataDlg::OnCopy},
    {kDataTextBoxButton, kNotifyClicked, &CDataDlg::OnTextBox},
};

} // namespace

void FillObjectDataRows(CMyObj* obj, CListBox* list, DataRowRanges& ranges)
{
    ranges = DataRowRanges();
    list->ResetContent();
    if (obj == nullptr)
        return;
    auto* curve = dynamic_cast<CProgMulPol*>(obj);
    if (curve == nullptr || curve->m_program == nullptr) {
        CStringArray rows;
        obj->GetInfo(rows);
        AddDataRows(list, rows);
        return;
    }
    // A program curve's own rows, then its program's globals and its plot
    // values with their numbers as item data.
    CStringArray rows;
    // The qualified call bypasses any override in the curve's class, so just the CMultiPoly rows
    // are taken.
    curve->CMultiPoly::GetInfo(rows);
    AddDataRows(list, rows);
    // Pushed before listing, so that the program lists this curve's stored globals.
    curve->PushGlobals();
    AddListHeading(*list, "GLOBALS");
    // Ranges are taken from the row count before and after listing. With 4 rows present, 2 globals
    // give 4 to 5; no globals give 4 to 3, an empty range.
    ranges.globalsFirst = list->GetCount();
    curve->m_program->ListGlobals(list);
    ranges.globalsLast = list->GetCount() - 1;
    AddListHeading(*list, "PLOTDATA");
    if (curve->m_plot != nullptr) {
        ranges.plotFirst = list->GetCount();
        curve->m_plot->ListPlotData(list, curve->m_arguments);
        ranges.plotLast = list->GetCount() - 1;
    }
}

CDataDlg::CDataDlg(CMyObj* obj, QWidget* parent) : CZelDialog(kDataTemplateId, parent), m_obj(obj)
{
    AnswerCommands(kDataCommands);
}

BOOL CDataDlg::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    PlaceDialog();
    SetSpin(kDataUpDownId, -10000, 10000, 0);
    CListBox* list = ListBoxOf(kDataListId);
    list->SetHorizontalExtent(kDataListExtent);
    if (m_obj != nullptr) {
        if (CProgram* program = m_obj->GetProgram())
            s_currentProgram = program;
    }
    Refill();
    list->SetCurSel(0);
    // Called directly so that m_hit and the up-down control's state match row 0 before the user
    // touches the list.
    OnSelectRow();
    m_step = 0.01;
    UpdateData(FALSE);
    return TRUE;
}

void CDataDlg::DoDataExchange(bool save)
{
    DDX_TextInRange(save, kDataStepId, m_step, kDataMinStep, kDataMaxStep);
}

void CDataDlg::OnStepEdited() { GetItemDouble(kDataStepId, &m_step); }

void CDataDlg::OnDeltaPos(int id, int delta)
{
    if (id == kDataUpDownId)
        OnStep(delta > 0 ? 1 : -1);
}

void CDataDlg::Refill()
{
    // The rows change under the selection, which stays the user's.
    CListBox* list = ListBoxOf(kDataListId);
    // Without the blocker, emptying the list could report a selection change and overwrite m_hit.
    // The selection is not restored here; callers set it again.
    const QSignalBlocker quiet(list->GetWidget());
    FillObjectDataRows(m_obj, list, m_ranges);
}

void CDataDlg::OnSelectRow()
{
    CListBox* list = ListBoxOf(kDataListId);
    m_hit.SelectRow(list, list->GetCurSel());
    EnableItem(kDataUpDownId, m_hit.IsSteppable(m_obj));
    // The curve's stored values are what its program computes with.
    if (auto* curve = dynamic_cast<CProgMulPol*>(m_obj))
        curve->PushGlobals();
}

void CDataDlg::OnStep(int delta)
{
    CListBox* list = ListBoxOf(kDataListId);
    if (m_obj == nullptr || !m_hit.IsSteppable(m_obj)) {
        MessageBeep(0);
        return;
    }
    // Null means there is nothing to refresh. Otherwise the returned object takes the place of
    // m_obj, as it need not be the same one.
    CMyObj* result = m_hit.Step(m_obj, &m_step, delta);
    if (result == nullptr)
        return;
    m_obj = result;
    const int row = m_hit.m_row;
    const int code = m_hit.m_code;
    // Stays in force to the end of the method, even after Refill's own blocker goes, since
    // QSignalBlocker restores the earlier state. Selecting the row again at the end thus does not
    // run OnSelectRow.
    const QSignalBlocker quiet(list->GetWidget());
    if (code < kPropRed || code > kPropStyle) {
        Refill();
    } else if (code == kPropGlobal) {
        if (auto* curve = dynamic_cast<CProgMulPol*>(m_obj)) {
            // Only the rows inside the recorded ranges are rewritten, so the ranges must still
            // match the list as Refill left it.
            RefreshNameValueList(list, m_ranges.globalsFirst, m_ranges.globalsLast, curve->m_globals);
            RefreshNameValueList(list, m_ranges.plotFirst, m_ranges.plotLast, curve->m_arguments);
        }
    } else {
        ReplaceListBoxString(list, row, m_hit.m_newText);
    }
    // The drawing shows every change at once, the toggles' included.
    if (code != kPropPoint)
        m_obj->Update(code != kPropThickness);
    list->SetCurSel(row);
}

void CDataDlg::OnCopy()
{
    if (m_obj == nullptr || m_obj->m_kind == kAxes || m_obj->m_doc == nullptr) {
        MessageBeep(0);
        return;
    }
    CMyObj* copy = m_obj->Clone();
    if (copy == nullptr) {
        MessageBeep(0);
        return;
    }
    copy->Deselect();
    copy->m_doc = m_obj->m_doc;
    copy->m_doc->AddObject(copy);
    copy->Update(true);
    // Later steps change the copy and leave the original alone. The list is not refilled, and the
    // selected row stays current.
    m_obj = copy;
}

void CDataDlg::OnTextBox()
{
    auto* doc = m_obj != nullptr ? dynamic_cast<CKorvalineDoc*>(m_obj->m_doc) : nullptr;
    CView* view = doc != nullptr ? doc->GetView(0) : nullptr;
    if (view == nullptr) {
        MessageBeep(0);
        return;
    }
    CListBox* list = ListBoxOf(kDataListId);
    CString text;
    // Each row is followed by a break, the last included: rows "a" and "b" give "a<br>b<br>".
    for (int row = 0; row < list->GetCount(); ++row)
        text += list->GetText(row) + "<br>";
    CRect rect;
    m_obj->GetScreenRect(&rect);
    CreateTextInRect(view, text, 0, rect);
}

int ShowObjectDataDialog(CMyObj* obj, CKorvalineDoc* doc)
{
    if (doc == nullptr)
        return 0;
    doc->DeselectAll();
    if (auto* view = dynamic_cast<CKorvalineView*>(doc->GetView(0))) {
        CRect dirty(0, 0, 0, 0);
        view->ClearHover(dirty);
    }
    // The selection and the hover mark go from the screen before the dialog
    // takes the input.
    doc->UpdateAllViews(nullptr, kHintRepaint);
    // Checked only now, so a call without an object still clears the selection and the hover mark.
    if (obj == nullptr)
        return 0;
    CDataDlg dialog(obj, nullptr);
    return dialog.DoModal();
}
