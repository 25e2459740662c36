#include "view/TextEditHook.h"
#include "platform/Hooks.h"

namespace {

TextEditHooks s_hooks;
// KVL_STANDIN: the text objects bring their editor.
[[maybe_unused]] const bool kTextEditHooksListed = ListHook(
    "SetTextEditHooks", "view/TextEditHook.h", [] { return s_hooks.begin != nullptr; }, true);

} // namespace

void SetTextEditHooks(const TextEditHooks& hooks) { s_hooks = hooks; }

bool BeginTextEdit(CKorvalineView* view, CMyObj* obj, const CRect& rect, const CString& text)
{
    if (s_hooks.begin == nullptr)
        return false;
    s_hooks.begin(view, obj, rect, text);
    return true;
}

void EndTextEdit()
{
    if (s_hooks.end != nullptr)
        s_hooks.end();
}

bool IsTextEditRunning() { return s_hooks.isRunning != nullptr && s_hooks.isRunning(); }
