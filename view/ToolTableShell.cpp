#include "view/ToolTableShell.h"
#include "platform/Hooks.h"

namespace {

ToolTableShell s_shell;
[[maybe_unused]] const bool kToolTableShellListed = ListHook("SetToolTableShell", "view/ToolTableShell.h", [] {
    return s_shell.isToolAllowed != nullptr && s_shell.recordToolUse != nullptr && s_shell.showBalloon != nullptr &&
           s_shell.showStatusMessage != nullptr && s_shell.showStatusText != nullptr &&
           s_shell.showToolParameter != nullptr;
});
[[maybe_unused]] const bool kToolTableDialogsListed = ListHook(
    "SetToolTableShell.runAction", "view/ToolTableShell.h", [] { return s_shell.runAction != nullptr; });

} // namespace

void SetToolTableShell(const ToolTableShell& shell) { s_shell = shell; }

const ToolTableShell& GetToolTableShell() { return s_shell; }
