// The object data dialog: its rows read as properties, the steps of colours,
// pens, flags, vertices and a program curve's values, the drawing following
// each step, and the values refused (a step outside its range, a vertex of a
// dependent shape, a value the program cannot take).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <QLineEdit>

#include "DialogRunner.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "core/ListRows.h"
#include "dialogs/DataDlg.h"
#include "dialogs/ListHit.h"
#include "figures/ProgramCurve.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/ListBox.h"
#include "support/FigureTest.h"
#include "support/ProgramCurvePlot.h"

using dialogtest::RunDialog;
using kvltest::Messages;

namespace {

class DataDlgTest : public kvltest::FigureTest {
protected:
    void TearDown() override
    {
        m_doc.reset(); // the curves let their programs go
        kvltest::FigureTest::TearDown();
    }
    // Returns the first row that begins with start, or -1. The prefix has to be long enough to be
    // unique: "Blue " with its space skips "BlueFill", which "Blue" alone could hit.
    static int RowStarting(CListBox* list, const char* start)
    {
        for (int row = 0; row < list->GetCount(); ++row)
            if (list->GetText(row).ToUtf8().rfind(start, 0) == 0)
                return row;
        return -1;
    }
    // The dialog on obj; inside, each step of steps selects the row that
    // starts with its text and steps it, then check runs.
    struct StepOn {
        const char* row;
        int delta;
    };
    static CListBox* Rows(CDataDlg& dialog) { return dialog.ListBoxOf(kDataListId); }
    static bool Select(CDataDlg& dialog, const char* start)
    {
        const int row = RowStarting(Rows(dialog), start);
        if (row < 0)
            return false;
        // Moving the selection and telling the dialog about it are two calls here; the tests step
        // a row after both.
        Rows(dialog)->SetCurSel(row);
        dialog.OnSelectRow();
        return true;
    }
    // Compiles text as a registered program and runs its function s; the
    // program curve it plotted last.
    CProgMulPol* Plot(const std::string& text) { return PlotProgramCurve(m_doc.get(), "datatest", text); }
    // Reads the right end of the plotted curve: the last point of its last component. The curve
    // needs at least one component with a point, or the indexes become -1.
    static double LastX(CProgMulPol* curve)
    {
        const Compo* c = curve->GetCompo(curve->GetCompoCount() - 1);
        return c->m_points[c->m_count - 1].x;
    }
};

TEST_F(DataDlgTest, RowsReadAsPropertiesWithTheirValues)
{
    struct Case {
        const char* text;
        // The row's item data picks the coordinate or the interval end: 0 or 1. For point and
        // interval rows that parse as properties it comes back as intValue, so "pnt-1 y" with data
        // 1 expects 1.
        DWORD_PTR data;
        // Being read as a property and being steppable are separate: "pnt-7 x" parses fully, but
        // the shape has only three points, so it cannot be stepped.
        bool steppable; // on a free shape with three points
        int code;
        int pointIndex;
        int intValue;
        double realValue;
        // The text in front of the value, spaces included. It stays empty for rows that do not
        // parse as a property.
        const char* namePart;
    };
    const Case cases[] = {
        {"pnt-2 x =  -1.500000", 0, true, kPropPoint, 2, 0, -1.5, "pnt-2 x =  "},
        {"pnt-1 y =  4.250000", 1, true, kPropPoint, 1, 1, 4.25, "pnt-1 y =  "},
        // Dependent rows, headings and rows of other names are not stepped.
        {"pnt-2 x :  -1.500000", 0, false, kPropPoint, 2, -1, 0, ""},
        {"pnt-7 x =  1.000000", 0, false, kPropPoint, 7, 0, 1, "pnt-7 x =  "},
        {"----- POINTS -----", 0, false, kPropNone, -1, -1, 0, ""},
        {"Kind  :  Segment", 0, false, kPropNone, -1, -1, 0, ""},
        {"Red  =  255", 0, true, kPropRed, -1, 255, 0, "Red  =  "},
        {"BlueFill  =  7", 0, true, kPropBlueFill, -1, 7, 0, "BlueFill  =  "},
        {"thickness  =  1", 0, true, kPropThickness, -1, 1, 0, "thickness  =  "},
        {"style  =  -2", 0, true, kPropStyle, -1, -2, 0, "style  =  "},
        {"ColorFrame  =  1", 0, true, kPropColorFrame, -1, 1, 0, "ColorFrame  =  "},
        {"InterPnts  =  100", 0, true, kPropInterPoints, -1, 100, 0, "InterPnts  =  "},
        {"interv-0 a  =  -8.000000", 1, true, kPropInterval, 0, 1, -8, "interv-0 a  =  "},
        // No object lists these: shown, never stepped.
        {"rotation  =  0.500000", 0, false, kPropRotation, -1, 0, 0.5, "rotation  =  "},
        {"useDefault  =  1", 0, false, kPropUseDefault, -1, 1, 0, "useDefault  =  "},
        // An angle row with a vertex number is no property at all.
        {"angle-1  =  30", 0, false, kPropAngle, 1, -1, 0, ""},
    };
    CShapeObj* shape = NewShape(kPoly, Ccmplx(1, 1));
    shape->NewPointArray(3);
    for (const Case& c : cases) {
        CListBox list;
        // Puts the row under test at index 1, so a reader that always took row 0 would fail.
        list.AddString(CString("above"));
        const int row = list.AddString(CString::FromUtf8(c.text));
        list.SetItemData(row, c.data);
        CListHit hit;
        // SelectRow parses the text and fills the fields; IsSteppable then judges that result
        // against the shape.
        hit.SelectRow(&list, row);
        EXPECT_EQ(hit.IsSteppable(shape), c.steppable) << c.text;
        EXPECT_EQ(hit.m_code, c.code) << c.text;
        EXPECT_EQ(hit.m_pointIndex, c.pointIndex) << c.text;
        EXPECT_EQ(hit.m_intValue, c.intValue) << c.text;
        EXPECT_DOUBLE_EQ(hit.m_realValue, c.realValue) << c.text;
        EXPECT_EQ(hit.m_namePart.ToUtf8(), c.namePart) << c.text;
        // The same row again is not read again: steps keep accumulating.
        hit.m_intValue = 12345;
        // Reading the text again would put the old number back, for example 255 in "Red  =  255",
        // and lose the steps taken since.
        hit.SelectRow(&list, row);
        EXPECT_EQ(hit.m_intValue, 12345) << c.text;
    }
}

TEST_F(DataDlgTest, ColourPenAndFlagStepsWrapAndTheShapeFollows)
{
    // One case: before sets the starting state, the row is stepped steps times by delta, then
    // after checks the shape and newText the whole row.
    struct Case {
        const char* row;
        int delta;
        int steps;
        std::function<void(CShapeObj*)> before;
        std::function<bool(CShapeObj*)> after;
        const char* newText;
    };
    // Colour parts wrap within 0 to 255, so 255 + 1 gives 0 and 0 - 1 gives 255. Thickness wraps
    // within 1 to 255 and skips 0, and style 4 goes on to 0. A flag toggles whatever the
    // direction, so two steps bring Transparent back to 0.
    const Case cases[] = {
        {"Red ", 1, 1, [](CShapeObj* s) { s->m_pen.lopnColor = RGB(255, 10, 20); },
         [](CShapeObj* s) { return s->m_pen.lopnColor == RGB(0, 10, 20); }, "Red  =  0"},
        {"Red ", -1, 1, [](CShapeObj* s) { s->m_pen.lopnColor = RGB(0, 10, 20); },
         [](CShapeObj* s) { return s->m_pen.lopnColor == RGB(255, 10, 20); }, "Red  =  255"},
        {"Blue ", 1, 3, [](CShapeObj* s) { s->m_pen.lopnColor = RGB(1, 2, 3); },
         [](CShapeObj* s) { return s->m_pen.lopnColor == RGB(1, 2, 6); }, "Blue  =  6"},
        {"GreenFill ", -1, 1, [](CShapeObj* s) { s->m_brush.lbColor = RGB(9, 0, 9); },
         [](CShapeObj* s) { return s->m_brush.lbColor == RGB(9, 255, 9); }, "GreenFill  =  255"},
        {"thickness ", -1, 1, [](CShapeObj* s) { s->m_pen.lopnWidth.x = 1; },
         [](CShapeObj* s) { return s->m_pen.lopnWidth.x == 255; }, "thickness  =  255"},
        {"thickness ", 1, 1, [](CShapeObj* s) { s->m_pen.lopnWidth.x = 255; },
         [](CShapeObj* s) { return s->m_pen.lopnWidth.x == 1; }, "thickness  =  1"},
        {"style ", 1, 1, [](CShapeObj* s) { s->m_pen.lopnStyle = 4; s->m_pen.lopnWidth.x = 1; },
         [](CShapeObj* s) { return s->m_pen.lopnStyle == 0; }, "style  =  0"},
        // A dashed style on a wide pen makes the pen one pixel wide.
        {"style ", 1, 1, [](CShapeObj* s) { s->m_pen.lopnStyle = 0; s->m_pen.lopnWidth.x = 3; },
         [](CShapeObj* s) { return s->m_pen.lopnStyle == 1 && s->m_pen.lopnWidth.x == 1; }, "style  =  1"},
        // Down toggles as up does.
        {"ColorFrame ", -1, 1, [](CShapeObj* s) { s->m_hasFrame = 1; },
         [](CShapeObj* s) { return s->m_hasFrame == 0; }, "ColorFrame  =  0"},
        {"Transparent ", -1, 2, [](CShapeObj* s) { s->m_transparent = 0; },
         [](CShapeObj* s) { return s->m_transparent == 0; }, "Transparent  =  0"},
    };
    for (const Case& c : cases) {
        // A new circle for each case, so that one case's pen and flags do not leak into the next.
        CShapeObj* circle = NewShape(kCircle, Ccmplx(120, -40));
        circle->NewPointArray(2);
        circle->m_pts[0] = Ccmplx(120, -40);
        circle->m_pts[1] = Ccmplx(125, -40);
        // Must run before the dialog is opened, since the rows are expected to start from these
        // values.
        c.before(circle);
        CDataDlg dialog(circle, nullptr);
        RunDialog(dialog, [&](CZelDialog&, QDialog&) {
            // A failed ASSERT returns from this lambda only; the checks after RunDialog still run.
            ASSERT_TRUE(Select(dialog, c.row)) << c.row;
            EXPECT_TRUE(dialog.GetDlgItem(kDataUpDownId)->isEnabled()) << c.row;
            for (int i = 0; i < c.steps; ++i)
                dialog.OnStep(c.delta);
            EXPECT_TRUE(c.after(circle)) << c.row << c.delta;
            // Looked up again after the steps, because the row's text has changed and an old index
            // need not hold.
            const int row = RowStarting(Rows(dialog), c.row);
            ASSERT_GE(row, 0) << c.row;
            EXPECT_EQ(Rows(dialog)->GetText(row).ToUtf8(), c.newText);
            // The selection must stay on the stepped row, or the next step would go to another
            // property.
            EXPECT_EQ(Rows(dialog)->GetCurSel(), row);
        });
        // Stepping edits the object that was passed in; it does not replace it.
        EXPECT_EQ(dialog.GetObject(), circle);
    }
    // Covers all cases at once: a wrap at the end of a range is a normal step and not a refusal.
    EXPECT_TRUE(Messages().beeps.empty());
}

TEST_F(DataDlgTest, AVertexStepMovesAFreeShapeAtEverySize)
{
    for (const double size : {1e-3, 1.0, 1e4}) {
        // The position grows with the size but never sits at the origin: size 1 gives (20, -7) and
        // size 1e4 gives (30017, -20005).
        const Ccmplx far(3 * size + 17, -2 * size - 5);
        CShapeObj* segment = NewShape(kSegment, far);
        segment->NewPointArray(2);
        segment->m_pts[0] = far;
        segment->m_pts[1] = far + Ccmplx(size, size / 2);
        // Copied before the dialog runs, because the steps change the vertex itself.
        const Ccmplx start = segment->m_pts[1];
        CDataDlg dialog(segment, nullptr);
        RunDialog(dialog, [&](CZelDialog&, QDialog&) {
            // Setting the text is not enough; the change notification after it makes the dialog
            // take over the new step.
            dialog.SetItemText(kDataStepId, CString("0.25"));
            dialog.OnCommand(kDataStepId, kNotifyChanged);
            ASSERT_TRUE(Select(dialog, "pnt-1 y"));
            // Two steps up and one down, so a sign that was ignored would end at 0.75 instead of
            // 0.25.
            dialog.OnStep(1);
            dialog.OnStep(1);
            dialog.OnStep(-1);
        });
        CMyObj* moved = dialog.GetObject();
        ASSERT_NE(moved, nullptr);
        // One step of 0.25 up in y; x and the other vertex stay.
        const double tolerance = 1e-12 * (std::abs(far.x) + std::abs(far.y) + size);
        // The tolerance follows the coordinates, as rounding does: for size 1 it is 1e-12 * (20 +
        // 7 + 1). There y goes from -6.5 to -6.25.
        EXPECT_NEAR(moved->GetPoint(1).y, start.y + 0.25, tolerance) << size;
        EXPECT_NEAR(moved->GetPoint(1).x, start.x, tolerance) << size;
        EXPECT_NEAR(moved->GetPoint(0).x, far.x, tolerance) << size;
    }
}

TEST_F(DataDlgTest, VertexRowsOfAFreeShapeReadAsSteppableAndOfADependentOneAsShown)
{
    for (const double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx far(3 * size + 17, -2 * size - 5);
        CShapeObj* master = NewShape(kPoint, far);
        CShapeObj* dependent = NewShape(kPoint, far + Ccmplx(size, -size));
        // The scheme makes the second point depend on the first, which turns its vertex rows from
        // '=' into ':'.
        ASSERT_NE(NewScheme(master, dependent, kMiddle, nullptr), nullptr);
        CShapeObj* free = NewShape(kSegment, far);
        free->NewPointArray(2);
        free->m_pts[0] = far;
        free->m_pts[1] = far + Ccmplx(size, size / 2);
        struct Case {
            CShapeObj* shape;
            char separator;
        };
        // The base of a construction is as free as a shape outside one.
        for (const Case& c : {Case{free, '='}, Case{master, '='}, Case{dependent, ':'}}) {
            CStringArray rows;
            // Asks the shape for its rows directly, so the text is checked apart from the dialog
            // that shows it.
            c.shape->GetInfo(rows);
            for (int i = 0; i < c.shape->GetPointCount(0); ++i) {
                CString x;
                CString y;
                x.Format("pnt-%d x", i);
                y.Format("pnt-%d y", i);
                bool foundX = false;
                bool foundY = false;
                for (int row = 0; row < rows.GetSize(); ++row) {
                    // Compares whole rows, so the name, the separator and the value must all be
                    // right in one row. The order of the rows does not matter.
                    foundX = foundX || rows[row] == ListRowDoubleText(x, c.separator, c.shape->m_pts[i].x);
                    foundY = foundY || rows[row] == ListRowDoubleText(y, c.separator, c.shape->m_pts[i].y);
                }
                EXPECT_TRUE(foundX) << x.ToUtf8() << " with " << c.separator;
                EXPECT_TRUE(foundY) << y.ToUtf8() << " with " << c.separator;
            }
            // The dialog reads the rows as they say.
            CDataDlg dialog(c.shape, nullptr);
            RunDialog(dialog, [&](CZelDialog&, QDialog&) {
                ASSERT_TRUE(Select(dialog, "pnt-0 x"));
                // Links the two halves: the separator that the shape writes decides whether the
                // dialog enables the up-down.
                EXPECT_EQ(dialog.GetDlgItem(kDataUpDownId)->isEnabled(), c.separator == '=');
            });
        }
    }
}

TEST_F(DataDlgTest, WrongValuesGiveAMessageOrABeepAndChangeNothing)
{
    // A vertex of a dependent shape: the up-down is off and a step beeps.
    CShapeObj* master = NewShape(kPoint, Ccmplx(1, 2));
    CShapeObj* dependent = NewShape(kPoint, Ccmplx(3, 4));
    ASSERT_NE(NewScheme(master, dependent, kMiddle, nullptr), nullptr);
    {
        CDataDlg dialog(dependent, nullptr);
        RunDialog(dialog, [&](CZelDialog&, QDialog&) {
            ASSERT_TRUE(Select(dialog, "pnt-0 x"));
            EXPECT_FALSE(dialog.GetDlgItem(kDataUpDownId)->isEnabled());
            // Called directly, past the disabled control, to show that the step itself is refused
            // too.
            dialog.OnStep(1);
        });
        // Exact comparison is right here, as the coordinate must not have been touched at all.
        EXPECT_EQ(dependent->GetPoint(0).x, 3);
        EXPECT_EQ(Messages().beeps.size(), 1u);
    }
    // A step outside 0.000001 .. 10: OK shows the range and the dialog stays.
    CShapeObj* free = NewShape(kPoint, Ccmplx(5, 6));
    free->NewPointArray(1);
    free->m_pts[0] = Ccmplx(5, 6);
    // One value above the range and two below it; zero would make a step do nothing and -1 would
    // reverse it.
    for (const char* text : {"20", "0", "-1"}) {
        // Cleared for each text, so that exactly one message can be expected below.
        Messages().Clear();
        CDataDlg dialog(free, nullptr);
        // Noted while the dialog runs, since the window's visibility after the end says nothing
        // about the OK click.
        bool stayed = false;
        const auto run = RunDialog(dialog, [&](CZelDialog&, QDialog& window) {
            dialog.SetItemText(kDataStepId, CString(text));
            dialog.OnCommand(kDataStepId, kNotifyChanged);
            dialog.OnCommand(IDOK, kNotifyClicked);
            stayed = window.isVisible();
            EXPECT_TRUE(Select(dialog, "pnt-0 x"));
            // Ends the dialog with a result other than IDOK, so the check on run.result also shows
            // that OK did not close it.
            dialog.EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(stayed) << text;
        EXPECT_EQ(run.result, IDCANCEL) << text;
        ASSERT_EQ(Messages().messages.size(), 1u) << text;
        // The message must name the upper limit; the rest of its wording is left open.
        EXPECT_NE(Messages().LastText().ToUtf8().find("10"), std::string::npos) << Messages().LastText().ToUtf8();
        EXPECT_EQ(free->GetPoint(0), Ccmplx(5, 6));
    }
    // A step that is no number keeps the step there was.
    CDataDlg dialog(free, nullptr);
    RunDialog(dialog, [&](CZelDialog&, QDialog&) {
        dialog.SetItemText(kDataStepId, CString("abc"));
        dialog.OnCommand(kDataStepId, kNotifyChanged);
        // 0.01 is the step a new dialog starts with, so the unreadable text has changed nothing.
        EXPECT_DOUBLE_EQ(dialog.GetStep(), 0.01);
    });
}

TEST_F(DataDlgTest, AProgramCurvesValuesStepAndTheCurveFollows)
{
    // The arguments after the function are the number of points, 20, then the interval from -2.0
    // to the global a. The end is thus tied to a variable and the start to a literal, and the two
    // are stepped through different rows.
    CProgMulPol* curve = Plot("double a = 1.5; double sq( double x ) { return x * x; } "
                              "void s( ) { plot( sq, 20, -2.0, a ); return; }");
    ASSERT_NE(curve, nullptr);
    // Confirms the starting point: the last sample lies at a, which is 1.5.
    ASSERT_NEAR(LastX(curve), 1.5, 1e-9);
    CDataDlg dialog(curve, nullptr);
    RunDialog(dialog, [&](CZelDialog&, QDialog&) {
        dialog.SetItemText(kDataStepId, CString("0.5"));
        dialog.OnCommand(kDataStepId, kNotifyChanged);
        // The global the interval ends at: the curve is sampled again to it
        // and the plot row shows the new end.
        ASSERT_TRUE(Select(dialog, "glb  a"));
        dialog.OnStep(1);
        EXPECT_NEAR(LastX(curve), 2.0, 1e-9);
        // Exact, since 1.5, 0.5 and their sum are all represented without rounding.
        EXPECT_EQ(curve->m_globals[0].GetDouble(), 2.0);
        // A step on one row must also refresh the rows that depend on it, here the interval's end.
        const int plotRow = RowStarting(Rows(dialog), "interv-0 b");
        ASSERT_GE(plotRow, 0);
        EXPECT_NE(Rows(dialog)->GetText(plotRow).Find(CString("2.000000")), -1)
            << Rows(dialog)->GetText(plotRow).ToUtf8();
        EXPECT_NE(Rows(dialog)->GetText(RowStarting(Rows(dialog), "glb  a")).Find(CString("2.000000")), -1);
        // The interval's start, a literal, steps on its own.
        ASSERT_TRUE(Select(dialog, "interv-0 a"));
        // From -2.0 by 0.5 to -1.5, seen in the first sample of the curve.
        dialog.OnStep(1);
        EXPECT_NEAR(curve->GetCompo(0)->m_points[0].x, -1.5, 1e-9);
        // The points never go below ten.
        ASSERT_TRUE(Select(dialog, "InterPnts"));
        // Fifteen steps of one would take 20 down to 5; the value has to stop at 10 on the way.
        for (int i = 0; i < 15; ++i)
            dialog.OnStep(-1);
        // Checks the stored argument, and the next line the row, so the list cannot show a limit
        // that the curve ignores.
        EXPECT_EQ(curve->m_arguments[0].GetInt(), 10);
        EXPECT_EQ(Rows(dialog)->GetText(Rows(dialog)->GetCurSel()).ToUtf8(), "InterPnts  =  10");
    });
}

TEST_F(DataDlgTest, AValueTheProgramCannotTakeIsReportedAndGivenBack)
{
    // The number of points is computed from n, so the starting value n = 1 gives 10 / 1 = 10, and
    // n = 0 makes the division fail.
    CProgMulPol* curve = Plot("int n = 1; double f( double x ) { return x; } "
                              "void s( ) { plot( f, 10 / n, -1.0, 1.0 ); return; }");
    ASSERT_NE(curve, nullptr);
    // Kept to show that the failed run did not leave a half-changed argument behind.
    const int before = curve->m_arguments[0].GetInt();
    CDataDlg dialog(curve, nullptr);
    RunDialog(dialog, [&](CZelDialog&, QDialog&) {
        ASSERT_TRUE(Select(dialog, "glb  n"));
        // Drops earlier messages, so that one found below comes from the step.
        Messages().Clear();
        dialog.OnStep(-1); // n = 0: the plot's 10 / n fails
        EXPECT_FALSE(Messages().messages.empty());
        // Both the global and the argument computed from it must be back, or the program and its
        // curve would disagree.
        EXPECT_EQ(curve->m_globals[0].GetInt(), 1);
        EXPECT_EQ(curve->m_arguments[0].GetInt(), before);
    });
}

TEST_F(DataDlgTest, CopyGoesOnWithACopyAndTheAxesAreNotCopied)
{
    CShapeObj* circle = NewShape(kCircle, Ccmplx(2, 2));
    circle->NewPointArray(2);
    circle->m_pts[1] = Ccmplx(3, 2);
    // Taken before the dialog runs, so that the copy shows as exactly one more object.
    const int count = m_doc->m_objects.GetCount();
    CDataDlg dialog(circle, nullptr);
    RunDialog(dialog, [&](CZelDialog&, QDialog&) {
        // The order matters: after Copy the dialog works on the new object, so the row selected
        // next belongs to it.
        dialog.OnCommand(kDataCopyButton, kNotifyClicked);
        ASSERT_TRUE(Select(dialog, "Red "));
        dialog.OnStep(1);
    });
    // Checked first with ASSERT, since the comparisons below make no sense if the dialog still
    // holds the original.
    ASSERT_NE(dialog.GetObject(), circle);
    EXPECT_EQ(m_doc->m_objects.GetCount(), count + 1);
    // The copy is appended at the end of the document's list.
    EXPECT_EQ(m_doc->m_objects.GetTail(), dialog.GetObject());
    // The step went to the copy.
    EXPECT_NE(static_cast<CShapeObj*>(dialog.GetObject())->m_pen.lopnColor, circle->m_pen.lopnColor);

    CShapeObj* axes = NewShape(kAxes, Ccmplx());
    // Starts the beep count afresh, so the single beep expected below belongs to the axes.
    Messages().Clear();
    CDataDlg axesDialog(axes, nullptr);
    RunDialog(axesDialog, [&](CZelDialog&, QDialog&) { axesDialog.OnCommand(kDataCopyButton, kNotifyClicked); });
    // Copy is refused for axes: the dialog keeps its object and beeps instead.
    EXPECT_EQ(axesDialog.GetObject(), axes);
    EXPECT_EQ(Messages().beeps.size(), 1u);
}

TEST_F(DataDlgTest, WithoutADocumentNothingRuns)
{
    CShapeObj* circle = NewShape(kCircle, Ccmplx(2, 2));
    // Either argument missing is enough to return 0, with an object but no document and the other
    // way round.
    EXPECT_EQ(ShowObjectDataDialog(circle, nullptr), 0);
    EXPECT_EQ(ShowObjectDataDialog(nullptr, m_doc.get()), 0);
}

} // namespace
