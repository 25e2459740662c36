#include "view/TextEditHook.h"

namespace {

TextEditHooks s_hooks;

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
