#pragma once
// The in-place text editor of the drawing views: a multi-line edit field over
// the edited text's box, in the text's font, holding the text in the typing
// notation (^ and _ scripts). Esc or a press in the view ends the edit and
// keeps what was typed; the text object then takes it as markup.
//
// One edit runs at a time. It knows its object by identity: when the object
// goes (deleted, undone, its drawing closed) or its view goes, the edit ends
// without writing anything.
#include <QPlainTextEdit>

#include "platform/Rect.h"

class CKorvalineView;
class CMyObj;
class CString;
class CTextObj;
class CView;

class CEditEsc : public QPlainTextEdit {
public:
    explicit CEditEsc(QWidget* parent);

protected:
    // Esc ends the edit; every other key is the field's own.
    void keyPressEvent(QKeyEvent* event) override;
    // The run of letters and digits around the clicked character.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// Opens the editor on edited (a text of obj) over rect, logical coordinates
// of view; ends an edit of another object first. False, with the
// out-of-memory message, when the field cannot be made.
bool BeginInPlaceEdit(CKorvalineView* view, CTextObj* obj, CString* edited, const CRect& rect);
// Ends the running edit, keeping the typed text, unless it edits except.
void EndInPlaceEditExcept(const CMyObj* except);
// The edit field while an edit runs; null otherwise.
CEditEsc* GetInPlaceEditField();
// An edit of obj, or in view, stops at once without writing.
void AbandonInPlaceEditOf(const CMyObj* obj);
void AbandonInPlaceEditIn(const CKorvalineView* view);

// The editor as the text objects and the document commands reach it, and
// the measuring of texts for boxes fitted outside painting (while the
// active drawing has a view).
void BindInPlaceTextEditor();
