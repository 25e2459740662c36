/*
 * Carries out the steps common to dialogs that take a phrase and a folder. The derived dialog
 * supplies the field ids and calls FinishInitDialog once its own set-up is done; TakePhrase then
 * reads the fields before the phrase is used. The balloon choice lives in a member while the
 * dialog is open and is copied to the class's value at each click on the check box.
 */
#include "dialogs/PhraseDialog.h"

#include <QWidget>

#include "dialogs/PPToolTip.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

CPhraseDialog::CPhraseDialog(UINT templateId, int phraseEdit, int folderEdit, int* classBalloons,
                             std::span<const DialogBalloonText> balloons)
    : CZelDialog(templateId, nullptr), m_phraseEdit(phraseEdit), m_folderEdit(folderEdit),
      m_classBalloons(classBalloons), m_balloonTexts(balloons)
{
}

BOOL CPhraseDialog::FinishInitDialog()
{
    // Loaded first, because the balloons are given the address of this member and not that of the
    // class's value.
    m_balloons = *m_classBalloons;
    m_tooltip = AttachDialogBalloons(*this, &m_balloons, kBalloonsCheck, m_balloonTexts);
    UpdateData(FALSE);
    if (QWidget* edit = GetDlgItem(m_phraseEdit))
        edit->setFocus();
    return TRUE;
}

bool CPhraseDialog::TakePhrase()
{
    UpdateData(TRUE);
    // Copied before the test, so a refused empty phrase also empties the one in use.
    m_phraseInUse = m_phrase;
    if (!m_phraseInUse.IsEmpty())
        return true;
    MessageBoxString(kEmptyPhraseText);
    return false;
}

bool CPhraseDialog::OnCommand(int id, int code)
{
    if (code == kNotifyClicked && id == kBrowseButton) {
        BrowseFolderIntoItem(m_folder, m_folderEdit);
        m_folderText = m_folder;
        return true;
    }
    if (code == kNotifyClicked && id == kBalloonsCheck) {
        UpdateData(TRUE);
        *m_classBalloons = m_balloons;
        if (m_tooltip != nullptr)
            m_tooltip->Activate(m_balloons != 0);
        return true;
    }
    return CZelDialog::OnCommand(id, code);
}
