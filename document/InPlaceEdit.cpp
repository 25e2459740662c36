/*
 * Passes the document's edit commands on to function pointers kept in one shared table; an entry
 * that is null makes a command do nothing and a question answer false.
 */
#include "document/InPlaceEdit.h"
#include "platform/Hooks.h"

namespace {
InPlaceEditHooks s_hooks;
// The view's in-place text editor binds these.
const ListedHook kInPlaceEditHooksListed(
    "SetInPlaceEditHooks", "document/InPlaceEdit.h", s_hooks, [](const auto& h) { return h.isEditing != nullptr; });
} // namespace

// Copies the whole table, so a second call replaces every entry, and those left null in the new
// table become unbound.
void SetInPlaceEditHooks(const InPlaceEditHooks& hooks) { s_hooks = hooks; }

bool IsInPlaceTextEditRunning() { return s_hooks.isEditing != nullptr && s_hooks.isEditing(); }

bool InPlaceEditHasTextSelection() { return s_hooks.hasTextSelection != nullptr && s_hooks.hasTextSelection(); }

void SelectAllInPlaceText()
{
    if (s_hooks.selectAllText != nullptr)
        s_hooks.selectAllText();
}

void EndInPlaceTextEdit()
{
    if (s_hooks.endEdit != nullptr)
        s_hooks.endEdit();
}

namespace {
void RunHook(void (*hook)())
{
    if (hook != nullptr)
        hook();
}
} // namespace

void CopyInPlaceText() { RunHook(s_hooks.copyText); }

void CutInPlaceText() { RunHook(s_hooks.cutText); }

void PasteInPlaceText() { RunHook(s_hooks.pasteText); }

void ForgetInPlaceEditOf(const CMyObj* obj)
{
    if (s_hooks.forgetObject != nullptr)
        s_hooks.forgetObject(obj);
}
