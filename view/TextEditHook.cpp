#include "view/TextEditHook.h"

namespace {

TextEditHooks s_textEditHooks;

} // namespace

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
