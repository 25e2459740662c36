/*
 * Passes in-place editing on to the editor stored by SetTextEditHooks. Each hook is tested before
 * its call: unbound, beginning answers false, ending does nothing and no edit counts as running.
 */
#include "view/TextEditHook.h"
#include "platform/Hooks.h"

namespace {

TextEditHooks s_textEditHooks;
// KVL_STANDIN: the text objects bring their editor.
[[maybe_unused]] const bool kTextEditHooksListed = ListHook(
    "SetTextEditHooks", "view/TextEditHook.h", [] { return s_textEditHooks.begin != nullptr; }, true);

} // namespace

// Replaces the whole set, so a hook left null becomes unbound.
void SetTextEditHooks(const TextEditHooks& hooks) { s_textEditHooks = hooks; }

bool BeginTextEdit(CKorvalineView* view, CMyObj* obj, const CRect& rect, const CString& text)
{
    if (s_textEditHooks.begin == nullptr)
        return false;
    s_textEditHooks.begin(view, obj, rect, text);
    return true;
}

void EndTextEdit()
{
    if (s_textEditHooks.end != nullptr)
        s_textEditHooks.end();
}

bool IsTextEditRunning() { return s_textEditHooks.isRunning != nullptr && s_textEditHooks.isRunning(); }
