// The motion-list dialog on a motor of a drawing: its rows, the speed
// buttons, and OK writing speeds, interval and duration; a value out of
// range keeps the dialog open and changes nothing.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "DialogRunner.h"
#include "core/KindIds.h"
#include "dialogs/MotionDlg.h"
#include "dialogs/PPToolTip.h"
#include "platform/Messages.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "support/DrawingTest.h"
#include "textobjects/Motor.h"

using dialogtest::RunDialog;

namespace {

// Runs the motion-list dialog on a small drawing and checks what it shows and what it writes back.
// The fixture puts two moving points on a motor, each with its own anchor on one segment, and
// keeps each speed as the first parameter of the point's scheme record. Every test hands RunDialog
// a callback that works the open dialog through its control ids and ends with OK or a cancel.
// Stored speeds and motor settings are compared after the run, when the dialog has finished with
// them.
class MotionDlgTest : public kvltest::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        const Ccmplx a(-2, 0), b(2, 0);
        // Created from its first end only; SetPoint then supplies the second, so the segment runs
        // from -2 to 2 on the axis.
        segment = AddToDocument(CreateObjectOfKind(kSegment, &a, 0));
        segment->SetPoint(1, b);
        segment->m_name = "s";
        motor = new CMotionObj;
        motor->SetAllPoints(Ccmplx());
        motor->m_name = "M";
        AddToDocument(motor);
        for (int i = 0; i < 2; ++i) {
            // The anchors land at -1 and 0, both inside the segment.
            const Ccmplx at(-1.0 + i, 0);
            CMyObj* anchor = AddToDocument(CreateObjectOfKind(kPoint, &at, 0));
            JoinScheme(segment, anchor, kPointOn, nullptr);
            CMyObj* moving = AddToDocument(CreateObjectOfKind(kPoint, &at, 0));
            moving->m_name = i == 0 ? "P" : "Q";
            CMyObjList masters;
            masters.AddTail(anchor);
            masters.AddTail(motor);
            CVec<CVnt> params;
            // P gets 0.008 and Q gets 0.016, so a speed shown in the wrong row would be noticed.
            params.Add(CVnt(0.008 * (i + 1)));
            JoinSchemeMany(masters, moving, kMoving, &params);
            points.push_back(moving);
        }
    }
    // Reads the stored value, not the dialog's text. The point must already be joined to its
    // scheme, as SetUp does.
    double SpeedOf(CMyObj* point) const { return point->m_scheme->GetRecord(point)->m_params[0].GetReal(); }
    static void SetField(CZelDialog& dialog, int id, const char* text)
    {
        // An id that is not a line edit is passed over silently, so a mistake here shows up only
        // in a later expectation.
        if (auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(id)))
            edit->setText(QString::fromUtf8(text));
    }
    static void Press(CZelDialog& dialog, int id)
    {
        if (auto* button = qobject_cast<QPushButton*>(dialog.GetDlgItem(id)))
            button->click();
    }

    CMyObj* segment = nullptr;
    CMotionObj* motor = nullptr;
    // In creation order, P then Q, which the first test also expects of the dialog's rows.
    std::vector<CMyObj*> points;
};

TEST_F(MotionDlgTest, RowsShowThePointsAndOkWritesSpeedsIntervalAndDuration)
{
    CMotionDlg dialog(motor);
    std::vector<std::string> rows;
    const auto run = RunDialog(dialog, [&](CZelDialog& d, QDialog&) {
        auto& motion = static_cast<CMotionDlg&>(d);
        for (int r = 0; r < motion.GetList().GetItemCount(); ++r)
            rows.push_back(std::string(motion.GetList().GetItemText(r, 0).GetString()) + "|" +
                           motion.GetList().GetItemText(r, 1).GetString() + "|" +
                           motion.GetList().GetItemText(r, 2).GetString());
        EXPECT_EQ(d.GetItemText(CMotionDlg::kNameStatic), CString("M"));
        // The second row, a new speed accepted, then the default one on the first.
        auto* tree = qobject_cast<QTreeWidget*>(d.GetDlgItem(CMotionDlg::kPointList));
        // A failed ASSERT leaves only this lambda; the checks after RunDialog still run.
        ASSERT_NE(tree, nullptr);
        // Making a row current loads its speed into the edit field and selects its point in the
        // drawing, as the next two checks show.
        tree->setCurrentItem(tree->topLevelItem(1));
        EXPECT_EQ(d.GetItemText(CMotionDlg::kSpeedEdit), CString("0.016000"));
        EXPECT_TRUE(points[1]->m_selected != 0);
        SetField(d, CMotionDlg::kSpeedEdit, "-0.25");
        Press(d, CMotionDlg::kAcceptSpeedButton);
        // The list changes as soon as the speed is accepted, before OK. The text has five decimals
        // where 0.016000 has six: both are eight characters long, the minus sign taking one place.
        EXPECT_EQ(motion.GetList().GetItemText(1, 2), CString("-0.25000"));
        tree->setCurrentItem(tree->topLevelItem(0));
        Press(d, CMotionDlg::kDefaultSpeedButton);
        SetField(d, CMotionDlg::kIntervalEdit, "20");
        SetField(d, CMotionDlg::kDurationEdit, "500");
        Press(d, IDOK);
    });
    EXPECT_TRUE(run.shown);
    EXPECT_EQ(run.result, IDOK);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "P|s (kPointOn)|0.008000");
    EXPECT_EQ(rows[1], "Q|s (kPointOn)|0.016000");
    // P ends at the speed it began with, while Q goes from 0.016 to -0.25, so the sign survives
    // the trip through the text field.
    EXPECT_DOUBLE_EQ(SpeedOf(points[0]), 0.008);
    EXPECT_DOUBLE_EQ(SpeedOf(points[1]), -0.25);
    EXPECT_EQ(motor->m_interval, 20u);
    EXPECT_EQ(motor->m_duration, 500u);
}

TEST_F(MotionDlgTest, AnIntervalOutOfRangeKeepsTheDialogOpenAndChangesNothing)
{
    CMotionDlg dialog(motor);
    bool stillOpen = false;
    RunDialog(dialog, [&](CZelDialog& d, QDialog& window) {
        SetField(d, CMotionDlg::kIntervalEdit, "1");
        Press(d, IDOK);
        // Must be read before EndDialog, which closes the window that the refused OK left open.
        stillOpen = window.isVisible();
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(stillOpen);
    // SetUp never sets the interval, so 10 is the value a new motor starts with.
    EXPECT_EQ(motor->m_interval, 10u);
    EXPECT_DOUBLE_EQ(SpeedOf(points[0]), 0.008);
}

TEST_F(MotionDlgTest, TheBalloonsNameEachFieldAndFollowTheCheckBox)
{
    // The flag is static and outlives the dialog, so it is saved here and put back at the end to
    // keep other tests unaffected.
    const int balloons = CMotionDlg::s_bBalloons;
    CMotionDlg::s_bBalloons = 1;
    CMotionDlg dialog(motor);
    RunDialog(dialog, [&](CZelDialog& d, QDialog&) {
        CPPToolTip* tips = static_cast<CMotionDlg&>(d).GetTips();
        ASSERT_NE(tips, nullptr);
        const struct {
            int control;
            UINT text;
        } expected[] = {{CMotionDlg::kSpeedEdit, 40071},         {CMotionDlg::kPointList, 40072},
                        {CMotionDlg::kIntervalEdit, 40073},      {CMotionDlg::kDurationEdit, 40074},
                        {CMotionDlg::kAcceptSpeedButton, 40075}, {CMotionDlg::kDefaultSpeedButton, 40076},
                        {IDOK, 40077}};
        for (const auto& row : expected) {
            SCOPED_TRACE(row.control);
            // Without this check, a missing string would match an empty tip and the comparison
            // below would prove nothing.
            EXPECT_FALSE(LoadResString(row.text).IsEmpty());
            EXPECT_EQ(tips->TipOf(d.GetDlgItem(row.control)), LoadResString(row.text));
        }
        auto* box = qobject_cast<QCheckBox*>(d.GetDlgItem(CMotionDlg::kBalloonsCheck));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isChecked());
        // The box starts checked because the flag was 1; one click clears the flag and empties the
        // tips while the dialog is still open.
        box->click();
        EXPECT_EQ(CMotionDlg::s_bBalloons, 0);
        EXPECT_TRUE(tips->TipOf(d.GetDlgItem(CMotionDlg::kSpeedEdit)).IsEmpty());
        d.EndDialog(IDCANCEL);
    });
    CMotionDlg::s_bBalloons = balloons;
}

} // namespace
