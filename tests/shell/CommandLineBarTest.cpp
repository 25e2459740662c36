// The command-line bar without its window: the modes and their remembered
// texts, "key = value" in the parameters mode, the arrow keys in every mode,
// Enter in the other modes through the frame's actions, and the pushers.
#include <set>
#include <vector>

#include "ShellTestSupport.h"
#include "core/FieldExpression.h"
#include "core/KindIds.h"
#include "core/Palette.h"
#include "core/Settings.h"
#include "core/SmallUtilities.h"
#include "figures/Poly.h"
#include "platform/KeyState.h"
#include "shell/CommandLineBar.h"
#include "shell/PendingSettings.h"
#include "shell/SettingsTable.h"
#include "textobjects/TextObj.h"

using namespace shelltest;

namespace {

// Drives CCommandLineBar with no window behind it: a test picks a mode, sends text through Enter
// or arrow steps through Step, then reads the field text, the recorded actions and the messages.
// RecordingActions takes the place of the frame and RecordingView that of the window; SetUp
// connects both to the bar. The mode, the help search text, the field evaluator and the key source
// are global, so SetUp saves or sets them before each test and TearDown restores or clears them.
// The bar sees as held exactly the keys in s_heldKeys.
std::set<int> s_heldKeys;
bool HeldKeys(int key) { return s_heldKeys.count(key) > 0; }

class RecordingActions : public CCommandBarActions {
public:
    void NameSelectedObject(const CString& text) override { names.push_back(text); }
    int GetMenuRecordCount() override { return static_cast<int>(records.size()); }
    // Record n is the index into records, with no range check here, so the bar must keep n between
    // 0 and GetMenuRecordCount() - 1.
    void GetMenuRecord(int n, int& commandId, CString& text) override
    {
        commandId = records[static_cast<size_t>(n)].first;
        text = records[static_cast<size_t>(n)].second;
    }
    void RunToolCommand(int commandId) override { commands.push_back(commandId); }
    void ShowHelpContents() override { ++helpShown; }
    void ColourSelectedObject(COLORREF colour) override { colours.push_back(colour); }

    std::vector<CString> names;
    std::vector<std::pair<int, CString>> records;
    std::vector<int> commands;
    int helpShown = 0;
    std::vector<COLORREF> colours;
};

class RecordingView : public CCommandBarView {
public:
    void ShowFieldText(const CString& text) override { field = text; }
    void ShowModeLabel(const CString& text) override { label = text; }
    CString field, label;
};

class CommandLineBarTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_savedMode = CCommandLineBar::s_mode;
        m_savedHelp = CCommandLineBar::s_helpIndexFindString;
        // Values are evaluated by EvaluateNumber here, so most tests do not depend on the
        // language; the last test takes it out again.
        SetFieldEvaluator(&EvaluateNumber);
        SetKeyStateSource(&HeldKeys);
        // The set is shared by the whole file, so a key left in it by one test would still be held
        // in the next.
        s_heldKeys.clear();
        bar.SetActions(&actions);
        bar.SetView(&view);
    }
    void TearDown() override
    {
        SetKeyStateSource(nullptr);
        SetFieldEvaluator(nullptr);
        CCommandLineBar::s_mode = m_savedMode;
        CCommandLineBar::s_helpIndexFindString = m_savedHelp;
        ShellTest::TearDown();
    }
    // A failed ASSERT returns from this helper only; the calling test is marked failed but runs
    // on.
    void Mode(int mode)
    {
        bar.SetCommandBarMode(mode);
        ASSERT_EQ(CCommandLineBar::s_mode, mode);
    }
    // The user types text and presses Enter: the field's last change is the
    // line break.
    void Enter(const char* utf8) { bar.OnFieldTextChanged(CString::FromUtf8(utf8) + "\r\n", true); }
    // Gives the texts in the order they were shown, so one comparison also catches a message too
    // many or in the wrong order.
    std::vector<CString> MessageTexts() const
    {
        std::vector<CString> texts;
        for (const auto& m : kvltest::Messages().messages)
            texts.push_back(m.text);
        return texts;
    }

    CCommandLineBar bar;
    RecordingActions actions;
    RecordingView view;
    int m_savedMode = 1;
    CString m_savedHelp;
};

} // namespace

TEST_F(CommandLineBarTest, ParameterModeAssignsAValueOfTheSettingsKind)
{
    Mode(kParametersMode);
    // The cases run in order and share s_graphGap. The second one sets 7.25, and each refused text
    // after it must leave 7.25 in place, so moving a case can change what the others should
    // expect.
    struct Case {
        const char* text;
        std::vector<UINT> messages;
        double gap;
    } const cases[] = {
        {"Γράφημα_Χάσμα = 5.0", {}, 5.0},
        {"  Γράφημα_Χάσμα=7.25  ", {}, 7.25},
        {"Γράφημα_Χάσμα = 5", {1076}, 7.25},      // an int for a real setting
        {"γράφημα_Χάσμα = 5.0", {1076}, 7.25},    // no such key
        {" = 5.0", {1075, 1076}, 7.25},          // no key
        {"Γράφημα_Χάσμα = five", {1075, 1076}, 7.25},
        {"Γράφημα_Χάσμα = 1.0 = 2.0", {1075, 1076}, 7.25},
        {" ***** EPS ***** = 1", {1076}, 7.25},   // a section title
    };
    for (const Case& c : cases) {
        kvltest::Messages().Clear();
        Enter(c.text);
        std::vector<CString> expected;
        for (const UINT id : c.messages)
            expected.push_back(LoadResString(id));
        EXPECT_EQ(MessageTexts(), expected) << c.text;
        EXPECT_EQ(s_graphGap.m_value, c.gap) << c.text;
    }
    kvltest::Messages().Clear();
    Enter("Hover_Χρώμα = 4");
    EXPECT_EQ(MessageTexts(), std::vector<CString>{LoadResString(1076)});
    // An int setting takes 1 without a decimal point, the counterpart of "5" being refused for the
    // real setting above.
    Enter("Πρώτος Δείκτης Πολυγώνου = 1");
    EXPECT_EQ(CTextObj::s_VerticesLabelsFirstIndex, 1);
}

TEST_F(CommandLineBarTest, ATextWithoutEqualsShowsTheHintThenTheMessage)
{
    Mode(kParametersMode);
    Enter("Γράφημα_Χάσμα");
    // The hint must reach both the bar's own text and the view; checking one alone would miss a
    // field left out of step.
    EXPECT_EQ(bar.GetFieldText(), LoadResString(783));
    EXPECT_EQ(view.field, LoadResString(783));
    EXPECT_EQ(MessageTexts(), std::vector<CString>{LoadResString(1076)});
    // An empty field does nothing.
    kvltest::Messages().Clear();
    // Called directly because Enter would add a line break, and the text would no longer be empty.
    bar.OnFieldTextChanged("", true);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(CommandLineBarTest, ArrowKeysWalkTheSettingsAndWrap)
{
    Mode(kParametersMode);
    // Index 0 less one wraps to 119, so the table must have 120 entries, 0 to 119. A setting added
    // to the table changes this number and may change the 89 below.
    bar.Step(-1); // Down from the first entry
    EXPECT_EQ(bar.GetSettingsIndex(), 119);
    EXPECT_EQ(bar.GetFieldText(), " Παράγων_ΔιανΠεδίο = 1.00000 ");
    bar.Step(+1); // Up from the last
    EXPECT_EQ(bar.GetSettingsIndex(), 0);
    // Entry 0 is a section title: the walk stops on titles as well as on settings.
    EXPECT_EQ(bar.GetFieldText(), "  ***** ΑΞΟΝΕΣ *****  =   **************   ");
    bar.Step(+1);
    EXPECT_EQ(bar.GetFieldText(), " Αξον_ΑποστΓραμ = 0.05000 ");
    // Showing a key also moves the index to its entry, so the next step goes on from there, from
    // 89 to 90.
    bar.ShowParameterInCommandBar("ΠλήθοςΠλ_ΚανΠολυγ");
    EXPECT_EQ(bar.GetSettingsIndex(), 89);
    bar.Step(+1);
    EXPECT_EQ(bar.GetFieldText(), " ΛόγοςΔιαίρεσηςΠλ = 0.50000 ");
}

TEST_F(CommandLineBarTest, EachModeShowsItsRememberedTextWhenTheSpinComesBack)
{
    EXPECT_EQ(bar.GetRememberedText(kParametersMode), "Γράφημα_Χάσμα = 5.0");
    EXPECT_EQ(bar.GetRememberedText(kColoursMode), " 0 , 145 , 255 ");
    Mode(kParametersMode);
    bar.ShowModeName();
    EXPECT_EQ(view.label, " Παράμετροι");
    bar.ShowParameterInCommandBar("ΠλήθοςΨηφίων");
    // The false flag means no Enter, so this text must be lost: coming back to the mode shows the
    // setting pushed before it.
    bar.OnFieldTextChanged("typed, not entered", false);
    bar.SpinMode(+1);
    EXPECT_EQ(CCommandLineBar::s_mode, kNamesMode);
    EXPECT_EQ(view.label, " Ονόματα");
    EXPECT_EQ(bar.GetFieldText(), "Ονόματα αντικειμένων");
    bar.SpinMode(-1);
    EXPECT_EQ(bar.GetFieldText(), " ΠλήθοςΨηφίων = 3 ");
    // Parameters is the first mode, so one step back wraps to the last, and one step on returns to
    // it.
    bar.SpinMode(-1);
    EXPECT_EQ(CCommandLineBar::s_mode, kColoursMode);
    bar.SpinMode(+1);
    EXPECT_EQ(CCommandLineBar::s_mode, kParametersMode);
    // The prompt is the mode's starting text again, not the setting remembered last.
    bar.ShowModePrompt();
    EXPECT_EQ(bar.GetFieldText(), "Γράφημα_Χάσμα = 5.0");
}

TEST_F(CommandLineBarTest, AModeOutsideTheFiveIsReportedAndSpinsBackIntoThem)
{
    // The smallest int is written as a subtraction because 2147483648 does not fit an int; the
    // list needs all its values of one type.
    for (const int mode : {7, -3, 1000000000, -2147483647 - 1}) {
        kvltest::Messages().Clear();
        CCommandLineBar::s_mode = mode; // as a damaged ini file can give it
        bar.ShowModeName();
        EXPECT_TRUE(view.label.IsEmpty());
        bar.SetCommandBarText("text");
        bar.ShowModePrompt();
        bar.Step(1);
        Enter("text");
        // Five calls were made in the bad mode, yet only one message may appear for them all.
        EXPECT_EQ(MessageTexts(), std::vector<CString>{LoadResString(1078)}) << mode;
        bar.SpinMode(+1);
        EXPECT_GE(CCommandLineBar::s_mode, 0) << mode;
        EXPECT_LT(CCommandLineBar::s_mode, 5) << mode;
    }
}

TEST_F(CommandLineBarTest, NamesModeGivesTheTextToTheSelectedObject)
{
    Mode(kNamesMode);
    Enter("A_1  ");
    // The field keeps the trimmed text as typed, while the object receives it with the subscript
    // written as markup.
    EXPECT_EQ(bar.GetFieldText(), "A_1");
    ASSERT_EQ(actions.names.size(), 1u);
    EXPECT_EQ(actions.names[0], "A<sub>1</sub>");
    Enter("   ");
    EXPECT_EQ(actions.names.size(), 1u);
    // Up and Down change the first character's code, wrapping at the byte.
    bar.OnFieldTextChanged("Bc", false);
    // The code of 'B' less one is 'A'; the rest of the text stays.
    bar.Step(-1);
    EXPECT_EQ(bar.GetFieldText(), "Ac");
    bar.OnFieldTextChanged(CString::FromBytes("\xFF"), false);
    bar.Step(+1);
    // 0xFF plus one wraps to the zero byte. The bytes are compared with a string of length one,
    // since a plain literal would compare as empty.
    EXPECT_EQ(bar.GetFieldText().Bytes(), std::string(1, '\0'));
    bar.ShowNameInCommandBar("Pnt 3");
    EXPECT_EQ(bar.GetFieldText(), "Pnt 3");
    Mode(kParametersMode);
    bar.ShowNameInCommandBar("Pnt 4");
    EXPECT_NE(bar.GetFieldText(), "Pnt 4");
}

TEST_F(CommandLineBarTest, MenuModeRunsTheToolOfARecordAndRefusesTheRest)
{
    actions.records = {{0, "root"}, {3942, "Κύκλος"}, {-1, "separator"}, {3933, "Σημεία"}};
    Mode(kMenuMode);
    Enter(" 1 ");
    EXPECT_EQ(actions.commands, std::vector<int>{3942});
    EXPECT_EQ(bar.GetFieldText(), "1  Κύκλος");
    const CString refused = LoadResString(1080);
    // Each text is refused for its own reason: record 0 has command 0, -1 and 4 lie outside the
    // records 0 to 3, record 2 has command -1, and "abc" is no number.
    for (const char* text : {"0", "-1", "4", "2", "abc"}) {
        Enter(text);
        EXPECT_EQ(bar.GetFieldText(), CString::FromUtf8(text) + " -- " + refused + " --") << text;
    }
    EXPECT_EQ(actions.commands.size(), 1u);
    // The arrow keys walk through the records, running each.
    bar.OnFieldTextChanged("2", false);
    // The number in the field is the starting point: 2 becomes 3, and record 3 runs command 3933.
    bar.Step(+1);
    EXPECT_EQ(actions.commands, (std::vector<int>{3942, 3933}));
    EXPECT_EQ(bar.GetFieldText(), "3  Σημεία");
    bar.OnFieldTextChanged("2147483647", false);
    bar.Step(+1); // no overflow
    EXPECT_EQ(actions.commands.size(), 2u);
}

TEST_F(CommandLineBarTest, HelpModeLooksTheTextUp)
{
    Mode(kHelpMode);
    Enter("  κύκλος ");
    EXPECT_EQ(CCommandLineBar::s_helpIndexFindString, "κύκλος");
    EXPECT_EQ(actions.helpShown, 1);
    Enter("  ");
    EXPECT_EQ(actions.helpShown, 1);
    bar.Step(1);
    EXPECT_EQ(actions.helpShown, 1);
}

TEST_F(CommandLineBarTest, ColoursModeMapsEachComponentIntoTheByte)
{
    Mode(kColoursMode);
    // The colour counts only where applied is true. A component of 300 gives 0, neither 255 nor
    // 300 - 256 = 44.
    struct Case {
        const char* text;
        bool applied;
        COLORREF colour;
    } const cases[] = {
        {"300, 20, 20", true, RGB(0, 20, 20)},
        {"-1, 0, 255", true, RGB(1, 0, 255)}, // the minus only separates
        {"#FF8000", true, RGB(255, 128, 0)},
        {"red", true, RGB(255, 0, 0)},
        {"10, 20", false, 0},
        {"#FF", false, 0},
    };
    for (const Case& c : cases) {
        actions.colours.clear();
        Enter(c.text);
        EXPECT_EQ(bar.GetFieldText(), CString::FromUtf8(c.text));
        EXPECT_EQ(actions.colours.size(), c.applied ? 1u : 0u) << c.text;
        // The size check above does not stop the test, so the list is tested again before its
        // first element is read.
        if (c.applied && !actions.colours.empty()) {
            EXPECT_EQ(actions.colours[0], c.colour) << c.text;
        }
    }
    // Up and Down move red, green with F2 or blue with F3, and wrap.
    bar.OnFieldTextChanged("255, 0, 7", false);
    // Red goes from 255 to 0 without carrying into green.
    bar.Step(+1);
    EXPECT_EQ(bar.GetFieldText(), " 0 , 0 , 7 ");
    s_heldKeys = {kVirtualKeyF2};
    bar.Step(-1);
    EXPECT_EQ(bar.GetFieldText(), " 0 , 255 , 7 ");
    s_heldKeys = {FunctionKeyCode(3)};
    bar.Step(+1);
    EXPECT_EQ(bar.GetFieldText(), " 0 , 255 , 8 ");
    // The last case cleared this list and applied nothing, so it is still empty only if the steps
    // changed the text alone.
    EXPECT_TRUE(actions.colours.empty()); // nothing applied until Enter
}

TEST_F(CommandLineBarTest, PushersShowOnlyInTheirModes)
{
    Mode(kParametersMode);
    bar.ShowToolParameterInCommandBar(3940);
    EXPECT_EQ(bar.GetFieldText(), " ΠλήθοςΠλ_ΚανΠολυγ = 6 ");
    bar.ShowToolParameterInCommandBar(3531);
    EXPECT_EQ(bar.GetFieldText(), " ΛόγοςΔιαίρεσηςΠλ = 0.50000 ");
    bar.ShowToolParameterInCommandBar(3933);
    EXPECT_EQ(bar.GetFieldText(), " ΑκτίναΣημείου = 0.04150 ");
    bar.ShowToolParameterInCommandBar(3932); // no setting of its own
    EXPECT_EQ(bar.GetFieldText(), " ΑκτίναΣημείου = 0.04150 ");
    bar.ShowParameterInCommandBar("no such key");
    EXPECT_EQ(bar.GetFieldText(), " ΑκτίναΣημείου = 0.04150 ");

    // Pen and brush have different colours, so the field tells which was read: the pen normally,
    // the brush with Ctrl held.
    CPolyClos shape;
    shape.m_kind = kTriangle;
    shape.m_pen.lopnColor = RGB(1, 2, 3);
    shape.m_brush.lbColor = RGB(4, 5, 6);
    bar.ShowObjectColorInCommandBar(&shape); // not the colours mode
    EXPECT_EQ(bar.GetFieldText(), " ΑκτίναΣημείου = 0.04150 ");
    Mode(kColoursMode);
    bar.ShowObjectColorInCommandBar(&shape);
    EXPECT_EQ(bar.GetFieldText(), " 1 , 2 , 3 ");
    s_heldKeys = {kVirtualKeyControl};
    bar.ShowObjectColorInCommandBar(&shape);
    EXPECT_EQ(bar.GetFieldText(), " 4 , 5 , 6 ");
    s_heldKeys = {FunctionKeyCode(3)};
    // With a new pen colour, a push that still read the pen would show as 9 , 9 , 9.
    shape.m_pen.lopnColor = RGB(9, 9, 9);
    bar.ShowObjectColorInCommandBar(&shape); // F3 held: nothing
    EXPECT_EQ(bar.GetFieldText(), " 4 , 5 , 6 ");
    s_heldKeys.clear();
    shape.m_kind = kListObject;
    bar.ShowObjectColorInCommandBar(&shape); // not a shape kind
    EXPECT_EQ(bar.GetFieldText(), " 4 , 5 , 6 ");
}

TEST_F(CommandLineBarTest, ColourButtonsMapToThePalette)
{
    // The index is the command less 5281, so 5281 to 5304 give 0 to 23 and the commands on either
    // side give -1.
    EXPECT_EQ(PaletteIndexOfCommand(5281), 0);
    EXPECT_EQ(PaletteIndexOfCommand(5304), 23);
    EXPECT_EQ(PaletteIndexOfCommand(5305), -1);
    EXPECT_EQ(PaletteIndexOfCommand(5280), -1);
    EXPECT_EQ(GetPaletteColor(PaletteIndexOfCommand(5281 + 16)), RGB(202, 64, 213));
}

TEST_F(CommandLineBarTest, TheSettingAGapEvaluatedByTheLanguageTakes)
{
    // Removes the evaluator set by SetUp, so that the value comes from the language itself; the
    // test is skipped where the language cannot do it.
    SetFieldEvaluator(nullptr);
    if (LanguageCannotEvaluate())
        GTEST_SKIP() << "the language does not evaluate expressions yet";
    Mode(kParametersMode);
    Enter("Γράφημα_Χάσμα = 2*π");
    EXPECT_DOUBLE_EQ(s_graphGap.m_value, 6.283185307179586);
    Enter("Γράφημα_Χάσμα = 5");
    EXPECT_EQ(MessageTexts(), std::vector<CString>{LoadResString(1076)});
    EXPECT_DOUBLE_EQ(s_graphGap.m_value, 6.283185307179586);
}
