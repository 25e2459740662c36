// The triangle-from-elements dialog as a user meets it: chosen from the
// triangles' menu of the main window, typed into, switched between cases
// and units, confirmed or cancelled, and the triangles it leaves in the
// drawing measured.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "ShellTestSupport.h"
#include "core/Cmplx.h"
#include "core/KindIds.h"
#include "dialogs/TriangleDlg.h"
#include "document/KorvalineDoc.h"
#include "figures/Triangle.h"
#include "objects/MyObj.h"
#include "platform/Profile.h"
#include "shell/ActiveObjects.h"
#include "shell/KorvalineApp.h"
#include "shell/MainFrame.h"

namespace {

using kvltest::Messages;

// Drives the modal triangle dialog through its real controls and then measures what it left in the
// drawing. A test hands RunCommand a callback; the menu action opens the dialog, the callback runs
// inside the dialog's event loop, and control comes back once the dialog has closed. The dialog's
// triangle, case and unit, like the preset angles of CFixTria, outlive a dialog, so SetUp puts the
// first three at a known start and TearDown restores the presets. Controls are reached by number,
// and objects are read from the active document.
class TriangleDialogTest : public shelltest::MainWindowTest {
protected:
    void SetUp() override
    {
        TriangleDialogRecord() = CTriangleElms(3.0, 4.0, 5.0, 0);
        TriangleDialogCase() = 0;
        TriangleDialogUnit() = 0;
        // Saved before the base SetUp, because gtest runs TearDown even after a fatal failure in
        // SetUp and would otherwise write back zeros.
        m_preset[0] = CFixTria::s_presetAngles[0];
        m_preset[1] = CFixTria::s_presetAngles[1];
        MainWindowTest::SetUp();
        // Objects() uses the active document without a check; a fatal failure here keeps the test
        // body from running.
        ASSERT_NE(GetActiveDrawingDoc(), nullptr);
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        CFixTria::s_presetAngles[0] = m_preset[0];
        CFixTria::s_presetAngles[1] = m_preset[1];
    }

    static QWidget* Control(QDialog& dialog, int id)
    {
        // The numeric id is part of the Qt object name, so 911 is looked up as "Control911"; an id
        // that matches nothing gives null.
        return dialog.findChild<QWidget*>(QStringLiteral("Control%1").arg(id));
    }
    static void Click(QDialog& dialog, int id)
    {
        auto* button = qobject_cast<QAbstractButton*>(Control(dialog, id));
        // A fatal assertion leaves just this helper, and the caller carries on with its next line.
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    static void Type(QDialog& dialog, int id, const char* utf8)
    {
        auto* edit = qobject_cast<QLineEdit*>(Control(dialog, id));
        ASSERT_NE(edit, nullptr) << id;
        // Emptied first, so that the typed keys replace the old value; they go in as single key
        // events, as from a keyboard.
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, QString::fromUtf8(utf8));
    }
    static QString Text(QDialog& dialog, int id)
    {
        auto* edit = qobject_cast<QLineEdit*>(Control(dialog, id));
        return edit != nullptr ? edit->text() : QString();
    }
    // Text that is no number reads as 0, and so does a missing field.
    static double Number(QDialog& dialog, int id) { return Text(dialog, id).toDouble(); }
    static bool Checked(QDialog& dialog, int id)
    {
        auto* button = qobject_cast<QAbstractButton*>(Control(dialog, id));
        return button != nullptr && button->isChecked();
    }

    // Chooses the command from the triangles' menu; while the dialog is up
    // the callback works it. A dialog still open afterwards is cancelled.
    // False when no dialog came.
    bool RunCommand(int command, const std::function<void(QDialog&)>& whileShown)
    {
        bool shown = false;
        // Context object of the timer: if no dialog opens, its destruction on return drops the
        // pending shot, which would otherwise run later with references to locals that are gone.
        QObject guard;
        // Queued before the trigger, since the trigger does not return while the modal dialog is
        // up; the dialog's own event loop delivers the shot.
        QTimer::singleShot(0, &guard, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr ||
                dialog->objectName() != QStringLiteral("Dialog%1").arg(CTriangleDlg::kTemplateId))
                return;
            shown = true;
            whileShown(*dialog);
            // A callback may have closed the dialog by OK or Cancel already. One left open, for
            // instance by an assertion that ended the callback early, would keep the trigger below
            // from returning.
            if (QApplication::activeModalWidget() == dialog && dialog->isVisible())
                Click(*dialog, IDCANCEL);
        });
        QAction* action = m_frame->Action(command);
        EXPECT_NE(action, nullptr);
        if (action != nullptr)
            action->trigger();
        return shown;
    }

    std::vector<CMyObj*> Objects() const
    {
        std::vector<CMyObj*> out;
        CKorvalineDoc* doc = GetActiveDrawingDoc();
        // Walks from head to tail, so an object added at the tail comes last; the tests take
        // back() as the newest triangle. The pointers still belong to the document.
        POSITION pos = doc->m_objects.GetHeadPosition();
        while (pos != nullptr)
            out.push_back(static_cast<CMyObj*>(doc->m_objects.GetNext(pos)));
        return out;
    }
    std::vector<CMyObj*> OfKind(int kind) const
    {
        std::vector<CMyObj*> out;
        for (CMyObj* obj : Objects())
            if (obj->m_kind == kind)
                out.push_back(obj);
        return out;
    }

    double m_preset[2] = {0, 0};
};

// The button of case n has the id 911 + n, so case 4 is 915.
constexpr int kCase0 = 911, kCase3 = 914, kCase4 = 915;
// What the three fields hold depends on the case: the sides a, b, c in case 0, the angles in case
// 4, and the angle A with the sides b and a in case 3.
constexpr int kField1 = 3111, kField2 = 3112, kField3 = 3113;
constexpr int kDegrees = 901, kSetFixed = 902, kRestore = 3220;

// Points 0, 1, 2 are the corners A, B, C, so side a runs from 1 to 2, b from 2 to 0 and c from 0
// to 1.
double SideLength(CMyObj* obj, int from, int to) { return (obj->GetPoint(to) - obj->GetPoint(from)).Abs(); }

TEST_F(TriangleDialogTest, OpensOnTheSidesThreeFourFiveAndShowsTheAnglesOfEachCaseInEitherUnit)
{
    // The assertion on the result matters: without a dialog the callback never runs, and none of
    // its expectations would be checked.
    ASSERT_TRUE(RunCommand(3632, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Θέσε τα στοιχεία του Τριγώνου"));
        EXPECT_TRUE(Checked(d, kCase0));
        EXPECT_FALSE(Checked(d, kDegrees));
        EXPECT_TRUE(Checked(d, kSetFixed));
        EXPECT_DOUBLE_EQ(Number(d, kField1), 3.0);
        EXPECT_DOUBLE_EQ(Number(d, kField2), 4.0);
        EXPECT_DOUBLE_EQ(Number(d, kField3), 5.0);
        EXPECT_EQ(d.focusWidget(), Control(d, kField1));

        Click(d, kCase4);
        EXPECT_TRUE(Checked(d, kCase4));
        // 9 + 16 = 25 puts the right angle opposite side 5; the others are atan(3/4), about
        // 0.6435, and atan(4/3), about 0.9273 radians.
        EXPECT_NEAR(Number(d, kField1), std::atan2(3.0, 4.0), 1e-9);
        EXPECT_NEAR(Number(d, kField2), std::atan2(4.0, 3.0), 1e-9);
        EXPECT_NEAR(Number(d, kField3), kPi / 2, 1e-9);

        // Degrees and back: the same angles, the triangle unchanged.
        Click(d, kDegrees);
        EXPECT_TRUE(Checked(d, kDegrees));
        EXPECT_TRUE(Text(d, kField3).startsWith("90")) << Text(d, kField3).toStdString();
        Click(d, kDegrees);
        EXPECT_NEAR(Number(d, kField1), std::atan2(3.0, 4.0), 1e-9);
        EXPECT_NEAR(Number(d, kField3), kPi / 2, 1e-9);

        // Back to the sides: still 3, 4, 5 up to the solver's scale of case 4.
        Click(d, kCase0);
        // Three angles fix the shape but not the size, so just the ratios 3/5 and 4/5 are
        // compared.
        const double a = Number(d, kField1), b = Number(d, kField2), c = Number(d, kField3);
        EXPECT_NEAR(a / c, 0.6, 1e-9);
        EXPECT_NEAR(b / c, 0.8, 1e-9);
    }));
    EXPECT_TRUE(OfKind(kFixTriangle).empty());
}

TEST_F(TriangleDialogTest, CancelKeepsTheCaseAndUnitChosenAndOnlyRestoreBringsBackTheOpening)
{
    // The case, unit and triangle last from one opening to the next, also
    // when the dialog is cancelled.
    ASSERT_TRUE(RunCommand(3632, [](QDialog& d) {
        Click(d, kCase4);
        Click(d, kDegrees);
        Click(d, IDCANCEL);
    }));
    EXPECT_EQ(TriangleDialogCase(), 4);
    EXPECT_EQ(TriangleDialogUnit(), 1);
    ASSERT_TRUE(RunCommand(3632, [](QDialog& d) {
        EXPECT_TRUE(Checked(d, kCase4));
        EXPECT_TRUE(Checked(d, kDegrees));
        // The third angle is 90 degrees only if the 3, 4, 5 triangle was kept along with the case
        // and unit.
        EXPECT_TRUE(Text(d, kField3).startsWith("90")) << Text(d, kField3).toStdString();
        // The restore button brings back the state this opening began with.
        Click(d, kCase0);
        Click(d, kDegrees);
        Click(d, kRestore);
        EXPECT_TRUE(Checked(d, kCase4));
        EXPECT_TRUE(Checked(d, kDegrees));
        EXPECT_TRUE(Text(d, kField3).startsWith("90")) << Text(d, kField3).toStdString();
        Click(d, IDCANCEL);
    }));
    EXPECT_EQ(TriangleDialogCase(), 4);
    EXPECT_EQ(TriangleDialogUnit(), 1);
    EXPECT_TRUE(Objects().size() <= 1u); // the axes at most
}

TEST_F(TriangleDialogTest, OkWithElementsThatMakeNoTriangleClosesAndCreatesNothing)
{
    // Counted beforehand because the drawing may already hold objects, such as the axes.
    const size_t before = Objects().size();
    bool closed = false;
    ASSERT_TRUE(RunCommand(3632, [&closed](QDialog& d) {
        // 1 + 1 is less than 3, so these sides cannot close.
        Type(d, kField1, "1");
        Type(d, kField2, "1");
        Type(d, kField3, "3");
        Click(d, IDOK);
        // Read inside the callback, while the dialog object is certain to exist.
        closed = !d.isVisible() && d.result() == IDOK;
    }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(TriangleDialogRecord().m_solutionCount, 0);
    EXPECT_EQ(Objects().size(), before);
}

TEST_F(TriangleDialogTest, AFieldThatDoesNotReadIsRefusedAndNothingChanges)
{
    const size_t before = Objects().size();
    ASSERT_TRUE(RunCommand(3632, [](QDialog& d) {
        Type(d, kField2, "4+");
        // Cleared before each click, so that a message found afterwards comes from that click.
        Messages().Clear();
        Click(d, kCase4);
        EXPECT_FALSE(Messages().messages.empty());
        EXPECT_TRUE(Checked(d, kCase0));
        EXPECT_FALSE(Checked(d, kCase4));
        Messages().Clear();
        Click(d, IDOK);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(Messages().messages.empty());
        EXPECT_EQ(d.focusWidget(), Control(d, kField2));
    }));
    EXPECT_EQ(Objects().size(), before);
    // The record still holds the 4 from SetUp: the refused text did not reach it.
    EXPECT_DOUBLE_EQ(TriangleDialogRecord().m_sides[1], 4.0);
}

TEST_F(TriangleDialogTest, OkAddsASelectedFixedTriangleWithTheGivenSidesAtEverySize)
{
    for (double scale : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(scale);
        const double a = 3 * scale, b = 4 * scale, c = 5 * scale;
        // Triangles of the earlier passes stay in the drawing, so each pass counts from its own
        // start.
        const size_t before = OfKind(kFixTriangle).size();
        ASSERT_TRUE(RunCommand(3632, [&](QDialog& d) {
            // Seventeen significant digits bring a double back exactly, so typing adds no rounding
            // of its own.
            Type(d, kField1, QString::number(a, 'g', 17).toUtf8().constData());
            Type(d, kField2, QString::number(b, 'g', 17).toUtf8().constData());
            Type(d, kField3, QString::number(c, 'g', 17).toUtf8().constData());
            // Without 902 the preset angles stay, but the triangle keeps its shape.
            Click(d, kSetFixed);
            Click(d, IDOK);
        }));
        const std::vector<CMyObj*> fixed = OfKind(kFixTriangle);
        ASSERT_EQ(fixed.size(), before + 1);
        CMyObj* t = fixed.back();
        EXPECT_NE(t->m_selected, 0);
        // The tolerance grows with the triangle: 5e-12 for the smallest, where c is 0.005, and
        // 5e-5 for the largest, where c is 50000.
        const double tol = 1e-9 * c;
        EXPECT_NEAR(SideLength(t, 1, 2), a, tol);
        EXPECT_NEAR(SideLength(t, 2, 0), b, tol);
        EXPECT_NEAR(SideLength(t, 0, 1), c, tol);
        auto* f = dynamic_cast<CFixTria*>(t);
        ASSERT_NE(f, nullptr);
        EXPECT_NEAR(f->m_angleA, std::atan2(3.0, 4.0), 1e-9);
        EXPECT_NEAR(f->m_angleB, std::atan2(4.0, 3.0), 1e-9);
        EXPECT_DOUBLE_EQ(CFixTria::s_presetAngles[0], m_preset[0]);
        EXPECT_DOUBLE_EQ(CFixTria::s_presetAngles[1], m_preset[1]);
    }
}

TEST_F(TriangleDialogTest, TheAmbiguousCaseAddsBothSolutionsAndSetsThePresetAngles)
{
    for (double scale : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(scale);
        const size_t fixedBefore = OfKind(kFixTriangle).size();
        const size_t plainBefore = OfKind(kTriangle).size();
        ASSERT_TRUE(RunCommand(3632, [&](QDialog& d) {
            // From the second pass on, the dialog opens with case 3 and degrees remembered; the
            // unit button toggles, so a blind click would switch back to radians. The unit is also
            // set before typing, because changing it converts the angles shown.
            if (!Checked(d, kCase3))
                Click(d, kCase3);
            if (!Checked(d, kDegrees))
                Click(d, kDegrees);
            // With A = 30 degrees, b = 2 and a = 1.5, the height b sin A = 1 is less than a, and a
            // is less than b, so two triangles fit: B is about 41.8 or 138.2 degrees, and c about
            // 2.85 or 0.61.
            Type(d, kField1, "30");
            Type(d, kField2, QString::number(2 * scale, 'g', 17).toUtf8().constData());
            Type(d, kField3, QString::number(1.5 * scale, 'g', 17).toUtf8().constData());
            Click(d, IDOK);
        }));
        const std::vector<CMyObj*> fixed = OfKind(kFixTriangle);
        const std::vector<CMyObj*> plain = OfKind(kTriangle);
        ASSERT_EQ(fixed.size(), fixedBefore + 1);
        ASSERT_EQ(plain.size(), plainBefore + 1);
        const double tol = 1e-9 * scale;
        for (CMyObj* t : {fixed.back(), plain.back()}) {
            // |CA| = b, |BC| = a and the angle at A is 30 degrees in both.
            EXPECT_NEAR(SideLength(t, 2, 0), 2 * scale, tol);
            EXPECT_NEAR(SideLength(t, 1, 2), 1.5 * scale, tol);
            const Ccmplx A = t->GetPoint(0);
            // The dot product of the two edges leaving A, divided by their lengths, is the cosine
            // of the angle between them, whatever the position or turn of the triangle.
            const double angle = std::acos(Dot(t->GetPoint(1) - A, t->GetPoint(2) - A) /
                                           ((t->GetPoint(1) - A).Abs() * (t->GetPoint(2) - A).Abs()));
            EXPECT_NEAR(angle, kPi / 6, 1e-9);
        }
        EXPECT_EQ(plain.back()->m_selected, 0);
        // Both triangles pass the same measurements above, so differing B corners show that they
        // are two solutions and not one added twice.
        EXPECT_GT((fixed.back()->GetPoint(1) - plain.back()->GetPoint(1)).Abs(), 0.1 * scale);
        // Box 902 was left ticked here, so OK overwrites the presets; they are in radians although
        // 30 was typed in degrees.
        EXPECT_NEAR(CFixTria::s_presetAngles[0], kPi / 6, 1e-9);
        EXPECT_NEAR(CFixTria::s_presetAngles[1], TriangleDialogRecord().m_angles[1], 1e-12);
    }
}

} // namespace
