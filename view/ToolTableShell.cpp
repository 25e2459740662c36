#include "view/ToolTableShell.h"

namespace {

ToolTableShell s_shell;

} // namespace

void SetToolTableShell(const ToolTableShell& shell) { s_shell = shell; }

const ToolTableShell& GetToolTableShell() { return s_shell; }
