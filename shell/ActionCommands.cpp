/*
 * Turns the number of a tool-table action row into a dialog or a document command.
 * BindActionCommands hands RunActionCommand to the tool table's shell, and from then on a row's
 * number arrives in its switch. Frames, views and documents are looked up at each call, so none is
 * kept between commands.
 */
#include "shell/ActionCommands.h"

#include "core/StandIn.h"
#include "dialogs/AngleDialogs.h"
#include "dialogs/OverviewDlg.h"
#include "dialogs/ProgramBrowser.h"
#include "dialogs/TransWizard.h"
#include "dialogs/TriaCenters.h"
#include "dialogs/TriangleDlg.h"
#include "document/KorvalineDoc.h"
#include "document/PictureCommands.h"
#include "shell/ActiveObjects.h"
#include "shell/FrameAccessors.h"
#include "shell/MainFrame.h"
#include "platform/Messages.h"
#include "view/KorvalineView.h"
#include "view/ToolTableShell.h"

void RunActionCommand(int command)
{
    switch (command) {
    case 3605:
        ShowFixedAngleDialog();
        return;
    case 3632:
        RunTriangleDialog();
        return;
    case 3633:
        ShowTriangleCentres(GetMainFrame());
        return;
    case 3900:
        ShowProgramBrowser();
        return;
    case 3873:
        // The active drawing view's document (none: message 805).
        if (auto* view = dynamic_cast<CKorvalineView*>(GetActiveView(true)))
            ImportPictureWithDialog(*view->GetDocument());
        return;
    case 3874:
        // GetActiveDrawingDoc has told the user already when it answers null.
        if (CKorvalineDoc* doc = GetActiveDrawingDoc())
            doc->OnSavePictureAs();
        return;
    case 3876:
        // The silent lookup: without an active drawing this row does nothing and shows no message.
        if (CKorvalineDoc* doc = FindActiveDrawingDoc())
            ShowOverviewDialog(doc->GetFirstView());
        return;
    case 3920:
        if (CMainFrame* frame = GetMainFrame())
            frame->ShowTransWizard();
        return;
    default:
        // An action row no command answers.
        ShowMessage(CString(kNotAvailableText), MB_OK | MB_ICONINFORMATION);
        return;
    }
}

void CMainFrame::ShowTransWizard() { ShowTransformationWizard(this); }

void BindActionCommands()
{
    // Read, change one field and set back, so the shell's other fields stay as they were.
    ToolTableShell shell = GetToolTableShell();
    shell.runAction = &RunActionCommand;
    SetToolTableShell(shell);
}
