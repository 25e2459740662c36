// Program documents as a new user meets them in the main window: File →
// "Νέο πρόγραμμα" whatever is active, typing, binding and compiling from the
// program toolbar, the objects drawn (into a drawing opened for them), the
// error in the results bar, saving, F5 on an object with a program, the
// active axes, and a long run stopped with Esc while the window paints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

#include "ShellTestSupport.h"
#include "core/FilePaths.h"
#include "core/StandIn.h"
#include "core/KindIds.h"
#include "core/UserFolders.h"
#include "dialogs/ProgramBrowser.h"
#include "document/KorvalineDoc.h"
#include "language/ExecuteError.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "language/ProgramDataFolder.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"
#include "objects/ObjectFactory.h"
#include "platform/Profile.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "shell/ActiveObjects.h"
#include "shell/ChildFrame.h"
#include "shell/KorvalineApp.h"
#include "shell/MainFrame.h"
#include "shell/MenuTable.h"
#include "shell/ProgramResources.h"
#include "support/FileDialogAnswer.h"
#include "view/AutoRichEditCtrl.h"
#include "view/FileDialogs.h"
#include "view/ScriptDoc.h"
#include "view/ScriptView.h"
#include "view/ViewKeyServices.h"

namespace {

namespace fs = std::filesystem;
using kvltest::Messages;

class ProgramDocumentTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetProfileFile(CString::FromUtf8((m_root / "profile.ini").string()));
        ScriptRtfMode = 1;
        m_app = std::make_unique<CKorvalineApp>();
        ASSERT_TRUE(m_app->InitInstance({}));
        m_frame = m_app->GetMainWindow();
    }
    void TearDown() override
    {
        // Nothing asks about saving on the way out.
        for (int i = 0; i < m_frame->GetFrameCount(); ++i)
            m_frame->GetFrame(i)->GetActiveDocument()->SetModifiedFlag(FALSE);
        for (CScriptDoc* doc : OpenScriptDocuments())
            if (doc->Editor() != nullptr)
                doc->Editor()->document()->setModified(false);
        m_app.reset();
        SetProfileFile(CString());
        ShellTest::TearDown();
    }

    // The File menu's item of that text (without its '&' and its shortcut).
    QAction* FileMenuItem(const char* utf8) const
    {
        for (QAction* top : m_frame->menuBar()->actions()) {
            if (top->menu() == nullptr || top->text().remove('&') != QString::fromUtf8("Αρχείο"))
                continue;
            for (QAction* item : top->menu()->actions())
                // The text holds the shortcut after a tab.
                if (item->text().section('\t', 0, 0).remove('&') == QString::fromUtf8(utf8))
                    return item;
        }
        return nullptr;
    }
    CScriptDoc* ActiveProgram() const
    {
        CChildFrame* child = m_frame->GetActiveChild();
        return child != nullptr ? child->GetProgram() : nullptr;
    }
    CScriptDoc* NewProgramFromTheMenu()
    {
        QAction* item = FileMenuItem("Νέο πρόγραμμα");
        EXPECT_NE(item, nullptr);
        if (item == nullptr)
            return nullptr;
        m_frame->UpdateCommandStates();
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        return ActiveProgram();
    }
    static void Type(CScriptDoc* doc, const char* text)
    {
        CAutoRichEditCtrl* editor = doc->Editor();
        editor->setFocus();
        QTest::keyClicks(editor, QString::fromUtf8(text));
    }
    // Presses the program toolbar's button of the command.
    void Press(int id)
    {
        m_frame->UpdateCommandStates();
        QToolButton* button = m_frame->ToolbarButton(id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        button->click();
    }
    bool IsEnabled(int id)
    {
        m_frame->UpdateCommandStates();
        return m_frame->Action(id)->isEnabled();
    }
    static fs::path AppFolder() { return ToFileSystemPath(GetAppFolder()); }
    CString ResultsText() const { return CString::FromQString(m_frame->ResultsEdit()->toPlainText()); }
    // A document saved already, so compiling asks for no file name.
    CScriptDoc* SavedProgram(const char* name, const char* text)
    {
        CScriptDoc* doc = NewProgramFromTheMenu();
        if (doc == nullptr)
            return nullptr;
        doc->Editor()->SetProgramText(CString::FromUtf8(text));
        ScriptRtfMode = 0;
        EXPECT_TRUE(doc->OnSaveDocument(FromFileSystemPath(m_root / name).GetString()));
        return doc;
    }

    std::unique_ptr<CKorvalineApp> m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(ProgramDocumentTest, NewProgramFromTheFileMenuOpensAnEditorInProgramMode)
{
    ASSERT_EQ(m_frame->GetDrawingCount(), 1); // a drawing is active
    for (UINT id : {5597u, 5598u, 5600u})
        EXPECT_TRUE(IsEnabled(static_cast<int>(id))) << id;
    CScriptDoc* doc = NewProgramFromTheMenu();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), CString("Πρόγραμμα1"));
    EXPECT_EQ(m_frame->GetMode(), kModeProgram);
    EXPECT_TRUE(m_frame->IsBarShown(kProgramToolbarBar));
    EXPECT_FALSE(m_frame->IsBarShown(kMainToolbarBar));
    EXPECT_FALSE(m_frame->IsBarShown(kCommandLineBarBar));
    // The editor takes the editor style of the preferences.
    const QFont font = doc->Editor()->currentFont();
    EXPECT_EQ(font.family().toStdString(), CString(EditorFontName).ToUtf8());
    // From the program, the menu makes the next one and a drawing again.
    ASSERT_NE(NewProgramFromTheMenu(), nullptr);
    EXPECT_EQ(ActiveProgram()->GetTitle(), CString("Πρόγραμμα2"));
    // "Νέο σχέδιο" makes a drawing at once, also once a frame was shown.
    QAction* newDrawing = FileMenuItem("Νέο σχέδιο");
    ASSERT_NE(newDrawing, nullptr);
    newDrawing->trigger();
    EXPECT_EQ(m_frame->GetDrawingCount(), 2);
    EXPECT_EQ(m_frame->GetMode(), kModeDrawing);
    // The toolbar buttons say what they do.
    EXPECT_TRUE(m_frame->Action(5569)->toolTip().startsWith(QString::fromUtf8("Νέο πρόγραμμα\n")));
    EXPECT_TRUE(m_frame->Action(5565)->toolTip().startsWith(QString::fromUtf8("Μεταγλώττιση\n")));
    EXPECT_TRUE(m_frame->Action(5346)->toolTip().startsWith(QString::fromUtf8("Κόκκινο\n")));
}

// Every button of the program toolbar has a picture of its own and a tip;
// the colour buttons show their colour. A grey "Μεταγλώττιση" says that
// "Νέο πρόγραμμα" comes first, in its tip and its status text, and stops
// saying so once it can be pressed; "Νέο πρόγραμμα" then says why it is grey.
TEST_F(ProgramDocumentTest, TheProgramToolbarsButtonsShowWhatTheyDoAndWhatComesFirst)
{
    const ToolbarDef* bar = FindToolbarDef(kProgramToolbarId);
    ASSERT_NE(bar, nullptr);
    std::map<QByteArray, int> pictures;
    std::set<QString> tips;
    for (int id : bar->buttons) {
        if (id == 0)
            continue;
        SCOPED_TRACE(id);
        QFile file(QString(":/icons/%1.svg").arg(PictureCommandOf(id)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        EXPECT_TRUE(pictures.emplace(svg, id).second) << "the same picture as " << pictures[svg];
        const QString tip = m_frame->Action(id)->toolTip();
        EXPECT_FALSE(tip.isEmpty());
        EXPECT_TRUE(tips.insert(tip.section('\n', 0, 0)).second) << tip.toStdString();
    }
    const std::pair<int, const char*> colours[] = {
        {5346, "#ff0000"}, {5347, "#00ff00"}, {5348, "#0000ff"}, {5349, "#000000"}};
    for (const auto& [id, rgb] : colours) {
        QFile file(QString(":/icons/%1.svg").arg(id));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains(QByteArray("fill=\"") + rgb + "\"")) << id;
    }

    CScriptDoc* doc = NewProgramFromTheMenu();
    ASSERT_NE(doc, nullptr);
    Type(doc, "int a = 1;");
    m_frame->UpdateCommandStates();
    QAction* compile = m_frame->Action(5565);
    QAction* bind = m_frame->Action(5569);
    ASSERT_FALSE(compile->isEnabled());
    const QString first = QString::fromUtf8("Πατήστε πρώτα «Νέο πρόγραμμα»");
    EXPECT_TRUE(compile->toolTip().contains(first)) << compile->toolTip().toStdString();
    EXPECT_TRUE(compile->statusTip().contains(first)) << compile->statusTip().toStdString();
    EXPECT_FALSE(compile->statusTip().contains('\n'));
    EXPECT_TRUE(bind->isEnabled());
    EXPECT_FALSE(bind->toolTip().contains(QString::fromUtf8("ήδη")));
    Press(5569);
    m_frame->UpdateCommandStates();
    ASSERT_TRUE(compile->isEnabled());
    EXPECT_FALSE(compile->toolTip().contains(first)) << compile->toolTip().toStdString();
    EXPECT_TRUE(compile->toolTip().startsWith(QString::fromUtf8("Μεταγλώττιση\n")));
    EXPECT_FALSE(bind->isEnabled());
    EXPECT_TRUE(bind->toolTip().contains(QString::fromUtf8("πατήστε «Μεταγλώττιση»"))) << bind->toolTip().toStdString();
    // The button shows the tip of its action.
    EXPECT_EQ(m_frame->ToolbarButton(5565)->toolTip(), compile->toolTip());
}

TEST_F(ProgramDocumentTest, TheDrawingBarsComeBackWithTheDrawingAfterANewProgram)
{
    CKorvalineDoc* drawing = m_frame->GetFrame(0)->GetDrawing();
    ASSERT_NE(drawing, nullptr);
    const std::vector<int> drawingBars = {4941, 4942, 4943, 4944};
    const auto checkedInView = [this](int id) {
        CCmdUI ui(static_cast<UINT>(id));
        m_frame->UpdateCommandUI(&ui);
        return ui.m_checked != 0;
    };
    // A bar the user hid stays hidden; the others come back.
    ASSERT_TRUE(m_frame->RouteCommand(4943));
    ASSERT_FALSE(m_frame->IsBarShown(kLineToolbarBar));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(NewProgramFromTheMenu(), nullptr);
        EXPECT_FALSE(m_frame->IsBarShown(kMainToolbarBar));
        EXPECT_FALSE(m_frame->IsBarShown(kStatusBarBar));
        EXPECT_FALSE(m_frame->IsBarShown(kCommandLineBarBar));
        // The drawing's tab, as a click on it makes it current.
        m_frame->BringToFront(drawing);
        EXPECT_EQ(m_frame->GetMode(), kModeDrawing);
        for (FrameBar bar : {kMainToolbarBar, kStatusBarBar, kCommandLineBarBar})
            EXPECT_TRUE(m_frame->IsBarShown(bar)) << bar;
        EXPECT_FALSE(m_frame->IsBarShown(kLineToolbarBar));
        EXPECT_FALSE(m_frame->IsBarShown(kProgramToolbarBar));
        for (int id : drawingBars)
            EXPECT_EQ(checkedInView(id), id != 4943) << id;
    }
}

TEST_F(ProgramDocumentTest, AProgramThatDrawsCompiledWithNoDrawingOpenOpensOneAndDrawsInIt)
{
    ASSERT_TRUE(m_frame->CloseDrawing(0));
    ASSERT_EQ(m_frame->GetFrameCount(), 0);
    CScriptDoc* doc = SavedProgram("draws.txt", "");
    ASSERT_NE(doc, nullptr);
    Type(doc, "int Make( ) { shape p; p = Create( kPoint ); SetPnt( p, 0, Pnt( 1.5, 2.5 ) ); return 1; } "
              "int made = Make( );");
    EXPECT_FALSE(IsEnabled(5565)); // no program bound yet
    Press(5569);
    ASSERT_NE(doc->m_program, nullptr);
    EXPECT_FALSE(IsEnabled(5569));
    m_frame->BringToFront(doc);
    Press(5565);
    ASSERT_EQ(m_frame->GetDrawingCount(), 1) << LastErrorText.ToUtf8();
    CKorvalineDoc* drawing = m_frame->GetFrame(m_frame->FindDrawing(FindActiveDrawingDoc()))->GetDrawing();
    bool drawn = false;
    for (POSITION pos = drawing->m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = drawing->m_objects.GetNext(pos);
        drawn = drawn || (obj->m_kind == kPoint && obj->GetPoint(0, 0).x == 1.5 && obj->GetPoint(0, 0).y == 2.5);
    }
    EXPECT_TRUE(drawn);
    // The compile saved the document first; the browser shows the program.
    EXPECT_FALSE(doc->IsModifiedText());
    ASSERT_NE(GetFiveListDialog(), nullptr);
    EXPECT_EQ(GetBrowserProgram(), doc->m_program);
}

// Compiling a program that was never saved asks for its name first, in the
// programs' folder whatever folder was visited last, with Greek file types;
// the program is then written there and compiled.
TEST_F(ProgramDocumentTest, CompilingAnUnsavedProgramAsksForItsNameInTheProgramsFolder)
{
    CScriptDoc* doc = NewProgramFromTheMenu();
    ASSERT_NE(doc, nullptr);
    Type(doc, "double f( double x ) { return x*x/4; }");
    Press(5569);
    ASSERT_NE(doc->m_program, nullptr);
    // Some other dialog went to the pages' folder last, and the folder of
    // the program compiled last is gone.
    s_programDataFolder = FromFileSystemPath(m_root / "gone");
    const fs::path pages = ToFileSystemPath(GetHtmlsFolder());
    fs::create_directories(pages);
    {
        kvltest::FileDialogAnswer visit([&pages](QFileDialog& dialog) {
            dialog.setDirectory(QString::fromStdString(pages.string()));
            dialog.selectFile(QString::fromStdString((pages / "visited.txt").string()));
            static_cast<QDialog&>(dialog).accept();
        });
        CString chosen;
        ASSERT_TRUE(RunSaveAsDialog(CString("Html (*.html)|*.html||"), CString("html"), CString("visited"),
                                    CString(), chosen));
    }
    const fs::path scripts = ToFileSystemPath(GetScriptsFolder());
    QString folder;
    QStringList filters;
    {
        kvltest::FileDialogAnswer answer([&](QFileDialog& dialog) {
            folder = dialog.directory().absolutePath();
            filters = dialog.nameFilters();
            dialog.selectFile(QString::fromStdString((scripts / "square.txt").string()));
            static_cast<QDialog&>(dialog).accept();
        });
        m_frame->BringToFront(doc);
        Press(5565);
        EXPECT_TRUE(answer.Shown());
    }
    EXPECT_EQ(fs::path(folder.toStdString()), fs::canonical(scripts));
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters[0].toStdString(), "Αρχεία κειμένου (*.txt)");
    EXPECT_EQ(filters[1].toStdString(), "Αρχεία εμπλουτισμένου κειμένου (*.rtf)");
    EXPECT_TRUE(fs::exists(scripts / "square.txt"));
    EXPECT_FALSE(doc->IsModifiedText());
    EXPECT_TRUE(LastErrorText.IsEmpty()) << LastErrorText.ToUtf8();
    EXPECT_EQ(GetBrowserProgram(), doc->m_program);
    fs::remove(scripts / "square.txt");
}

// The save before a compile is offered, not required: a cancelled save
// dialog leaves the document unsaved and the compile goes on.
TEST_F(ProgramDocumentTest, ACompileWhoseSaveIsCancelledStillRuns)
{
    CScriptDoc* doc = NewProgramFromTheMenu();
    ASSERT_NE(doc, nullptr);
    Type(doc, "double f( double x ) { return x*x/4; }");
    Press(5569);
    ASSERT_NE(doc->m_program, nullptr);
    {
        kvltest::FileDialogAnswer cancel([](QFileDialog& dialog) { dialog.reject(); });
        m_frame->BringToFront(doc);
        Press(5565);
        EXPECT_TRUE(cancel.Shown());
    }
    EXPECT_EQ(SaveCancelled, 1);
    EXPECT_TRUE(doc->IsModifiedText());
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    EXPECT_TRUE(LastErrorText.IsEmpty()) << LastErrorText.ToUtf8();
    EXPECT_EQ(GetBrowserProgram(), doc->m_program);
    EXPECT_TRUE(doc->m_program->m_compiled);
}

TEST_F(ProgramDocumentTest, ACompileErrorShowsItsPositionInTheResultsBarAndSelectsItsToken)
{
    CScriptDoc* doc = SavedProgram("wrong.txt", "int a = 1;\nint b = 2;\nint c = a + ;\nint d = 4;\n");
    ASSERT_NE(doc, nullptr);
    doc->OnNewProgram();
    doc->OnCompile();
    EXPECT_FALSE(Messages().messages.empty()); // the error's message box
    EXPECT_TRUE(m_frame->IsBarShown(kResultsBarBar));
    const std::string results = ResultsText().ToUtf8();
    EXPECT_EQ(results.rfind("Error in file--> wrong.txt--> LineNr --> 3, at offset--> ", 0), 0u) << results;
    // The ';' where a value was expected.
    const QTextCursor selection = doc->Editor()->textCursor();
    EXPECT_EQ(selection.selectedText().toStdString(), ";");
    const QTextBlock line = doc->Editor()->document()->findBlock(selection.selectionStart());
    EXPECT_EQ(line.blockNumber(), 2);
    EXPECT_EQ(selection.selectionStart() - line.position(), 12);
}

// A declaration without its ';' is reported as such, on its own line just
// after the name; the results bar shows that and nothing else; once the
// program is mended, a compile that succeeds leaves the bar empty.
TEST_F(ProgramDocumentTest, AMissingSemicolonIsReportedWhereItIsAndASuccessClearsTheResults)
{
    const char* wrong = "int Make( ) {\n"
                        "  shape p\n"
                        "  p = Create( kPoint );\n"
                        "  SetPnt( p, 0, Pnt( -2.0, 4.0 ) );\n"
                        "  return 1; }\n"
                        "int made = Make( );\n";
    CScriptDoc* doc = SavedProgram("semicolon.txt", wrong);
    ASSERT_NE(doc, nullptr);
    doc->OnNewProgram();
    doc->OnCompile();
    ASSERT_EQ(Messages().messages.size(), 1u);
    const std::string shown = Messages().LastText().ToUtf8();
    EXPECT_EQ(shown.rfind(LoadResString(875).ToUtf8(), 0), 0u) << shown;
    EXPECT_TRUE(m_frame->IsBarShown(kResultsBarBar));
    const std::string results = ResultsText().ToUtf8();
    EXPECT_EQ(results.rfind("Error in file--> semicolon.txt--> LineNr --> 2, at offset--> 9\n", 0), 0u) << results;
    EXPECT_NE(results.find(LoadResString(875).ToUtf8()), std::string::npos) << results;
    // The text after the error is the next line, whole, and the report
    // ends with it.
    EXPECT_TRUE(results.ends_with("Αναγνώστηκε πριν το κείμενο:...p = Create( kPoint );")) << results;
    // The name the ';' should follow.
    const QTextCursor selection = doc->Editor()->textCursor();
    EXPECT_EQ(selection.selectedText().toStdString(), "p");
    EXPECT_EQ(doc->Editor()->document()->findBlock(selection.selectionStart()).blockNumber(), 1);
    EXPECT_EQ(doc->Editor()->document()->findBlock(selection.selectionStart()).position() + 8,
              selection.selectionStart());

    // Mended and compiled again: the bar no longer shows the old error.
    doc->Editor()->SetProgramText(CString::FromUtf8(std::string(wrong).insert(std::string(wrong).find("shape p") + 7, ";")));
    ASSERT_TRUE(doc->OnSaveDocument(FromFileSystemPath(m_root / "semicolon.txt").GetString()));
    Messages().Clear();
    doc->OnCompile();
    EXPECT_TRUE(Messages().messages.empty()) << Messages().LastText().ToUtf8();
    EXPECT_EQ(ResultsText().ToUtf8(), "");
    EXPECT_TRUE(LastErrorText.IsEmpty()) << LastErrorText.ToUtf8();

    // What a successful run's calc prints is what the bar then shows.
    doc->Editor()->SetProgramText(CString("int Seven( ) { calc( 3 + 4 ); return 7; } int s = Seven( );\n"));
    ASSERT_TRUE(doc->OnSaveDocument(FromFileSystemPath(m_root / "semicolon.txt").GetString()));
    doc->OnCompile();
    EXPECT_EQ(ResultsText().ToUtf8(), " 7\n");
}

TEST_F(ProgramDocumentTest, AnErrorInAnIncludedFileNamesItAndSelectsNothing)
{
    fs::create_directories(AppFolder());
    std::ofstream(AppFolder() / "B.txt", std::ios::binary) << "int x = 1;\r\nint y = 1 + ;\r\n";
    CScriptDoc* doc = SavedProgram("main.txt", "#<B.txt>\nint z = 3;\n");
    ASSERT_NE(doc, nullptr);
    doc->OnNewProgram();
    doc->Editor()->moveCursor(QTextCursor::End);
    doc->OnCompile();
    const std::string results = ResultsText().ToUtf8();
    EXPECT_EQ(results.rfind("Error in file--> B.txt--> LineNr --> 2, at offset--> ", 0), 0u) << results;
    EXPECT_EQ(static_cast<size_t>(LastErrorText.Find(CString("\r\n "))), results.find('\n')); // ends as written
    const size_t lineEnd = results.find('\n');
    ASSERT_NE(lineEnd, std::string::npos);
    EXPECT_GT(results.size(), lineEnd + 3); // the error follows
    EXPECT_FALSE(doc->Editor()->textCursor().hasSelection());
    fs::remove(AppFolder() / "B.txt");
}

// An include cycle fails before the parser reads anything: the results bar
// shows no position, neither the one of an earlier compile's error.
TEST_F(ProgramDocumentTest, AnIncludeCycleAfterACompileErrorShowsNoPosition)
{
    fs::create_directories(AppFolder());
    std::ofstream(AppFolder() / "kvlcycle.txt", std::ios::binary) << "#<kvlcycle.txt>\r\nint c = 1;\r\n";
    CScriptDoc* doc = SavedProgram("main.txt", "int z = 3 + ;\n");
    ASSERT_NE(doc, nullptr);
    doc->OnNewProgram();
    doc->OnCompile();
    ASSERT_EQ(ResultsText().ToUtf8().rfind("Error in file--> ", 0), 0u) << ResultsText().ToUtf8();
    doc->Editor()->SetProgramText(CString("#<kvlcycle.txt>\nint z = 3;\n"));
    doc->Editor()->moveCursor(QTextCursor::End);
    doc->OnCompile();
    const std::string results = ResultsText().ToUtf8();
    EXPECT_FALSE(results.empty());
    EXPECT_EQ(results.find("Error in file--> "), std::string::npos) << results;
    EXPECT_EQ(CString::FromUtf8(results), LastErrorText);
    EXPECT_FALSE(doc->Editor()->textCursor().hasSelection());
    fs::remove(AppFolder() / "kvlcycle.txt");
}

TEST_F(ProgramDocumentTest, ARunTimeErrorShowsNoPosition)
{
    CScriptDoc* doc = SavedProgram("runtime.txt", "int a = 1 / 0;");
    ASSERT_NE(doc, nullptr);
    doc->OnNewProgram();
    doc->OnCompile();
    const std::string results = ResultsText().ToUtf8();
    EXPECT_EQ(results.find("Error in file"), std::string::npos) << results;
    EXPECT_NE(results.find(LoadResString(execerr::kIntegerDivisionByZero).ToUtf8()), std::string::npos) << results;
}

TEST_F(ProgramDocumentTest, SavingAsDocWritesNothingAndAFailedSaveKeepsTheDocumentModified)
{
    CScriptDoc* doc = NewProgramFromTheMenu();
    ASSERT_NE(doc, nullptr);
    Type(doc, "int a;");
    ASSERT_TRUE(doc->IsModifiedText());
    Messages().Clear();
    {
        kvltest::FileDialogAnswer answer(kvltest::ChooseFile(QString::fromStdString((m_root / "x.doc").string())));
        EXPECT_FALSE(doc->OnFileSaveAs());
    }
    EXPECT_EQ(Messages().LastText(), LoadResString(kWrongExtensionText));
    EXPECT_FALSE(fs::exists(m_root / "x.doc"));
    EXPECT_TRUE(doc->IsModifiedText());
    // A path that cannot be written: message 30, still modified, nothing there.
    fs::create_directories(m_root / "taken.txt");
    Messages().Clear();
    EXPECT_FALSE(doc->OnSaveDocument(FromFileSystemPath(m_root / "taken.txt").GetString()));
    EXPECT_FALSE(Messages().messages.empty());
    EXPECT_TRUE(doc->IsModifiedText());
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    // Saved under ".txt": text for every later read and write.
    {
        kvltest::FileDialogAnswer answer(kvltest::ChooseFile(QString::fromStdString((m_root / "a.txt").string())));
        EXPECT_TRUE(doc->OnFileSaveAs());
    }
    EXPECT_EQ(ScriptRtfMode, 0);
    std::ifstream in(m_root / "a.txt", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "int a;");
    EXPECT_FALSE(doc->IsModifiedText());
    EXPECT_EQ(doc->GetTitle(), CString("a.txt"));
}

TEST_F(ProgramDocumentTest, ClosingAModifiedProgramAsksAndCancelKeepsIt)
{
    CScriptDoc* doc = NewProgramFromTheMenu();
    Type(doc, "int a;");
    const int index = m_frame->FindDrawing(doc);
    Messages().Clear();
    Messages().answers.push_back(IDCANCEL);
    EXPECT_FALSE(m_frame->CloseDrawing(index));
    EXPECT_EQ(Messages().messages.size(), 1u);
    Messages().answers.push_back(IDNO);
    EXPECT_TRUE(m_frame->CloseDrawing(index));
    EXPECT_EQ(m_frame->FindDrawing(doc), -1);
}

TEST_F(ProgramDocumentTest, F5OnAnObjectWithAProgramOpensItsTextFromObject)
{
    CKorvalineDoc* drawing = FindActiveDrawingDoc();
    ASSERT_NE(drawing, nullptr);
    const Ccmplx at(1, 1);
    CMyObj* point = CreateObjectFromKind(kPoint, &at);
    ASSERT_NE(point, nullptr);
    drawing->AddObject(point);
    BindObjectToProgram(point, CString("Prog"), CString("int a = 2;"), 0, 0, '%');
    ASSERT_NE(point->m_progAux, nullptr);
    const auto open = GetViewKeyServices().openProgramCopy;
    ASSERT_NE(open, nullptr); // bound by the real start-up
    open(point);
    CScriptDoc* doc = ActiveProgram();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), CString("Prog from object"));
    EXPECT_EQ(doc->Editor()->GetProgramText(), CString("int a = 2;"));
}

TEST_F(ProgramDocumentTest, TheActiveAxesProgramBuildsItsSchemeOnce)
{
    fs::create_directories(AppFolder() / "KVL_Preferences");
    fs::copy_file(fs::path(KVL_TEST_SOURCE_DIR) / "../data/KVL_Preferences/KVL_AxesToUse.txt",
                  AppFolder() / "KVL_Preferences/KVL_AxesToUse.txt", fs::copy_options::overwrite_existing);
    CKorvalineDoc* drawing = FindActiveDrawingDoc();
    ASSERT_NE(drawing, nullptr);
    drawing->RunAxesProgram();
    CScheme* scheme = drawing->FindSchemeByName(CString("AxesTo"));
    ASSERT_NE(scheme, nullptr) << LastErrorText.ToUtf8() << " | " << Messages().LastText().ToUtf8() << " | "
                               << drawing->m_schemes.GetCount();
    int lines = 0;
    for (POSITION pos = drawing->m_objects.GetHeadPosition(); pos != nullptr;)
        lines += drawing->m_objects.GetNext(pos)->m_kind == kLine ? 1 : 0;
    EXPECT_EQ(lines, 2);
    // Once there, the command beeps.
    Messages().Clear();
    drawing->RunAxesProgram();
    EXPECT_EQ(Messages().beeps.size(), 1u);
}

TEST_F(ProgramDocumentTest, ImportedPointsBecomeAPolygonProgramAtTheStart)
{
    fs::create_directories(AppFolder() / "KVL_Scripts");
    fs::copy_file(fs::path(KVL_TEST_SOURCE_DIR) / "../data/KVL_Scripts/KVL_Polygon.txt",
                  AppFolder() / "KVL_Scripts/KVL_Polygon.txt", fs::copy_options::overwrite_existing);
    std::ofstream(m_root / "points.txt", std::ios::binary) << "1.0, 2.0\n3.5, -4.25, 7\n5, 6\n";
    std::ofstream(m_root / "whole.txt", std::ios::binary) << "1, 2\n3, 4\n";
    CScriptDoc* doc = SavedProgram("import.txt", "int after = 1;");
    ASSERT_NE(doc, nullptr);
    // Numbers without a decimal point: nothing is inserted.
    {
        kvltest::FileDialogAnswer answer(kvltest::ChooseFile(QString::fromStdString((m_root / "whole.txt").string())));
        doc->OnImportPoints();
    }
    EXPECT_EQ(doc->Editor()->GetProgramText(), CString("int after = 1;"));
    {
        kvltest::FileDialogAnswer answer(kvltest::ChooseFile(QString::fromStdString((m_root / "points.txt").string())));
        doc->OnImportPoints();
    }
    const std::string text = doc->Editor()->GetProgramText().ToUtf8();
    EXPECT_EQ(text.rfind("// The points of a text file", 0), 0u) << text;
    EXPECT_NE(text.find(" 2 \r\n , Pnt( 1.0000 , 2.0000 ) \r\n , Pnt( 3.5000 , -4.2500 ) \r\n );"), std::string::npos) << text;
    EXPECT_NE(text.find("int after = 1;"), std::string::npos);
    // The program compiles and makes the polygon.
    doc->OnNewProgram();
    doc->OnCompile();
    CKorvalineDoc* drawing = FindActiveDrawingDoc();
    ASSERT_NE(drawing, nullptr);
    bool polygon = false;
    for (POSITION pos = drawing->m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = drawing->m_objects.GetNext(pos);
        polygon = polygon || (obj->m_kind == kPoly && obj->GetPointCount(0) == 2 && obj->GetPoint(1, 0).y == -4.25);
    }
    EXPECT_TRUE(polygon) << LastErrorText.ToUtf8();
}

TEST_F(ProgramDocumentTest, EscStopsAnEndlessRunWhileTheWindowKeepsWorking)
{
    CScriptDoc* doc = SavedProgram("loop.txt", "int Loop( ) { int i; i = 0; while ( 1 == 1 ) { i = i + 1; } return i; } int n = Loop( );");
    ASSERT_NE(doc, nullptr);
    doc->OnNewProgram();
    // Esc is pressed from the event loop once it has run a few times during
    // the program, however slowly the machine runs it.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (++ticks == 4)
            QTest::keyClick(doc->Editor(), Qt::Key_Escape);
    });
    ticker.start(20);
    doc->OnCompile();
    EXPECT_GE(ticks, 4); // the event loop ran while the program did
    const std::string results = ResultsText().ToUtf8();
    EXPECT_NE(results.find(LoadResString(execerr::kStoppedByUser).ToUtf8()), std::string::npos) << results;
    EXPECT_FALSE(doc->m_program->IsBusy());
}

} // namespace

namespace {

// Command 5596 on the active drawing: its program opens as "<drawing>_script",
// whose folder is the folder of its side files, and compiles as it stands.
TEST_F(ProgramDocumentTest, CodeGenerationOpensTheDrawingsProgramWithItsDataFolder)
{
    CKorvalineDoc* drawing = FindActiveDrawingDoc();
    ASSERT_NE(drawing, nullptr);
    const Ccmplx at(1, 2);
    CMyObj* point = CreateObjectFromKind(kPoint, &at);
    ASSERT_NE(point, nullptr);
    point->m_name = "P";
    drawing->AddObject(point);
    CMyObj* other = CreateObjectFromKind(kPoint, &at);
    ASSERT_NE(other, nullptr);
    other->m_name = "Q";
    drawing->AddObject(other);
    ASSERT_NE(NewScheme(point, other, kPointMatch, nullptr), nullptr);
    BindObjectToProgram(other, CString("Prog"), CString("int a = 2;"), 0, 0, '%');
    ASSERT_NE(other->m_progAux, nullptr);
    CString title = drawing->GetTitle();
    StripModifiedFlag(title);
    m_frame->UpdateCommandStates();
    ASSERT_TRUE(m_frame->RouteCommand(5596));
    CScriptDoc* doc = ActiveProgram();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), title + "_script");
    const CString text = doc->Editor()->GetProgramText();
    EXPECT_GE(text.Find(CString("  SetDependProgram( Q, \"Prog\", \"Prog.txt\", 0 ,")), 0) << text.ToUtf8();
    EXPECT_GE(text.Find(CString("  P \t= Create( kPoint );")), 0) << text.ToUtf8();
    ASSERT_FALSE(doc->m_folder.IsEmpty());
    EXPECT_TRUE(fs::is_regular_file(ToFileSystemPath(doc->m_folder + "/Prog.txt")));
    std::unique_ptr<CProgram> compiled(NewProgram(text, CString("generated")));
    EXPECT_TRUE(compiled->Compile(RunLimit::CallDepthOnly)) << LastErrorText.ToUtf8();
    compiled.reset();
    fs::remove_all(ToFileSystemPath(doc->m_folder));
    EXPECT_GE(text.Find(CString("           //  ")), 0);

    // The frame's comments switch (5542) leaves the comment lines out.
    ASSERT_TRUE(m_frame->RouteCommand(5542));
    m_frame->BringToFront(drawing);
    ASSERT_TRUE(m_frame->RouteCommand(5596));
    m_frame->RouteCommand(5542);
    CScriptDoc* plain = ActiveProgram();
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(plain, doc);
    const CString plainText = plain->Editor()->GetProgramText();
    EXPECT_EQ(plainText.Find(CString("           //")), -1) << plainText.ToUtf8();
    EXPECT_GE(plainText.Find(CString("  P \t= Create( kPoint );")), 0);
    fs::remove_all(ToFileSystemPath(plain->m_folder));
}

} // namespace

// A program run is one undo step of its own: it leaves the user's step before
// it alone, and a run that draws nothing leaves none.
TEST_F(ProgramDocumentTest, ARunIsAnUndoStepOfItsOwnAndARunThatDrawsNothingLeavesNone)
{
    CKorvalineDoc* drawing = FindActiveDrawingDoc();
    ASSERT_NE(drawing, nullptr);
    CMyObj* point = CreateObjectOfKind(kPoint, nullptr, 0);
    ASSERT_NE(point, nullptr);
    point->SetPoint(0, Ccmplx(250.25, -0.004));
    drawing->AddObject(point);
    drawing->m_undo.Clear();
    // The user's step: the point moved.
    const unsigned step = drawing->m_undo.OpenStep();
    CMyObjList moved;
    moved.AddTail(point);
    drawing->MoveObjects(nullptr, Ccmplx(0, 0), Ccmplx(0.5, 0.001), &moved);
    drawing->m_undo.NoteStepChange();
    drawing->m_undo.CloseStep(step);
    ASSERT_EQ(drawing->m_undo.GetUndoCount(), 1);

    CScriptDoc* quiet = SavedProgram("quiet.txt", "int a = 1; int b = a + 2;");
    ASSERT_NE(quiet, nullptr);
    Press(5569);
    m_frame->BringToFront(quiet);
    Press(5565);
    ASSERT_EQ(FindActiveDrawingDoc(), drawing);
    EXPECT_EQ(drawing->m_undo.GetUndoCount(), 1);

    CScriptDoc* draws = SavedProgram("draws.txt", "int Make( ) { shape p; p = Create( kPoint ); "
                                                  "SetPnt( p, 0, Pnt( 1.5, 2.5 ) ); return 1; } int made = Make( );");
    ASSERT_NE(draws, nullptr);
    Press(5569);
    m_frame->BringToFront(draws);
    const int count = drawing->m_objects.GetCount();
    Press(5565);
    ASSERT_EQ(drawing->m_objects.GetCount(), count + 1) << LastErrorText.ToUtf8();
    EXPECT_EQ(drawing->m_undo.GetUndoCount(), 2);

    const auto pointAt = [drawing](double x) {
        for (POSITION pos = drawing->m_objects.GetHeadPosition(); pos != nullptr;)
            if (CMyObj* obj = drawing->m_objects.GetNext(pos); obj->m_kind == kPoint && obj->GetPoint(0, 0).x == x)
                return true;
        return false;
    };
    drawing->m_undo.Undo();
    EXPECT_EQ(drawing->m_objects.GetCount(), count);
    EXPECT_TRUE(pointAt(250.75));
    drawing->m_undo.Undo();
    EXPECT_TRUE(pointAt(250.25));
    drawing->m_undo.Redo();
    drawing->m_undo.Redo();
    EXPECT_EQ(drawing->m_objects.GetCount(), count + 1);
}
