// The function definition dialog as a user meets it: the default fields and
// the eleven activities, the example catalogue stepped through, added to,
// reset and deleted from (the file read back as it was written), damaged
// catalogues, balloons, and OK defining the object or keeping the dialog
// open on the field that failed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QToolButton>

#include "DialogRunner.h"
#include "ModalDialogAnswer.h"
#include "FunDefinitionFixture.h"
#include "dialogs/FunDefinitionDlg.h"
#include "dialogs/PPToolTip.h"
#include "dialogs/UpDownCtrl.h"
#include "figures/ProgramCurve.h"
#include "objects/ObjectLists.h"

namespace {

using dialogtest::RunDialog;
using fundeftest::FunDefinitionTest;
using fundeftest::PreferencesPath;
using fundeftest::ReadWholeFile;
using fundeftest::WriteWholeFile;

// Tests share one process, and the dialog keeps its last example, its activity and its balloon
// switch in static members. This fixture puts the first two back before each test and gives
// helpers that write and read the example catalogue as raw text.
class FunDefinitionDlgTest : public FunDefinitionTest {
protected:
    // The base fixture goes first. Then the zero-based index of the last example and the chosen
    // activity return to 0, since a dialog leaves its values behind: the spin tests end with index
    // 1, and a later test would open on the second example. s_bBalloons is not touched here, so
    // the balloon test sets and restores it itself.
    void SetUp() override
    {
        FunDefinitionTest::SetUp();
        CFunDefinitionDlg::s_nLastExample = 0;
        CFunDefinitionDlg::s_operationSelector = 0;
    }
    static std::string Catalogue() { return ReadWholeFile(PreferencesPath("KVL_RealFunctions.dat")); }
    // Only the functions and the kind differ from the defaults, so each block is complete and a
    // test can tell by these two which example was loaded.
    static FunDefinitionFields Example(const char* functions, int kind)
    {
        FunDefinitionFields f = DefaultFunDefinitionFields();
        f.functions = functions;
        f.kind = kind;
        return f;
    }
    // Replaces the whole catalogue with the given blocks, back to back. No separator is needed,
    // because the text of a block begins with a line break and ends right after its end tag. Call
    // it before running the dialog that is to find the examples.
    static void WriteCatalogue(std::initializer_list<FunDefinitionFields> examples)
    {
        std::string text;
        for (const FunDefinitionFields& f : examples)
            text += FunCatalogue::BlockText(f).Bytes();
        WriteWholeFile(PreferencesPath("KVL_RealFunctions.dat"), text);
    }
};

TEST_F(FunDefinitionDlgTest, WithoutExamplesTheDefaultFieldsAndTheElevenActivitiesShow)
{
    // The null second argument means that no existing object is being edited; the last test passes
    // one.
    CFunDefinitionDlg dialog(m_doc.get(), nullptr);
    // The lambda runs while the dialog is open and has to end it, here through EndDialog. The
    // result it passes comes back in run.result.
    const auto run = RunDialog(dialog, [&](CZelDialog&, QDialog& window) {
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Διάλογος Ορισμού Συνάρτησης"));
        // String resources 501 to 505 hold the default texts of the five fields, so the test
        // compares with the resources and not with copies of them.
        EXPECT_EQ(dialog.GetItemText(kFunFunctionsField), LoadResString(501));
        EXPECT_EQ(dialog.GetItemText(kFunIntervalsField), LoadResString(502));
        EXPECT_EQ(dialog.GetItemText(kFunRealParametersField), LoadResString(503));
        EXPECT_EQ(dialog.GetItemText(kFunIntParametersField), LoadResString(504));
        EXPECT_EQ(dialog.GetItemText(kFunPointsField), LoadResString(505));
        auto* combo = dialogtest::ControlOf<QComboBox>(window, CFunDefinitionDlg::kKindCombo);
        ASSERT_NE(combo, nullptr);
        // The number at the head of a label is its index in the list, 0 to 10. The same number is
        // stored as the operation of an example, so the order of the entries matters to existing
        // catalogues.
        ASSERT_EQ(combo->count(), 11);
        EXPECT_EQ(combo->itemText(0), QString::fromUtf8("0.Συνάρτηση μίας μεταβλητής f(x)"));
        EXPECT_EQ(combo->itemText(10), QString::fromUtf8("10.Συνάρτηση Δυναμικού f(x,y)"));
        EXPECT_EQ(combo->currentIndex(), 0);
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(run.shown);
    EXPECT_EQ(run.result, IDCANCEL);
    // The catalogue file is made, empty, and Cancel makes nothing.
    EXPECT_TRUE(std::filesystem::exists(PreferencesPath("KVL_RealFunctions.dat")));
    EXPECT_EQ(Catalogue(), "");
    // The one object is what the document held before the dialog opened.
    EXPECT_EQ(ObjectCount(), 1);
}

TEST_F(FunDefinitionDlgTest, AddWritesTheBlockAndCancelKeepsIt)
{
    CFunDefinitionDlg dialog(m_doc.get(), nullptr);
    RunDialog(dialog, [&](CZelDialog&, QDialog&) {
        // The line break is there to show that a block stores the comments as typed, across two
        // lines, while reading joins them.
        dialog.SetItemText(kFunCommentsField, CString("two\nlines"));
        // The example reaches the file at once, so the later Cancel has nothing to undo. The
        // number shown counts from 1, while s_nLastExample counts from 0.
        dialog.AddExample();
        EXPECT_EQ(dialog.GetItemText(CFunDefinitionDlg::kExampleCount), CString("1"));
        EXPECT_EQ(dialog.GetItemText(CFunDefinitionDlg::kExampleNumber), CString("1"));
        dialog.EndDialog(IDCANCEL);
    });
    // The exact bytes matter: a line break before the opening tag, none after the end tag, and
    // blanks around the operation number. The leading break is what keeps a following block on a
    // line of its own.
    EXPECT_EQ(Catalogue(), "\n<funblock>\n"
                           "<functions>c1 - a*(b*x)/(1.0+ ((b*x)^2)), a*(sin(b*x)+c2)/sqrt(1.0+b*x)</functions>\n"
                           "<intervals>[-8.0, 0.0], (0.0, 9.5]</intervals>\n"
                           "<rparameters>a = 5.0, b = 1.3, c1 = -1.2, c2 = 0.5</rparameters>\n"
                           "<nparameters>nPts = 100</nparameters>\n"
                           "<nrofpoints>nPts</nrofpoints>\n"
                           "<comments>two\nlines</comments>\n"
                           "<operation> 0 </operation>\n"
                           "</funblock>");
    // Read back with its lines joined.
    FunCatalogue catalogue;
    // A fresh catalogue object reads the file after the dialog has closed, so the values come from
    // the disk and not from the dialog's memory.
    ASSERT_TRUE(catalogue.Open());
    FunDefinitionFields read;
    ASSERT_TRUE(catalogue.Load(0, read));
    EXPECT_EQ(read.comments, CString("twolines"));
    EXPECT_EQ(read.functions, LoadResString(501));
}

TEST_F(FunDefinitionDlgTest, TheSpinStepsThroughTheExamplesAndWrapsAround)
{
    // Three different kinds, 0, 4 and 9, let the combo box show that the activity is loaded along
    // with the functions.
    WriteCatalogue({Example("x", 0), Example("x*x", 4), Example("x*x*x", 9)});
    // Set before the dialog is built: index 2 makes it open on the third example, shown as number
    // 3.
    CFunDefinitionDlg::s_nLastExample = 2;
    CFunDefinitionDlg dialog(m_doc.get(), nullptr);
    RunDialog(dialog, [&](CZelDialog&, QDialog& window) {
        auto* combo = dialogtest::ControlOf<QComboBox>(window, CFunDefinitionDlg::kKindCombo);
        EXPECT_EQ(dialog.GetItemText(kFunFunctionsField), CString("x*x*x"));
        EXPECT_EQ(combo->currentIndex(), 9);
        EXPECT_EQ(dialog.GetItemText(CFunDefinitionDlg::kExampleCount), CString("3"));
        EXPECT_EQ(dialog.GetItemText(CFunDefinitionDlg::kExampleNumber), CString("3"));
        // A last argument of 0 steps forward and 1 steps back. From index 2 of three examples,
        // forward wraps to 0; back from 0 wraps to 2, and back again gives 1.
        dialog.OnDeltaPos(CFunDefinitionDlg::kExampleSpin, 0); // up on the last: the first
        EXPECT_EQ(dialog.GetItemText(kFunFunctionsField), CString("x"));
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(CFunDefinitionDlg::s_operationSelector, 0);
        EXPECT_EQ(dialog.GetItemText(CFunDefinitionDlg::kExampleNumber), CString("1"));
        dialog.OnDeltaPos(CFunDefinitionDlg::kExampleSpin, 1); // down on the first: the last
        EXPECT_EQ(dialog.GetItemText(kFunFunctionsField), CString("x*x*x"));
        dialog.OnDeltaPos(CFunDefinitionDlg::kExampleSpin, 1);
        EXPECT_EQ(dialog.GetItemText(kFunFunctionsField), CString("x*x"));
        EXPECT_EQ(CFunDefinitionDlg::s_operationSelector, 4);
        dialog.EndDialog(IDCANCEL);
    });
    // The index outlives the dialog, so the next one opens where this one was left.
    EXPECT_EQ(CFunDefinitionDlg::s_nLastExample, 1);
}

// The arrows as a user clicks them: up on the last example gives the first,
// down on the first the last, up again the second.
TEST_F(FunDefinitionDlgTest, TheArrowsOfTheSpinStepUpForwardAndDownBack)
{
    WriteCatalogue({Example("x", 0), Example("x*x", 4), Example("x*x*x", 9)});
    CFunDefinitionDlg::s_nLastExample = 2;
    CFunDefinitionDlg dialog(m_doc.get(), nullptr);
    RunDialog(dialog, [&](CZelDialog&, QDialog& window) {
        auto* spin = dialogtest::ControlOf<CUpDownCtrl>(window, CFunDefinitionDlg::kExampleSpin);
        ASSERT_NE(spin, nullptr);
        // The arrows are found by their object names, "up" and "down", so renaming them in the
        // control breaks this test.
        auto* up = spin->findChild<QToolButton*>("up");
        auto* down = spin->findChild<QToolButton*>("down");
        ASSERT_NE(up, nullptr);
        ASSERT_NE(down, nullptr);
        // Starting from number 3, the presses give 1, 3, 2, 3, 1, 2. Both wraps and plain steps in
        // both directions are covered, and the last number, 2, matches the final index 1.
        const struct {
            QToolButton* arrow;
            const char* functions;
            const char* number;
        } presses[] = {{up, "x", "1"}, {down, "x*x*x", "3"}, {down, "x*x", "2"}, {up, "x*x*x", "3"}, {up, "x", "1"},
                       {up, "x*x", "2"}};
        for (const auto& press : presses) {
            press.arrow->click();
            EXPECT_EQ(dialog.GetItemText(kFunFunctionsField), CString(press.functions));
            EXPECT_EQ(dialog.GetItemText(CFunDefinitionDlg::kExampleNumber), CString(press.number));
        }
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(CFunDefinitionDlg::s_nLastExample, 1);
}

// One command has two meanings, chosen by the state of the fields: changed fields are restored
// from the catalogue, while unchanged ones ask to delete the example. A lone example is kept
// without a question.
TEST_F(FunDefinitionDlgTest, ResetRestoresChangedFieldsAndDeleteGoesThroughARename)
{
    WriteCatalogue({Example("x", 0)});
    {
        CFunDefinitionDlg dialog(m_doc.get(), nullptr);
        RunDialog(dialog, [&](CZelDialog&, QDialog&) {
            // One example: unchanged fields keep it, changed ones get it back.
            dialog.ResetOrDeleteExample();
            EXPECT_TRUE(kvltest::Messages().messages.empty());
            dialog.SetItemText(kFunFunctionsField, CString("changed"));
            dialog.ResetOrDeleteExample();
            EXPECT_EQ(dialog.GetItemText(kFunFunctionsField), CString("x"));
            dialog.EndDialog(IDCANCEL);
        });
    }
    // The text of a catalogue holding only "x", kept as the first part of the file expected after
    // the deletion.
    const std::string one = Catalogue();
    WriteCatalogue({Example("x", 0), Example("y*y", 2), Example("z", 0)});
    CFunDefinitionDlg::s_nLastExample = 1;
    CFunDefinitionDlg dialog(m_doc.get(), nullptr);
    RunDialog(dialog, [&](CZelDialog&, QDialog&) {
        // One answer is queued, for the first question. The second finds none left and goes
        // through as OK.
        kvltest::Messages().answers = {IDCANCEL};
        dialog.ResetOrDeleteExample(); // asked, and refused
        EXPECT_EQ(dialog.GetItemText(CFunDefinitionDlg::kExampleCount), CString("3"));
        dialog.ResetOrDeleteExample(); // asked again; OK
        ASSERT_EQ(kvltest::Messages().messages.size(), 2u);
        EXPECT_EQ(kvltest::Messages().messages[1].text,
                  CString("Σίγουρα θέλετε να διαγράψετε το παρόν παράδειγμα;"));
        EXPECT_EQ(dialog.GetItemText(CFunDefinitionDlg::kExampleCount), CString("2"));
        // Deleting number 2 of three leaves "x" and "z", and the dialog moves back to the example
        // before the deleted one.
        EXPECT_EQ(dialog.GetItemText(CFunDefinitionDlg::kExampleNumber), CString("1"));
        EXPECT_EQ(dialog.GetItemText(kFunFunctionsField), CString("x"));
        dialog.EndDialog(IDCANCEL);
    });
    // Each block begins with a line break, which substr(1) drops because the "\n" before it
    // already stands for it. The rewritten file therefore differs from freshly joined blocks only
    // by the line break at its end.
    EXPECT_EQ(Catalogue(), one + "\n" + FunCatalogue::BlockText(Example("z", 0)).Bytes().substr(1) + "\n");
    // The temporary file takes the catalogue's name in the rename, so none may remain.
    EXPECT_FALSE(std::filesystem::exists(PreferencesPath("KVL_temp.dat")));
}

TEST_F(FunDefinitionDlgTest, DamagedCataloguesLoadNothingAndLoseNothing)
{
    // The count follows the opening tag: a block without an end tag still counts as 1, while
    // "<funblock" without its closing bracket counts as 0. The last text is given with its length,
    // 20, because it contains null bytes that would otherwise cut it short.
    struct Case {
        const char* what;
        std::string text;
        int count;
    } cases[] = {
        {"a short line inside the block", "\n<funblock>\n<functions>x</functions>\nab\n<operation> 3 </operation>\n</funblock>", 1},
        {"fewer than three lines", "\n<funblock>\n<functions>x</functions>\n</funblock>", 1},
        {"no end tag", "\n<funblock>\n<functions>x</functions>\n<nrofpoints>5</nrofpoints>", 1},
        {"a huge line and a kind out of range",
         "\n<funblock>\n<functions>" + std::string(60000, 'x') + "</functions>\n<operation> 99 </operation>\n"
         "<nrofpoints>5</nrofpoints>\n</funblock>",
         1},
        {"bytes that are no tags", std::string("\xff\xfe<<>>\n\0\0\n<funblock\n", 20), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWholeFile(PreferencesPath("KVL_RealFunctions.dat"), c.text);
        CFunDefinitionDlg dialog(m_doc.get(), nullptr);
        RunDialog(dialog, [&](CZelDialog&, QDialog& window) {
            auto* combo = dialogtest::ControlOf<QComboBox>(window, CFunDefinitionDlg::kKindCombo);
            // Kind 99 must not reach the combo box as it is; whatever the file says, one of the
            // eleven entries stays selected, never -1.
            EXPECT_GE(combo->currentIndex(), 0);
            EXPECT_LT(combo->currentIndex(), 11);
            // Stepping loads again, here with a single example or with none at all.
            dialog.StepExample(0);
            dialog.EndDialog(IDCANCEL);
        });
        FunCatalogue catalogue;
        ASSERT_TRUE(catalogue.Open());
        EXPECT_EQ(catalogue.Count(), c.count);
        // The file is as it was.
        EXPECT_EQ(Catalogue(), c.text);
    }
}

TEST_F(FunDefinitionDlgTest, OkDefinesTheObjectOrStaysOnTheFieldThatFailed)
{
    CFunDefinitionDlg dialog(m_doc.get(), nullptr);
    const auto run = RunDialog(dialog, [&](CZelDialog&, QDialog& window) {
        // "0100" is refused as a number of points: message 860 appears, the window stays open and
        // the focus goes to that field.
        dialog.SetItemText(kFunPointsField, CString("0100"));
        dialog.OnOK();
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(Shown(860));
        EXPECT_EQ(window.focusWidget(), dialog.GetDlgItem(kFunPointsField));
        dialog.SetItemText(kFunPointsField, CString("nPts"));
        // No EndDialog follows, so it is this second OK that closes the dialog, with the points
        // given by the parameter nPts.
        dialog.OnOK();
    });
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(PointCount(), 4);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(FunDefinitionDlgTest, BalloonsShowTheirTextsWhileTheBoxIsChecked)
{
    CFunDefinitionDlg::s_bBalloons = 1;
    CFunDefinitionDlg dialog(m_doc.get(), nullptr);
    RunDialog(dialog, [&](CZelDialog&, QDialog&) {
        CPPToolTip* tips = dialog.GetTips();
        ASSERT_NE(tips, nullptr);
        EXPECT_EQ(tips->TipOf(dialog.GetDlgItem(kFunFunctionsField)), LoadResString(40136));
        EXPECT_GE(tips->TipOf(dialog.GetDlgItem(CFunDefinitionDlg::kKindCombo)).Find(CString("μην ξεχάσετε")), 0);
        // Setting the check mark does not by itself tell the dialog, so the click notification is
        // sent by hand on the next line. Its handler copies the box into s_bBalloons and empties
        // the tips.
        dialog.CheckDlgButton(CFunDefinitionDlg::kBalloonsCheck, 0);
        dialog.OnCommand(CFunDefinitionDlg::kBalloonsCheck, kNotifyClicked);
        EXPECT_EQ(CFunDefinitionDlg::s_bBalloons, 0);
        EXPECT_TRUE(tips->TipOf(dialog.GetDlgItem(kFunFunctionsField)).IsEmpty());
        dialog.EndDialog(IDCANCEL);
    });
    // Switched on again for later tests, since SetUp leaves this member alone.
    CFunDefinitionDlg::s_bBalloons = 1;
}

TEST_F(FunDefinitionDlgTest, AGraphMadeByTheDialogIsReadBackForEditing)
{
    FunDefinition work(m_doc.get());
    FunDefinitionFields fields = DefaultFunDefinitionFields();
    fields.comments = "note";
    // Defines the graph without a dialog; 0 means success, and only then is there a created object
    // to hand over for editing.
    ASSERT_EQ(work.Define(fields, false), 0);
    CFunDefinitionDlg dialog(m_doc.get(), work.GetCreated());
    RunDialog(dialog, [&](CZelDialog&, QDialog&) {
        EXPECT_EQ(dialog.GetItemText(kFunFunctionsField), LoadResString(501));
        EXPECT_EQ(dialog.GetItemText(kFunCommentsField), CString("note"));
        EXPECT_EQ(dialog.GetItemText(kFunPointsField), CString("nPts"));
        // OK waits for a change of the functions.
        EXPECT_FALSE(dialog.GetDlgItem(IDOK)->isEnabled());
        // Inserting into the edit control itself raises its change signal, as typing would. That
        // enables OK, marks the dialog as redefining and gives the button the text of resource
        // 520.
        dialogtest::ControlOf<QPlainTextEdit>(*dialog.GetDialog(), kFunFunctionsField)->insertPlainText("+1");
        EXPECT_TRUE(dialog.GetDlgItem(IDOK)->isEnabled());
        EXPECT_TRUE(dialog.IsRedefining());
        EXPECT_EQ(dialog.GetItemText(IDOK), LoadResString(520));
        dialog.EndDialog(IDCANCEL);
    });
}

} // namespace
