#pragma once
// The view of a program document: a rich-edit control without word wrap
// that colours the program text by token class while it has the focus
// (every 2000 ms, when the document is modified and the text length
// changed), inserts the language templates of the combo bars and gives the
// texts of the status panes of program mode. Colours are laid over the text
// as it is shown; the text's own colours (the colour commands, saved in RTF)
// stay as they are, and the colouring is never saved.
//
// Offsets: the program text read from the editor has "\r\n" at every line
// break, the editor counts a line break as one character; a text offset
// becomes an editor position by subtracting the line breaks before it.
#include <QPointer>
#include <QTimer>

#include "platform/NonCopyable.h"
#include "view/AutoRichEditCtrl.h"

#include "platform/CString.h"
#include "platform/Document.h"

class CProgram;
class CScriptDoc;
class QWidget;

// The switch of menu command 5541 (on at start).
extern int s_syntaxColouring;
// 1 while the colouring timer of the focused view runs, else 0.
extern int ColourTimer;
extern int LastColouredLength;
extern CString TimerText;
constexpr int kColouringIntervalMs = 2000;

// Token colours: blue for math functions, reserved words, constants and
// built-ins, green for kind names, magenta for strings and directives, red
// for comments; everything else black.
COLORREF TokenColour(int token, bool* coloured);
// The editor position of a text offset; text holds "\r\n" line breaks.
int TextOffsetToEditorPosition(const CString& text, int offset);

class CScriptView : public CView, private CNonCopyable {
public:
    CScriptView();
    ~CScriptView() override;

    // The control, owned by parent; once.
    CAutoRichEditCtrl* CreateWidget(QWidget* parent);
    CAutoRichEditCtrl* Editor() const { return m_editor; }
    CScriptDoc* GetScriptDoc() const;

    // Margins, and a colouring of a text that is not empty while the switch
    // is on.
    void OnInitialUpdate();
    // Colours the tokens of text (the editor's text, "\r\n" line breaks) up
    // to length.
    void ColourSyntax(const CString& text, int length);
    // ColourSyntax with the window frozen; selection and scrolling kept.
    void Recolour(const CString& text, int length);
    // The switch changed: on starts the timer and colours, off stops it and
    // shows the whole text black.
    void EnableSyntaxColouring(BOOL on);
    void OnSetFocus();
    void OnKillFocus();
    void OnTimerTick();
    // The text replaces the selection (with undo); its first two
    // characters are selected.
    void InsertTemplate(const CString& text);
    // Selects count characters from the text offset.
    void SelectTextRange(const CString& text, int offset, int count);

    // The status panes of program mode: 5612 the text length, 5615 the
    // caret's line (from 1), 5617 its column (from 0), 5613 "Χρωματισμός" while
    // colouring is on.
    CString PaneText(int pane);
    bool IsTimerRunning() const;

    CString m_lengthText;
    CString m_lineText;
    CString m_columnText;

private:
    // The editor (and with it the timer) belongs to its parent window, which
    // may go first.
    QPointer<CAutoRichEditCtrl> m_editor;
    QPointer<QTimer> m_timer;
};

// The error position of a compile error: the file, its line (from 1) and
// column (from 0) of the joined-text offset, as "Error in file--> %s-->
// LineNr --> %d, at offset--> %d\r\n "; an error in the document's own file
// selects in view the token it is about, tokenStart to tokenEnd of the
// joined text.
CString ErrorPositionText(CScriptView* view, CProgram* program, int offset, int tokenStart, int tokenEnd);
