// The program browser as a user meets it in the main window: shown by a
// compile of a program document and by its commands, its pages filled from
// the compiled program, an executable run into the drawing with the
// program's parameters bound to what it made, a real function turned into a
// formula, names found in the program's files and the files opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTextCursor>

#include "ShellTestSupport.h"
#include "core/FilePaths.h"
#include "core/KindIds.h"
#include "core/UserFolders.h"
#include "dialogs/ProgramBrowser.h"
#include "document/KorvalineDoc.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "platform/ListBox.h"
#include "shell/ActiveObjects.h"
#include "shell/ChildFrame.h"
#include "shell/KorvalineApp.h"
#include "shell/MainFrame.h"
#include "textobjects/Formula.h"
#include "view/AutoRichEditCtrl.h"
#include "view/ScriptDoc.h"

namespace {

namespace fs = std::filesystem;
using kvltest::Messages;

// The counts in the tests follow from this text. MakePoint and Nothing take no parameters and
// return nothing, so there are 2 executables among 4 functions. The globals g and count, with
// fromInc from the included file, make 3. MakePoint puts its point at (g, 1.5), which is (2.5,
// 1.5), and Nothing raises count from 3 to 4.
constexpr const char* kBrowsedProgram = "#<BrowserInc.txt>\n"
                                        "double g = 2.5;\n"
                                        "int count = 3;\n"
                                        "double half( double x ) { return x / 2.0; }\n"
                                        "point twice( double x ) { return Pnt( x, x ); }\n"
                                        "void MakePoint( ) { shape p; p = Create( kPoint ); "
                                        "SetPnt( p, 0, Pnt( g, 1.5 ) ); return; }\n"
                                        "void Nothing( ) { count = count + 1; return; }\n";

// Kept outside the fixture because the key source is a plain function and can reach no test
// object.
bool s_ctrlHeld = false;
// Every key but Ctrl reads as released, whatever is really held on the keyboard during the run.
bool BrowserTestKeys(int key) { return key == kVirtualKeyControl && s_ctrlHeld; }

// Starts the whole application with a drawing open, then compiles program texts through
// CompiledProgram, which brings up the browser. Tests find rows by their text with RowStarting,
// hand the row number to the browser's own methods, and compare the objects in m_drawing before
// and after. The browser is reached through the global GetFiveListDialog, so it is fetched again
// whenever it may have been closed.
class ProgramBrowserTest : public shelltest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Taken before the test's source replaces it, so that TearDown can put it back.
        m_savedKeys = GetKeyStateSource();
        SetKeyStateSource(&BrowserTestKeys);
        s_ctrlHeld = false;
        fs::create_directories(ToFileSystemPath(GetAppFolder()));
        // The program itself is saved under m_root, so the include is found through the
        // application folder and not beside the program.
        m_include = ToFileSystemPath(GetAppFolder()) / "BrowserInc.txt";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // any compile reads it.
        std::ofstream(m_include, std::ios::binary) << "double fromInc = 1.0;\r\n";
        // Looked up now, while the drawing is the active document; a program opened later takes
        // its place.
        m_drawing = FindActiveDrawingDoc();
        ASSERT_NE(m_drawing, nullptr);
    }
    void TearDown() override
    {
        if (CMy5ListDlg* browser = GetFiveListDialog())
            browser->DestroyWindow();
        // Objects handed to deleteLater go only when their event is processed, and no event loop
        // runs here. This forces it while the main window still exists.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(GetFiveListDialog(), nullptr);
        // A modified text would raise the question about saving when the main window closes.
        for (CScriptDoc* doc : OpenScriptDocuments())
            if (doc->Editor() != nullptr)
                doc->Editor()->document()->setModified(false);
        SetKeyStateSource(m_savedKeys);
        fs::remove(m_include);
        MainWindowTest::TearDown();
    }
    // A program document saved as main.txt, bound to a new program and compiled.
    CScriptDoc* CompiledProgram(const char* text)
    {
        auto* doc = dynamic_cast<CScriptDoc*>(m_app->OnFileNewProgram());
        if (doc == nullptr)
            return nullptr;
        doc->Editor()->SetProgramText(CString::FromUtf8(text));
        // Makes the save write plain text, matching the .txt name below.
        ScriptRtfMode = 0;
        // The document gets its path before the compile, which would otherwise ask for a file name
        // in a dialog.
        EXPECT_TRUE(doc->OnSaveDocument(FromFileSystemPath(m_root / "main.txt").GetString()));
        // Binding comes before compiling, because the compile works on the program bound to the
        // document.
        doc->OnNewProgram();
        doc->OnCompile();
        // An empty error text means the compile succeeded. A failure is only noted, so the caller
        // still gets the document.
        EXPECT_TRUE(LastErrorText.IsEmpty()) << LastErrorText.ToUtf8();
        return doc;
    }
    static std::vector<std::string> Rows(CMy5ListDlg* browser, int page)
    {
        std::vector<std::string> rows;
        CListBox* list = browser->Tabs().GetPageList(page);
        for (int i = 0; i < list->GetCount(); ++i)
            rows.push_back(list->GetText(i).ToUtf8());
        return rows;
    }
    // Gives the row number the browser's methods expect, or -1 when no row matches. Searching
    // backwards from position 0 can match only at the very start, so this is a prefix test.
    static int RowStarting(CMy5ListDlg* browser, int page, const char* start)
    {
        const std::vector<std::string> rows = Rows(browser, page);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].rfind(start, 0) == 0)
                return static_cast<int>(i);
        return -1;
    }
    int CountKind(int kind) const
    {
        int n = 0;
        for (POSITION pos = m_drawing->m_objects.GetHeadPosition(); pos != nullptr;)
            n += m_drawing->m_objects.GetNext(pos)->m_kind == kind ? 1 : 0;
        return n;
    }

    // Walks the whole list without stopping early. New objects are added at the tail, so the last
    // match is the newest of its kind, or null when there is none.
    CMyObj* LastOfKind(int kind) const
    {
        CMyObj* last = nullptr;
        for (POSITION pos = m_drawing->m_objects.GetHeadPosition(); pos != nullptr;)
            if (CMyObj* obj = m_drawing->m_objects.GetNext(pos); obj->m_kind == kind)
                last = obj;
        return last;
    }

    CKorvalineDoc* m_drawing = nullptr;
    fs::path m_include;
    KeyStateSource m_savedKeys = nullptr;
};

TEST_F(ProgramBrowserTest, ACompileShowsTheProgramsPartsOnTheirPages)
{
    ASSERT_EQ(GetFiveListDialog(), nullptr);
    CScriptDoc* doc = CompiledProgram(kBrowsedProgram);
    ASSERT_NE(doc, nullptr);
    CMy5ListDlg* browser = GetFiveListDialog();
    ASSERT_NE(browser, nullptr);
    ASSERT_NE(browser->GetDialog(), nullptr);
    EXPECT_TRUE(browser->GetDialog()->isVisible());
    EXPECT_EQ(browser->GetDialog()->windowTitle().toStdString(), "Προγρ./Εκτελ./Συναρτ./Καθ/Αρχ");
    EXPECT_EQ(GetBrowserProgram(), doc->m_program);
    // The name shown, the program selected on page 0.
    EXPECT_EQ(browser->GetShownName(), doc->m_program->m_name);
    auto* name = browser->GetDialog()->findChild<QLabel*>("Control3200");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text().toStdString(), doc->m_program->m_name.ToUtf8());
    CListBox* programs = browser->Tabs().GetPageList(kProgramsPage);
    // Without a selection the index would be negative and the item data below meaningless, hence
    // the fatal check first.
    ASSERT_GE(programs->GetCurSel(), 0);
    // Each row carries its program's pointer as item data, so rows are told apart by identity and
    // not by name.
    EXPECT_EQ(reinterpret_cast<CProgram*>(programs->GetItemData(programs->GetCurSel())), doc->m_program);

    auto* tabs = browser->Tabs().GetTabs();
    ASSERT_EQ(tabs->count(), kBrowserPageCount);
    const char* const tabTexts[] = {"Προγράμματα", "Εκτελέσιμα", "Συναρτήσεις", "Καθολικές", "Αρχεία"};
    for (int page = 0; page < kBrowserPageCount; ++page)
        EXPECT_EQ(tabs->tabText(page).toStdString(), tabTexts[page]) << page;
    // All five are shown side by side, none behind the tab bar's arrows.
    EXPECT_LE(tabs->tabBar()->tabRect(kBrowserPageCount - 1).right(), tabs->width());
    // Only the parameterless functions that return nothing run.
    const std::vector<std::string> executables = Rows(browser, kExecutablesPage);
    ASSERT_EQ(executables.size(), 2u);
    EXPECT_EQ(executables[0].rfind("void MakePoint(", 0), 0u) << executables[0];
    EXPECT_EQ(executables[0].back(), ')');
    EXPECT_EQ(executables[1].rfind("void Nothing(", 0), 0u) << executables[1];
    const std::vector<std::string> functions = Rows(browser, kFunctionsPage);
    // The executables are listed here as well: half and twice first, in source order, then the 2
    // functions that return nothing.
    ASSERT_EQ(functions.size(), 4u);
    EXPECT_EQ(functions[0].rfind("double half(", 0), 0u) << functions[0];
    EXPECT_EQ(functions[1].rfind("point twice(", 0), 0u) << functions[1];
    // The included file's global comes first, as the joined text has it.
    const std::vector<std::string> globals = Rows(browser, kGlobalsPage);
    ASSERT_EQ(globals.size(), 3u);
    EXPECT_NE(globals[0].find("fromInc"), std::string::npos) << globals[0];
    EXPECT_NE(globals[1].find("g"), std::string::npos) << globals[1];
    EXPECT_EQ(globals[2].rfind("int", 0), 0u) << globals[2];
    const std::vector<std::string> files = Rows(browser, kFilesPage);
    // The include and the program's own text each count as a file, with the include first.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], "BrowserInc.txt");
    EXPECT_EQ(files[1], doc->m_program->m_name.ToUtf8());
}

TEST_F(ProgramBrowserTest, ItsCommandsShowTheBrowserWithTheRegistry)
{
    CScriptDoc* doc = CompiledProgram(kBrowsedProgram);
    ASSERT_NE(doc, nullptr);
    for (int command : {4956, 4525}) {
        if (CMy5ListDlg* open = GetFiveListDialog())
            open->OnCancel();
        // Lets a deferred deletion finish, so that the next command has to create a new dialog
        // instead of finding the old one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(GetFiveListDialog(), nullptr);
        // The commands must work from a drawing, not just while the program's document is in
        // front.
        m_frame->BringToFront(m_drawing);
        // Action states are refreshed by hand because no idle processing runs between the test's
        // steps.
        m_frame->UpdateCommandStates();
        QAction* action = m_frame->Action(command);
        ASSERT_NE(action, nullptr) << command;
        EXPECT_TRUE(action->isEnabled()) << command;
        action->trigger();
        CMy5ListDlg* browser = GetFiveListDialog();
        ASSERT_NE(browser, nullptr) << command;
        // The program stays current: its pages are there again.
        EXPECT_GE(RowStarting(browser, kProgramsPage, doc->m_program->m_name.ToUtf8().c_str()), 0);
        EXPECT_EQ(Rows(browser, kExecutablesPage).size(), 2u) << command;
    }
    // The tool table's action row opens the same dialog.
    CMy5ListDlg* before = GetFiveListDialog();
    ASSERT_TRUE(m_frame->RouteCommand(3900));
    // The same pointer shows that an open browser is reused and no second one is made.
    EXPECT_EQ(GetFiveListDialog(), before);
}

TEST_F(ProgramBrowserTest, RunningAnExecutableDrawsAndBindsTheParametersToWhatItMade)
{
    CScriptDoc* doc = CompiledProgram(kBrowsedProgram);
    ASSERT_NE(doc, nullptr);
    CMy5ListDlg* browser = GetFiveListDialog();
    ASSERT_NE(browser, nullptr);
    // Counted first because only the differences matter; the drawing may already hold objects.
    const int points = CountKind(kPoint);
    const int lists = CountKind(kListObject);
    Messages().Clear();
    browser->RunExecutable(RowStarting(browser, kExecutablesPage, "void MakePoint"));
    ASSERT_EQ(CountKind(kPoint), points + 1) << LastErrorText.ToUtf8();
    CMyObj* made = LastOfKind(kPoint);
    ASSERT_NE(made, nullptr);
    // The x comes from the global g, 2.5, and the y is the constant in MakePoint.
    EXPECT_EQ(made->GetPoint(0), Ccmplx(2.5, 1.5));
    // One list per global, and the point depends on them all.
    EXPECT_EQ(CountKind(kListObject), lists + 3);
    ASSERT_NE(made->m_scheme, nullptr);
    EXPECT_EQ(made->GetDepKind(), kFunctionPara);
    // The 3 masters are the lists made for fromInc, g and count.
    EXPECT_EQ(made->GetOwnRecord()->m_masters.GetCount(), 3);
    // The drawing is active again.
    EXPECT_EQ(m_frame->GetActiveChild()->GetDrawing(), m_drawing);

    // With Ctrl held nothing is bound.
    s_ctrlHeld = true;
    browser->RunExecutable(RowStarting(browser, kExecutablesPage, "void MakePoint"));
    // Released at once, so that the run of Nothing below is an ordinary one that would bind if it
    // had made something.
    s_ctrlHeld = false;
    EXPECT_EQ(CountKind(kPoint), points + 2);
    // Still the 3 lists of the first run: this one added a point but no lists.
    EXPECT_EQ(CountKind(kListObject), lists + 3);
    EXPECT_EQ(LastOfKind(kPoint)->m_scheme, nullptr);

    // A run that makes nothing says so and binds nothing, not even the last object.
    const int objects = m_drawing->m_objects.GetCount();
    // This is the unbound point from the Ctrl run, so a scheme found on it afterwards could only
    // come from the run of Nothing.
    CMyObj* last = m_drawing->m_objects.GetTail();
    Messages().Clear();
    browser->RunExecutable(RowStarting(browser, kExecutablesPage, "void Nothing"));
    EXPECT_EQ(m_drawing->m_objects.GetCount(), objects);
    EXPECT_EQ(last->m_scheme, nullptr);
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().LastText(), LoadResString(1247));
    // Index 2 is count, after fromInc and g. It started at 3 and Nothing added 1, so the run took
    // place although it drew nothing.
    EXPECT_EQ(doc->m_program->m_tables.m_variables[2].m_value.GetInt(), 4); // it ran
}

TEST_F(ProgramBrowserTest, ARealFunctionBecomesAFormulaAndAPointFunctionBeeps)
{
    CScriptDoc* doc = CompiledProgram(kBrowsedProgram);
    ASSERT_NE(doc, nullptr);
    CMy5ListDlg* browser = GetFiveListDialog();
    ASSERT_NE(browser, nullptr);
    const int formulas = CountKind(kFormula);
    Messages().Clear();
    browser->MakeFormula(RowStarting(browser, kFunctionsPage, "double half"));
    ASSERT_EQ(CountKind(kFormula), formulas + 1);
    auto* formula = dynamic_cast<CFormula*>(m_drawing->m_objects.GetTail());
    ASSERT_NE(formula, nullptr);
    // The single argument is the x of half.
    EXPECT_EQ(formula->m_argCount, 1);
    EXPECT_EQ(formula->m_program, doc->m_program);
    EXPECT_NE(formula->m_text.Find(CString("half")), -1) << formula->m_text.ToUtf8();
    EXPECT_TRUE(Messages().beeps.empty());

    // A point is no value for a formula: the request is refused with one beep and the formula
    // count stays as it was.
    browser->MakeFormula(RowStarting(browser, kFunctionsPage, "point twice"));
    EXPECT_EQ(CountKind(kFormula), formulas + 1);
    EXPECT_EQ(Messages().beeps.size(), 1u);
}

TEST_F(ProgramBrowserTest, GlobalsAreFoundInTheSourceAndFilesOpen)
{
    // With no include, g is the only global and sits in row 0. It occurs three times in the text,
    // at positions 7, 46 and 54.
    CScriptDoc* doc = CompiledProgram("double g = 2.5;\ndouble h( double x ) { return g * x + g; }\n");
    ASSERT_NE(doc, nullptr);
    CMy5ListDlg* browser = GetFiveListDialog();
    ASSERT_NE(browser, nullptr);
    // Puts the drawing in front, so the later check that the program is active shows that the
    // search itself brought it forward.
    m_frame->BringToFront(m_drawing);
    // Choosing the global finds its declaration in the program's own document.
    browser->FindRowName(kGlobalsPage, 0, false);
    const QString text = doc->Editor()->toPlainText();
    // Reads the cursor afresh on each call, because every search moves the selection.
    auto selectedAt = [&] {
        const QTextCursor cursor = doc->Editor()->textCursor();
        return std::make_pair(cursor.selectedText().toStdString(), cursor.selectionStart());
    };
    EXPECT_EQ(selectedAt().first, "g");
    EXPECT_EQ(selectedAt().second, text.indexOf("g ="));
    EXPECT_EQ(m_frame->GetActiveChild()->GetProgram(), doc);
    // With Ctrl: the next occurrences in turn, then from the start again.
    std::vector<int> starts;
    for (int i = 0; i < 4; ++i) {
        browser->FindRowName(kGlobalsPage, 0, true);
        // A negative offset means nothing was found. The selection may then be left from the
        // search before, so -1 is stored in its place.
        starts.push_back(browser->GetSearchOffset() < 0 ? -1 : selectedAt().second);
    }
    const int first = static_cast<int>(text.indexOf("g *"));
    EXPECT_EQ(starts[0], first);
    // Searched from the first use onwards, giving 54 after 46.
    EXPECT_EQ(starts[1], text.indexOf("g;", first));
    EXPECT_EQ(starts[2], -1); // past the last one
    // After the miss the search wraps round to the declaration at position 7.
    EXPECT_EQ(starts[3], text.indexOf("g ="));

    // Page 4: the program's own file is its open document.
    m_frame->BringToFront(m_drawing);
    // Row 0 is the program's own text here because it includes nothing; with an include, row 0
    // would be the included file.
    browser->OpenFileEntry(0);
    EXPECT_EQ(m_frame->GetActiveChild()->GetProgram(), doc);
}

TEST_F(ProgramBrowserTest, AnIncludedFileOpensAsAProgramDocument)
{
    CScriptDoc* doc = CompiledProgram(kBrowsedProgram);
    ASSERT_NE(doc, nullptr);
    CMy5ListDlg* browser = GetFiveListDialog();
    ASSERT_NE(browser, nullptr);
    const size_t before = OpenScriptDocuments().size();
    browser->OpenFileEntry(0);
    ASSERT_EQ(OpenScriptDocuments().size(), before + 1);
    // The newly opened document is the last in the list.
    CScriptDoc* opened = OpenScriptDocuments().back();
    EXPECT_NE(opened->Editor()->GetProgramText().Find(CString("fromInc")), -1);
    // Entries outside the table open nothing.
    browser->OpenFileEntry(7);
    // The table has 2 entries, so 7 lies past its end and -1, a list box's value for no selection,
    // before its start.
    browser->OpenFileEntry(-1);
    EXPECT_EQ(OpenScriptDocuments().size(), before + 1);
}

TEST_F(ProgramBrowserTest, ClosingSaysNothingOverAProgramOrOverADrawing)
{
    CScriptDoc* doc = CompiledProgram(kBrowsedProgram);
    ASSERT_NE(doc, nullptr);
    // Over the program document (its close box or Esc): gone, and not a word.
    m_frame->BringToFront(doc);
    ASSERT_EQ(m_frame->GetActiveChild()->GetProgram(), doc);
    Messages().Clear();
    ASSERT_NE(GetFiveListDialog()->GetDialog(), nullptr);
    GetFiveListDialog()->GetDialog()->close();
    // Checked without processing any events: the global pointer must be cleared by the close
    // itself.
    EXPECT_EQ(GetFiveListDialog(), nullptr);
    EXPECT_TRUE(Messages().messages.empty()) << Messages().LastText().ToUtf8();
    // Over a drawing it closes quietly too; the program stays current.
    ShowProgramBrowser();
    ASSERT_NE(GetFiveListDialog(), nullptr);
    m_frame->BringToFront(m_drawing);
    Messages().Clear();
    // The other way out, through the cancel handler instead of the window's close.
    GetFiveListDialog()->OnCancel();
    EXPECT_TRUE(Messages().messages.empty());
    EXPECT_EQ(GetBrowserProgram(), doc->m_program);
}

} // namespace

namespace {

// Covers the order in which the main window goes first and the browser is still there to be
// closed.
TEST_F(ProgramBrowserTest, TheApplicationClosingTheBrowserAfterItsMainWindowSaysNothing)
{
    ASSERT_NE(CompiledProgram(kBrowsedProgram), nullptr);
    ASSERT_NE(GetFiveListDialog(), nullptr);
    for (CScriptDoc* open : OpenScriptDocuments())
        open->Editor()->document()->setModified(false);
    // Together with the cleared texts above, this lets the main window close without a question
    // about saving, which the assertion below depends on.
    m_drawing->SetModifiedFlag(FALSE);
    ASSERT_TRUE(m_frame->close());
    // As the application does on quitting: every window is asked to close.
    Messages().Clear();
    // The browser is not taken down with the main window; it has to be closed separately, with no
    // main window left to lean on.
    ASSERT_NE(GetFiveListDialog(), nullptr);
    GetFiveListDialog()->GetDialog()->close();
    EXPECT_EQ(GetFiveListDialog(), nullptr);
    EXPECT_TRUE(Messages().messages.empty()) << Messages().LastText().ToUtf8();
}

} // namespace
