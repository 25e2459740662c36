#pragma once
// What the tool table asks of the application shell and the dialogs above
// it: the allowed-tools list and the use count, the balloon, the status-bar
// prompt and the command-line bar, the list dialog's tool stages and the
// dialogs that the action commands run. The shell binds them at start-up;
// an unbound entry allows every tool, counts and shows nothing, and an
// action answers "not available".
#include "platform/CString.h"
#include "platform/Types.h"

class CMyTool;

struct ToolTableShell {
    // The user's allowed-tools list lets the command be chosen.
    bool (*isToolAllowed)(int command) = nullptr;
    // One use of the command, counted.
    void (*recordToolUse)(int command) = nullptr;
    // A balloon with the text and the icon (MB_ICONINFORMATION) at the mouse.
    void (*showBalloon)(const CString& text, UINT icon) = nullptr;
    // Bound while the main frame exists: the status bar shows the text of
    // the string id, the command-line bar the setting the command's tool uses.
    void (*showStatusMessage)(UINT stringId) = nullptr;
    // The same for a text of the view's own (a stage's part of a prompt).
    void (*showStatusText)(const CString& text) = nullptr;
    void (*showToolParameter)(int command) = nullptr;
    // The list dialog's list kind (0, 1, 2) for the list tools.
    void (*setListKind)(int kind) = nullptr;
    // The list dialog adds its multi-pick stage to the tool; false when it
    // cannot. The tool stays the table's: the table deletes it.
    bool (*addListToolStages)(CMyTool* tool) = nullptr;
    // Runs the dialog or the command of an action row (3605, 3632, 3633,
    // 3873, 3874, 3876, 3900, 3920).
    void (*runAction)(int command) = nullptr;
};

void SetToolTableShell(const ToolTableShell& shell);
const ToolTableShell& GetToolTableShell();
