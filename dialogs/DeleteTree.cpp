/*
 * Asks for confirmation before a subtree is deleted, unless the static s_doNotAsk has switched the
 * question off for this run.
 */
#include "dialogs/DeleteTree.h"

#include "platform/StringIds.h"

namespace {

const RegisteredDialogTemplate s_deleteTreeTemplate(CDeleteTree::kTemplateId,
                                                    "Επικύρωση Διαγραφής Υποδένδρου", 236, 78, {
    {CDeleteTree::kQuestionStatic, DialogControl::Static, "", 10, 8, 216, 26},
    {CDeleteTree::kDoNotAskBox, DialogControl::CheckBox, "Να μη ξαναεμφανιστεί αυτό το μήνυμα", 10, 38, 216, 10},
    {IDOK, DialogControl::DefaultPushButton, "Διαγραφή", 50, 56, 60, 14},
    {IDCANCEL, DialogControl::PushButton, "Ακύρωση", 126, 56, 60, 14},
});

} // namespace

bool CDeleteTree::s_doNotAsk = false;

CDeleteTree::CDeleteTree() : CZelDialog(kTemplateId, nullptr) {}

BOOL CDeleteTree::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    SetItemString(kQuestionStatic, kDeleteTreeQuestionText);
    return TRUE;
}

// The box is read only on this path, before the base class closes the dialog, so ticking it and
// then cancelling does not silence later questions.
void CDeleteTree::OnOK()
{
    s_doNotAsk = IsDlgButtonChecked(kDoNotAskBox) != 0;
    CZelDialog::OnOK();
}

bool RunDeleteTreeConfirmation()
{
    // A silenced question counts as agreement, so callers go on to delete.
    if (CDeleteTree::s_doNotAsk)
        return true;
    CDeleteTree dialog;
    return dialog.DoModal() == IDOK;
}
