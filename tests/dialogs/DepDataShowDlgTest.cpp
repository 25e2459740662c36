// The dependency-record dialog: its window, its list and how it closes.
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "DialogRunner.h"
#include "core/KindIds.h"
#include "dialogs/DepDataShowDlg.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "support/DrawingTest.h"
#include "support/ListBoxRows.h"

using dialogtest::RunDialog;
using kvltest::DrawingTest;
using kvltest::RowsOf;
using Rows = std::vector<std::string>;

namespace {

// Each test opens a DepDataShowDlg on an object and looks at it from inside the RunDialog
// callback, because the Qt window exists only while the dialog runs. What the callback learns is
// copied into locals and checked afterwards. The tests that need a record call BuildMember first,
// since a and b start as null. The rows are read in two ways: from the Qt widget while it shows,
// and from the dialog's own list box, which still answers once the window is gone.
class DepDataShowDlgTest : public DrawingTest {
protected:
    // b built on a base shape a with the parameters 4, 9 and the point (0.5, 2).
    void BuildMember()
    {
        a = NewShape(kPoint);
        b = NewShape(kSegment);
        CVec<CVnt> params;
        params.Add(CVnt(4));
        params.Add(CVnt(9));
        params.Add(CVnt(Ccmplx(0.5, 2)));
        // A fatal assertion only returns from the function it stands in, which must therefore
        // return void; the calling test carries on after it.
        ASSERT_NE(NewScheme(a, b, kSegment, &params), nullptr);
    }

    // Reads the rows from the Qt widget itself, not through the dialog's list box, so the two can
    // be compared. A window with no list widget gives no rows.
    static Rows WidgetRows(QDialog& window)
    {
        Rows rows;
        auto* list = window.findChild<QListWidget*>();
        if (list == nullptr)
            return rows;
        for (int i = 0; i < list->count(); ++i)
            rows.push_back(list->item(i)->text().toStdString());
        return rows;
    }

    CShapeObj* a = nullptr;
    CShapeObj* b = nullptr;
};

// Four heading rows and then one row for each parameter, in the order BuildMember adds them: the
// three parameters make 4 + 3 = 7 rows. The point's coordinates are written with four decimals.
const Rows kMemberRows = {"Level  :  1",       "Dep-Kind  :  kSegment", "Masters  :  1", "Parameters  :  3",
                          "int :  4",          "int :  9",              "point :  Pnt(0.5000, 2.0000)"};

TEST_F(DepDataShowDlgTest, ShowsTheMemberRecordUnderItsTitle)
{
    BuildMember();
    DepDataShowDlg dialog(b);
    EXPECT_EQ(dialog.GetTemplateId(), 6060u);
    Rows shownRows;
    QString title;
    // The title and rows are copied out here because the window can't be read once the run has
    // ended.
    const auto run = RunDialog(dialog, [&](CZelDialog&, QDialog& window) {
        title = window.windowTitle();
        shownRows = WidgetRows(window);
    });
    EXPECT_TRUE(run.shown);
    EXPECT_EQ(title.toStdString(), "Παράμετροι εξάρτησης");
    EXPECT_EQ(shownRows, kMemberRows);
    EXPECT_EQ(RowsOf(dialog.GetListBox()), kMemberRows);
    EXPECT_EQ(dialog.GetListBox().GetHorizontalExtent(), 1024);
}

TEST_F(DepDataShowDlgTest, ObjectOutsideEverySchemeOrNoneOpensAnEmptyList)
{
    CShapeObj* loose = NewShape(kPoint);
    // The casts give both entries the type CMyObj*; a CShapeObj* beside a bare nullptr would not
    // deduce one list type.
    for (CMyObj* obj : {static_cast<CMyObj*>(loose), static_cast<CMyObj*>(nullptr)}) {
        SCOPED_TRACE(obj == nullptr ? "no object" : "object in no scheme");
        DepDataShowDlg dialog(obj);
        // Starts non-empty, so a callback that never ran can't pass for an empty list.
        Rows shownRows{"not read"};
        const auto run = RunDialog(dialog, [&](CZelDialog&, QDialog& window) { shownRows = WidgetRows(window); });
        EXPECT_TRUE(run.shown);
        EXPECT_TRUE(shownRows.empty());
        EXPECT_EQ(dialog.GetListBox().GetCount(), 0);
    }
}

TEST_F(DepDataShowDlgTest, OpeningAgainListsTheRecordOnce)
{
    BuildMember();
    DepDataShowDlg dialog(b);
    // The empty callback leaves the dialog open, so RunDialog closes it with IDOK. The second run
    // uses the same dialog object: rows added without clearing the first ones would make 14
    // instead of 7.
    RunDialog(dialog, [](CZelDialog&, QDialog&) {});
    Rows shownRows;
    RunDialog(dialog, [&](CZelDialog&, QDialog& window) { shownRows = WidgetRows(window); });
    EXPECT_EQ(shownRows, kMemberRows);
    EXPECT_EQ(RowsOf(dialog.GetListBox()), kMemberRows);
}

TEST_F(DepDataShowDlgTest, ClosesWithTheButtonOrKeyUsed)
{
    struct Case {
        const char* name;
        std::function<void(CZelDialog&, QDialog&)> close;
        int result;
    };
    // Makes a closing step that presses the button with this id. The id is captured by value
    // because the step is run long after click has returned.
    const auto click = [](int id) {
        return [id](CZelDialog& dialog, QDialog&) {
            auto* button = qobject_cast<QPushButton*>(dialog.GetDlgItem(id));
            ASSERT_NE(button, nullptr);
            button->click();
        };
    };
    const Case cases[] = {
        {"OK", click(IDOK), IDOK},
        {"cancel", click(IDCANCEL), IDCANCEL},
        {"escape", [](CZelDialog&, QDialog& window) { QTest::keyClick(&window, Qt::Key_Escape); }, IDCANCEL},
    };
    BuildMember();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DepDataShowDlg dialog(b);
        bool closedByCase = false;
        const auto run = RunDialog(dialog, [&](CZelDialog& d, QDialog& window) {
            c.close(d, window);
            // Read before the callback ends, as RunDialog then closes a dialog that is still open
            // with IDOK. Without this flag the OK case would pass even if its button did nothing.
            closedByCase = !window.isVisible();
        });
        EXPECT_TRUE(closedByCase);
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(dialog.GetDialog(), nullptr);
    }
}

TEST_F(DepDataShowDlgTest, ControlsSitInsideTheWindowWithoutOverlapping)
{
    BuildMember();
    DepDataShowDlg dialog(b);
    RunDialog(dialog, [](CZelDialog& d, QDialog& window) {
        auto* ok = qobject_cast<QPushButton*>(d.GetDlgItem(IDOK));
        auto* cancel = qobject_cast<QPushButton*>(d.GetDlgItem(IDCANCEL));
        auto* list = qobject_cast<QListWidget*>(d.GetDlgItem(DepDataShowDlg::kListId));
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(cancel, nullptr);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(ok->text().toStdString(), "OK");
        EXPECT_EQ(cancel->text().toStdString(), "Άκυρο");
        EXPECT_TRUE(ok->isDefault());

        // 212 x 135 dialog units: wider than tall.
        const QRect client = window.rect();
        EXPECT_GT(client.width(), client.height());
        const QWidget* controls[] = {ok, cancel, list};
        // A control's geometry is relative to its parent and the window's rect starts at (0, 0),
        // so the two compare directly for children of the window.
        for (const QWidget* control : controls)
            EXPECT_TRUE(client.contains(control->geometry())) << control->metaObject()->className();
        EXPECT_FALSE(ok->geometry().intersects(cancel->geometry()));
        EXPECT_FALSE(ok->geometry().intersects(list->geometry()));
        EXPECT_FALSE(cancel->geometry().intersects(list->geometry()));
    });
}

TEST_F(DepDataShowDlgTest, RowsScrollSidewaysOverTheExtent)
{
    BuildMember();
    DepDataShowDlg dialog(b);
    // A scroll bar's maximum can't be expected to be negative here, so -1 marks a range that was
    // never read.
    int scrollRange = -1;
    int viewportWidth = 0;
    RunDialog(dialog, [&](CZelDialog& d, QDialog&) {
        auto* list = qobject_cast<QListWidget*>(d.GetDlgItem(DepDataShowDlg::kListId));
        ASSERT_NE(list, nullptr);
        // The scroll range follows from the laid-out items. Forcing the layout and handling the
        // pending events brings it up to date before it is read.
        list->doItemsLayout();
        QCoreApplication::processEvents();
        viewportWidth = list->viewport()->width();
        scrollRange = list->horizontalScrollBar()->maximum();
    });
    ASSERT_GT(viewportWidth, 0);
    // The sum below holds only when the extent is wider than the view: a view of 300 pixels must
    // leave 1024 - 300 = 724 to scroll.
    ASSERT_LT(viewportWidth, 1024);
    EXPECT_EQ(scrollRange, 1024 - viewportWidth);
}

// No template is registered under id 1, so no window is made and DoModal returns -1 at once
// instead of waiting.
TEST(ZelDialogTest, UnknownTemplateDoesNotRun)
{
    CZelDialog dialog(1, nullptr);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.GetDialog(), nullptr);
}

} // namespace
