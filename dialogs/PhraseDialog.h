#pragma once
// What the two phrase dialogs share (finding and replacing in drawings,
// searching the files of a folder tree): a phrase field, a folder field with
// its browse button, and balloons that a check box switches and the
// dialog's class keeps for the next time.
#include <span>

#include "dialogs/DialogBalloons.h"
#include "dialogs/ZelDialog.h"
#include "platform/CString.h"

class CPPToolTip;

class CPhraseDialog : public CZelDialog {
public:
    static constexpr int kBrowseButton = 921;
    static constexpr int kBalloonsCheck = 901;

    // The browse button and the balloons check box; others go to the base.
    bool OnCommand(int id, int code) override;

    CString m_folder;

protected:
    // classBalloons: the class's choice of balloons, read when the dialog
    // opens and written when the check box changes.
    CPhraseDialog(UINT templateId, int phraseEdit, int folderEdit, int* classBalloons,
                  std::span<const DialogBalloonText> balloons);

    // The end of OnInitDialog: the balloons made, the fields filled and the
    // focus in the phrase field.
    BOOL FinishInitDialog();
    // The fields read and the phrase taken for use; false, after the
    // message, when it is empty.
    bool TakePhrase();

    CPPToolTip* m_tooltip = nullptr; // owned by the window once made
    int m_balloons = 1;
    CString m_folderText;
    CString m_phrase;
    CString m_phraseInUse;

private:
    int m_phraseEdit;
    int m_folderEdit;
    int* m_classBalloons;
    std::span<const DialogBalloonText> m_balloonTexts;
};
