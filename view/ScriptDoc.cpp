/*
 * Implements the document behind a script program, whose text lives in the rich text editor of the
 * document's first view. Saving, compiling, searching and formatting reach that editor through
 * Editor(), which may be null. OnNewProgram must have given the document a program before
 * OnCompile does anything; compiling then saves the text, publishes the data folder and hands the
 * text over. The RTF mode, the last search and the list of open documents are shared by all script
 * documents. The functions at the end open or find documents through the service table, testing
 * each entry they use for null.
 */
#include "view/ScriptDoc.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QFontDialog>
#include <QTextCursor>
#include <QTextDocument>

#include "core/FileMessages.h"
#include "core/FilePaths.h"
#include "core/FolderTree.h"
#include "core/SmallUtilities.h"
#include "core/TextParse.h"
#include "core/TextSearch.h"
#include "core/UserFolders.h"
#include "core/WholeFiles.h"
#include "language/ProgramDataFolder.h"
#include "language/Program.h"
#include "language/ResultsBarHook.h"
#include "language/RunUndoStep.h"
#include "objects/TextStyle.h"
#include "platform/Archive.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "view/AutoRichEditCtrl.h"
#include "view/FileDialogs.h"
#include "view/ScriptServices.h"
#include "view/ScriptView.h"

int ScriptDocCount = 0;
// Nonzero reads and writes programs as RTF, zero as plain text. Opening and saving a document both
// consult it, so it must be set before either.
int ScriptRtfMode = 1;
// Tells a save dialog the user cancelled (1) from other failures, since OnFileSaveAs returns false
// for both; each OnFileSaveAs resets it first.
int SaveCancelled = 0;
CString FindWord;
// An offset into the program text, where a line break counts as two characters, not a cursor
// position in the editor.
int FindPosition = 0;
COLORREF LastTextColour = 0;
CString EditorFontName("Courier");

namespace {

// The file types of a program's save dialog: text first, or rich text first.
constexpr UINT kProgramTextFilterText = 1146;
constexpr UINT kProgramRtfFilterText = 1147;

bool IsFolder(const CString& path)
{
    // The overload with an error code returns false for a path that cannot be examined instead of
    // throwing.
    std::error_code ec;
    return !path.IsEmpty() && std::filesystem::is_directory(ToFileSystemPath(path), ec);
}

std::vector<CScriptDoc*>& ScriptDocList()
{
    // Made on the first call, so a document constructed at any time finds the list ready.
    static std::vector<CScriptDoc*> docs;
    return docs;
}

bool EditorHasSelection(const CAutoRichEditCtrl* editor)
{
    return editor != nullptr && editor->textCursor().hasSelection();
}

// 2 bold, 3 italic, 4 underline, 5 strike-out: the effect's state in a format.
bool EffectOf(const QTextCharFormat& format, unsigned what)
{
    switch (what) {
    case 2: return format.fontWeight() >= QFont::Bold;
    case 3: return format.fontItalic();
    case 4: return format.fontUnderline();
    default: return format.fontStrikeOut();
    }
}

void SetEffect(QTextCharFormat& format, unsigned what, bool on)
{
    switch (what) {
    case 2: format.setFontWeight(on ? QFont::Bold : QFont::Normal); break;
    case 3: format.setFontItalic(on); break;
    case 4: format.setFontUnderline(on); break;
    default: format.setFontStrikeOut(on); break;
    }
}

// Whether the effect is on over every character of the selection, or off
// over every one (mixed: neither).
void EffectOverSelection(const QTextCursor& selection, unsigned what, bool& allOn, bool& allOff)
{
    allOn = true;
    allOff = true;
    const int begin = selection.selectionStart();
    const int end = selection.selectionEnd();
    QTextCursor probe(selection.document());
    for (int pos = begin; pos < end; ++pos) {
        // A cursor reports the format of the character before it, so pos + 1 reads the one at pos:
        // a selection from 3 to 5 probes 4 and 5.
        probe.setPosition(pos + 1);
        const bool on = EffectOf(probe.charFormat(), what);
        allOn = allOn && on;
        allOff = allOff && !on;
        if (!allOn && !allOff)
            return;
    }
}

// The numbers of the lines, two by two, as " , Pnt( x , y ) \n" texts.
CString PointTexts(const CVec<double>& numbers, int& count)
{
    CString points;
    count = 0;
    for (int i = 0; i < numbers.GetCount(); i += 2) {
        // A last number without its partner stands at y = 0.
        const double y = i + 1 < numbers.GetCount() ? numbers[i + 1] : 0.0;
        // The numbers 1, 2, 3 give Pnt( 1.0000 , 2.0000 ) and Pnt( 3.0000 , 0.0000 ), with count
        // 2.
        points.AppendFormat(" , Pnt( %.*f , %.*f ) \n", 4, numbers[i], 4, y);
        ++count;
    }
    return points;
}

} // namespace

CScriptDoc::CScriptDoc()
{
    ++ScriptDocCount;
    ScriptDocList().push_back(this);
}

CScriptDoc::~CScriptDoc()
{
    --ScriptDocCount;
    auto& docs = ScriptDocList();
    docs.erase(std::remove(docs.begin(), docs.end(), this), docs.end());
}

const std::vector<CScriptDoc*>& OpenScriptDocuments() { return ScriptDocList(); }

// Null when the first view is of another class. Editor() passes the null on, so callers must test
// its result.
CScriptView* CScriptDoc::GetScriptView() const { return dynamic_cast<CScriptView*>(GetView(0)); }

CAutoRichEditCtrl* CScriptDoc::Editor() const
{
    CScriptView* view = GetScriptView();
    return view != nullptr ? view->Editor() : nullptr;
}

// Changes are flagged in two places, the document and the editor's text. Whoever declares the
// document unchanged has to clear both, as opening and saving do.
bool CScriptDoc::IsModifiedText() const
{
    const CAutoRichEditCtrl* editor = Editor();
    return IsModified() || (editor != nullptr && editor->document()->isModified());
}

BOOL CScriptDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    const CTextStyle style = ScriptEditorStyle();
    EditorFontName = style.m_face;
    if (CAutoRichEditCtrl* editor = Editor()) {
        QTextCharFormat format;
        format.setFontFamilies(QStringList{style.m_face.ToQString()});
        format.setFontPointSize(style.m_size);
        format.setFontWeight(QFont::Normal);
        editor->document()->setDefaultFont(QFont(style.m_face.ToQString(), static_cast<int>(style.m_size)));
        editor->setCurrentCharFormat(format);
        // Done after the formatting, so that a fresh document has nothing to undo and does not ask
        // to be saved.
        editor->document()->clearUndoRedoStacks();
        editor->document()->setModified(false);
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CScriptDoc::OnOpenDocument(LPCTSTR path)
{
    CAutoRichEditCtrl* editor = Editor();
    if (editor == nullptr)
        return FALSE;
    CFile file;
    // The file is opened before the editor is touched, so a path that cannot be opened leaves the
    // present text in place.
    if (!file.Open(CString::FromBytes(path), CFile::modeRead)) {
        MessageBoxFormat(kFailedToOpenDocumentText, CString::FromBytes(path));
        return FALSE;
    }
    editor->ResetTextFormat();
    if (!editor->StreamInFile(file, ScriptRtfMode != 0))
        return FALSE;
    // Plain text brings no formatting of its own and takes the editor style; RTF keeps what the
    // file holds. This must precede the two calls below, or the styling would count as an edit.
    if (ScriptRtfMode == 0)
        ApplyEditorStyle();
    editor->document()->clearUndoRedoStacks();
    editor->document()->setModified(false);
    SetPathName(CString::FromBytes(path));
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CScriptDoc::OnSaveDocument(LPCTSTR path)
{
    CAutoRichEditCtrl* editor = Editor();
    // The path and the unchanged state are taken over only after the file is written; a failed
    // save leaves both as they were.
    if (editor == nullptr || !editor->SaveFile(CString::FromBytes(path), ScriptRtfMode != 0))
        return FALSE;
    SetPathName(CString::FromBytes(path));
    editor->document()->setModified(false);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CScriptDoc::SaveModified()
{
    if (!IsModifiedText())
        return TRUE;
    switch (AskSaveChanges(GetTitle())) {
    case IDYES:
        // A save that fails or is cancelled answers FALSE like a refusal, so the caller does not
        // go on and lose the text.
        return OnFileSave() ? TRUE : FALSE;
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

bool CScriptDoc::OnFileSave()
{
    // An unchanged document counts as saved, even one that has no path yet.
    if (!IsModifiedText())
        return true;
    if (GetPathName().IsEmpty())
        return OnFileSaveAs();
    return OnSaveDocument(GetPathName().GetString()) != FALSE;
}

bool CScriptDoc::OnFileSaveAs()
{
    SaveCancelled = 0;
    // Code 1 is text and 2 is RTF. A document of type 0 or 1 is offered text first, any other type
    // RTF first.
    const int type = GetFileTypeCode(GetPathName());
    const bool rtfFirst = type != 0 && type != 1;
    const bool fromDataFolder = !s_programDataFolder.IsEmpty();
    // Without a data folder (or with one that is gone), the programs'
    // folder: never the folder some other dialog visited last.
    const CString folder = IsFolder(s_programDataFolder) ? s_programDataFolder : GetScriptsFolder();
    CString path;
    if (!RunSaveAsDialog(LoadResString(rtfFirst ? kProgramRtfFilterText : kProgramTextFilterText),
                         CString(rtfFirst ? "rtf" : "txt"), GetTitle(), folder, path)) {
        SaveCancelled = 1;
        return false;
    }
    // Only RTF and text are written; another ending writes nothing.
    const int chosenType = GetFileTypeCode(path);
    if (chosenType != 1 && chosenType != 2) {
        MessageBoxString(kWrongExtensionText);
        return false;
    }
    // Set before the save below, which picks the format written by it.
    ScriptRtfMode = chosenType == 2 ? 1 : 0;
    // The data folder serves as the starting folder until a file type is accepted; a cancelled
    // dialog or a wrong ending keeps it for the next try.
    if (fromDataFolder)
        s_programDataFolder.Empty();
    return OnSaveDocument(path.GetString()) != FALSE;
}

void CScriptDoc::OnCompile()
{
    CAutoRichEditCtrl* editor = Editor();
    // Without a program from OnNewProgram there is nothing to compile into, and a busy one must
    // not have its text replaced.
    if (m_program == nullptr || editor == nullptr || m_program->IsBusy())
        return;
    // The text is saved first; a save the user cancels, or one that fails,
    // leaves the document as it is and the compile goes on with the text.
    if (IsModifiedText())
        OnFileSave();
    // Comes after the save, whose dialog starts in this folder and may give the document its path.
    // Emptying it first keeps another document's folder from serving a document that has none.
    s_programDataFolder.Empty();
    // Only an empty m_folder is filled from the path, so a folder set by the generator, or by an
    // earlier compile, stays even if the file is later saved elsewhere.
    if (m_folder.IsEmpty() && !GetPathName().IsEmpty())
        m_folder = GetFolderPart(GetPathName());
    if (!m_folder.IsEmpty())
        s_programDataFolder = m_folder;
    const CString text = editor->GetProgramText();
    if (text.IsEmpty())
        return;
    m_program->m_text = text;
    m_program->m_joinedText.Empty();
    m_program->m_name = GetTitle();
    // The bar shows what this compile finds: its error, or what its calc
    // statements print; never an earlier compile's error.
    ClearResultsBar();
    // Declared outside the block so that the undo step has ended before the browser or the error
    // is shown.
    bool compiled = false;
    {
        // What the top-level statements draw is one undo step.
        const ProgramRunUndoStep step;
        compiled = m_program->Compile(RunLimit::CallDepthOnly);
    }
    if (compiled) {
        if (const auto browse = GetScriptServices().showProgramBrowser)
            browse(m_program);
    } else {
        ShowLastErrorInResultsBar(true);
    }
}

void CScriptDoc::OnNewProgram()
{
    CAutoRichEditCtrl* editor = Editor();
    // A document gets one program; a further call leaves the existing one alone.
    if (editor == nullptr || m_program != nullptr)
        return;
    const CString text = editor->GetProgramText();
    if (text.IsEmpty())
        return;
    CString title = GetTitle();
    // The title may carry the mark of a changed document, which must not become part of the
    // program's name.
    StripModifiedFlag(title);
    CProgram* program = NewProgram(text, title);
    if (program == nullptr)
        return;
    ProgramRegistry.AddTail(program);
    // The document holds it from now on; it stays registered after the
    // document closes.
    RetainProgram(program);
    m_program = program;
}

void CScriptDoc::OnFindNext()
{
    CAutoRichEditCtrl* editor = Editor();
    // The selected text is itself the word to find, so without a selection there is nothing to
    // search for.
    if (!EditorHasSelection(editor))
        return;
    const CString text = editor->GetProgramText();
    const QTextCursor selection = editor->textCursor();
    // The selection's ends as text offsets: the line breaks before them
    // count twice. The word is read from the text, so that a selection over
    // a line break holds the text's line break.
    const QString shown = editor->toPlainText();
    const auto textOffset = [&shown](int position) {
        // In "ab", line break, "cd", the word "cd" is selected from 3 to 5 in the editor; one
        // break lies before both ends, giving 4 to 6 in the text.
        return position + static_cast<int>(shown.left(position).count('\n'));
    };
    const int begin = textOffset(selection.selectionStart());
    FindPosition = textOffset(selection.selectionEnd());
    FindWord = text.Mid(begin, FindPosition - begin);
    // The search begins behind the selection and wraps to the start once, so a word that occurs
    // only once finds itself again.
    int found = text.Find(FindWord, FindPosition);
    if (found < 0)
        found = text.Find(FindWord, 0);
    if (found < 0)
        return;
    if (CScriptView* view = GetScriptView())
        view->SelectTextRange(text, found, FindWord.GetLength());
    FindPosition = found + FindWord.GetLength();
}

void CScriptDoc::OnImportPoints()
{
    CAutoRichEditCtrl* editor = Editor();
    const ScriptServices& services = GetScriptServices();
    const CString folder = services.documentsFolder != nullptr ? services.documentsFolder() : GetMyDocsFolder();
    CString path;
    if (editor == nullptr || !RunOpenFileDialog(LoadResString(kPointFileFilterText), folder, path))
        return;
    CStringArray lines;
    const bool read = ReadLinesIntoArray(path, lines);
    // The folder is remembered even when the file could not be read, so the next dialog opens
    // where the user last looked.
    if (services.setDocumentsFolder != nullptr)
        services.setDocumentsFolder(GetFolderPart(path));
    if (!read) {
        MessageBoxString(kCannotReadFileText);
        return;
    }
    // All lines share one list that is paired only after the loop, so an odd count on one line
    // shifts the pairing of the lines after it.
    CVec<double> numbers;
    for (int i = 0; i < lines.GetSize(); ++i)
        ParseDoubleList(lines[i], numbers);
    if (numbers.IsEmpty())
        return;
    int count = 0;
    const CString points = PointTexts(numbers, count);
    CString name;
    AppendRandomId(2, 2, name);
    CString countText;
    countText.Format(" %d ", count);
    CString text;
    if (!LoadTextFileFromAppTree(CString("KVL_Polygon.txt"), text))
        return;
    // The order must match the numbers of the placeholders in the template: name, count, points.
    CStringArray values;
    values.Add(name);
    values.Add(countText);
    values.Add(points);
    FillNumberedPlaceholders(text, values);
    // Inserted at the start, without undo.
    QTextDocument* doc = editor->document();
    // Switching undo off in Qt also clears the undo stack, so edits made before the import cannot
    // be undone afterwards either.
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(text.ToQString().replace("\r\n", "\n"));
    doc->setUndoRedoEnabled(true);
    editor->setTextCursor(cursor);
}

void CScriptDoc::OnFontDialog()
{
    CAutoRichEditCtrl* editor = Editor();
    if (editor == nullptr)
        return;
    QTextCharFormat format = editor->currentCharFormat();
    bool ok = false;
    // The dialog starts from the shared editor font at 10 points, not from the font at the cursor.
    const QFont font = QFontDialog::getFont(&ok, QFont(EditorFontName.ToQString(), 10), editor);
    if (ok) {
        format.setFontFamilies(QStringList{font.family()});
        format.setFontPointSize(font.pointSizeF());
        format.setFontWeight(font.weight());
        format.setFontItalic(font.italic());
        format.setFontUnderline(font.underline());
        format.setFontStrikeOut(font.strikeOut());
    }
    editor->mergeCurrentCharFormat(format);
}

void CScriptDoc::ToggleEffect(unsigned what)
{
    CAutoRichEditCtrl* editor = Editor();
    if (editor == nullptr)
        return;
    QTextCursor selection = editor->textCursor();
    bool allOn = false;
    bool allOff = false;
    if (selection.hasSelection()) {
        EffectOverSelection(selection, what, allOn, allOff);
    } else {
        // Without a selection the format for the next typed character decides, which is either on
        // or off and never mixed.
        allOn = EffectOf(editor->currentCharFormat(), what);
        allOff = !allOn;
    }
    // Starts empty, so that merging it changes this one effect and leaves font, size and colour
    // alone.
    QTextCharFormat format;
    // One state throughout: inverted; mixed: set.
    SetEffect(format, what, allOn ? false : true);
    editor->mergeCurrentCharFormat(format);
}

void CScriptDoc::SetSelectionColour(COLORREF colour)
{
    CAutoRichEditCtrl* editor = Editor();
    if (editor == nullptr)
        return;
    QTextCharFormat format;
    // Built from its components because a COLORREF keeps red in the lowest byte, unlike Qt's
    // packed colours.
    format.setForeground(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    editor->mergeCurrentCharFormat(format);
    LastTextColour = colour;
}

void CScriptDoc::ApplyEditorStyle()
{
    CAutoRichEditCtrl* editor = Editor();
    if (editor == nullptr)
        return;
    const CTextStyle style = ScriptEditorStyle();
    // Merging a format affects the selection, so the whole text is selected first; moving the
    // cursor to the start afterwards drops that selection again.
    editor->selectAll();
    QTextCharFormat format;
    format.setFontPointSize(style.m_size);
    format.setFontFamilies(QStringList{style.m_face.ToQString()});
    format.setFontWeight(QFont::Normal);
    editor->mergeCurrentCharFormat(format);
    editor->moveCursor(QTextCursor::Start);
}

void CScriptDoc::ApplyCharFormat(const CTextStyle* style, unsigned what)
{
    CAutoRichEditCtrl* editor = Editor();
    if (editor == nullptr || style == nullptr)
        return;
    // Code 0 takes the size and 9 the face from style; 2 to 5 toggle an effect and ignore what
    // style says about it. Other codes change nothing.
    switch (what) {
    case 0:
        editor->SetSelectionFontSize(static_cast<int>(style->m_size));
        return;
    case 2:
    case 3:
    case 4:
    case 5:
        ToggleEffect(what);
        return;
    case 9: {
        char face[32];
        FormatToBuffer32(face, "%s", style->m_face.GetString());
        QTextCharFormat format;
        format.setFontFamilies(QStringList{CString::FromBytes(face).ToQString()});
        editor->mergeCurrentCharFormat(format);
        return;
    }
    default:
        return;
    }
}

void CScriptDoc::OnRangeCommand(UINT id)
{
    switch (id) {
    case 5341:
        if (const auto make = GetScriptServices().newProgramDocument)
            make();
        if (CAutoRichEditCtrl* editor = Editor())
            editor->document()->setModified(false);
        return;
    case 5343:
        OnFileSave();
        return;
    default:
        break;
    }
    // The colour buttons 5346 to 5349: red, green, blue, black.
    static const COLORREF kButtonColours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 0, 0)};
    // The range test keeps the index within the four entries: 5347 gives index 1, green. Other ids
    // fall through without effect.
    if (id >= 5346 && id <= 5349)
        SetSelectionColour(kButtonColours[id - 5346]);
}

CScriptDoc* OpenScriptDocument(const CString& title, const CString& text)
{
    const auto make = GetScriptServices().newProgramDocument;
    CScriptDoc* doc = make != nullptr ? make() : nullptr;
    if (doc == nullptr)
        return nullptr;
    doc->SetTitle(title);
    if (CAutoRichEditCtrl* editor = doc->Editor()) {
        // The text goes in before the view's initial update, so that the update already finds it.
        editor->SetProgramText(text);
        if (CScriptView* view = doc->GetScriptView())
            view->OnInitialUpdate();
    }
    return doc;
}

void OpenProgramOfObject(CMyObj* /*obj*/, CProgram* program)
{
    // Shows the joined text, which OnCompile empties before each compile, and not m_text.
    if (program != nullptr)
        OpenScriptDocument(program->m_name + " from object", program->m_joinedText);
}

bool ActivateOpenScriptDocument(const CString& name)
{
    // Both sides are compared without extension, so "Box.txt" finds a document titled "Box". The
    // first match in order of creation wins.
    const CString wanted = name.Find('.') >= 0 ? DropExtension(name) : name;
    for (CScriptDoc* doc : OpenScriptDocuments()) {
        const CString title = doc->GetTitle().Find('.') >= 0 ? DropExtension(doc->GetTitle()) : doc->GetTitle();
        if (title != wanted)
            continue;
        // A match counts as found even when no activation service is set.
        if (const auto activate = GetScriptServices().activateDocument)
            activate(doc);
        return true;
    }
    return false;
}

bool OpenProgramFileByName(const CString& name)
{
    // An open document is preferred to the file, so its unsaved changes stay in use and the
    // program is not opened twice.
    if (ActivateOpenScriptDocument(name))
        return true;
    CString path;
    if (!FindFileInFolderTree(GetScriptsFolder(), name, path))
        return false;
    // The mode has to fit the file before it is opened, because OnOpenDocument reads by it; a file
    // of any other type is read in the mode last used.
    const int type = GetFileTypeCode(path);
    if (type == 2)
        ScriptRtfMode = 1;
    else if (type == 1)
        ScriptRtfMode = 0;
    const auto open = GetScriptServices().openProgramFile;
    return open != nullptr && open(path) != nullptr;
}
