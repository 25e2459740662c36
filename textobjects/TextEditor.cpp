/*
 * Passes edit requests of the text objects on to a table of hooks, testing each pointer before its
 * call. Whether an edit runs is not stored here but asked of editedObject every time.
 */
#include "textobjects/TextEditor.h"

#include "platform/Hooks.h"
#include "textobjects/TextObj.h"

namespace {
TextEditorHooks s_textEditor;
const ListedHook kTextEditorHooksListed(
    "SetTextEditorHooks", "textobjects/TextEditor.h", s_textEditor, [](const auto& h) { return h.begin != nullptr; });
} // namespace

void SetTextEditorHooks(const TextEditorHooks& hooks) { s_textEditor = hooks; }

void EndTextEdit(const CMyObj* except)
{
    if (s_textEditor.end != nullptr)
        s_textEditor.end(except);
}

void EndAnyTextEdit() { EndTextEdit(nullptr); }

CMyObj* GetEditedTextObject() { return s_textEditor.editedObject != nullptr ? s_textEditor.editedObject() : nullptr; }

bool IsTextEditRunning() { return GetEditedTextObject() != nullptr; }

bool CTextObj::BeginTextEdit(CView* view, CString* edited, CRect rect)
{
    return s_textEditor.begin != nullptr && s_textEditor.begin(view, this, edited, rect);
}

void CTextObj::EndInPlaceEdit(CView* /*view*/)
{
    // The comparison matters because EndAnyTextEdit makes no exception: without it, this object
    // could end another one's edit.
    if (m_inEdit != 0 && GetEditedTextObject() == this)
        EndAnyTextEdit();
}
