// A hide control's "Κρυφά Αντικείμενα" as a user steps through it: the set
// hidden while the dialog runs, the chosen row shown, members taken out one
// by one or all, and the set as the control had it after OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QListWidget>
#include <string>
#include <vector>

#include "DialogProbe.h"
#include "ShellTestSupport.h"
#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "dialogs/HiddenDataDlg.h"
#include "dialogs/UpDownCtrl.h"
#include "document/KorvalineDoc.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "shell/ContextMenu.h"
#include "shell/MainFrame.h"
#include "textobjects/HideCtrl.h"
#include "view/KorvalineView.h"

namespace {

using shelltest::Click;
using shelltest::DialogControl;
using shelltest::WhileModal;

// Runs the hidden objects dialog on a hide control that holds three named points, and watches
// which points are visible at each step. SetUp builds the drawing, the points and the control; the
// tests then open the dialog inside WhileModal, and the callback works its list, spin and buttons
// as a user would. Hidden() reads the state of the points themselves, while Rows() reads the
// dialog's list, so the effect on the drawing and the content of the list are checked apart.
// Snapshots taken in the callback are compared after the dialog has closed.
class HiddenDataDialogTest : public shelltest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_doc = m_frame->NewDrawing();
        ASSERT_NE(m_doc, nullptr);
        m_view = m_doc->GetFirstView();
        for (const char* name : {"A", "B", "C"}) {
            // The vector grows by one on each pass, so A, B and C get 0, 1 and 2 as first
            // coordinate and do not coincide.
            const Ccmplx at(static_cast<double>(m_points.size()), 1.0);
            CMyObj* point = CreateObjectOfKind(kPoint, &at, 0);
            ASSERT_NE(point, nullptr);
            point->m_name = name;
            m_doc->AddObject(point);
            m_points.push_back(point);
        }
        m_control = CreateHideCtrl();
        ASSERT_NE(m_control, nullptr);
        for (CMyObj* point : m_points)
            m_control->AddHiddenObject(m_doc, point, false);
        // The expectations below count on a set that exists and is hidden before the dialog opens,
        // so SetUp stops here if either does not hold.
        ASSERT_NE(m_control->GetSetRecord(), nullptr);
        ASSERT_EQ(m_control->m_state, kHideStateHidden);
    }
    void TearDown() override
    {
        // A failed assertion in SetUp can leave m_doc null, and TearDown is still called then.
        if (m_doc != nullptr)
            m_doc->SetModifiedFlag(FALSE);
        MainWindowTest::TearDown();
    }
    // The result follows m_points, not the rows of the list: index 0 is A, 1 is B, 2 is C. A point
    // taken out of the set keeps its place here and can still be checked.
    std::vector<bool> Hidden() const
    {
        std::vector<bool> out;
        for (CMyObj* point : m_points)
            out.push_back(point->IsHidden());
        return out;
    }
    static std::vector<std::string> Rows(QDialog& dialog)
    {
        std::vector<std::string> out;
        auto* list = DialogControl<QListWidget>(dialog, CHiddenDataDlg::kSetList);
        // The null test in the loop condition turns a list that was not found into an empty result
        // instead of a crash.
        for (int i = 0; list != nullptr && i < list->count(); ++i)
            out.push_back(list->item(i)->text().toStdString());
        return out;
    }
    // Builds the expected row text from the kind's own Greek name, an underscore and the label, so
    // the name is not spelled out a second time in the tests.
    static std::string Row(const char* label)
    {
        CString kind;
        GetKindGreekName(kPoint, kind);
        return kind.ToUtf8() + "_" + label;
    }

    CKorvalineDoc* m_doc = nullptr;
    CKorvalineView* m_view = nullptr;
    std::vector<CMyObj*> m_points;
    CHideCtrl* m_control = nullptr;
};

TEST_F(HiddenDataDialogTest, StepsThroughTheSetShowingOneMemberAndRemovesTheChosenOne)
{
    std::vector<std::vector<bool>> seen;
    std::vector<std::string> rows, rowsAfterRemove;
    const bool shown = WhileModal([&] { RunHiddenDataDialog(m_control, m_view); }, [&](QDialog& dialog) {
        rows = Rows(dialog);
        // Taken before any input: with no row chosen yet, the whole set is hidden.
        seen.push_back(Hidden());
        // Down from the start: row n - 2.
        DialogControl<CUpDownCtrl>(dialog, CHiddenDataDlg::kSpin)->Press(-1);
        seen.push_back(Hidden());
        // Up twice goes round the end to the first row.
        DialogControl<CUpDownCtrl>(dialog, CHiddenDataDlg::kSpin)->Press(1);
        DialogControl<CUpDownCtrl>(dialog, CHiddenDataDlg::kSpin)->Press(1);
        // From row 1 the first press goes to row 2 and the second wraps to row 0, so A is now the
        // visible point and B is hidden again.
        seen.push_back(Hidden());
        DialogControl<QListWidget>(dialog, CHiddenDataDlg::kSetList)->setCurrentRow(2);
        seen.push_back(Hidden());
        Click(dialog, CHiddenDataDlg::kRemoveButton);
        rowsAfterRemove = Rows(dialog);
        seen.push_back(Hidden());
        Click(dialog, IDOK);
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(rows, (std::vector<std::string>{Row("A"), Row("B"), Row("C")}));
    // Must be fatal: the lines below index up to seen[4], which would run past the end if the
    // callback had stopped early.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], (std::vector<bool>{true, true, true}));
    EXPECT_EQ(seen[1], (std::vector<bool>{true, false, true}));
    EXPECT_EQ(seen[2], (std::vector<bool>{false, true, true}));
    EXPECT_EQ(seen[3], (std::vector<bool>{true, true, false}));
    // C left the set and shows; the row before it, B, is current.
    EXPECT_EQ(rowsAfterRemove, (std::vector<std::string>{Row("A"), Row("B")}));
    EXPECT_EQ(seen[4], (std::vector<bool>{true, false, false}));
    // OK: the set hidden again, as the control had it.
    EXPECT_EQ(Hidden(), (std::vector<bool>{true, true, false}));
    // The removal reached the control's own record, not just the list in the dialog: of three
    // members, A and B remain.
    EXPECT_EQ(m_control->GetSetRecord()->m_masters.GetCount(), 2);
}

// The list takes the focus as the dialog opens, which makes no row current:
// one step down over five rows shows row 3, and only it.
TEST_F(HiddenDataDialogTest, TheFocusOfTheListMakesNoRowCurrent)
{
    // D and E bring the set to five, so a step down from the start lands on 5 - 2 = 3, a row
    // clearly apart from the first.
    for (const char* name : {"D", "E"}) {
        const Ccmplx at(static_cast<double>(m_points.size()), 1.0);
        CMyObj* point = CreateObjectOfKind(kPoint, &at, 0);
        ASSERT_NE(point, nullptr);
        point->m_name = name;
        m_doc->AddObject(point);
        m_points.push_back(point);
        m_control->AddHiddenObject(m_doc, point, false);
    }
    std::vector<bool> afterFocus, afterDown;
    // currentRow() gives -1 when no row is current, so -2 can only mean that the callback never
    // got as far as reading it.
    int row = -2;
    ASSERT_TRUE(WhileModal([&] { RunHiddenDataDialog(m_control, m_view); }, [&](QDialog& dialog) {
        auto* list = DialogControl<QListWidget>(dialog, CHiddenDataDlg::kSetList);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 5);
        list->setFocus(Qt::TabFocusReason);
        // setFocus brings a focus event only if the window is active, which a test run cannot
        // count on, so the event is also sent straight to the list.
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(list, &focus);
        afterFocus = Hidden();
        DialogControl<CUpDownCtrl>(dialog, CHiddenDataDlg::kSpin)->Press(-1);
        afterDown = Hidden();
        row = list->currentRow();
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(afterFocus, (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(afterDown, (std::vector<bool>{true, true, true, false, true}));
    EXPECT_EQ(row, 3);

    // The row the focus made current, chosen (as a click on it chooses it),
    // is shown.
    std::vector<bool> afterChoice;
    // The first run ended with OK, which hid the whole set again, so the one visible point in this
    // run comes from the choice alone.
    ASSERT_TRUE(WhileModal([&] { RunHiddenDataDialog(m_control, m_view); }, [&](QDialog& dialog) {
        auto* list = DialogControl<QListWidget>(dialog, CHiddenDataDlg::kSetList);
        ASSERT_NE(list, nullptr);
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(list, &focus);
        ASSERT_NE(list->currentItem(), nullptr);
        // The item is already current after the focus event, so only its selection changes; that
        // is what has to show row 0, the point A.
        list->currentItem()->setSelected(true);
        afterChoice = Hidden();
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(afterChoice, (std::vector<bool>{false, true, true, true, true}));
}

TEST_F(HiddenDataDialogTest, ClosedWithoutOkTheLastShownStaysAndRemoveAllEmptiesTheSet)
{
    ASSERT_TRUE(WhileModal([&] { RunHiddenDataDialog(m_control, m_view); }, [&](QDialog& dialog) {
        DialogControl<QListWidget>(dialog, CHiddenDataDlg::kSetList)->setCurrentRow(0);
        // Rejecting skips the step that OK takes to hide the set again, so A, shown by choosing
        // row 0, stays visible after the dialog is gone.
        dialog.reject();
    }));
    EXPECT_EQ(Hidden(), (std::vector<bool>{false, true, true}));

    ASSERT_TRUE(WhileModal([&] { RunHiddenDataDialog(m_control, m_view); }, [&](QDialog& dialog) {
        Click(dialog, CHiddenDataDlg::kRemoveAllButton);
        EXPECT_TRUE(Rows(dialog).empty());
        // An empty list ignores the spin.
        DialogControl<CUpDownCtrl>(dialog, CHiddenDataDlg::kSpin)->Press(-1);
        Click(dialog, IDOK);
    }));
    // OK hides the members of the set, and none are left, so all three points stay visible.
    EXPECT_EQ(Hidden(), (std::vector<bool>{false, false, false}));
}

TEST_F(HiddenDataDialogTest, TheControlsContextMenuOpensItAndOtherObjectsIgnoreIt)
{
    std::vector<std::string> rows;
    EXPECT_TRUE(WhileModal([&] { RunObjectAction(kHiddenObjects, m_control, 1, 1, m_view); },
                           [&](QDialog& dialog) { rows = Rows(dialog); }));
    EXPECT_EQ(rows.size(), 3u);
    // A point is no hide control, so the same action opens no dialog and WhileModal returns false.
    EXPECT_FALSE(WhileModal([&] { RunObjectAction(kHiddenObjects, m_points[0], 1, 1, m_view); }, [](QDialog&) {}));
}

TEST_F(HiddenDataDialogTest, NothingRunsWithoutAViewOrASet)
{
    // The inner check looks at the return value 0 and the outer one at the absence of a dialog.
    // The three cases are a null view, a null control and a control to which nothing was added.
    EXPECT_FALSE(WhileModal([&] { EXPECT_EQ(RunHiddenDataDialog(m_control, nullptr), 0); }, [](QDialog&) {}));
    EXPECT_FALSE(WhileModal([&] { EXPECT_EQ(RunHiddenDataDialog(nullptr, m_view), 0); }, [](QDialog&) {}));
    CHideCtrl* empty = CreateHideCtrl();
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(WhileModal([&] { EXPECT_EQ(RunHiddenDataDialog(empty, m_view), 0); }, [](QDialog&) {}));
    EXPECT_EQ(Hidden(), (std::vector<bool>{true, true, true}));
}

} // namespace
