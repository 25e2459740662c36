#pragma once
// The in-place text edit of a drawing view (typing into a text object), as
// the document's commands ask for it: whether one runs, and what Select all,
// the clipboard commands, closing and deleting do to it. The view's editor
// binds these at start-up; unbound, no edit ever runs.
class CMyObj;

struct InPlaceEditHooks {
    bool (*isEditing)() = nullptr;
    // The edit control has a non-empty text selection.
    bool (*hasTextSelection)() = nullptr;
    void (*selectAllText)() = nullptr;
    // Ends the edit and stores its text in the object.
    void (*endEdit)() = nullptr;
    // The edit control's own clipboard commands on its text.
    void (*copyText)() = nullptr;
    void (*cutText)() = nullptr;
    void (*pasteText)() = nullptr;
    // obj is being destroyed: an edit of it stops without writing.
    void (*forgetObject)(const CMyObj* obj) = nullptr;
};

void SetInPlaceEditHooks(const InPlaceEditHooks& hooks);
bool IsInPlaceTextEditRunning();
bool InPlaceEditHasTextSelection();
void SelectAllInPlaceText();
void EndInPlaceTextEdit();
void CopyInPlaceText();
void CutInPlaceText();
void PasteInPlaceText();
void ForgetInPlaceEditOf(const CMyObj* obj);
