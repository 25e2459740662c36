// The program view: the colours laid over the tokens, the timer that
// recolours and its focus rules, the switch that turns colouring off, the
// template insertion, the status panes and the position of a compile error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include <QApplication>
#include <QTextBlock>
#include <QTextLayout>

#include "TestSupport.h"
#include "core/FilePaths.h"
#include "core/UserFolders.h"
#include "language/Program.h"
#include "view/AutoRichEditCtrl.h"
#include "view/ScriptDoc.h"
#include "view/ScriptView.h"

namespace {

struct Colour {
    int start;  // in the line
    int length;
    COLORREF colour;
    bool operator==(const Colour&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Colour& c)
{
    return out << "(" << c.start << "," << c.length << ",#" << std::hex << c.colour << std::dec << ")";
}

class ScriptViewTest : public kvltest::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        s_syntaxColouring = 1;
        m_window = std::make_unique<QWidget>();
        m_doc = std::make_unique<CScriptDoc>();
        m_view = std::make_unique<CScriptView>();
        m_doc->AddView(m_view.get());
        m_view->CreateWidget(m_window.get());
        ASSERT_TRUE(m_doc->OnNewDocument());
    }
    void TearDown() override
    {
        m_window.reset();
        m_doc->RemoveView(m_view.get());
        m_view.reset();
        m_doc.reset();
        s_syntaxColouring = 1;
    }

    CAutoRichEditCtrl* Editor() const { return m_view->Editor(); }
    CString SetText(const char* utf8)
    {
        Editor()->SetProgramText(CString::FromUtf8(utf8));
        return Editor()->GetProgramText();
    }
    void Colour()
    {
        const CString text = Editor()->GetProgramText();
        m_view->ColourSyntax(text, text.GetLength());
    }
    // The colours other than black laid over line n (from 0).
    std::vector<struct Colour> ColoursOfLine(int n) const
    {
        std::vector<struct Colour> colours;
        const QTextBlock block = Editor()->document()->findBlockByNumber(n);
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            const QColor c = range.format.foreground().color();
            const COLORREF colour = RGB(c.red(), c.green(), c.blue());
            if (colour != RGB(0, 0, 0))
                colours.push_back({range.start, range.length, colour});
        }
        return colours;
    }
    bool AnyColourShown() const
    {
        for (int i = 0; i < Editor()->document()->blockCount(); ++i)
            if (!ColoursOfLine(i).empty() || !Editor()->document()->findBlockByNumber(i).layout()->formats().isEmpty())
                return true;
        return false;
    }

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<CScriptDoc> m_doc;
    std::unique_ptr<CScriptView> m_view;
};

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(18, 176, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

TEST_F(ScriptViewTest, TokensAreColouredExactlyOverTheirCharactersOnTheirLine)
{
    std::string text;
    for (int i = 0; i < 9; ++i)
        text += "a = 1;\n";
    text += "   double y; y = sin( 2.0 ); // note\n";
    text += "shape c; c = Create( kCircle ); string s; s = \"αβ\";\n";
    text += "/* two\nlines */ int k;";
    SetText(text.c_str());
    Colour();
    EXPECT_TRUE(ColoursOfLine(0).empty());
    EXPECT_EQ(ColoursOfLine(9), (std::vector<struct Colour>{{3, 6, kBlue}, {17, 3, kBlue}, {29, 7, kRed}}));
    EXPECT_EQ(ColoursOfLine(10), (std::vector<struct Colour>{
                                     {0, 5, kBlue}, {13, 6, kBlue}, {21, 7, kGreen}, {32, 6, kBlue}, {46, 4, kMagenta}}));
    // A comment over two lines is coloured on both, up to its end.
    EXPECT_EQ(ColoursOfLine(11), (std::vector<struct Colour>{{0, 6, kRed}}));
    EXPECT_EQ(ColoursOfLine(12), (std::vector<struct Colour>{{0, 8, kRed}, {9, 3, kBlue}}));
}

TEST_F(ScriptViewTest, AnOpenCommentIsNotColoured)
{
    SetText("int a; /* open\nstill open");
    Colour();
    EXPECT_EQ(ColoursOfLine(0), (std::vector<struct Colour>{{0, 3, kBlue}}));
    EXPECT_TRUE(ColoursOfLine(1).empty());
}

TEST_F(ScriptViewTest, TextOffsetsBecomeEditorPositionsLessTheLineBreaks)
{
    const CString text = SetText("ab\ncd\n\nef");
    ASSERT_EQ(text, CString("ab\r\ncd\r\n\r\nef"));
    const int cases[][2] = {{0, 0}, {2, 2}, {4, 3}, {8, 6}, {10, 7}, {12, 9}};
    for (const auto& c : cases)
        EXPECT_EQ(TextOffsetToEditorPosition(text, c[0]), c[1]) << c[0];
    m_view->SelectTextRange(text, 10, 2);
    EXPECT_EQ(Editor()->textCursor().selectedText().toStdString(), "ef");
}

TEST_F(ScriptViewTest, TheTimerRecoloursOnlyAModifiedTextWhoseLengthChanged)
{
    SetText("int a;");
    Editor()->document()->setModified(false);
    m_doc->SetModifiedFlag(FALSE);
    m_view->OnSetFocus();
    EXPECT_EQ(ColourTimer, 1);
    EXPECT_TRUE(m_view->IsTimerRunning());
    LastColouredLength = 0;
    // Not modified: nothing.
    m_view->OnTimerTick();
    EXPECT_TRUE(ColoursOfLine(0).empty());
    // Typed: coloured at the next tick.
    QTextCursor cursor(Editor()->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(" int b;");
    m_view->OnTimerTick();
    EXPECT_EQ(ColoursOfLine(0), (std::vector<struct Colour>{{0, 3, kBlue}, {7, 3, kBlue}}));
    EXPECT_EQ(LastColouredLength, 13);
    // Same length again (the caret moved, a letter replaced): not recoloured.
    Editor()->document()->begin().layout()->setFormats({});
    m_view->OnTimerTick();
    EXPECT_EQ(TimerText.GetLength(), 13);
    EXPECT_TRUE(ColoursOfLine(0).empty()); // no colouring ran
    // Losing the focus stops the timer.
    m_view->OnKillFocus();
    EXPECT_EQ(ColourTimer, 0);
    EXPECT_FALSE(m_view->IsTimerRunning());
}

TEST_F(ScriptViewTest, ColouringOffShowsTheTextBlackStopsTheTimerAndEnablesTheColourCommands)
{
    SetText("int a; // c");
    m_view->EnableSyntaxColouring(TRUE);
    EXPECT_TRUE(m_view->IsTimerRunning());
    EXPECT_FALSE(ColoursOfLine(0).empty());
    CCmdUI red(5346);
    m_doc->OnUpdateCommand(&red);
    EXPECT_FALSE(red.m_enabled);

    s_syntaxColouring = 0;
    m_view->EnableSyntaxColouring(FALSE);
    EXPECT_FALSE(m_view->IsTimerRunning());
    EXPECT_EQ(ColourTimer, 0);
    EXPECT_FALSE(AnyColourShown());
    for (UINT id : {5346u, 5347u, 5348u, 5349u}) {
        CCmdUI ui(id);
        m_doc->OnUpdateCommand(&ui);
        EXPECT_TRUE(ui.m_enabled) << id;
    }
    EXPECT_EQ(m_view->PaneText(5613), CString());
    // With the switch off the focus starts no timer.
    m_view->OnSetFocus();
    EXPECT_FALSE(m_view->IsTimerRunning());
}

TEST_F(ScriptViewTest, TheColourCommandsColourTheTextItself)
{
    s_syntaxColouring = 0;
    SetText("int a;");
    Editor()->selectAll();
    m_doc->OnCommand(5348);
    const CRichText rich = Editor()->GetRichText();
    ASSERT_FALSE(rich.m_runs.empty());
    EXPECT_FALSE(rich.m_runs[0].m_format.m_autoColour);
    EXPECT_EQ(rich.m_runs[0].m_format.m_colour, kBlue);
    EXPECT_EQ(LastTextColour, kBlue);
}

TEST_F(ScriptViewTest, ATemplateReplacesTheSelectionWithItsFirstTwoCharactersSelected)
{
    SetText("x = ;");
    QTextCursor cursor = Editor()->textCursor();
    cursor.setPosition(4);
    Editor()->setTextCursor(cursor);
    m_view->InsertTemplate(CString("sin( double )"));
    EXPECT_EQ(Editor()->GetProgramText(), CString("x = sin( double );"));
    EXPECT_EQ(Editor()->textCursor().selectedText().toStdString(), "si");
    Editor()->undo();
    EXPECT_EQ(Editor()->GetProgramText(), CString("x = ;"));
}

TEST_F(ScriptViewTest, ThePanesShowLengthLineColumnAndColouring)
{
    SetText("ab\ncde");
    QTextCursor cursor = Editor()->textCursor();
    cursor.setPosition(5);
    Editor()->setTextCursor(cursor);
    EXPECT_EQ(m_view->PaneText(5612), CString("6"));
    EXPECT_EQ(m_view->PaneText(5615), CString("2"));
    EXPECT_EQ(m_view->PaneText(5617), CString("2"));
    EXPECT_EQ(m_view->PaneText(5613), CString("Χρωματισμός"));
}

TEST_F(ScriptViewTest, FindNextWrapsToTheOnlyOccurrenceAtTheStart)
{
    SetText("word x\ny");
    // Select the word, then find again: it wraps round to itself.
    m_view->SelectTextRange(Editor()->GetProgramText(), 0, 4);
    m_doc->OnFindNext();
    EXPECT_EQ(Editor()->textCursor().selectionStart(), 0);
    EXPECT_EQ(Editor()->textCursor().selectedText().toStdString(), "word");
    EXPECT_EQ(FindPosition, 4);
    // A word after a line break is found at its editor position.
    SetText("ab\nab\nab");
    m_view->SelectTextRange(Editor()->GetProgramText(), 4, 2);
    m_doc->OnFindNext();
    EXPECT_EQ(Editor()->textCursor().selectionStart(), 6);
    // A selection over a line break is searched with the text's line break.
    SetText("a;\nb = 1;\na;\nb = 2;");
    m_view->SelectTextRange(Editor()->GetProgramText(), 0, 5);
    m_doc->OnFindNext();
    EXPECT_EQ(FindWord, CString("a;\r\nb"));
    EXPECT_EQ(Editor()->textCursor().selectionStart(), 10);
    EXPECT_EQ(Editor()->textCursor().selectionEnd(), 14);
}

TEST_F(ScriptViewTest, AnErrorInTheOwnFileSelectsItsTokenOneInAnIncludedFileNothing)
{
    CProgram program;
    program.m_text = CString("int a;\r\nint b = ;\r\n");
    const CString included("int x;\r\nint y;\r\n");
    program.m_joinedText = included + program.m_text;
    FileAndOff first;
    first.m_endOffset = included.GetLength();
    first.m_fileName = "B.txt";
    FileAndOff own;
    own.m_endOffset = program.m_joinedText.GetLength();
    own.m_fileName = "Script1";
    program.m_fileTable.Add(first);
    program.m_fileTable.Add(own);
    SetText("int a;\nint b = ;\n");

    // After the ';' at offset 16 of the own file: line 2, column 9.
    const int semicolon = included.GetLength() + 16;
    EXPECT_EQ(ErrorPositionText(m_view.get(), &program, semicolon + 1, semicolon, semicolon + 1),
              CString("Error in file--> Script1--> LineNr --> 2, at offset--> 9\r\n "));
    EXPECT_EQ(Editor()->textCursor().selectedText().toStdString(), ";");
    EXPECT_EQ(Editor()->textCursor().selectionStart(), 15);

    Editor()->moveCursor(QTextCursor::Start);
    EXPECT_EQ(ErrorPositionText(m_view.get(), &program, 12, 11, 12),
              CString("Error in file--> B.txt--> LineNr --> 2, at offset--> 4\r\n "));
    EXPECT_FALSE(Editor()->textCursor().hasSelection());
    // At the very end: the last character of the last file.
    const int end = program.m_joinedText.GetLength();
    EXPECT_EQ(ErrorPositionText(nullptr, &program, end, end, end),
              CString("Error in file--> Script1--> LineNr --> 2, at offset--> 10\r\n "));
}

// The editor counts a line break as one character and holds UTF-16, the
// program text two bytes for a line break and one Windows-1253 byte for a
// Greek letter: the token of a compiled program's error is selected exactly,
// at the start of a line, mid-line, after a tab and after Greek text.
TEST_F(ScriptViewTest, ACompiledProgramsErrorSelectsExactlyItsToken)
{
    // The token between '[' and ']'.
    const char* const marked[] = {
        "double a = 1;\n[x] = 2;",
        "double f( double x ) { return x*x/[4] }",
        "double f( double x ) {\n\treturn 2.5 [xy]; }",
        "/* γωνία */ double a = 1; double b = [c];",
        "// Ελληνικά σχόλια\n\tdouble y = [2.5] double z = 1;",
        "/* «γ» */\tdouble p = 1;\n\t\tdouble q = [)];",
    };
    for (const char* text : marked) {
        SCOPED_TRACE(text);
        std::string source(text);
        const size_t open = source.find('[');
        source.erase(open, 1);
        const size_t close = source.find(']', open);
        const std::string token = source.substr(open, close - open);
        source.erase(close, 1);
        SetText(source.c_str());
        CProgram program;
        program.m_text = Editor()->GetProgramText();
        program.m_name = "Script1";
        kvltest::Messages().Clear();
        ASSERT_FALSE(program.Compile());
        const CParser* parser = program.GetParser();
        ASSERT_NE(parser, nullptr);
        Editor()->moveCursor(QTextCursor::End);
        ErrorPositionText(m_view.get(), &program, parser->m_errorOffset, parser->m_errorTokenStart,
                          parser->m_errorTokenEnd);
        const QTextCursor selection = Editor()->textCursor();
        EXPECT_EQ(selection.selectedText().toStdString(), token);
        EXPECT_EQ(selection.selectionStart(), QString::fromStdString(source.substr(0, open)).size());
    }
}

// An error just after the last token of an included file that ends without
// a line break lies at the start of the next file's stretch of the joined
// text; it is still that included file's error, at the end of its line.
TEST_F(ScriptViewTest, AnErrorAtTheEndOfAnIncludedFileNamesThatFile)
{
    const std::filesystem::path folder = ToFileSystemPath(GetScriptsFolder());
    std::filesystem::create_directories(folder);
    const std::filesystem::path included = folder / "kvlviewtail.txt";
    std::ofstream(included, std::ios::binary) << "int x = 1;\r\nint y = 1";
    SetText("#<kvlviewtail.txt>\nint a = 2;\n");
    CProgram program;
    program.m_text = Editor()->GetProgramText();
    program.m_name = "Script1";
    ASSERT_FALSE(program.Compile());
    const CParser* parser = program.GetParser();
    ASSERT_NE(parser, nullptr);
    Editor()->moveCursor(QTextCursor::End);
    EXPECT_EQ(ErrorPositionText(m_view.get(), &program, parser->m_errorOffset, parser->m_errorTokenStart,
                                parser->m_errorTokenEnd),
              CString("Error in file--> kvlviewtail.txt--> LineNr --> 2, at offset--> 9\r\n "));
    EXPECT_FALSE(Editor()->textCursor().hasSelection());
    std::error_code ec;
    std::filesystem::remove(included, ec);
}

// The column of a compile error is the place just after its token, also
// when that token is the last of the text.
TEST_F(ScriptViewTest, AnErrorAfterTheLastTokenOfTheTextIsAfterIt)
{
    const struct {
        const char* source;
        const char* position;
    } cases[] = {
        {"double a = 1;\ndouble b = 2", "Error in file--> Script1--> LineNr --> 2, at offset--> 12\r\n "},
        {"double b = 2\n", "Error in file--> Script1--> LineNr --> 1, at offset--> 12\r\n "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        SetText(c.source);
        CProgram program;
        program.m_text = Editor()->GetProgramText();
        program.m_name = "Script1";
        kvltest::Messages().Clear();
        ASSERT_FALSE(program.Compile());
        const CParser* parser = program.GetParser();
        ASSERT_NE(parser, nullptr);
        EXPECT_EQ(ErrorPositionText(m_view.get(), &program, parser->m_errorOffset, parser->m_errorTokenStart,
                                    parser->m_errorTokenEnd),
                  CString(c.position));
        EXPECT_EQ(Editor()->textCursor().selectedText().toStdString(), "2");
    }
}

} // namespace
