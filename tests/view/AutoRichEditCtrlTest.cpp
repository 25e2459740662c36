// The rich-edit control: text and RTF files by their ending (whatever its
// case), Greek with bold and colour through an RTF save and load, what
// another program (unrtf) reads of our RTF, and the files it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QProcess>
#include <QTextDocumentFragment>

#include "TestSupport.h"
#include "core/FilePaths.h"
#include "platform/StringIds.h"
#include "support/FileDialogAnswer.h"
#include "view/AutoRichEditCtrl.h"

namespace {

namespace fs = std::filesystem;
using kvltest::Messages;

// Takes a rich-edit control through real files in a scratch folder and compares the text, the run
// formats and the messages that come back. The fixture empties that folder before a test and
// removes it afterwards; tests plant raw bytes or let the control save, then load the result into
// a fresh control or read it from outside. Three of the tests start from the same Greek sample, so
// its wording and formats must change together with their expectations. Messages gather in a
// shared recorder, which is cleared just before a step whose messages are counted.
class AutoRichEditCtrlTest : public kvltest::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        m_folder = fs::path(kvltest::TemporaryDataHome()) / "rich-edit";
        // Clears what an interrupted run may have left, such as a greek.rtf that would let a load
        // pass without a save. A folder that does not exist is no error here.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    CString PathOf(const char* name) const { return FromFileSystemPath(m_folder / name); }
    void Write(const char* name, const std::string& bytes) const
    {
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the next line loads it. Binary mode writes them unchanged, NUL and control bytes
        // included.
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
    }
    std::string Read(const char* name) const
    {
        std::ifstream in(m_folder / name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // A file that is missing or empty gives an empty string, so a caller notices it through
        // its own comparison.
        return bytes.str();
    }
    // Greek text, a bold blue word and a red line.
    static void FillGreek(CAutoRichEditCtrl& edit)
    {
        CRichText text;
        CRichCharFormat plain;
        plain.m_face = "Liberation Serif";
        // Twips are twentieths of a point: 240 / 20 = 12 points.
        plain.m_twips = 240;
        CRichCharFormat bold = plain;
        bold.m_bold = true;
        bold.m_autoColour = false;
        bold.m_colour = RGB(0, 0, 255);
        CRichCharFormat red = plain;
        red.m_autoColour = false;
        red.m_colour = RGB(255, 0, 0);
        text.Append(CString("Γεωμετρία "), plain);
        text.Append(CString("έντονη"), bold);
        // The line break belongs to the red run, so the second paragraph starts inside it and the
        // loaded text must show it as "\r\n".
        text.Append(CString("\r\nκόκκινη γραμμή"), red);
        edit.InsertRichText(text);
    }

    fs::path m_folder;
};

TEST_F(AutoRichEditCtrlTest, GreekWithBoldAndColourSurvivesAnRtfSaveAndLoad)
{
    CAutoRichEditCtrl edit;
    FillGreek(edit);
    ASSERT_TRUE(edit.SaveFile(PathOf("greek.rtf"), true));
    CAutoRichEditCtrl back;
    ASSERT_TRUE(back.LoadFile(PathOf("greek.rtf")));
    EXPECT_EQ(back.GetProgramText(), CString("Γεωμετρία έντονη\r\nκόκκινη γραμμή"));
    const CRichText rich = back.GetRichText();
    // Both flags start false and are set from the run that holds the word, so a lost run fails as
    // surely as a wrong format. Each word must come back whole within one run to be found.
    bool boldBlue = false;
    bool red = false;
    for (const CRichRun& run : rich.m_runs) {
        if (run.m_text.Find(CString("έντονη")) >= 0) {
            boldBlue = run.m_format.m_bold && !run.m_format.m_autoColour && run.m_format.m_colour == RGB(0, 0, 255);
            EXPECT_EQ(run.m_format.m_face, CString("Liberation Serif"));
            EXPECT_EQ(run.m_format.m_twips, 240);
        }
        if (run.m_text.Find(CString("κόκκινη")) >= 0)
            red = !run.m_format.m_bold && run.m_format.m_colour == RGB(255, 0, 0);
    }
    EXPECT_TRUE(boldBlue);
    EXPECT_TRUE(red);
    // A load leaves the document marked as modified and the caret at the start, although the text
    // has just come from a file.
    EXPECT_TRUE(back.document()->isModified());
    EXPECT_EQ(back.textCursor().position(), 0);
}

TEST_F(AutoRichEditCtrlTest, UnrtfReadsTheTextTheBoldAndTheColourOfOurRtf)
{
    CAutoRichEditCtrl edit;
    FillGreek(edit);
    ASSERT_TRUE(edit.SaveFile(PathOf("greek.rtf"), true));
    QProcess unrtf;
    // The path goes as an argument of its own, with no shell between, so spaces in it need no
    // quoting.
    unrtf.start("unrtf", {"--html", QString::fromStdString((m_folder / "greek.rtf").string())});
    ASSERT_TRUE(unrtf.waitForStarted(30000)) << "unrtf is installed by scripts/install-deps.sh";
    ASSERT_TRUE(unrtf.waitForFinished(60000));
    const QString html = QString::fromUtf8(unrtf.readAllStandardOutput());
    EXPECT_EQ(unrtf.exitCode(), 0);
    // Greek comes as character references; the page's text has it all.
    const QString shown = QTextDocumentFragment::fromHtml(html).toPlainText();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("Γεωμετρία έντονη"))) << html.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("κόκκινη γραμμή"))) << html.toStdString();
    EXPECT_TRUE(html.contains("<b>")) << html.toStdString();
    EXPECT_TRUE(html.contains("#0000ff", Qt::CaseInsensitive)) << html.toStdString();
    EXPECT_TRUE(html.contains("#ff0000", Qt::CaseInsensitive)) << html.toStdString();
}

TEST_F(AutoRichEditCtrlTest, TheEndingDecidesTextOrRtfWhateverItsCase)
{
    // On disk this is {\rtf1\ansi {\b bold} plain\par}. Both files hold the same bytes, so a
    // different result can come from the ending alone. Read as RTF, the space after \b ends the
    // control word while the one after the brace is text, which gives "bold plain" and a paragraph
    // end.
    const std::string rtf = "{\\rtf1\\ansi {\\b bold} plain\\par}";
    Write("a.TXT", rtf);
    Write("b.Rtf", rtf);
    CAutoRichEditCtrl text;
    ASSERT_TRUE(text.LoadFile(PathOf("a.TXT")));
    EXPECT_EQ(text.GetProgramText(), CString::FromBytes(rtf));
    CAutoRichEditCtrl rich;
    ASSERT_TRUE(rich.LoadFile(PathOf("b.Rtf")));
    EXPECT_EQ(rich.GetProgramText(), CString("bold plain\r\n"));
    EXPECT_TRUE(rich.GetRichText().m_runs.front().m_format.m_bold);
    // Loading replaces the selection: with the caret at the end it appends.
    rich.moveCursor(QTextCursor::End);
    ASSERT_TRUE(rich.LoadFile(PathOf("a.TXT")));
    EXPECT_EQ(rich.GetProgramText(), CString::FromBytes("bold plain\r\n" + rtf));
}

TEST_F(AutoRichEditCtrlTest, BinaryDamagedAndMissingFilesAreRefusedWithTheirMessage)
{
    // The length is explicit because a plain literal would stop at the NUL: six characters of "int
    // a;" and three control bytes make 9.
    Write("binary.txt", std::string("int a;\0\x01\x02", 9));
    Write("cut.rtf", "{\\rtf1 {\\b never closed");
    // With the outer group this opens 1001 groups and closes none, so it tries deep nesting as
    // well as a missing end.
    Write("deep.rtf", "{\\rtf1 " + std::string(1000, '{'));
    struct Case {
        const char* name;
        unsigned message;
    };
    const Case cases[] = {
        {"binary.txt", kUnreadableTextFileText},
        {"cut.rtf", kUnreadableTextFileText},
        {"deep.rtf", kUnreadableTextFileText},
        {"missing.rtf", kFileNotFoundText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        CAutoRichEditCtrl edit;
        // Known text and a cleared modified flag come first, so that a refused load which touched
        // either one shows up below.
        edit.SetProgramText(CString("kept"));
        edit.document()->setModified(false);
        EXPECT_FALSE(edit.LoadFile(PathOf(c.name)));
        ASSERT_EQ(Messages().messages.size(), 1u);
        const CString expected =
            c.message == kFileNotFoundText ? LoadResString(c.message) : CString();
        // The missing-file message is a fixed resource text and is compared whole. The other one
        // carries the path, so the path is searched for in it.
        if (c.message == kFileNotFoundText)
            EXPECT_EQ(Messages().LastText(), expected);
        else
            EXPECT_GE(Messages().LastText().Find(PathOf(c.name)), 0) << Messages().LastText().ToUtf8();
        EXPECT_EQ(edit.GetProgramText(), CString("kept"));
        EXPECT_FALSE(edit.document()->isModified());
    }
}

TEST_F(AutoRichEditCtrlTest, SavingKeepsTheOldFileWhenItCannotWriteAndRefusesOtherEndings)
{
    CAutoRichEditCtrl edit;
    edit.SetProgramText(CString("int a;"));
    // A folder in the way: message 30 with the path, nothing replaced.
    fs::create_directories(m_folder / "folder.txt");
    Messages().Clear();
    EXPECT_FALSE(edit.SaveFile(PathOf("folder.txt"), false));
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_GE(Messages().LastText().Find(PathOf("folder.txt")), 0);
    EXPECT_TRUE(fs::is_directory(m_folder / "folder.txt"));

    // Save as "x.doc": message 24 and no file.
    CString path;
    CString name;
    Messages().Clear();
    {
        // The answer must exist before SaveAs opens its dialog. Shown() then proves that the
        // dialog came up, and the block ends this answer before the next one is made.
        kvltest::FileDialogAnswer answer(kvltest::ChooseFile(QString::fromStdString((m_folder / "x.doc").string())));
        edit.SaveAs(path, name, PathOf(""));
        EXPECT_TRUE(answer.Shown());
    }
    EXPECT_EQ(name, CString("x.doc"));
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().LastText(), LoadResString(kWrongExtensionText));
    EXPECT_FALSE(fs::exists(m_folder / "x.doc"));

    // A name typed without an ending is saved as RTF.
    {
        kvltest::FileDialogAnswer answer(kvltest::ChooseFile(QString::fromStdString((m_folder / "plain").string())));
        edit.SaveAs(path, name, PathOf(""));
    }
    EXPECT_EQ(name, CString("plain.rtf"));
    // rfind with start 0 can match at the very beginning alone, so this is a test for the RTF
    // opening.
    EXPECT_EQ(Read("plain.rtf").rfind("{\\rtf1", 0), 0u);
}

TEST_F(AutoRichEditCtrlTest, TheWholeFontTakesAFaceOfAtMost31Characters)
{
    CAutoRichEditCtrl edit;
    edit.SetProgramText(CString("ab\ncd"));
    const CString longFace("A face name that is much longer than the field");
    edit.SetAllFont(longFace, 12);
    const CRichText rich = edit.GetRichText();
    for (const CRichRun& run : rich.m_runs) {
        // The name has 46 characters; the first 31 are "A face name that is much longer".
        EXPECT_EQ(run.m_format.m_face, longFace.Left(31));
        EXPECT_EQ(run.m_format.m_twips, 240);
    }
    // The caret ends behind the last character: a, b, the break, c and d make 5 positions.
    EXPECT_EQ(edit.textCursor().position(), 5);
    // Room for 31 characters and the terminator. The result is the length kept, 31, and not the 46
    // of the full name.
    char buffer[32];
    EXPECT_EQ(FormatToBuffer32(buffer, "%s", longFace.GetString()), 31);
    EXPECT_EQ(std::string(buffer), longFace.Left(31).Bytes());
}

TEST_F(AutoRichEditCtrlTest, ResetLeavesAnEmptyBlackNotBoldControl)
{
    CAutoRichEditCtrl edit;
    FillGreek(edit);
    edit.ResetTextFormat();
    EXPECT_TRUE(edit.document()->isEmpty());
    // The control held bold and red text before, so the format for the next typed character has to
    // be reset along with the text.
    EXPECT_LT(edit.currentCharFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(edit.currentCharFormat().foreground().color(), QColor(Qt::black));
}

} // namespace
