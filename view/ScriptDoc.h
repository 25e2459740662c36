#pragma once
// The document of a program text, shown by its program view (its text lives
// in the view's rich-edit control). It may be bound to a registered program,
// which its compile command fills with the text, compiles and runs; it saves
// as RTF or text, formats the selection, finds the next occurrence of a
// word, imports a point list as program text, and opens program documents
// for the rest of the program.
#include <vector>

#include "platform/Document.h"

class CAutoRichEditCtrl;
class CMyObj;
class CProgram;
class CScriptView;
struct CTextStyle;

// Program documents alive.
extern int ScriptDocCount;
// 1: program documents are read and written as RTF, 0: as text.
extern int ScriptRtfMode;
// The save-as dialog was cancelled.
extern int SaveCancelled;
// The word of find-next and the offset after its last match.
extern CString FindWord;
extern int FindPosition;
// The colour chosen last with a colour command.
extern COLORREF LastTextColour;
// The face the font dialog starts with.
extern CString EditorFontName;

class CScriptDoc : public CDocument {
public:
    CScriptDoc();
    ~CScriptDoc() override;

    // The editor takes the editor style; undo emptied, clean.
    BOOL OnNewDocument() override;
    // Reads path as RTF or text by ScriptRtfMode; a text read is given the
    // editor style. A file that cannot be read is reported: FALSE.
    BOOL OnOpenDocument(LPCTSTR path) override;
    // Writes as RTF or text by ScriptRtfMode, into a file beside path that
    // takes its place: a failed save keeps the old file and the modified
    // flag.
    BOOL OnSaveDocument(LPCTSTR path) override;
    // Unmodified: yes. Otherwise the save question: Yes saves (no when the
    // save-as dialog was cancelled or the save failed), No closes, Cancel
    // keeps it.
    BOOL SaveModified() override;
    bool IsModifiedText() const;

    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(CCmdUI* ui) override;
    // Every command of the program document's command map, in its order.
    static std::vector<CommandRange> CommandRanges();

    void OnCompile();
    void OnNewProgram();
    // Whether the document was saved.
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnFindNext();
    void OnImportPoints();
    void OnFontDialog();
    void OnRangeCommand(UINT id);
    // 5561 and the emphasis of ApplyCharFormat: a selection that is all of
    // one state is inverted, a mixed one is set.
    void ToggleEffect(unsigned what);
    void SetSelectionColour(COLORREF colour);

    // The whole text in the editor style, not bold, the caret at the start.
    void ApplyEditorStyle();
    // 0 size, 2 bold, 3 italic, 4 underline, 5 strike-out, 9 face.
    void ApplyCharFormat(const CTextStyle* style, unsigned what);

    // The view and its control; null before the view is made.
    CScriptView* GetScriptView() const;
    CAutoRichEditCtrl* Editor() const;

    CProgram* m_program = nullptr; // not owned
    CString m_folder;
};

// Every program document alive, in the order they were made.
const std::vector<CScriptDoc*>& OpenScriptDocuments();
// A new untitled program document with that title and text; null when none
// could be made.
CScriptDoc* OpenScriptDocument(const CString& title, const CString& text);
// The program's joined text in a new document "<name> from object".
void OpenProgramOfObject(CMyObj* obj, CProgram* program);
// An open document of that title (the name without its extension) comes to
// the front; otherwise the file is searched in the KVL_Scripts tree and
// opened. Whether a document was shown.
bool OpenProgramFileByName(const CString& name);
bool ActivateOpenScriptDocument(const CString& name);
