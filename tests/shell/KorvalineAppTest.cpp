// The application: the command line, opening files by their ending, the
// recent-file list kept in the profile, the untitled drawings' names, the
// tabs that close with the save question, the accessors of the active
// frame, and the desktop registration asked for on the command line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QAbstractFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/StandIn.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "figures/Axes.h"
#include "platform/Printer.h"
#include "platform/Profile.h"
#include "platform/StringIds.h"
#include "shell/ActiveObjects.h"
#include "shell/ChildFrame.h"
#include "shell/CommandLineInfo.h"
#include "shell/DesktopRegistration.h"
#include "shell/DocTemplates.h"
#include "shell/FrameAccessors.h"
#include "shell/KorvalineApp.h"
#include "shell/MainFrame.h"
#include "shell/OpenFileDialog.h"
#include "support/FileDialogAnswer.h"
#include "support/PictureFiles.h"
#include "view/KorvalineView.h"
#include "view/Resolution.h"
#include "view/ScriptDoc.h"
#include "view/AutoRichEditCtrl.h"
#include "view/ViewPrint.h"

namespace {

namespace fs = std::filesystem;
using kvltest::Messages;

std::vector<CString> Args(std::initializer_list<const char*> texts)
{
    std::vector<CString> args;
    for (const char* text : texts)
        args.push_back(CString::FromUtf8(text));
    return args;
}

CString PathText(const fs::path& path) { return CString::FromUtf8(path.string()); }

// The pages of a PDF file as Ghostscript counts them: one bounding box a page.
int PdfPageCount(const fs::path& pdf)
{
    QProcess gs;
    // Ghostscript's bbox device writes its boxes to the error channel; without merging, readAll
    // would return none of them.
    gs.setProcessChannelMode(QProcess::MergedChannels);
    gs.start("gs", {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=bbox", QString::fromStdString(pdf.string())});
    // The checks run in this order because an exit code means something only after the process has
    // ended. The result -1 equals no expected page count, so the caller's comparison fails too.
    if (!gs.waitForStarted(30000) || !gs.waitForFinished(120000) || gs.exitCode() != 0) {
        ADD_FAILURE() << "gs: " << gs.readAll().toStdString();
        return -1;
    }
    // The device also prints a %%HiResBoundingBox line for a page; the searched text does not
    // match that one, so a page is counted once.
    return static_cast<int>(gs.readAll().count("%%BoundingBox:"));
}

// Gives each test a temporary folder of its own with the profile inside it, so that recent files
// and settings stored by one test are not read by the next. The helpers write their drawings and
// PDF files into the same folder.
class KorvalineAppTest : public kvltest::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        // mkdtemp writes the final name over the X characters, so it needs a string it can change,
        // and the folder's path is taken from that string afterwards.
        std::string pattern = (fs::temp_directory_path() / "kvl-app-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        // Set before a test creates its application, because the recent-file list is read from and
        // written to this profile.
        SetProfileFile(PathText(m_folder / "profile.ini"));
    }
    void TearDown() override
    {
        // The printer and the profile path outlive a test, so both are reset here; otherwise the
        // next test would start with a path into the folder removed below.
        GetAppPrinter().SetOutputFile("");
        SetProfileFile(CString());
        std::error_code ec;
        // With an error code given, a file that cannot be removed does not throw out of the
        // teardown.
        fs::remove_all(m_folder, ec);
    }

    // A drawing file holding only its axes.
    fs::path SavedDrawing(const char* name)
    {
        const fs::path path = m_folder / name;
        // The document lives only for this call; what the tests use is the file it leaves. The
        // checks are EXPECT because gtest's ASSERT cannot be used in a function that returns a
        // value.
        CKorvalineDoc doc;
        EXPECT_TRUE(doc.OnNewDocument());
        EXPECT_TRUE(doc.OnSaveDocument(PathText(path)));
        return path;
    }

    // A drawing whose sheet is width x height pixels at 48 pixels an inch:
    // on paper of 4 x 3 inches at 48 dots an inch, 192 x 144 is one page.
    fs::path SavedDrawing(const char* name, int width, int height)
    {
        const fs::path path = m_folder / name;
        CKorvalineDoc doc;
        EXPECT_TRUE(doc.OnNewDocument());
        AxesRange sheet;
        sheet.width = width;
        sheet.height = height;
        // The origin lies in the middle of the sheet. With bInch set and a scale of 48, a width of
        // 384 is 8 inches, which is two sheets of 4-inch paper side by side.
        sheet.ox = width / 2;
        sheet.oy = height / 2;
        sheet.sclx = 48;
        sheet.scly = 48;
        sheet.bInch = 1;
        sheet.axesKind = 0;
        // The range goes both into the document and into its axes object, and the world window is
        // computed after that, so that all three agree when the file is saved.
        doc.m_sheet = sheet;
        if (CAxes* axes = doc.GetSheetAxes())
            axes->SetRange(sheet);
        doc.ComputeWorldWindow();
        EXPECT_TRUE(doc.OnSaveDocument(PathText(path)));
        return path;
    }

    // The application's printer writes this PDF file, on paper of 4 x 3
    // inches at 48 dots an inch.
    fs::path PrintToPdf(const char* name)
    {
        const fs::path pdf = m_folder / name;
        // Nothing is printed here: the file appears when a later InitInstance runs a print job.
        // Call this before creating the application, and check for the file after the start has
        // returned.
        GetAppPrinter().SetOutputFile(pdf.string().c_str());
        GetAppPrinter().SetPaper(4, 3, 48);
        return pdf;
    }

    fs::path m_folder;
};

TEST_F(KorvalineAppTest, TheCommandLineNamesFilesSwitchesAndPrinting)
{
    struct Case {
        std::vector<CString> args;
        CCommandLineInfo::Shell command;
        std::vector<CString> files;
    };
    // Switches are taken without case and with "/", "-" or "--". A switch must match as a whole:
    // "/P" asks for printing, while "/p.kvl" only begins like it and is a file. With -pt the first
    // name is the file, and the printer's name does not get into the file list.
    const Case cases[] = {
        {Args({}), CCommandLineInfo::FileNew, {}},
        {Args({"a.kvl", "/home/b.kvl"}), CCommandLineInfo::FileOpen, Args({"a.kvl", "/home/b.kvl"})},
        // A file whose path looks like a switch stays a file.
        {Args({"/p.kvl"}), CCommandLineInfo::FileOpen, Args({"/p.kvl"})},
        {Args({"/P", "a.kvl"}), CCommandLineInfo::FilePrint, Args({"a.kvl"})},
        {Args({"-pt", "a.kvl", "printer"}), CCommandLineInfo::FilePrintTo, Args({"a.kvl"})},
        {Args({"/Register"}), CCommandLineInfo::AppRegister, {}},
        {Args({"--regserver"}), CCommandLineInfo::AppRegister, {}},
        {Args({"-Unregister"}), CCommandLineInfo::AppUnregister, {}},
        {Args({"/unregserver"}), CCommandLineInfo::AppUnregister, {}},
        {Args({"/dde"}), CCommandLineInfo::FileDDE, {}},
        {Args({"/Embedding"}), CCommandLineInfo::FileNothing, {}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure by its first argument; the empty command line has none, so
        // it gets a text of its own.
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0].ToUtf8());
        const CCommandLineInfo info = ParseCommandLine(c.args);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_files, c.files);
    }
    // What follows the file after /pt is kept in its order: printer, driver, port.
    EXPECT_EQ(ParseCommandLine(Args({"/pt", "a.kvl", "printer", "driver", "port"})).m_printTo,
              Args({"printer", "driver", "port"}));
}

TEST_F(KorvalineAppTest, StartingWithoutFilesShowsOneUntitledDrawing)
{
    CKorvalineApp app;
    // An empty command line parses to FileNew, which is where the first drawing comes from.
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.GetMainWindow();
    ASSERT_EQ(frame->GetDrawingCount(), 1);
    EXPECT_EQ(frame->GetFrame(0)->GetDrawing()->GetTitle(), "Korvaline1");
    EXPECT_EQ(app.m_bFirstFrame, 0);
    EXPECT_EQ(FindActiveDrawingDoc(), frame->GetFrame(0)->GetDrawing());
    // Once a frame has been shown, File New still makes a drawing at once,
    // with nothing to choose; a new program comes from its own command and
    // its tab reads Greek.
    bool asked = false;
    // A dialog that opened during OnFileNew would run its own event loop and hold the call. The
    // timer fires inside that loop, records the dialog and closes it, so the test fails at
    // EXPECT_FALSE(asked) and does not hang.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            asked = true;
            modal->close();
        }
    });
    poll.start();
    EXPECT_NE(dynamic_cast<CKorvalineDoc*>(app.OnFileNew()), nullptr);
    ASSERT_EQ(frame->GetDrawingCount(), 2);
    EXPECT_EQ(frame->GetFrame(1)->GetDrawing()->GetTitle(), "Korvaline2");
    auto* program = dynamic_cast<CScriptDoc*>(app.OnFileNewProgram());
    ASSERT_NE(program, nullptr);
    // Programs have a number series of their own: the first one is 1 although two drawings were
    // made before it.
    EXPECT_EQ(program->GetTitle(), CString("Πρόγραμμα1"));
    // The program has a tab but is not counted as a drawing.
    EXPECT_EQ(frame->GetDrawingCount(), 2);
    // Lets the timer run once more, for a dialog that would only show after the calls have
    // returned.
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked);
    poll.stop();
    // The resolution record is made with the window, in screen mode.
    ASSERT_NE(s_resolution, nullptr);
    EXPECT_FALSE(s_resolution->IsOutputMode());
    EXPECT_EQ(app.GetDrawingTemplate()->GetDocString(CDocTemplate::filterExt), ".kvl");
    EXPECT_EQ(app.GetDrawingTemplate()->GetDocString(CDocTemplate::regFileTypeName), "Korvaline Document");
}

TEST_F(KorvalineAppTest, QtSpeaksGreekWhateverLocaleTheEnvironmentNames)
{
    // The default locale belongs to the whole process, so the one found here is put back at the
    // end, once the inner block has destroyed the application.
    const QLocale before;
    // As in an environment without a language (LANG=C).
    QLocale::setDefault(QLocale::c());
    {
        CKorvalineApp app;
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(QLocale().language(), QLocale::Greek);
        // The file dialog's dates and sizes.
        EXPECT_TRUE(QLocale().monthName(1).startsWith(QString::fromUtf8("Ιανουαρ"))) << QLocale().monthName(1).toStdString();
        // Qt numbers the days from Monday as 1.
        EXPECT_EQ(QLocale().dayName(1), QString::fromUtf8("Δευτέρα"));
        // Its types column: the Greek name of the file's type, not "unknown".
        std::ofstream(m_folder / "notes.txt") << "text";
        const QString type = QAbstractFileIconProvider().type(QFileInfo(QString::fromStdString((m_folder / "notes.txt").string())));
        EXPECT_FALSE(type.contains("unknown", Qt::CaseInsensitive)) << type.toStdString();
        // The exact wording is left to the system's type descriptions; one Greek letter is enough
        // to show that a translated name was used.
        EXPECT_TRUE(std::any_of(type.begin(), type.end(), [](QChar c) { return c.script() == QChar::Script_Greek; }))
            << type.toStdString();
        // The C library's numbers keep the point.
        CString number;
        // A Greek numeric locale in the C library would write "2,5", and numbers formatted by
        // CString::Format would change with it.
        number.Format("%.1f", 2.5);
        EXPECT_EQ(number, CString("2.5"));
    }
    QLocale::setDefault(before);
}

TEST_F(KorvalineAppTest, DrawingsNamedOnTheCommandLineOpenInTabsOfTheirOwn)
{
    // The files are saved before the application exists, so the two tabs counted below come from
    // the command line alone.
    const fs::path first = SavedDrawing("first.kvl");
    const fs::path second = SavedDrawing("second.kvl");
    CKorvalineApp app;
    ASSERT_TRUE(app.InitInstance({PathText(first), PathText(second)}));
    CMainFrame* frame = app.GetMainWindow();
    ASSERT_EQ(frame->GetDrawingCount(), 2);
    EXPECT_EQ(frame->GetFrame(0)->GetDrawing()->GetPathName(), PathText(first));
    EXPECT_EQ(frame->GetFrame(1)->GetDrawing()->GetPathName(), PathText(second));
    // Newest first in the recent-file list.
    ASSERT_EQ(app.GetRecentFiles().GetCount(), 2);
    // The files open in the order given, so the second one is the newest entry.
    EXPECT_EQ(app.GetRecentFiles()[0], PathText(second));
    // Leaving stores the list in the profile. A fresh list object then reads it, which shows that
    // the order survives on disk and not just in memory.
    app.ExitInstance();
    CRecentFileList stored;
    stored.ReadList();
    ASSERT_EQ(stored.GetCount(), 2);
    EXPECT_EQ(stored[1], PathText(first));
}

TEST_F(KorvalineAppTest, ACommandLineThatOpensNothingOrPrintsEndsTheStart)
{
    {
        CKorvalineApp app;
        // A false result tells the caller not to go on running. The main window has been created
        // all the same, so its drawing count can still be asked for.
        EXPECT_FALSE(app.InitInstance(Args({"/Embedding"})));
        EXPECT_EQ(app.GetMainWindow()->GetDrawingCount(), 0);
    }
    // The printer is ready to write, so a missing file afterwards means that no job was started,
    // not that there was nowhere to print to.
    const fs::path pdf = PrintToPdf("nothing.pdf");
    // One case opens a drawing and the other prints one; in both the name that cannot be opened is
    // the last argument, which the message has to contain.
    for (const std::vector<CString>& args : {Args({"/no/such/drawing.kvl"}), Args({"/p", "no-such.kvl"})}) {
        SCOPED_TRACE(args[0].ToUtf8());
        Messages().Clear();
        CKorvalineApp app;
        EXPECT_FALSE(app.InitInstance(args));
        EXPECT_EQ(app.GetMainWindow()->GetDrawingCount(), 0);
        ASSERT_FALSE(Messages().messages.empty());
        EXPECT_GE(Messages().LastText().Find(args.back()), 0);
    }
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(KorvalineAppTest, PrintingFromTheCommandLinePrintsEachDrawingAndClosesIt)
{
    // At 48 pixels an inch 384 x 144 is 8 x 3 inches, two sheets of the 4 x 3 paper; 192 x 144
    // fills one. The page count therefore tells which of the two was printed last.
    const CString wide = PathText(SavedDrawing("wide.kvl", 384, 144)); // two pages
    const CString small = PathText(SavedDrawing("small.kvl", 192, 144)); // one page
    const CString missing = PathText(m_folder / "missing.kvl");
    struct Case {
        const char* what;
        std::vector<CString> args;
        int pages; // of the drawing printed last, each job writing the file anew
        std::vector<CString> opened; // newest first
    };
    const Case cases[] = {
        {"two drawings", {CString("/p"), wide, small}, 1, {small, wide}},
        {"the other way round", {CString("/p"), small, wide}, 2, {wide, small}},
        {"a file that does not open before one that does", {CString("/p"), missing, small}, 1, {small}},
        {"a file that does not open after one that does", {CString("/p"), wide, missing}, 2, {wide}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Messages().Clear();
        // Each case gets a file name of its own, printed1.pdf to printed4.pdf, so a file left by
        // an earlier case cannot pass for this one's output.
        const fs::path pdf = PrintToPdf(("printed" + std::to_string(++n) + ".pdf").c_str());
        CKorvalineApp app;
        // False is the result of a successful print run as well: the program prints, closes each
        // drawing and ends.
        EXPECT_FALSE(app.InitInstance(c.args));
        EXPECT_EQ(app.GetMainWindow()->GetDrawingCount(), 0);
        EXPECT_EQ(FindActiveDrawingDoc(), nullptr);
        ASSERT_TRUE(fs::exists(pdf));
        EXPECT_EQ(PdfPageCount(pdf), c.pages);
        // The cases share one profile, so the list may be longer than what this case opened; its
        // newest entries are the ones compared. A file that did not open must not be among them.
        ASSERT_GE(app.GetRecentFiles().GetCount(), static_cast<int>(c.opened.size()));
        for (size_t i = 0; i < c.opened.size(); ++i)
            EXPECT_EQ(app.GetRecentFiles()[static_cast<int>(i)], c.opened[i]) << i;
        // Only the file that did not open has something to say.
        const bool missingNamed = std::find(c.args.begin(), c.args.end(), missing) != c.args.end();
        // A missing file costs one message and does not stop the run: the drawing before or after
        // it is still printed.
        ASSERT_EQ(Messages().messages.size(), missingNamed ? 1U : 0U);
        if (missingNamed) {
            EXPECT_GE(Messages().LastText().Find(missing), 0);
        }
    }
}

TEST_F(KorvalineAppTest, PrintingWithoutAUsablePrinterOpensAndPrintsNothing)
{
    const CString drawing = PathText(SavedDrawing("drawing.kvl", 192, 144));
    // The resource text has a placeholder for the printer's name. The cases compare the part
    // before the "%" and look for the name separately.
    const std::string unknownPrinter = LoadResString(kUnknownPrinterText).ToUtf8();
    const std::string noPrinter = LoadResString(kNoPrinterText).ToUtf8();
    struct Case {
        const char* what;
        std::vector<CString> args;
        bool withOutputFile;
        std::string message; // its beginning, up to the printer's name
        const char* named;   // what the message names
    };
    // /pt without a printer counts as an unknown printer with an empty name. The other message
    // belongs to /p when no output is set.
    const Case cases[] = {
        {"unknown printer", Args({"/pt", "drawing.kvl", "No Such Printer", "driver", "port"}), true,
         unknownPrinter.substr(0, unknownPrinter.find('%')), "No Such Printer"},
        {"no printer named", Args({"/pt", "drawing.kvl"}), true, unknownPrinter.substr(0, unknownPrinter.find('%')),
         ""},
        {"no printer settings at all", Args({"/p", "drawing.kvl"}), false, noPrinter, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CString> args = c.args;
        // The name in the table holds the place of a file that really exists, so the printer is
        // the one reason left for the start to fail.
        args[1] = drawing;
        Messages().Clear();
        const fs::path pdf = PrintToPdf("never.pdf");
        if (!c.withOutputFile)
            GetAppPrinter().SetOutputFile("");
        // Taken after the case has set up its printer, to be compared once the start has failed.
        const CString output = GetAppPrinter().GetOutputName();
        CKorvalineApp app;
        EXPECT_FALSE(app.InitInstance(args));
        EXPECT_EQ(app.GetMainWindow()->GetDrawingCount(), 0);
        // An opened file would have entered the list, so an empty one shows that the printer is
        // checked before the first drawing is opened.
        EXPECT_EQ(app.GetRecentFiles().GetCount(), 0); // nothing was opened
        EXPECT_FALSE(fs::exists(pdf));
        ASSERT_EQ(Messages().messages.size(), 1U);
        const std::string text = Messages().LastText().ToUtf8();
        EXPECT_EQ(text.rfind(c.message, 0), 0u) << text;
        // For the cases that name no printer the searched text is empty and is found at once;
        // there the beginning of the message decides.
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
        // An unknown printer leaves the printer settings as they were.
        EXPECT_EQ(GetAppPrinter().GetOutputName(), output);
    }
}

// Pictures of the other formats chosen in the open dialog join the active
// drawing, each as a picture.
TEST_F(KorvalineAppTest, PicturesChosenToOpenJoinTheActiveDrawing)
{
    CKorvalineApp app;
    ASSERT_TRUE(app.InitInstance({}));
    // The drawing made at the start is the active one and receives the pictures.
    auto* doc = dynamic_cast<CKorvalineDoc*>(FindActiveDrawingDoc());
    ASSERT_NE(doc, nullptr);
    // Writes one picture of 12 x 8 under the name x for each ending used below.
    kvltest::WriteTestPictureFiles(m_folder.string(), 12, 8);
    for (const char* name : {"x.jpg", "x.gif", "x.tif", "x.png", "x.tga", "x.pcx"}) {
        SCOPED_TRACE(name);
        const int before = doc->m_objects.GetCount();
        Messages().Clear();
        EXPECT_TRUE(OpenChosenFile(PathText(m_folder / name))) << Messages().LastText().ToUtf8();
        ASSERT_EQ(doc->m_objects.GetCount(), before + 1);
        // A new object is added at the end of the list, so the tail is the picture just read. All
        // six formats end up as the same kind.
        EXPECT_EQ(doc->m_objects.GetTail()->m_kind, kPictBMP);
    }
    EXPECT_EQ(app.GetMainWindow()->GetDrawingCount(), 1);
}

// The dialog an open command shows: its file types and the folder it starts in.
struct KvlAppOpenDialogSeen {
    bool shown = false;
    QStringList filters;
    QString folder;
};

KvlAppOpenDialogSeen KvlAppDialogOfCommand(CMainFrame& frame, UINT command)
{
    KvlAppOpenDialogSeen seen;
    // Must exist before the command is routed: the dialog is modal, and RouteCommand does not
    // return until it is closed. The callback notes what the dialog shows and then rejects it, so
    // no file is opened.
    kvltest::FileDialogAnswer answer([&seen](QFileDialog& dialog) {
        seen.filters = dialog.nameFilters();
        // The canonical path resolves links, so a temporary folder reached through a link compares
        // equal to the expected one. It is empty for a folder that does not exist, which is why
        // the test creates its folders first.
        seen.folder = QDir(dialog.directory()).canonicalPath();
        dialog.reject();
    });
    EXPECT_TRUE(frame.RouteCommand(command)) << command;
    seen.shown = answer.Shown();
    return seen;
}

TEST_F(KorvalineAppTest, OpenCommandsChooseTheirDialogByTheActiveDocumentsKind)
{
    CKorvalineApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.GetMainWindow();
    fs::create_directories(m_folder / "docs");
    fs::create_directories(m_folder / "programs");
    SetDocumentsFolder(PathText(m_folder / "docs"));
    SetProgramsFolder(PathText(m_folder / "programs"));
    const QString docs = QDir(QString::fromStdString((m_folder / "docs").string())).canonicalPath();
    const QString programs = QDir(QString::fromStdString((m_folder / "programs").string())).canonicalPath();
    const QString appFolder = QDir(GetAppFolderForOpen().ToQString()).canonicalPath();
    // Brings the resource text into the form Qt uses, with ";;" between the types, and splits it
    // there to match the list the dialog returns.
    const auto filters = [](UINT id) { return ToDialogFilter(LoadResString(id)).ToQString().split(";;"); };
    struct Case {
        const char* active;
        UINT command;
        UINT filter;
        QString folder;
    };
    // The order of the rows matters, because they share one window: it starts with a drawing, gets
    // a program for the middle rows and is emptied for the last ones. With a program active, 57601
    // offers program files in the programs folder, while 5342 still offers drawings in the
    // documents folder.
    const Case cases[] = {
        {"drawing", 57601, kAllOpenableFilesText, docs}, {"drawing", 5342, kAllOpenableFilesText, docs},
        {"program", 57601, kTextAndRtfFilterText, programs}, {"program", 5342, kDrawingFilesText, docs},
        {"none", 57601, kDrawingFilesText, appFolder},      {"none", 5342, kDrawingFilesText, docs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.active) + " " + std::to_string(c.command));
        // One tab means that just the first drawing is open; the second program row finds two and
        // uses the program that is already there.
        if (CString(c.active) == "program" && frame->GetFrameCount() == 1)
            ASSERT_NE(app.OnFileNewProgram(), nullptr);
        // Runs for both of the last rows, so closing everything must also succeed when nothing is
        // open.
        if (CString(c.active) == "none")
            ASSERT_TRUE(frame->CloseAllDrawings());
        const KvlAppOpenDialogSeen seen = KvlAppDialogOfCommand(*frame, c.command);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.filters, filters(c.filter));
        EXPECT_EQ(seen.folder, c.folder);
    }
    // These folders are kept outside the application object, so they are cleared before the
    // temporary folder goes away.
    SetDocumentsFolder(CString());
    SetProgramsFolder(CString());
}

TEST_F(KorvalineAppTest, BitmapsAndMetafilesChosenToOpenJoinTheActiveDrawing)
{
    CKorvalineApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.GetMainWindow();
    auto* doc = dynamic_cast<CKorvalineDoc*>(FindActiveDrawingDoc());
    ASSERT_NE(doc, nullptr);
    kvltest::WriteTestPictureFiles(m_folder.string(), 12, 8);
    // The upper-case ending checks that the choice of reader ignores case.
    fs::rename(m_folder / "x.bmp", m_folder / "photo.BMP");
    for (const auto& [name, kind] : {std::pair{"photo.BMP", kPictBMP}, std::pair{"x.emf", kPictEMF}}) {
        SCOPED_TRACE(name);
        // Cleared before each picture, so that the modified state found afterwards comes from this
        // import and not from the one before.
        doc->SetModifiedFlag(FALSE);
        const int before = doc->m_objects.GetCount();
        // The undo states are counted before the import; exactly one more afterwards means that a
        // single undo step takes back the whole insertion.
        const int undo = doc->m_undo.GetUndoCount();
        Messages().Clear();
        EXPECT_TRUE(OpenChosenFile(PathText(m_folder / name))) << Messages().LastText().ToUtf8();
        EXPECT_EQ(frame->GetDrawingCount(), 1);
        ASSERT_EQ(doc->m_objects.GetCount(), before + 1);
        EXPECT_EQ(doc->m_objects.GetTail()->m_kind, kind);
        EXPECT_TRUE(doc->IsModified());
        // One undo state, which takes the picture away again.
        EXPECT_EQ(doc->m_undo.GetUndoCount(), undo + 1);
    }
}

TEST_F(KorvalineAppTest, FilesOpenByTheirEndingWhateverItsCase)
{
    CKorvalineApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.GetMainWindow();
    // A picture or metafile opens as a new drawing holding it; one that
    // cannot be read says so and leaves no drawing behind.
    kvltest::WriteTestPictureFiles(m_folder.string(), 12, 8);
    fs::rename(m_folder / "x.bmp", m_folder / "photo.BMP");
    // Counts the drawing made at the start and then follows each file that opens as a drawing of
    // its own.
    int drawings = 1;
    for (const auto& [name, kind] : {std::pair{"photo.BMP", kPictBMP}, std::pair{"x.emf", kPictEMF}}) {
        SCOPED_TRACE(name);
        Messages().Clear();
        // OpenDocumentFile makes a new drawing for each picture, unlike OpenChosenFile, which adds
        // it to the active one; hence the growing count.
        auto* doc = dynamic_cast<CKorvalineDoc*>(app.OpenDocumentFile(PathText(m_folder / name)));
        ASSERT_NE(doc, nullptr) << Messages().LastText().ToUtf8();
        EXPECT_EQ(frame->GetDrawingCount(), ++drawings);
        EXPECT_EQ(doc->m_objects.GetTail()->m_kind, kind);
        // A metafile drawing has no file of its own yet: it is modified.
        EXPECT_EQ(doc->IsModified(), kind == kPictEMF);
    }
    // It has the ending and the first two letters of a bitmap, so it reaches the bitmap reader and
    // fails on its content.
    std::ofstream(m_folder / "broken.bmp", std::ios::binary) << "BM not a bitmap";
    Messages().Clear();
    EXPECT_EQ(app.OpenDocumentFile(PathText(m_folder / "broken.bmp")), nullptr);
    EXPECT_FALSE(Messages().messages.empty());
    EXPECT_EQ(frame->GetDrawingCount(), drawings);
    // Program files open as programs: text by "TXT", RTF by "Rtf".
    {
        // The text file begins like RTF on purpose: the ending decides, so its content must come
        // back letter for letter with the markup in it.
        std::ofstream(m_folder / "notes.TXT", std::ios::binary) << "{\\rtf1 as text}\r\nint a;";
        std::ofstream(m_folder / "notes.Rtf", std::ios::binary) << "{\\rtf1\\ansi {\\b bold} text\\par}";
    }
    // In RTF mode the markup is gone from the program text: the bold mark leaves nothing, and \par
    // becomes a line break, giving "bold text\r\n".
    const struct {
        const char* name;
        int rtfMode;
        const char* text;
    } programs[] = {{"notes.TXT", 0, "{\\rtf1 as text}\r\nint a;"}, {"notes.Rtf", 1, "bold text\r\n"}};
    for (const auto& program : programs) {
        SCOPED_TRACE(program.name);
        Messages().Clear();
        auto* doc = dynamic_cast<CScriptDoc*>(app.OpenDocumentFile(PathText(m_folder / program.name)));
        ASSERT_NE(doc, nullptr) << Messages().LastText().ToUtf8();
        // Both mode variables follow the file opened last, so opening the RTF file after the text
        // file changes them from 0 to 1.
        EXPECT_EQ(CKorvalineApp::s_richText, program.rtfMode);
        EXPECT_EQ(ScriptRtfMode, program.rtfMode);
        EXPECT_EQ(doc->Editor()->GetProgramText().ToUtf8(), program.text);
        // Filling the editor from a file must not count as a change by the user, or closing would
        // ask to save.
        EXPECT_FALSE(doc->IsModifiedText());
    }
    EXPECT_EQ(frame->GetDrawingCount(), drawings);
    // The two programs add tabs but no drawings: at this point there are 3 drawings and 5 frames.
    EXPECT_EQ(frame->GetFrameCount(), drawings + 2);
    // A program file that is not there is reported and opens nothing.
    Messages().Clear();
    EXPECT_EQ(app.OpenDocumentFile(PathText(m_folder / "missing.txt")), nullptr);
    EXPECT_FALSE(Messages().messages.empty());
    EXPECT_EQ(frame->GetFrameCount(), drawings + 2);
    // A short name and any other ending go to the drawing template.
    Messages().Clear();
    // Two characters are too few to hold an ending such as ".txt", so taking the end of the name
    // must cope with a short one.
    EXPECT_EQ(app.OpenDocumentFile(CString("ab")), nullptr);
    ASSERT_FALSE(Messages().messages.empty());
    EXPECT_NE(Messages().LastText(), CString(kNotAvailableText));
    const fs::path drawing = SavedDrawing("upper.KVL");
    EXPECT_NE(app.OpenDocumentFile(PathText(drawing)), nullptr);
    EXPECT_EQ(frame->GetDrawingCount(), drawings + 1);
    EXPECT_EQ(app.GetRecentFiles()[0], PathText(drawing));
}

TEST_F(KorvalineAppTest, RecentFilesKeepTheNewestSixteenOnceEach)
{
    CRecentFileList list;
    // Eighteen paths go in and sixteen fit, so 0 and 1 fall off the old end: the newest is 17 at
    // index 0 and the oldest left is 2 at index 15.
    for (int i = 0; i < 18; ++i) {
        CString path;
        path.Format("/d/%d.kvl", i);
        list.Add(path);
    }
    ASSERT_EQ(list.GetCount(), 16);
    EXPECT_EQ(list[0], "/d/17.kvl");
    EXPECT_EQ(list[15], "/d/2.kvl");
    // A path already in the list moves to the front and is not entered twice, so the count stays
    // 16 and the former first entry is now second.
    list.Add(CString("/d/9.kvl"));
    EXPECT_EQ(list.GetCount(), 16);
    EXPECT_EQ(list[0], "/d/9.kvl");
    EXPECT_EQ(list[1], "/d/17.kvl");
    list.WriteList();
    // A shorter list written later leaves none of the older entries behind.
    CRecentFileList shorter;
    // The sixteen entries written before are still in the profile. Writing one entry has to remove
    // the other fifteen, or the next reading would bring them back.
    shorter.Add(CString("/d/only.kvl"));
    shorter.WriteList();
    CRecentFileList read;
    read.ReadList();
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read[0], "/d/only.kvl");
    // An index beyond the end changes nothing; the next call then removes the one entry there is.
    read.Remove(5);
    read.Remove(0);
    EXPECT_EQ(read.GetCount(), 0);
}

TEST_F(KorvalineAppTest, ClosingAModifiedDrawingAsksAndCancelKeepsIt)
{
    CKorvalineApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.GetMainWindow();
    app.OnFileNewDrawing();
    ASSERT_EQ(frame->GetDrawingCount(), 2);
    frame->GetFrame(1)->GetDrawing()->SetModifiedFlag(TRUE);
    // Gives the answer in advance that the save question will receive; on Cancel the close reports
    // false and the tab stays.
    Messages().answers = {IDCANCEL};
    EXPECT_FALSE(frame->CloseDrawing(1));
    EXPECT_EQ(frame->GetDrawingCount(), 2);
    ASSERT_EQ(Messages().messages.size(), 1U);
    EXPECT_GE(Messages().LastText().Find(CString("Korvaline2")), 0);
    Messages().Clear();
    Messages().answers = {IDNO};
    // The drawing is still modified after the cancelled attempt, so the question comes again; No
    // drops the change and closes the tab.
    EXPECT_TRUE(frame->CloseDrawing(1));
    EXPECT_EQ(frame->GetDrawingCount(), 1);
    // An unchanged drawing closes without a question.
    Messages().Clear();
    EXPECT_TRUE(frame->CloseDrawing(0));
    EXPECT_TRUE(Messages().messages.empty());
    EXPECT_EQ(frame->GetDrawingCount(), 0);
    EXPECT_EQ(FindActiveDrawingDoc(), nullptr);
}

// The main window's title names the document the user works on, as its tab
// does, and the program alone once no document is open.
TEST_F(KorvalineAppTest, TheWindowTitleNamesTheActiveDocument)
{
    CKorvalineApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.GetMainWindow();
    // Reads the window's title anew at each call, so one function serves for every step.
    const auto title = [frame] { return CString::FromQString(frame->windowTitle()).ToUtf8(); };
    EXPECT_EQ(title(), "Korvaline - Korvaline1");
    CKorvalineDoc* first = frame->GetFrame(0)->GetDrawing();
    app.OnFileNewDrawing();
    // A new drawing comes to the front, and the title follows without an idle update.
    EXPECT_EQ(title(), "Korvaline - Korvaline2");
    // A change marks the title as the tab shows it, once the frame idles.
    frame->BringToFront(first);
    EXPECT_EQ(title(), "Korvaline - Korvaline1");
    first->SetModifiedFlag(TRUE);
    // Called directly in place of waiting for the event loop to idle; this is where the star
    // appears and, further down, where it goes away again.
    frame->UpdateCommandStates();
    EXPECT_EQ(title(), "Korvaline - Korvaline1 *");
    first->SetModifiedFlag(FALSE);
    frame->UpdateCommandStates();
    EXPECT_EQ(title(), "Korvaline - Korvaline1");
    ASSERT_NE(app.OnFileNewProgram(), nullptr);
    EXPECT_EQ(title(), "Korvaline - Πρόγραμμα1");
    // Nothing is modified any more, so the drawings and the program close without a question, and
    // the title is left with the program's name.
    ASSERT_TRUE(frame->CloseAllDrawings());
    EXPECT_EQ(title(), "Korvaline");
}

TEST_F(KorvalineAppTest, TheAccessorsReachTheActiveFrameOrSayWhatIsMissing)
{
    int kind = -1;
    // The first part runs before an application exists. The accessors must then return null and
    // report the reason, not reach through a window that is not there.
    ASSERT_EQ(GetMainFrame(), nullptr);
    EXPECT_EQ(GetActiveFrameDocument(&kind), nullptr);
    EXPECT_EQ(kind, kKindNone);
    EXPECT_EQ(Messages().LastText(), LoadResString(872));
    Messages().Clear();
    EXPECT_EQ(GetActiveDocObjects(), nullptr);
    EXPECT_EQ(GetActiveDocFirstSelected(), nullptr);
    // One message from each of the two calls above; a caller that asks for the objects and then
    // for the selection reports twice.
    ASSERT_EQ(Messages().messages.size(), 2U);
    EXPECT_EQ(Messages().LastText(), LoadResString(804));
    EXPECT_EQ(ActivateView(true), nullptr);
    EXPECT_EQ(Messages().LastText(), LoadResString(805));

    CKorvalineApp app;
    ASSERT_TRUE(app.InitInstance({}));
    Messages().Clear();
    CChildFrame* child = app.GetMainWindow()->GetFrame(0);
    EXPECT_EQ(GetActiveFrame(), child);
    EXPECT_EQ(GetActiveDocAndKind(&kind), child->GetDrawing());
    EXPECT_EQ(kind, kKindDrawing);
    EXPECT_EQ(GetActiveViewAndKind(&kind), child->GetDrawingView());
    EXPECT_EQ(kind, kKindDrawing);
    EXPECT_EQ(GetActiveDocSelection(), &child->GetDrawing()->m_selection);
    // An empty selection: no first object and no message.
    EXPECT_EQ(GetActiveDocFirstSelected(), nullptr);
    EXPECT_TRUE(Messages().messages.empty());
    app.OnFileNewDrawing();
    EXPECT_NE(GetActiveFrame(), child);
    // The new drawing's tab is in front at this point. Naming the first drawing and then
    // activating its view brings its frame back as the active one.
    SetActiveDrawingDoc(child->GetDrawing());
    EXPECT_EQ(ActivateView(true), child->GetDrawingView());
    EXPECT_EQ(GetActiveFrame(), child);

    // With no tab left the main window is the active frame and holds no
    // document.
    app.GetMainWindow()->CloseAllDrawings();
    EXPECT_EQ(GetActiveFrame(), app.GetMainWindow());
    // The text is 804 here and was 872 before the application existed: a main window without a
    // document is reported differently from no main window at all.
    EXPECT_EQ(GetActiveFrameDocument(&kind), nullptr);
    EXPECT_EQ(Messages().LastText(), LoadResString(804));
}

TEST_F(KorvalineAppTest, RegistrationRequestsWriteOrRemoveTheDesktopFilesAndEndTheStart)
{
    const fs::path home = UserDataHome();
    {
        // Each request runs in an application of its own, as two separate starts would. The order
        // matters: the second start removes the files that the first one wrote.
        CKorvalineApp app;
        EXPECT_FALSE(app.InitInstance(Args({"/Register"})));
    }
    EXPECT_TRUE(fs::exists(DesktopEntryPath(home)));
    EXPECT_TRUE(fs::exists(MimeTypePath(home)));
    {
        CKorvalineApp app;
        // Uses the other spelling of the switch and a dash, which parse to the same request as
        // /Unregister.
        EXPECT_FALSE(app.InitInstance(Args({"-unregserver"})));
        EXPECT_EQ(app.GetMainWindow()->GetDrawingCount(), 0);
    }
    EXPECT_FALSE(fs::exists(DesktopEntryPath(home)));
    EXPECT_FALSE(fs::exists(MimeTypePath(home)));
}

} // namespace
