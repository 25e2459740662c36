/*
 * Keeps one process-wide copy of the shell's callbacks. Setting replaces the whole struct, so
 * entries left null in the argument become unbound.
 */
#include "view/ToolTableShell.h"
#include "platform/Hooks.h"

namespace {

ToolTableShell s_shell;
const ListedHook kToolTableShellListed("SetToolTableShell", "view/ToolTableShell.h", s_shell, [](const auto& h) {
    return h.isToolAllowed != nullptr && h.recordToolUse != nullptr && h.showBalloon != nullptr &&
           h.showStatusMessage != nullptr && h.showStatusText != nullptr && h.showToolParameter != nullptr;
});
// runAction is tested apart from the six entries above, so either group can be bound without the
// other.
const ListedHook kToolTableDialogsListed(
    "SetToolTableShell.runAction", "view/ToolTableShell.h", s_shell, [](const auto& h) {
        return h.runAction != nullptr;
    });

} // namespace

void SetToolTableShell(const ToolTableShell& shell) { s_shell = shell; }

const ToolTableShell& GetToolTableShell() { return s_shell; }
