#include "shell/ActionCommands.h"

#include "core/StandIn.h"
#include "dialogs/AngleDialogs.h"
#include "dialogs/ProgramBrowser.h"
#include "dialogs/TransWizard.h"
#include "dialogs/TriaCenters.h"
#include "dialogs/TriangleDlg.h"
#include "shell/FrameAccessors.h"
#include "shell/MainFrame.h"
#include "platform/Messages.h"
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
    case 3920:
        if (CMainFrame* frame = GetMainFrame())
            frame->ShowTransWizard();
        return;
    default:
        // KVL_STANDIN: the list, picture and export dialogs of the other action rows.
        ShowMessage(CString(kNotAvailableText), MB_OK | MB_ICONINFORMATION);
        return;
    }
}

void CMainFrame::ShowTransWizard() { ShowTransformationWizard(this); }

void BindActionCommands()
{
    ToolTableShell shell = GetToolTableShell();
    shell.runAction = &RunActionCommand;
    SetToolTableShell(shell);
}
