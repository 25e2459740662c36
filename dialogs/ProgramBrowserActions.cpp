// What the browser's pages do: run an executable and bind the program's
// parameters to what it made, turn a real function into a formula object,
// find a name in the program's files, open a file of the program.
#include <set>

#include "core/FilePaths.h"
#include "core/FolderTree.h"
#include "core/KindIds.h"
#include "core/UserFolders.h"
#include "dialogs/ProgramBrowser.h"
#include "language/ExecuteError.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "language/ResultsBarHook.h"
#include "objects/ActiveDrawing.h"
#include "objects/DrawingBase.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/Formula.h"
#include "textobjects/MyList.h"
#include "view/AutoRichEditCtrl.h"
#include "view/ScriptDoc.h"
#include "view/ScriptServices.h"
#include "view/ScriptView.h"

namespace {

// Identities are collected instead of addresses, because an object made during the run could get
// the address of one deleted in it. Without a drawing the set is empty.
std::set<std::uint64_t> BrowserObjectIdentities(const CDrawingBase* doc)
{
    std::set<std::uint64_t> ids;
    if (doc == nullptr)
        return ids;
    for (POSITION pos = doc->m_objects.GetHeadPosition(); pos != nullptr;)
        ids.insert(doc->m_objects.GetNext(pos)->GetIdentity());
    return ids;
}

// The last object of doc that was not there before the run.
CMyObj* LastObjectMadeByRun(const CDrawingBase* doc, const std::set<std::uint64_t>& before)
{
    // The run may have closed the drawing, so it is checked before its list is touched.
    if (!CDrawingBase::IsLiveDocument(doc))
        return nullptr;
    CMyObj* made = nullptr;
    for (POSITION pos = doc->m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = doc->m_objects.GetNext(pos);
        // The walk goes to the end and the latest match wins: with 1 and 2 there before and a list
        // of 1, 2, 5, 6 the result is 6.
        if (before.count(obj->GetIdentity()) == 0)
            made = obj;
    }
    return made;
}

// One constant list per global of the program, captioned with its name; the
// object made by the run depends on them (kFunctionPara) with the values.
void BindProgramParameters(CProgram* program, CDrawingBase* doc, CMyObj* made)
{
    const CNamedVarVec<CVnt>& variables = program->m_tables.m_variables;
    // A program without globals ends here quietly; the message below is only for one that has
    // globals but left no new object.
    if (variables.GetCount() == 0)
        return;
    if (made == nullptr) {
        MessageBoxString(kRunMadeNothingText);
        return;
    }
    // Lists and values are filled in step, so the value at an index belongs to the list at the
    // same place.
    CObList masters;
    CVec<CVnt> values;
    const Ccmplx origin;
    for (int i = 0; i < variables.GetCount(); ++i) {
        CMyList* list = CreateParameterList(variables[i].m_name, variables[i].m_value, origin);
        if (list == nullptr) {
            // Nothing is bound: the lists made so far go again.
            for (POSITION pos = masters.GetHeadPosition(); pos != nullptr;)
                doc->DeleteObject(static_cast<CMyObj*>(masters.GetNext(pos)));
            return;
        }
        masters.AddTail(list);
        values.Add(variables[i].m_value);
    }
    JoinSchemeMany(masters, made, kFunctionPara, &values);
}

// The callers create the parser first; without one the answer is false and no repaint follows.
bool ScanDraws(CProgram* program)
{
    bool draws = false;
    if (CParser* parser = program->GetParser())
        parser->ScanForDrawingStatements(draws);
    return draws;
}

} // namespace

void CMy5ListDlg::RunExecutable(int row)
{
    CProgram* program = GetBrowserProgram();
    CListBox* list = m_tabs.GetPageList(kExecutablesPage);
    // Creating the parser comes last in the test, so a bad row or a busy program is turned away
    // before any of that work.
    if (program == nullptr || program->IsBusy() || row < 0 || row >= list->GetCount() ||
        !program->CreateParserExecutor())
        return;
    try {
        const bool draws = ScanDraws(program);
        s_currentProgram = program;
        // A row's place on this page need not be the function's index, so the index comes from the
        // row's data. MakeFormula, on the page of all signatures, uses its row directly.
        CFunNode* node = program->GetFunctionNode(static_cast<int>(list->GetItemData(row)));
        if (node == nullptr)
            return;
        CDrawingBase* doc = FindActiveDrawing();
        // Taken before the run, so that the objects it adds can be told from the older ones.
        const std::set<std::uint64_t> before = BrowserObjectIdentities(doc);
        program->Execute(node);
        // Repainted before the error check, so that what a failed run managed to draw is shown as
        // well.
        if (draws)
            RepaintBrowserDrawing();
        // After an error the drawing is not brought forward and no parameters are bound.
        if (ShowLastErrorInResultsBar())
            return;
        ActivateBrowserDrawing();
        // Ctrl is read when the run has ended, and holding it skips the binding. The drawing is
        // the one that was active before the run, even if the run activated another.
        if (!CtrlHeld() && doc != nullptr)
            BindProgramParameters(program, doc, LastObjectMadeByRun(doc, before));
    } catch (CExecuteError& error) {
        error.Report();
    }
}

void CMy5ListDlg::MakeFormula(int row)
{
    CProgram* program = GetBrowserProgram();
    if (program == nullptr || row < 0 || row >= program->GetFunctionCount() || !program->CreateParserExecutor())
        return;
    const bool draws = ScanDraws(program);
    CFunNode* node = program->GetFunctionNode(row);
    if (node == nullptr)
        return;
    int argCount = 0;
    // The call also sets the argument count, which the formula needs below.
    if (!node->IsDoubleFunction(argCount)) {
        MessageBeep(0);
        return;
    }
    // The text and the argument count are set before the formula joins the document and is
    // updated.
    if (CFormula* formula = CreateFormulaForFunction(program, node, row, Ccmplx())) {
        formula->SetFunctionText(node->m_name, argCount);
        formula->m_argCount = argCount;
        formula->AddToDocument();
        formula->Update(false);
    }
    if (draws)
        RepaintBrowserDrawing();
    if (LastErrorText.IsEmpty())
        ActivateBrowserDrawing();
}

void CMy5ListDlg::FindRowName(int page, int row, bool next)
{
    CProgram* program = GetBrowserProgram();
    CListBox* list = m_tabs.GetPageList(page);
    if (program == nullptr || list == nullptr || !program->CreateParserExecutor())
        return;
    // The row plays no part here: the name and the offset are those of the last search. A failed
    // search leaves -1, so the next one starts again at 0.
    if (next) {
        // The next occurrence of the name found last, from the start after a failure.
        if (m_searchOffset < 0)
            m_searchOffset = 0;
    } else {
        if (row < 0 || row >= list->GetCount())
            return;
        m_searchOffset = 0;
        int code = 0;
        int value = 0;
        CString name;
        // The remembered name is replaced only when a token is found, while the offset has already
        // gone back to 0.
        if (program->GetParser()->GetTokenAt(list->GetText(row), 1, code, value, name) < 0 || name.IsEmpty())
            return;
        m_searchName = name;
    }
    if (m_searchName.IsEmpty())
        return;
    // The search advances this copy, and the member takes it over only once the match is selected.
    // If the file cannot be opened, the next search finds the same occurrence again.
    int offset = m_searchOffset;
    int entry = -1;
    const int start = program->FindNameInFiles(m_searchName, offset, entry);
    if (start < 0) {
        m_searchOffset = -1;
        return;
    }
    CScriptDoc* doc = OpenEntryDocument(entry);
    CScriptView* view = doc != nullptr ? doc->GetScriptView() : nullptr;
    CAutoRichEditCtrl* editor = view != nullptr ? view->Editor() : nullptr;
    if (editor == nullptr) {
        MessageBeep(0);
        return;
    }
    view->SelectTextRange(editor->GetProgramText(), start, m_searchName.GetLength());
    editor->ensureCursorVisible();
    m_searchOffset = offset;
}

void CMy5ListDlg::OpenFileEntry(int entry) { OpenEntryDocument(entry); }

namespace {

CScriptDoc* FindScriptDocumentTitled(const CString& name)
{
    // Both names are compared without their last extension: "a.b.txt" becomes "a.b". Of several
    // open documents that differ only in extension, the first in the list is returned.
    const CString wanted = name.Find('.') >= 0 ? name.Left(name.ReverseFind('.')) : name;
    for (CScriptDoc* doc : OpenScriptDocuments()) {
        CString title = doc->GetTitle();
        if (title.Find('.') >= 0)
            title = title.Left(title.ReverseFind('.'));
        if (title == wanted)
            return doc;
    }
    return nullptr;
}

bool OpenIncludedFile(const CString& name)
{
    CString path;
    const auto open = GetScriptServices().openProgramFile;
    // The tests run in order, so the folder tree is searched only for a name that IsPlainFileName
    // accepts, and path is filled only by a successful search.
    if (open == nullptr || !IsPlainFileName(name) || !FindFileInFolderTree(GetAppFolder(), name, path))
        return false;
    // Set before the call to open, so that it is in force while the file is opened.
    ScriptRtfMode = GetFileTypeCode(path) == 2 ? 1 : 0;
    return open(path) != nullptr;
}

} // namespace

CScriptDoc* CMy5ListDlg::OpenEntryDocument(int entry)
{
    CProgram* program = GetBrowserProgram();
    FileAndOff file;
    if (program == nullptr)
        return nullptr;
    // The result sorts the entries: negative means there is none, zero an included file, and above
    // zero one whose text the program itself holds.
    const int last = program->GetFileEntry(entry, file);
    if (last < 0)
        return nullptr;
    if (last == 0) {
        // An included file: the open document of that title, else the file
        // from the scripts or, as the include found it, the application folder.
        if (!OpenProgramFileByName(file.m_fileName) && !OpenIncludedFile(file.m_fileName))
            return nullptr;
        // The calls above tell only whether they succeeded, so the document is then looked up by
        // its title.
        return FindScriptDocumentTitled(file.m_fileName);
    }
    // A document already open is preferred; only when there is none is a new one made from the
    // program's text.
    if (ActivateOpenScriptDocument(file.m_fileName))
        return FindScriptDocumentTitled(file.m_fileName);
    CScriptDoc* doc = OpenScriptDocument(file.m_fileName, program->m_text);
    // The document's pointer counts as a use of the program, so the program is retained before the
    // pointer is stored. A document that already has a program keeps it, and nothing is retained.
    if (doc != nullptr && doc->m_program == nullptr) {
        RetainProgram(program);
        doc->m_program = program;
    }
    return doc;
}
