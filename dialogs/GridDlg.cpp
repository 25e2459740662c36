/*
 * Edits the grid settings kept in three statics. The dialog works on copies taken by its
 * constructor, and RunGridDialog writes them back only after OK, so cancelling changes nothing.
 * ApplyGridSettings then carries the statics over to a drawing.
 */
#include "dialogs/GridDlg.h"

#include "document/GridCode.h"
#include "document/KorvalineDoc.h"

namespace {

const RegisteredDialogTemplate s_gridTemplate(CGridDlg::kTemplateId, "Στοιχεία Πλέγματος ", 220, 142, {
    {0, DialogControl::GroupBox, "", 8, 4, 204, 60},
    {CGridDlg::kFirstChoiceRadio, DialogControl::RadioButton, "Χωρίς Πλέγμα", 16, 12, 180, 10},
    {CGridDlg::kFirstChoiceRadio + 1, DialogControl::RadioButton, "Πλέγμα Αόρατο", 16, 24, 180, 10},
    {CGridDlg::kFirstChoiceRadio + 2, DialogControl::RadioButton, "Πλέγμα ορατό, σημεία", 16, 36, 180, 10},
    {CGridDlg::kFirstChoiceRadio + 3, DialogControl::RadioButton, "Πλέγμα ορατό, ευθείες", 16, 48, 180, 10},
    {0, DialogControl::Static, "Πλήθος ματιών/μονάδα", 8, 72, 120, 10},
    {CGridDlg::kCellsEdit, DialogControl::Edit, "", 150, 70, 40, 14},
    {0, DialogControl::Static, "Π.χ.  5 σημαίνει:  5  μάτια/μονάδα", 8, 86, 200, 10},
    {0, DialogControl::Static, "Πιό παχές γραμμές ανά X μάτια", 8, 102, 140, 10},
    {CGridDlg::kStepEdit, DialogControl::Edit, "", 150, 100, 40, 14},
    {IDOK, DialogControl::DefaultPushButton, "OK", 46, 122, 56, 14},
    {IDCANCEL, DialogControl::PushButton, "Άκυρο", 118, 122, 56, 14},
});

} // namespace

CGridDlg::CGridDlg()
    : CFieldsDialog(kTemplateId, nullptr), m_selector(s_gridSelector), m_mesh(s_gridMesh), m_mesh2(s_gridMesh2)
{
}

// One routine serves both directions: save true reads the controls into the members, false fills
// the controls from them. Both numbers are limited to 0 through kMaxEditValue.
void CGridDlg::DoDataExchange(bool save)
{
    DDX_Radio(save, kFirstChoiceRadio, m_selector);
    DDX_TextInRange(save, kCellsEdit, m_mesh, 0, kMaxEditValue);
    DDX_TextInRange(save, kStepEdit, m_mesh2, 0, kMaxEditValue);
}

bool CGridDlg::OnCommand(int id, int code)
{
    // The choice is the distance from the first radio's id: 913 gives 2, the visible grid of
    // points. The four ids must therefore stay consecutive.
    if (code == kNotifyClicked && id >= kFirstChoiceRadio && id < kFirstChoiceRadio + 4) {
        m_selector = id - kFirstChoiceRadio;
        return true;
    }
    return CZelDialog::OnCommand(id, code);
}

// The order matters: the code is set from the statics first, as ApplyGridToScale adapts it to the
// drawing's scale, and the views are repainted last. A null doc is ignored.
void ApplyGridSettings(CKorvalineDoc* doc)
{
    if (doc == nullptr)
        return;
    doc->SetGridCode(EncodeGridCode(s_gridSelector, s_gridMesh, s_gridMesh2));
    doc->ApplyGridToScale();
    doc->ActivateSheet();
    // The code is already the one chosen: switching the grid on through
    // ToggleGrid would turn an invisible grid into a visible one.
    doc->UpdateAllViews(nullptr, 0);
}

bool RunGridDialog(CKorvalineDoc* active)
{
    CGridDlg dialog;
    if (dialog.DoModal() != IDOK)
        return false;
    // The statics must be written before ApplyGridSettings, which reads them and not the dialog.
    // They are kept even when there is no active drawing, and the answer is still true.
    s_gridSelector = dialog.m_selector;
    s_gridMesh = dialog.m_mesh;
    s_gridMesh2 = dialog.m_mesh2;
    ApplyGridSettings(active);
    return true;
}
