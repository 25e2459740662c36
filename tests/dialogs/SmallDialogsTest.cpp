// The small modal dialogs: the question before deleting a tree of
// dependants, the drawing's header strings, the grid settings, a locus's
// parameters and the folder browser.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "ModalDialogAnswer.h"
#include "core/Cmplx.h"
#include "core/KindIds.h"
#include "core/KindNames.h"
#include "dialogs/DeleteTree.h"
#include "dialogs/DirDialog.h"
#include "dialogs/DocIDDlg.h"
#include "dialogs/GeoLocDlg.h"
#include "dialogs/GridDlg.h"
#include "document/GridCode.h"
#include "figures/Locus.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "support/DrawingTest.h"
#include "support/FileDialogAnswer.h"

using dialogtest::ControlOf;
using dialogtest::ModalDialogAnswer;
using kvltest::DrawingTest;
using kvltest::Messages;

namespace {

// Runs the small modal dialogs the way a user would and checks both what they show and what they
// leave behind. A ModalDialogAnswer or FileDialogAnswer is set up before the call that opens the
// dialog, and its callback works the controls by their ids through Click, Type and TextOf. The
// callback has to end by closing the dialog, because the opening call returns only then; results
// are checked after that. The fixtures for deletion, grid and locus reset or restore the static
// settings their dialogs write, so that one test does not affect the next.
void Click(QDialog& window, int id)
{
    auto* button = ControlOf<QAbstractButton>(window, id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// Replaces the whole text of the field. The text is taken as UTF-8, so Greek can be entered too.
void Type(QDialog& window, int id, const char* text)
{
    auto* edit = ControlOf<QLineEdit>(window, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(QString::fromUtf8(text));
}

// Returns a value, so it cannot use a fatal assertion; a missing field gives a text that fails the
// caller's comparison.
QString TextOf(QDialog& window, int id)
{
    auto* edit = ControlOf<QLineEdit>(window, id);
    return edit != nullptr ? edit->text() : QString("<none>");
}

// --- The deletion question ----------------------------------------------

class DeleteTreeTest : public ::testing::Test {
protected:
    // The flag is static and would last for the whole run, so it is cleared on both sides of a
    // test. Left set, it would keep the question from opening in the next one.
    void SetUp() override { CDeleteTree::s_doNotAsk = false; }
    void TearDown() override { CDeleteTree::s_doNotAsk = false; }
};

TEST_F(DeleteTreeTest, CancelRefusesAndTheQuestionComesAgain)
{
    {
        // Lives in its own block so that it is gone before the second answer is set up.
        ModalDialogAnswer cancel([](QDialog& w) {
            EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Επικύρωση Διαγραφής Υποδένδρου"));
            // The whole question shows, above the check box.
            auto* question = ControlOf<QLabel>(w, CDeleteTree::kQuestionStatic);
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(question->text(), LoadResString(892).ToQString());
            // The label must be at least as tall as its wrapped text needs at this width, or the
            // end of the question would be cut off.
            EXPECT_GE(question->height(), question->heightForWidth(question->width()));
            EXPECT_LT(question->geometry().bottom(), ControlOf<QWidget>(w, CDeleteTree::kDoNotAskBox)->y());
            // The box is ticked before Cancel on purpose: a refusal must not be remembered, even
            // with the box set.
            Click(w, CDeleteTree::kDoNotAskBox);
            Click(w, IDCANCEL);
        });
        EXPECT_FALSE(RunDeleteTreeConfirmation());
        EXPECT_EQ(cancel.Shown(), 1);
    }
    // Cancel with the box set leaves the question on.
    EXPECT_FALSE(CDeleteTree::s_doNotAsk);
    ModalDialogAnswer accept([](QDialog& w) { Click(w, IDOK); });
    EXPECT_TRUE(RunDeleteTreeConfirmation());
    EXPECT_EQ(accept.Shown(), 1);
    // OK with the box untouched keeps the question on. This would fail if the tick from the
    // cancelled dialog had come back.
    EXPECT_FALSE(CDeleteTree::s_doNotAsk);
}

TEST_F(DeleteTreeTest, DeletingWithTheBoxSetStopsAskingForTheRun)
{
    {
        ModalDialogAnswer accept([](QDialog& w) {
            Click(w, CDeleteTree::kDoNotAskBox);
            Click(w, IDOK);
        });
        EXPECT_TRUE(RunDeleteTreeConfirmation());
        EXPECT_EQ(accept.Shown(), 1);
    }
    // Answers with Cancel, so if the question did open, the confirmation would return false as
    // well as being counted.
    ModalDialogAnswer never([](QDialog& w) { Click(w, IDCANCEL); });
    EXPECT_TRUE(RunDeleteTreeConfirmation());
    // Asked twice to show that the flag holds and is not used up by the first call.
    EXPECT_TRUE(RunDeleteTreeConfirmation());
    EXPECT_EQ(never.Shown(), 0);
}

// --- The header strings -------------------------------------------------

class DocIDDlgTest : public DrawingTest {};

TEST_F(DocIDDlgTest, ShowsTheDrawingsStringsAndOkTakesTheEdits)
{
    m_doc->m_strVersionText = CString("Korvaline 1.0");
    m_doc->m_strFormat = CString("Μορφή 7");
    m_doc->m_strData = CString("data");
    CDocIDDlg dialog;
    // Fills the dialog's fields from the drawing, so it has to come after the three strings are
    // set and before DoModal.
    dialog.SetDocument(m_doc.get());
    // Kept outside the callback, since the fields are read while the dialog is open and compared
    // after it has closed.
    QString shown[3];
    ModalDialogAnswer edit([&](QDialog& w) {
        shown[0] = TextOf(w, CDocIDDlg::kVersionEdit);
        shown[1] = TextOf(w, CDocIDDlg::kInfoEdit);
        shown[2] = TextOf(w, CDocIDDlg::kDataEdit);
        Type(w, CDocIDDlg::kDataEdit, "νέα δεδομένα");
        Click(w, CDocIDDlg::kStoreButton); // has no action
        EXPECT_TRUE(w.isVisible());
        Click(w, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown[0], "Korvaline 1.0");
    EXPECT_EQ(shown[1], QString::fromUtf8("Μορφή 7"));
    EXPECT_EQ(shown[2], "data");
    // The edit is read from the dialog's own member; the test makes no claim about the drawing's
    // strings.
    EXPECT_EQ(dialog.m_data, CString("νέα δεδομένα"));
    EXPECT_EQ(dialog.m_version, CString("Korvaline 1.0"));
}

// The same edit is made twice, first with Cancel and then with OK, so the difference in the result
// comes from the closing button alone.
TEST_F(DocIDDlgTest, CancelLeavesTheStrings)
{
    CString version("v"), info("i"), data("d");
    ModalDialogAnswer cancel([](QDialog& w) {
        Type(w, CDocIDDlg::kVersionEdit, "changed");
        Click(w, IDCANCEL);
    });
    EXPECT_FALSE(EditDocumentHeaderTexts(version, info, data));
    EXPECT_EQ(version, CString("v"));
    ModalDialogAnswer accept([](QDialog& w) {
        Type(w, CDocIDDlg::kVersionEdit, "changed");
        Click(w, IDOK);
    });
    EXPECT_TRUE(EditDocumentHeaderTexts(version, info, data));
    EXPECT_EQ(version, CString("changed"));
    // A text that was not edited comes back as it went in.
    EXPECT_EQ(info, CString("i"));
}

// --- The grid settings --------------------------------------------------

class GridDlgTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // The dialog writes these three globals on OK, so they are saved here and put back before
        // the base fixture is torn down.
        m_saved[0] = s_gridSelector;
        m_saved[1] = s_gridMesh;
        m_saved[2] = s_gridMesh2;
    }
    void TearDown() override
    {
        s_gridSelector = m_saved[0];
        s_gridMesh = m_saved[1];
        s_gridMesh2 = m_saved[2];
        DrawingTest::TearDown();
    }
    int m_saved[3] = {};
};

TEST_F(GridDlgTest, EachChoiceGivesTheDrawingItsCode)
{
    struct Case {
        int choice;
        const char* mesh;
        const char* mesh2;
        int code;
        int showUse; // what the drawing derives for snapping and drawing
    };
    // The code is a prefix for the choice times 1000000, plus the second number times 10000, plus
    // the first: 12 with 5 and 5 gives 12050005. The derived value is the code divided by 10000,
    // here 1205. The last row uses 10 and 0 to tell the two numbers apart: 22000010 and 2200.
    const Case cases[] = {
        {kGridChoiceNone, "5", "5", 2050005, 205},
        {kGridChoiceInvisible, "5", "5", 12050005, 1205},
        {kGridChoicePoints, "5", "5", 21050005, 2105},
        {kGridChoiceLines, "5", "5", 22050005, 2205},
        {kGridChoiceLines, "10", "0", 22000010, 2200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ModalDialogAnswer answer([&](QDialog& w) {
            // The radio buttons have consecutive ids in the order of the choice values, so the
            // choice serves as an offset.
            Click(w, CGridDlg::kFirstChoiceRadio + c.choice);
            Type(w, CGridDlg::kCellsEdit, c.mesh);
            Type(w, CGridDlg::kStepEdit, c.mesh2);
            Click(w, IDOK);
        });
        ASSERT_TRUE(RunGridDialog(m_doc.get()));
        EXPECT_EQ(m_doc->GetGridCode(), c.code);
        EXPECT_EQ(m_doc->m_iShowUseGrid, c.showUse);
        EXPECT_EQ(s_gridSelector, c.choice);
    }
}

TEST_F(GridDlgTest, StartsFromTheSettingsAndRefusesValuesOutOfRange)
{
    s_gridSelector = kGridChoicePoints;
    s_gridMesh = 7;
    s_gridMesh2 = 3;
    // A known code, so that the last check can show the refused dialog left the drawing alone.
    m_doc->SetGridCode(0);
    bool checked = false;
    bool stayed = false;
    ModalDialogAnswer answer([&](QDialog& w) {
        auto* points = ControlOf<QRadioButton>(w, CGridDlg::kFirstChoiceRadio + kGridChoicePoints);
        // The flag stays false if the callback never runs, so the check after the dialog also
        // covers that case.
        checked = points != nullptr && points->isChecked() && TextOf(w, CGridDlg::kCellsEdit) == "7" &&
                  TextOf(w, CGridDlg::kStepEdit) == "3";
        // 101 is out of range: OK shows a message and leaves the dialog open, and Cancel then has
        // to close it.
        Type(w, CGridDlg::kCellsEdit, "101");
        Click(w, IDOK);
        stayed = w.isVisible();
        Click(w, IDCANCEL);
    });
    EXPECT_FALSE(RunGridDialog(m_doc.get()));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(Messages().messages.empty());
    // Still 7, so the refused 101 did not reach the settings.
    EXPECT_EQ(s_gridMesh, 7);
    EXPECT_EQ(m_doc->GetGridCode(), 0);
}

TEST_F(GridDlgTest, WithoutADrawingOnlyTheSettingsChange)
{
    ModalDialogAnswer answer([&](QDialog& w) {
        Click(w, CGridDlg::kFirstChoiceRadio + kGridChoiceLines);
        Type(w, CGridDlg::kCellsEdit, "4");
        Click(w, IDOK);
    });
    // Null stands for no open drawing; the dialog still returns true on OK and writes its
    // settings.
    EXPECT_TRUE(RunGridDialog(nullptr));
    EXPECT_EQ(s_gridSelector, kGridChoiceLines);
    EXPECT_EQ(s_gridMesh, 4);
}

// --- A locus's parameters -----------------------------------------------

class GeoLocDlgTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // Filled by position, so the order must follow the fields of Saved: points, selector, left
        // end, right end.
        m_saved = {CGeoLocus::s_interPnts, CGeoLocus::s_intervSelector, CGeoLocus::s_leftEnd, CGeoLocus::s_rightEnd};
    }
    void TearDown() override
    {
        CGeoLocus::s_interPnts = m_saved.points;
        CGeoLocus::s_intervSelector = m_saved.selector;
        CGeoLocus::s_leftEnd = m_saved.left;
        CGeoLocus::s_rightEnd = m_saved.right;
        DrawingTest::TearDown();
    }

    // A locus of a point traced while a driving point runs on a carrier of
    // the kind through (2, 3) and (5, 7).
    CGeoLocus* LocusOn(int carrierKind)
    {
        CShapeObj* carrier = NewShape(carrierKind, Ccmplx(2, 3));
        carrier->NewPointArray(2);
        carrier->m_pts[0] = Ccmplx(2, 3);
        carrier->m_pts[1] = Ccmplx(5, 7);
        // The points were written directly into the array, so the extent has to be brought up to
        // date by hand.
        carrier->RecalcExtent();
        CShapeObj* driver = NewShape(kPoint, Ccmplx(2, 3));
        CShapeObj* traced = NewShape(kPoint, Ccmplx(1, 1));
        // The scheme grows from the carrier to the driver, to the traced point and to the locus,
        // so a master is a member before anything is built on it.
        CScheme* scheme = NewScheme(carrier, driver, kPointOn, nullptr);
        // Not a fatal assertion, because those cannot be used in a function that returns a value.
        EXPECT_NE(scheme, nullptr);
        scheme->AddMember(driver, traced, kMiddle, nullptr);
        auto* locus = AddToDocument(new CGeoLocus);
        locus->m_kind = kGeoLocus;
        // The order of the masters is driver, traced point, carrier.
        CObList masters;
        masters.AddTail(driver);
        masters.AddTail(traced);
        masters.AddTail(carrier);
        CVec<CVnt> params;
        params.Add(CVnt(0));
        scheme->AddMemberWithMasters(masters, locus, kGeoLocus, &params);
        // Set after the locus has joined the scheme, so the tests start from these values whatever
        // building it has stored. The dialog tests expect to read -1.25 and 40 back.
        locus->m_leftEnd = -1.25;
        locus->m_rightEnd = 2.5;
        locus->m_interPnts = 40;
        return locus;
    }

    struct Saved {
        int points;
        int selector;
        double left;
        double right;
    } m_saved{};
};

TEST_F(GeoLocDlgTest, TheCarrierDecidesTheChoicesOffered)
{
    struct Case {
        int kind;
        bool intervalChoices;
        bool fitToSheet;
        const char* firstCaption;
    };
    // A line and a half line offer everything. A circle keeps the interval choices, with another
    // first caption, but cannot be fitted to the sheet. A segment offers neither, and just the
    // number of points can be edited.
    const Case cases[] = {
        {kLine, true, true, "(-π/2, π/2)  χρήση εφαπτομένης"},
        {kHalfLine, true, true, "(-π/2, π/2)  χρήση εφαπτομένης"},
        {kCircle, true, false, "(0, 2pi)"},
        {kSegment, false, false, "(-π/2, π/2)  χρήση εφαπτομένης"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CGeoLocus* locus = LocusOn(c.kind);
        ModalDialogAnswer answer([&](QDialog& w) {
            auto* first = ControlOf<QRadioButton>(w, CGeoLocDlg::kTangentRadio);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->text(), QString::fromUtf8(c.firstCaption));
            EXPECT_EQ(first->isEnabled(), c.intervalChoices);
            EXPECT_EQ(ControlOf<QRadioButton>(w, CGeoLocDlg::kFitSheetRadio)->isEnabled(), c.fitToSheet);
            EXPECT_EQ(ControlOf<QLineEdit>(w, CGeoLocDlg::kLeftEdit)->isEnabled(), c.intervalChoices);
            EXPECT_TRUE(ControlOf<QLineEdit>(w, CGeoLocDlg::kPointsEdit)->isEnabled());
            // The end is shown with ten decimals.
            EXPECT_EQ(TextOf(w, CGeoLocDlg::kLeftEdit), "-1.2500000000");
            EXPECT_EQ(TextOf(w, CGeoLocDlg::kPointsEdit), "40");
            CString kind;
            // The dialog's carrier field must agree with the name the program gives that kind.
            GetKindNameNoK(c.kind, kind);
            EXPECT_EQ(TextOf(w, CGeoLocDlg::kCarrierKindEdit), kind.ToQString());
            Click(w, IDCANCEL);
        });
        EXPECT_FALSE(RunGeoLocDialog(locus));
        // Cancel leaves the count that LocusOn set.
        EXPECT_EQ(locus->m_interPnts, 40);
    }
}

TEST_F(GeoLocDlgTest, BadEndsAndCountsKeepTheDialogOpen)
{
    struct Case {
        const char* left;
        const char* right;
        const char* count;
        UINT message;
    };
    // Each row has a single fault, so the message points to it. Message 851 is for the ends: wrong
    // order, equal, or an expression that breaks off. Message 860 is for the count: 9 is too
    // small, 12.5 is not whole and "abc" is no number. The end "pi/2" is valid, so in that row the
    // count alone is refused.
    const Case cases[] = {
        {"2", "1", "50", 851},       {"1", "1", "50", 851},   {"1+", "2", "50", 851},
        {"0", "pi/2", "9", 860},     {"0", "1", "12.5", 860}, {"0", "1", "abc", 860},
    };
    CGeoLocus* locus = LocusOn(kLine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Messages().Clear();
        bool stayed = false;
        ModalDialogAnswer answer([&](QDialog& w) {
            Type(w, CGeoLocDlg::kLeftEdit, c.left);
            Type(w, CGeoLocDlg::kRightEdit, c.right);
            Type(w, CGeoLocDlg::kPointsEdit, c.count);
            Click(w, IDOK);
            // Read before Cancel, which would hide the dialog in any case.
            stayed = w.isVisible();
            Click(w, IDCANCEL);
        });
        EXPECT_FALSE(RunGeoLocDialog(locus));
        EXPECT_TRUE(stayed);
        ASSERT_FALSE(Messages().messages.empty());
        EXPECT_EQ(Messages().LastText(), LoadResString(c.message));
        EXPECT_EQ(locus->m_interPnts, 40);
    }
}

TEST_F(GeoLocDlgTest, OkSetsTheIntervalAndCountAndTheBoxMakesThemTheDefaults)
{
    CGeoLocus* locus = LocusOn(kLine);
    ModalDialogAnswer answer([&](QDialog& w) {
        Click(w, CGeoLocDlg::kInitialValuesButton);
        // The initial ends are put in as expressions, not as decimals like the stored ends.
        EXPECT_EQ(TextOf(w, CGeoLocDlg::kLeftEdit), "-pi/2");
        EXPECT_EQ(TextOf(w, CGeoLocDlg::kRightEdit), "pi/2");
        Click(w, CGeoLocDlg::kIntervalRadio);
        // The ends are evaluated on OK: "-3/2" becomes -1.5 and "2*pi" twice the value of pi.
        Type(w, CGeoLocDlg::kLeftEdit, "-3/2");
        Type(w, CGeoLocDlg::kRightEdit, "2*pi");
        Type(w, CGeoLocDlg::kPointsEdit, "60");
        // With this box ticked, OK writes the same four values to the static defaults as well as
        // to the locus.
        Click(w, CGeoLocDlg::kAsDefaultsBox);
        Click(w, IDOK);
    });
    ASSERT_TRUE(RunGeoLocDialog(locus));
    EXPECT_EQ(locus->m_interPnts, 60);
    EXPECT_EQ(locus->m_intervSelector, 1);
    EXPECT_DOUBLE_EQ(locus->m_leftEnd, -1.5);
    EXPECT_DOUBLE_EQ(locus->m_rightEnd, 2 * kPi);
    EXPECT_EQ(CGeoLocus::s_interPnts, 60);
    EXPECT_EQ(CGeoLocus::s_intervSelector, 1);
    EXPECT_DOUBLE_EQ(CGeoLocus::s_leftEnd, -1.5);
    EXPECT_DOUBLE_EQ(CGeoLocus::s_rightEnd, 2 * kPi);
}

TEST_F(GeoLocDlgTest, WithoutTheBoxTheDefaultsStay)
{
    // Set to a value other than the 25 typed below, so that a write to the default would show.
    CGeoLocus::s_interPnts = 100;
    CGeoLocus* locus = LocusOn(kCircle);
    ModalDialogAnswer answer([&](QDialog& w) {
        Type(w, CGeoLocDlg::kPointsEdit, "25");
        Click(w, IDOK);
    });
    ASSERT_TRUE(RunGeoLocDialog(locus));
    EXPECT_EQ(locus->m_interPnts, 25);
    EXPECT_EQ(CGeoLocus::s_interPnts, 100);
}

// --- The folder browser -------------------------------------------------

class RefusingDirDialog : public CDirDialog {
public:
    // Refuses a folder whose path ends in "locked" and accepts the others. The return value
    // decides whether OK is allowed, and the counter shows that the browser did ask.
    bool OnSelectionChange(const CString& path, CString& text) override
    {
        text = "checked " + path;
        ++asked;
        return !path.ToQString().endsWith("locked");
    }
    int asked = 0;
};

TEST(DirDialogTest, OpensOnTheInitialFolderWithoutItsTrailingSeparator)
{
    QTemporaryDir top;
    ASSERT_TRUE(QDir(top.path()).mkpath("inner"));
    const QString inner = QDir(top.path()).filePath("inner");
    CDirDialog browser;
    // A separator and two blanks are added, and the browser has to drop both to open on the bare
    // path.
    browser.m_initial = CString::FromQString(inner + "/  ");
    QString opened;
    kvltest::FileDialogAnswer answer([&](QFileDialog& f) {
        opened = f.directory().absolutePath();
        f.selectFile(inner);
        // QFileDialog makes accept protected, but it is public and virtual in QDialog, so the call
        // through the base class reaches the file dialog's own version.
        static_cast<QDialog&>(f).accept();
    });
    ASSERT_TRUE(browser.Browse(nullptr));
    EXPECT_EQ(opened, inner);
    EXPECT_EQ(browser.m_path.ToQString(), inner);
}

TEST(DirDialogTest, ARootThatIsNoFolderRefusesAndCancelChangesNothing)
{
    CDirDialog browser;
    // A root that does not exist makes Browse return false before a dialog opens, which is why the
    // answer below must stay unused.
    browser.m_root = "/no/such/folder/anywhere";
    kvltest::FileDialogAnswer never([](QFileDialog& f) { static_cast<QDialog&>(f).reject(); });
    EXPECT_FALSE(browser.Browse(nullptr));
    EXPECT_FALSE(never.Shown());
    CDirDialog other;
    // Set beforehand, to show that Cancel does not clear or replace an earlier path.
    other.m_path = "kept";
    kvltest::FileDialogAnswer cancel([](QFileDialog& f) { static_cast<QDialog&>(f).reject(); });
    EXPECT_FALSE(other.Browse(nullptr));
    EXPECT_EQ(other.m_path, CString("kept"));
}

TEST(DirDialogTest, TheSelectionDecidesWhetherOkIsAllowed)
{
    QTemporaryDir top;
    ASSERT_TRUE(QDir(top.path()).mkpath("locked"));
    RefusingDirDialog browser;
    browser.m_statusText = true;
    browser.m_initial = CString::FromQString(top.path());
    // The three flags start with the opposite of what is expected, so the test fails if the
    // callback never runs.
    bool enabledOnTop = false;
    bool enabledOnLocked = true;
    bool stillOpen = false;
    kvltest::FileDialogAnswer answer([&](QFileDialog& f) {
        auto* buttons = f.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        enabledOnTop = buttons->button(QDialogButtonBox::Open)->isEnabled();
        // Selecting the folder makes the browser ask OnSelectionChange, which switches the button
        // off for this path.
        f.selectFile(QDir(top.path()).filePath("locked"));
        enabledOnLocked = buttons->button(QDialogButtonBox::Open)->isEnabled();
        // Even when asked directly, OK is refused for it.
        static_cast<QDialog&>(f).accept();
        stillOpen = f.isVisible();
        // The refused accept left the dialog open, so this is what lets Browse return, with false.
        static_cast<QDialog&>(f).reject();
    });
    EXPECT_FALSE(browser.Browse(nullptr));
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(enabledOnTop);
    EXPECT_FALSE(enabledOnLocked);
    // At least one question for the top folder and one for the locked one; further calls are
    // allowed, so the count is a lower limit.
    EXPECT_GE(browser.asked, 2);
}

} // namespace
