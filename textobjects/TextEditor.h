#pragma once
// The in-place text editor as the text objects and the layers below the
// view reach it. The editor is a window of the drawing view, which binds
// these at start-up; unbound, no edit ever runs.
#include "platform/Rect.h"

class CMyObj;
class CString;
class CTextObj;
class CView;

struct TextEditorHooks {
    // Opens the editor over rect (logical) of view on edited, a text of obj;
    // false when it could not be opened.
    bool (*begin)(CView* view, CTextObj* obj, CString* edited, const CRect& rect) = nullptr;
    // Ends the running edit unless its object is except (null: any).
    void (*end)(const CMyObj* except) = nullptr;
    // The object the running edit writes into; null when none runs.
    CMyObj* (*editedObject)() = nullptr;
};
void SetTextEditorHooks(const TextEditorHooks& hooks);

// Ends the running edit, keeping what was typed, unless it edits except.
void EndTextEdit(const CMyObj* except = nullptr);
// Ends the running edit whatever it edits (Esc in the editor).
void EndAnyTextEdit();
bool IsTextEditRunning();
CMyObj* GetEditedTextObject();
