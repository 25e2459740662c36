// The dialog base: its controls read and written, expression fields, the
// more/less collapse, the modeless singleton's life, balloons, placing, the
// folder browser and the list helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include "DialogRunner.h"
#include "TestSupport.h"
#include "core/DoubleValue.h"
#include "dialogs/ListCtrl.h"
#include "dialogs/PPToolTip.h"
#include "dialogs/UpDownCtrl.h"
#include "dialogs/ZelDialog.h"
#include "figures/AngleValue.h"
#include "platform/ListBox.h"
#include "platform/StringIds.h"
#include "support/FileDialogAnswer.h"
#include "support/ListBoxRows.h"

using dialogtest::RunDialog;
using kvltest::Messages;
using kvltest::RowsOf;

namespace {

// Two templates registered during static initialisation give the tests real dialogs, built from
// small classes over the dialog base. Modal tests keep the dialog on the stack and pass RunDialog
// a lambda that works the live window; members and the result are then checked after it returns.
// The modeless tests instead share one global pointer and a deletion count, and must deliver Qt's
// deferred deletes before either changes. Positions in the templates are dialog units while the
// widgets report pixels, so layout checks compare widgets with each other and not with template
// numbers.
constexpr UINT kTestTemplate = 9101;
constexpr int kEdit = 1001;
constexpr int kLower = 1002; // below the cut
constexpr int kCheck = 1003;
constexpr int kSpin = 1004;
constexpr int kList = 1005;
constexpr int kStatic = 1006;
// DDX_Radio is given only this first id, and the member counts from it: 0 is kRadio1, 1 is
// kRadio2.
constexpr int kRadio1 = 1007;
constexpr int kRadio2 = 1008;
constexpr int kRows = 1009;
constexpr int kBalloons = 1010;

// 200 x 120 units: the collapse frame at 60, the expanded one at the bottom.
const DialogTemplate s_testTemplate = {
    kTestTemplate,
    "Δοκιμή",
    200,
    120,
    "MS Sans Serif",
    8,
    {
        {kEdit, DialogControl::Edit, "", 5, 5, 100, 12},
        {kSpin, DialogControl::UpDown, "", 106, 5, 10, 12},
        {kStatic, DialogControl::Static, "Ετικέτα", 120, 5, 60, 10},
        {kCheck, DialogControl::CheckBox, "Επιλογή", 5, 20, 80, 10},
        {kRadio1, DialogControl::RadioButton, "Α", 90, 20, 30, 10},
        {kRadio2, DialogControl::RadioButton, "Β", 125, 20, 30, 10},
        {kMoreLessButton, DialogControl::PushButton, "<<&Κλείσε", 5, 35, 50, 14},
        {kBalloons, DialogControl::CheckBox, "Μπαλόνια", 60, 35, 60, 10},
        {kCollapsedFrame, DialogControl::Frame, "", 0, 60, 1, 1},
        {kLower, DialogControl::Edit, "", 5, 70, 100, 12},
        {kList, DialogControl::ListBox, "", 110, 65, 80, 30},
        {kRows, DialogControl::ListCtrl, "", 5, 85, 100, 20},
        {IDOK, DialogControl::DefaultPushButton, "OK", 110, 100, 40, 14},
        {IDCANCEL, DialogControl::PushButton, "Άκυρο", 155, 100, 40, 14},
        {kExpandedFrame, DialogControl::Frame, "", 0, 120, 1, 1},
    },
};

// Registers from a constructor so that the template is known before main runs any test. The
// address is handed over, which holds because the template is a static object.
struct TestTemplateRegistrar {
    TestTemplateRegistrar() { RegisterDialogTemplate(&s_testTemplate); }
};
// Must stay below s_testTemplate: objects of one file are initialised in the order of their
// definition, so the template is complete when its address is registered.
const TestTemplateRegistrar s_registerTestTemplate;

// A dialog with a more/less button, a spin that steps its field by 0.25 and
// a member read from the field.
class TestDialog : public CZelDialog {
public:
    TestDialog() : CZelDialog(kTestTemplate, nullptr) {}
    bool OnCommand(int id, int code) override
    {
        // Only the more/less button is handled here. OK and Cancel have to reach the base class,
        // or the dialog would not close on them.
        if (id == kMoreLessButton) {
            OnMoreLess();
            return true;
        }
        return CZelDialog::OnCommand(id, code);
    }
    void OnDeltaPos(int id, int delta) override
    {
        // A press moves the field by delta times m_step: from 1.5, a delta of -1 gives 1.5 - 0.25
        // = 1.25. m_value is not set here; the spin test expects it to follow through the data
        // exchange.
        if (id == kSpin)
            StepItemValue(kEdit, delta, &m_step);
    }
    // One routine serves both directions: with save true the controls are read into the members,
    // with save false the members are written to the controls. Each control needs just one line
    // here to be covered by both OK and UpdateData.
    void DoDataExchange(bool save) override
    {
        DDX_Text(save, kEdit, m_value);
        DDX_Check(save, kCheck, m_checked);
        DDX_Radio(save, kRadio1, m_radio);
    }
    // A quarter is exact in binary, so the tests can compare stepped values with EXPECT_EQ.
    double m_step = 0.25;
    double m_value = 0.0;
    int m_checked = 0;
    int m_radio = 0;
    int m_exchanges = 0;
};

// The modeless singleton, counting its deletions.
class ModelessDialog;
// Says whether the singleton exists. While it is set, ShowModelessDialog shows that same dialog
// again; once it is null, the next call makes a new one.
ModelessDialog* s_modeless = nullptr;
// Shared by the tests, so each one that reads it sets it to 0 first.
int s_modelessDeleted = 0;

// Has to live on the heap, because it deletes itself when its window is gone. Do not put one on
// the stack or delete it from a test.
class ModelessDialog : public TestDialog {
public:
    ~ModelessDialog() override { ++s_modelessDeleted; }
    void PostNcDestroy() override
    {
        // The shared pointer is cleared before the object goes, so nobody can be handed a deleted
        // dialog. Nothing may touch a member after the delete.
        s_modeless = nullptr;
        delete this;
    }
};

class DialogBaseTest : public kvltest::MessagesTest {};

// A question longer than its static's place (one line), a check box and a
// button below it, a note beside it that fits.
constexpr UINT kLongTextTemplate = 9102;
constexpr int kQuestion = 1101;
constexpr int kNote = 1102;
constexpr int kBelow = 1103;
// The question covers units 8 to 18 down and 10 to 160 across. The check box starts at 24, so a
// few more lines of text would run over it and the OK button at 40 unless both move. The note
// starts at 170, to the right of the question, and so has no reason to move.
const DialogTemplate s_longTextTemplate = {
    kLongTextTemplate,
    "Ερώτηση",
    236,
    60,
    "MS Sans Serif",
    8,
    {
        {kQuestion, DialogControl::Static, "", 10, 8, 150, 10},
        {kNote, DialogControl::Static, "Σημείωση", 170, 8, 60, 10},
        {kBelow, DialogControl::CheckBox, "Να μη ξαναεμφανιστεί", 10, 24, 216, 10},
        {IDOK, DialogControl::DefaultPushButton, "OK", 90, 40, 60, 14},
    },
};
struct LongTextTemplateRegistrar {
    LongTextTemplateRegistrar() { RegisterDialogTemplate(&s_longTextTemplate); }
};
const LongTextTemplateRegistrar s_registerLongTextTemplate;

class LongTextDialog : public CZelDialog {
public:
    // Keeps the pointer and not a copy, so the text must outlive the dialog. The tests pass string
    // literals.
    explicit LongTextDialog(const char* question) : CZelDialog(kLongTextTemplate, nullptr), m_question(question) {}
    BOOL OnInitDialog() override
    {
        // The template leaves the question empty and the text arrives only here, so the room for
        // it cannot be worked out from the template alone.
        SetItemText(kQuestion, CString::FromUtf8(m_question));
        return TRUE;
    }
    const char* m_question;
};

// The cut lies at unit 60. The field at 5 and the button, which ends at 49, stay above it; kLower
// at 70 and OK at 100 fall below.
TEST_F(DialogBaseTest, MoreLessTwiceRestoresHeightAndCaptionAndDisablesWhatIsCut)
{
    TestDialog dialog;
    RunDialog(dialog, [](CZelDialog& d, QDialog& window) {
        const int fullHeight = window.height();
        auto* button = qobject_cast<QPushButton*>(d.GetDlgItem(kMoreLessButton));
        // A failed ASSERT leaves only the lambda, not the test around it; it keeps the lines below
        // from using a null button.
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_EQ(d.GetItemText(kMoreLessButton), CString("&Ανοιξε>>"));
        EXPECT_LT(window.height(), fullHeight);
        // The frame's top edge marks the new height in pixels, whatever the font makes of 60
        // units.
        EXPECT_EQ(window.height(), d.GetDlgItem(kCollapsedFrame)->geometry().top());
        // Being outside the window is not enough: an enabled control could still be reached from
        // the keyboard, so what is cut has to be disabled too.
        EXPECT_FALSE(d.GetDlgItem(kLower)->isEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDOK)->isEnabled());
        EXPECT_TRUE(d.GetDlgItem(kEdit)->isEnabled());
        EXPECT_TRUE(button->isEnabled());
        button->click();
        EXPECT_EQ(d.GetItemText(kMoreLessButton), CString("<<&Κλείσε"));
        EXPECT_EQ(window.height(), fullHeight);
        EXPECT_TRUE(d.GetDlgItem(kLower)->isEnabled());
        EXPECT_TRUE(d.GetDlgItem(IDOK)->isEnabled());
        // A caption of neither part collapses.
        d.SetItemText(kMoreLessButton, CString("άλλο"));
        button->click();
        EXPECT_EQ(d.GetItemText(kMoreLessButton), CString("&Ανοιξε>>"));
        EXPECT_LT(window.height(), fullHeight);
    });
}

TEST_F(DialogBaseTest, FieldsReadAndWriteNumbersAndExpressions)
{
    TestDialog dialog;
    RunDialog(dialog, [](CZelDialog& d, QDialog&) {
        struct IntCase {
            const char* text;
            int value;
        };
        // Reading stops at the first character that does not fit: "  -42abc" skips the blanks,
        // takes the sign and digits and gives -42. Without digits the answer is 0, so a caller
        // cannot tell an empty field from a zero.
        for (const IntCase& c : {IntCase{"  -42abc", -42}, IntCase{"+7", 7}, IntCase{"x", 0}, IntCase{"", 0}}) {
            d.SetItemText(kEdit, CString(c.text));
            EXPECT_EQ(d.GetItemInt(kEdit), c.value) << c.text;
        }
        // 9.5 is a marker: a text without a number must leave the caller's value as it was. A
        // leading number is enough, so " 2.5e1 rest" gives 25.
        double value = 9.5;
        d.SetItemText(kEdit, CString("no number"));
        d.GetItemDouble(kEdit, &value);
        EXPECT_EQ(value, 9.5);
        d.SetItemText(kEdit, CString(" 2.5e1 rest"));
        d.GetItemDouble(kEdit, &value);
        EXPECT_EQ(value, 25.0);
        // The text is rounded to ten 3s after the point, so reading it back does not return
        // exactly the same double.
        d.SetItemDouble(kEdit, 1.0 / 3.0);
        EXPECT_EQ(d.GetItemText(kEdit), CString("0.3333333333"));
        d.SetItemDoublePrec(kEdit, 2.0, 3);
        EXPECT_EQ(d.GetItemText(kEdit), CString("2.000"));
        d.SetItemInt(kStatic, -3);
        EXPECT_EQ(d.GetItemText(kStatic), CString("-3"));
        // The button's id also names a string resource, which holds both captions divided by a
        // newline: the collapsed one first, the expanded one second.
        d.SetItemString(kStatic, kMoreLessButton);
        EXPECT_EQ(d.GetItemText(kStatic), CString("&Ανοιξε>>\n<<&Κλείσε"));
        d.AppendItemText(kEdit, CString("+1"));
        EXPECT_EQ(d.GetItemText(kEdit), CString("2.000+1"));

        // Starts as an integer, so the type check below proves that the evaluation replaced it and
        // did not merely leave it alone.
        CVnt out(5);
        d.SetItemText(kEdit, CString("2*pi"));
        EXPECT_TRUE(d.EvaluateItem(kEdit, out));
        ASSERT_EQ(out.GetType(), vntDouble);
        EXPECT_NEAR(out.GetDouble(), 2 * M_PI, 1e-12);
        // A text that does not compile: reported, out unchanged.
        Messages().Clear();
        d.SetItemText(kEdit, CString("2*+"));
        EXPECT_FALSE(d.EvaluateItem(kEdit, out));
        EXPECT_FALSE(Messages().messages.empty());
        EXPECT_NEAR(out.GetDouble(), 2 * M_PI, 1e-12);

        // The field is evaluated as an expression with real division, so "1/4" gives 0.25 and not
        // 0.
        CDoubleValue real;
        d.SetItemText(kEdit, CString("1/4"));
        d.ReadItemIntoDoubleValue(kEdit, real);
        EXPECT_EQ(real.m_value, 0.25);
        CAngleValue angle;
        // Degrees, minutes and seconds: 30 degrees is pi/6, about 0.5236, which is what m_value
        // holds. The flag is true for reading this form; false in SetItemTextChoice below picks
        // the text in radians.
        d.SetItemText(kEdit, CString("30:00:00"));
        d.ReadItemInto(kEdit, angle, true);
        EXPECT_NEAR(angle.m_value, M_PI / 6, 1e-12);
        d.SetItemTextChoice(kStatic, angle, false);
        EXPECT_EQ(d.GetItemText(kStatic), angle.m_radiansText);
        d.FocusItemSelectAll(kEdit);
        // Reading the angle did not rewrite the field, and the radians went to the static, so the
        // selection is still the text as typed.
        EXPECT_EQ(qobject_cast<QLineEdit*>(d.GetDlgItem(kEdit))->selectedText().toStdString(), "30:00:00");
    });
}

TEST_F(DialogBaseTest, TheSpinStepsTheFieldAndTheMembersFollow)
{
    TestDialog dialog;
    RunDialog(dialog, [&](CZelDialog& d, QDialog&) {
        // The numbers are the low end, the position and the high end. Starting at 10 leaves room
        // for a press in either direction.
        d.SetSpin(kSpin, 0, 10, 20);
        auto* spin = qobject_cast<CUpDownCtrl*>(d.GetDlgItem(kSpin));
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->GetPos(), 10);
        d.SetItemText(kEdit, CString("1.5"));
        // One press runs the whole chain: OnDeltaPos steps the field from 1.5 to 1.25, the
        // exchange brings m_value along, and the spin's own position goes from 10 to 9.
        spin->Press(-1);
        EXPECT_EQ(d.GetItemText(kEdit), CString("1.25"));
        EXPECT_EQ(dialog.m_value, 1.25);
        EXPECT_EQ(spin->GetPos(), 9);
        // A field without a number starts from 0.
        d.SetItemText(kEdit, CString("x"));
        // Called directly, without the spin: 0 + 2 * 0.25 = 0.5, written with two decimals.
        d.StepItemValue(kEdit, 2, &dialog.m_step);
        EXPECT_EQ(d.GetItemText(kEdit), CString("0.50"));
    });
}

TEST_F(DialogBaseTest, OkExchangesTheMembersCancelLeavesThem)
{
    // The same edits are made in both rounds and only the button differs, so whatever differs in
    // the members afterwards is the work of OK.
    for (int ok : {1, 0}) {
        TestDialog dialog;
        dialog.m_radio = 1;
        const auto run = RunDialog(dialog, [&](CZelDialog& d, QDialog&) {
            // Writes the members out, so the second radio button is checked from m_radio = 1. It
            // comes before the edits because it would overwrite them with the members' old values.
            d.UpdateData(FALSE);
            EXPECT_EQ(d.IsDlgButtonChecked(kRadio2), 1);
            d.SetItemText(kEdit, CString("3.5"));
            d.CheckDlgButton(kCheck, 1);
            qobject_cast<QPushButton*>(d.GetDlgItem(ok != 0 ? IDOK : IDCANCEL))->click();
        });
        EXPECT_EQ(run.result, ok != 0 ? IDOK : IDCANCEL);
        EXPECT_EQ(dialog.m_value, ok != 0 ? 3.5 : 0.0);
        EXPECT_EQ(dialog.m_checked, ok);
        // Holds in both rounds: OK reads back the button that was already checked, and Cancel
        // reads nothing.
        EXPECT_EQ(dialog.m_radio, 1);
    }
}

// OK reads a number field only when its whole text is a number: anything
// else is refused with a message and the dialog stays open.
TEST_F(DialogBaseTest, OkRefusesANumberFieldThatReadsAsNoNumber)
{
    struct Case {
        const char* text;
        bool accepted;
        double value;
    };
    // Blanks around the number are allowed, but a comma is no decimal point and a second number is
    // no ending. This is stricter than GetItemDouble, which is content with a number at the start
    // of the text.
    const Case cases[] = {{" 2.5 ", true, 2.5}, {"1e3", true, 1000.0}, {"-4", true, -4.0},
                          {"abc", false, 0.0},  {"3,5", false, 0.0},   {"7 8", false, 0.0},
                          {"", false, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Messages().Clear();
        TestDialog dialog;
        bool stayedOpen = false;
        const auto run = RunDialog(dialog, [&](CZelDialog& d, QDialog& window) {
            d.SetItemText(kEdit, CString(c.text));
            qobject_cast<QPushButton*>(d.GetDlgItem(IDOK))->click();
            // An accepted OK hides the window before click returns, so visibility tells at once
            // whether the dialog refused.
            stayedOpen = window.isVisible();
            // A refused dialog is still running its modal loop and has to be ended here, or
            // RunDialog would not return. That is why a refused case expects IDCANCEL.
            if (stayedOpen)
                d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(stayedOpen, !c.accepted);
        EXPECT_EQ(run.result, c.accepted ? IDOK : IDCANCEL);
        // For a refused text this is the 0.0 the member started with, so the refusal must not
        // store a partial reading such as the 3 of "3,5".
        EXPECT_EQ(dialog.m_value, c.value);
        EXPECT_EQ(Messages().messages.size(), c.accepted ? 0u : 1u);
        if (!c.accepted)
            EXPECT_EQ(Messages().LastText(), CString("Εισάγετε έναν αριθμό."));
    }
}

TEST_F(DialogBaseTest, TheModelessSingletonShowsAgainAndGoesWithItsWindow)
{
    s_modelessDeleted = 0;
    ModelessDialog* first = ShowModelessDialog(s_modeless);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsModeless());
    ASSERT_NE(first->GetDialog(), nullptr);
    EXPECT_TRUE(first->GetDialog()->isVisible());
    // Hidden is not closed: the object and its pointer remain, so the next call must show the same
    // dialog and not make a second.
    first->GetDialog()->hide();
    EXPECT_EQ(ShowModelessDialog(s_modeless), first);
    EXPECT_TRUE(first->GetDialog()->isVisible());
    // Esc closes it: the window goes, then the dialog and its pointer.
    first->GetDialog()->reject();
    // Closing only posts the deletion, so that code still running in the dialog does not lose it
    // underfoot. The count is therefore still 0 here.
    EXPECT_EQ(s_modelessDeleted, 0);
    // No event loop runs in this test, so the posted deletions have to be delivered by hand, with
    // their type named.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(s_modeless, nullptr);
    EXPECT_EQ(s_modelessDeleted, 1);
    // A new use makes a new one; OK closes it the same way.
    ModelessDialog* second = ShowModelessDialog(s_modeless);
    ASSERT_NE(second, nullptr);
    second->SetItemText(kEdit, CString("1.5")); // a number, as OK takes it
    qobject_cast<QPushButton*>(second->GetDlgItem(IDOK))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(s_modeless, nullptr);
    EXPECT_EQ(s_modelessDeleted, 2);
}

TEST_F(DialogBaseTest, BalloonsFollowTheirCheckBoxAndItsStatic)
{
    // Static, since the tool tip is given its address and both reads and changes it through the
    // check box.
    static int s_bBalloons = 1;
    TestDialog dialog;
    RunDialog(dialog, [&](CZelDialog& d, QDialog& window) {
        CPPToolTip tip;
        auto* box = qobject_cast<QCheckBox*>(d.GetDlgItem(kBalloons));
        tip.Create(&window, &s_bBalloons, box);
        tip.AddTool(d.GetDlgItem(kEdit), kChooseFolderTitle);
        // The box was not checked by the template; Create set it from the variable, which is 1.
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(tip.TipOf(d.GetDlgItem(kEdit)), LoadResString(kChooseFolderTitle));
        box->click();
        EXPECT_EQ(s_bBalloons, 0);
        EXPECT_EQ(tip.TipOf(d.GetDlgItem(kEdit)), CString());
        // Off, the control's tool-tip event is swallowed.
        QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), d.GetDlgItem(kEdit)->mapToGlobal(QPoint(1, 1)));
        // The result is true because the event was taken before the control could show a balloon.
        EXPECT_TRUE(QCoreApplication::sendEvent(d.GetDlgItem(kEdit), &help));
        box->click();
        EXPECT_EQ(s_bBalloons, 1);
        // A Qt parent deletes its children, and tip lives on this lambda's stack, so it must not
        // be left with a parent.
        tip.setParent(nullptr);
    });
}

TEST_F(DialogBaseTest, TheDialogSitsAtTheMainWindowsTopRightCorner)
{
    QMainWindow main;
    main.setGeometry(100, 80, 900, 600);
    // Shown before the dialog runs, so that there is a main window to place it by.
    main.show();
    TestDialog dialog;
    RunDialog(dialog, [&](CZelDialog& d, QDialog& window) {
        d.PlaceDialog();
        // Frame geometry counts the title bar and borders, so it is the outer edges that meet.
        // With no borders the right edge would be 100 + 900 - 1 = 999 and the top 80.
        EXPECT_EQ(window.frameGeometry().right(), main.frameGeometry().right());
        EXPECT_EQ(window.frameGeometry().top(), main.frameGeometry().top());
    });
}

TEST_F(DialogBaseTest, BrowsingForAFolderFillsTheFieldOrChangesNothing)
{
    const std::string root = kvltest::TemporaryDataHome() + "/browse";
    std::filesystem::create_directories(root + "/chosen");
    TestDialog dialog;
    RunDialog(dialog, [&](CZelDialog& d, QDialog&) {
        CString folder = CString::FromUtf8(root);
        {
            // The answer has to be in place before BrowseFolderIntoItem, which waits for the file
            // dialog to finish. The braces end this answer before the next one is set up.
            kvltest::FileDialogAnswer cancel([](QFileDialog& f) {
                EXPECT_EQ(f.windowTitle().toStdString(), "Επιλογή Φακέλου:");
                f.reject();
            });
            d.BrowseFolderIntoItem(folder, kLower);
        }
        EXPECT_EQ(folder, CString::FromUtf8(root));
        EXPECT_EQ(d.GetItemText(kLower), CString());
        {
            kvltest::FileDialogAnswer choose([&](QFileDialog& f) {
                f.setDirectory(QString::fromStdString(root + "/chosen"));
                // QFileDialog keeps accept protected, while QDialog has it public. The cast gives
                // access, and the virtual call still runs the file dialog's own version.
                static_cast<QDialog&>(f).accept();
            });
            d.BrowseFolderIntoItem(folder, kLower);
        }
        EXPECT_EQ(folder, CString::FromUtf8(root + "/chosen"));
        EXPECT_EQ(d.GetItemText(kLower), folder);
    });
}

TEST_F(DialogBaseTest, NameValueRowsShowTheirValuesAgain)
{
    CListBox list;
    const char* rows[] = {"a =  5", "P: 1.0", "P: 2.0", "untouched = 1"};
    for (int i = 0; i < 4; ++i)
        list.AddString(CString(rows[i]));
    // A row's data is the index of its value. Rows 1 and 2 both name value 1, a complex number:
    // the first of the pair shows the real part, the second the imaginary part.
    list.SetItemData(0, 0);
    list.SetItemData(1, 1);
    list.SetItemData(2, 1);
    list.SetItemData(3, 4); // beyond the values: they grow
    CVec<CVnt> values;
    values.Add(CVnt(7));
    values.Add(CVnt(Ccmplx(0.5, -2)));
    TestDialog dialog;
    // Both ends of the range count, so rows 0 to 2 are rewritten and row 3 keeps its text. What
    // stands before the value stays; an integer is shown plainly, a real with six decimals.
    dialog.RefreshNameValueList(&list, 0, 2, values);
    EXPECT_EQ(RowsOf(list), (std::vector<std::string>{"a =  7", "P:  0.500000", "P:  -2.000000", "untouched = 1"}));
    EXPECT_EQ(list.GetItemData(2), 1u);
    // Row 3 names index 4, which needs five values, so the list grows from 2 to 5.
    dialog.RefreshNameValueList(&list, 3, 3, values);
    EXPECT_EQ(values.GetCount(), 5);

    // Only the texts change places. The data does not travel with them, and a caller that needs it
    // must set it again on both rows.
    SwapListBoxItems(&list, 0, 1);
    EXPECT_EQ(list.GetText(0), CString("P:  0.500000"));
    EXPECT_EQ(list.GetText(1), CString("a =  7"));
    EXPECT_EQ(list.GetItemData(0), 0u); // lost
    EXPECT_EQ(list.GetItemData(1), 0u);
    // Unlike the swap, replacing a text keeps the row's data, here still 1.
    ReplaceListBoxString(&list, 2, CString("new"));
    EXPECT_EQ(list.GetText(2), CString("new"));
    EXPECT_EQ(list.GetItemData(2), 1u);
}

TEST_F(DialogBaseTest, ListControlsTakeRowsAndALargerFont)
{
    TestDialog dialog;
    RunDialog(dialog, [&](CZelDialog& d, QDialog&) {
        CListCtrl rows(qobject_cast<QTreeWidget*>(d.GetDlgItem(kRows)));
        rows.InsertColumn(0, CString("Όνομα"), 60);
        rows.InsertColumn(1, CString("Τιμή"), 40);
        const CString texts[2] = {CString("α"), CString("1")};
        InsertListRow(&rows, 0, texts);
        const CString more[2] = {CString("β"), CString("2")};
        // Also inserted at row 0, so it pushes the first row down: "β" is now on top and "1" is
        // found in row 1.
        InsertListRow(&rows, 0, more);
        EXPECT_EQ(rows.GetItemCount(), 2);
        EXPECT_EQ(rows.GetItemText(0, 0), CString("β"));
        EXPECT_EQ(rows.GetItemText(1, 1), CString("1"));
        const qreal before = rows.GetWidget()->font().pointSizeF();
        EnlargeListFont(&rows, 3);
        EXPECT_EQ(rows.GetWidget()->font().pointSizeF(), before + 3);
        // The column widens along with the font, from the 60 it was inserted with.
        EXPECT_EQ(rows.GetColumnWidth(0), 61);
        // The list box control keeps its rows in step with the widget.
        CListBox* list = d.ListBoxOf(kList);
        ASSERT_NE(list, nullptr);
        list->AddString(CString("row"));
        EXPECT_EQ(list->GetWidget()->count(), 1);
    });
}

} // namespace

namespace {

TEST_F(DialogBaseTest, AStaticTextLongerThanItsPlaceShowsWholeAndPushesWhatIsBelow)
{
    struct Case {
        const char* question;
        bool grows;
    };
    const Case cases[] = {
        {"Ναι;", false},
        {"Να διαγράψω το επιλεγέν αντικείμενο και το δένδρο εξαρτημένων αντικειμένων του;", true},
        {"Να διαγράψω το επιλεγέν αντικείμενο και το δένδρο εξαρτημένων αντικειμένων του; Και τα κείμενα "
         "που το ονομάζουν, και τους κινητήρες που το κινούν, και όσα σχήματα το περιέχουν;",
         true},
    };
    // Filled by the cases and compared after the loop, since each dialog is gone by the time the
    // next one runs.
    int shortHeight = 0;
    int longHeight = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        LongTextDialog dialog(c.question);
        RunDialog(dialog, [&](CZelDialog& d, QDialog& window) {
            auto* question = qobject_cast<QLabel*>(d.GetDlgItem(kQuestion));
            ASSERT_NE(question, nullptr);
            // The whole text has room: its lines are broken at the words.
            EXPECT_TRUE(question->wordWrap());
            // The label is asked how much height its text needs at its present width; any less
            // would cut off the last line.
            EXPECT_GE(question->height(), question->heightForWidth(question->width()));
            // Nothing below overlaps it, and the dialog holds everything.
            for (int id : {kBelow, static_cast<int>(IDOK)}) {
                // The bottom of a QRect is its last row of pixels, so strictly greater means that
                // not even one row is shared.
                EXPECT_GT(d.GetDlgItem(id)->geometry().top(), question->geometry().bottom()) << id;
                EXPECT_LE(d.GetDlgItem(id)->geometry().bottom(), window.height()) << id;
            }
            // What stands beside it stays where the template puts it.
            EXPECT_EQ(d.GetDlgItem(kNote)->y(), d.GetDlgItem(kQuestion)->y());
            if (c.grows)
                longHeight = std::max(longHeight, window.height());
            else
                shortHeight = window.height();
        });
    }
    EXPECT_GT(longHeight, shortHeight);
}

TEST_F(DialogBaseTest, ADialogWithoutAParentOfItsOwnBelongsToTheMainWindow)
{
    QMainWindow main;
    // Neither dialog class passes a parent, so the open main window is what the base has to find.
    main.show();
    s_modelessDeleted = 0;
    ModelessDialog* dialog = ShowModelessDialog(s_modeless);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetDialog(), nullptr);
    EXPECT_EQ(dialog->GetDialog()->parentWidget(), &main);
    // Having a parent must not embed the dialog in the main window: it stays a window of its own.
    EXPECT_TRUE(dialog->GetDialog()->isWindow());
    // A modal one as well.
    TestDialog modal;
    RunDialog(modal, [&](CZelDialog&, QDialog& window) { EXPECT_EQ(window.parentWidget(), &main); });
    // The singleton is closed while the main window still exists, since a Qt parent deletes its
    // children. It also leaves s_modeless null for whichever test runs next.
    dialog->GetDialog()->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(s_modeless, nullptr);
    EXPECT_EQ(s_modelessDeleted, 1);
}

} // namespace
