#pragma once
// In-place text editing over the drawing view. The editor belongs to the
// text objects, which sit above nothing the view needs; the program binds
// it here at start-up. Unbound, no edit ever runs.
#include "platform/CString.h"
#include "platform/Rect.h"

class CKorvalineView;
class CMyObj;

// KVL_STANDIN: unbound until the text objects bring their editor.
struct TextEditHooks {
    // Opens the editor on view over rect (logical) with text for obj.
    void (*begin)(CKorvalineView* view, CMyObj* obj, const CRect& rect, const CString& text) = nullptr;
    // Ends the edit that runs, keeping what was typed.
    void (*end)() = nullptr;
    bool (*isRunning)() = nullptr;
};

void SetTextEditHooks(const TextEditHooks& hooks);
// False when no editor is bound.
bool BeginTextEdit(CKorvalineView* view, CMyObj* obj, const CRect& rect, const CString& text);
void EndTextEdit();
bool IsTextEditRunning();
