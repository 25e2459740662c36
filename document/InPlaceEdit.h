#pragma once
// The in-place text edit of a drawing view (typing into a text object), as
// the document's commands ask for it: whether one runs, and what Select all,
// the clipboard commands and closing do to it.
//
// KVL_STANDIN: the text objects' in-place editing binds these; until then no edit ever runs.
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
};

void SetInPlaceEditHooks(const InPlaceEditHooks& hooks);
bool IsInPlaceTextEditRunning();
bool InPlaceEditHasTextSelection();
void SelectAllInPlaceText();
void EndInPlaceTextEdit();
void CopyInPlaceText();
void CutInPlaceText();
void PasteInPlaceText();
