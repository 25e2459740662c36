// The point mark dialog from its command in the main window: the defaults
// it shows in the sheet's unit, what OK makes of them and of the selected
// points, and the values it refuses.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>

#include "DialogProbe.h"
#include "ShellTestSupport.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "dialogs/PointMarkDlg.h"
#include "document/KorvalineDoc.h"
#include "figures/Point.h"
#include "objects/ActiveResolution.h"
#include "objects/DefaultStyles.h"
#include "objects/ObjectFactory.h"
#include "shell/MainFrame.h"

namespace {

using kvltest::Messages;
using shelltest::Click;
using shelltest::DialogControl;
using shelltest::TextOf;
using shelltest::TypeInto;
using shelltest::WhileModal;

// Opens the point mark dialog by its command, fills its fields while it is modal, and checks the
// defaults for new points and the marks of existing ones. The defaults are static variables and a
// shared style, so SetUp copies them before anything else and TearDown puts them back once the
// main window is gone. The tests set the sheet's unit and the starting defaults themselves before
// the dialog opens, since it reads both. The mark size is held in inches and converted for
// display.
class PointMarkDialogTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Fills the members of Saved by position, so the order here and in the struct must stay
        // the same.
        m_saved = {CPointObj::s_defaultMarkKind, CPointObj::s_defaultMarkSize, CPointObj::s_defaultPenWidth,
                   CPointObj::s_applyStyleToSelection, *GetDefaultStyle3()};
        m_frame = std::make_unique<CMainFrame>();
        m_doc = m_frame->NewDrawing();
        ASSERT_NE(m_doc, nullptr);
    }
    void TearDown() override
    {
        // The drawing is missing if SetUp stopped at its assertion.
        if (m_doc != nullptr)
            m_doc->SetModifiedFlag(FALSE);
        m_frame.reset();
        CPointObj::s_defaultMarkKind = m_saved.kind;
        CPointObj::s_defaultMarkSize = m_saved.size;
        CPointObj::s_defaultPenWidth = m_saved.pen;
        CPointObj::s_applyStyleToSelection = m_saved.withStyle;
        *GetDefaultStyle3() = m_saved.style;
        ShellTest::TearDown();
    }
    bool Run(const std::function<void(QDialog&)>& whileShown)
    {
        // Returns after the dialog has closed, so callers can check the results straight away. The
        // test body passed in has to close it.
        return WhileModal([&] { m_frame->Action(4524)->trigger(); }, whileShown);
    }
    static bool Checked(QDialog& d, int id)
    {
        auto* button = DialogControl<QAbstractButton>(d, id);
        // A control that is missing counts as not checked, so the expectation fails instead of the
        // test crashing.
        return button != nullptr && button->isChecked();
    }
    CPointObj* AddPoint(const Ccmplx& at, bool selected)
    {
        auto* point = dynamic_cast<CPointObj*>(CreateObjectOfKind(kPoint, &at, 0));
        point->m_doc = m_doc;
        m_doc->AddObject(point);
        // Selecting here means being in the document's selection list, from which the dialog takes
        // the points it changes.
        if (selected)
            m_doc->m_selection.AddTail(point);
        return point;
    }

    struct Saved {
        int kind;
        double size;
        int pen;
        bool withStyle;
        ShapeStyle style;
    } m_saved{};
    std::unique_ptr<CMainFrame> m_frame;
    CKorvalineDoc* m_doc = nullptr;
};

// The numbers follow from 2.54 centimetres to the inch: the default 0.1 shows as 0.254, and the
// typed 0.508 is stored as 0.508 / 2.54 = 0.2.
TEST_F(PointMarkDialogTest, ShowsTheDefaultsInTheSheetUnitAndOkAppliesThemToTheSelection)
{
    m_doc->m_sheet.bInch = 0; // centimetres
    // Puts the sheet's unit into effect; the next line makes sure of the factor that the texts
    // below depend on.
    m_doc->ActivateSheet();
    ASSERT_DOUBLE_EQ(s_unitFactor, 2.54);
    CPointObj::s_defaultMarkKind = kCirclePt;
    CPointObj::s_defaultMarkSize = 0.1;
    CPointObj::s_defaultPenWidth = 1;
    CPointObj* chosen = AddPoint(Ccmplx(1.0, 1.0), true);
    CPointObj* other = AddPoint(Ccmplx(2.0, 1.0), false);
    // Recorded before the dialog runs, to compare with after OK.
    const double otherSize = other->m_radius;
    const int otherKind = other->m_markKind;
    ASSERT_TRUE(Run([](QDialog& d) {
        EXPECT_TRUE(Checked(d, 913)); // circle
        EXPECT_EQ(TextOf(d, CPointMarkDlg::kRadiusEdit), QString("0.254"));
        EXPECT_EQ(TextOf(d, CPointMarkDlg::kThicknessEdit), QString("1"));
        Click(d, 912); // cross
        TypeInto(d, CPointMarkDlg::kRadiusEdit, "0.508");
        TypeInto(d, CPointMarkDlg::kThicknessEdit, "3");
        Click(d, IDOK);
    }));
    EXPECT_EQ(CPointObj::s_defaultMarkKind, kCrossPt);
    EXPECT_NEAR(CPointObj::s_defaultMarkSize, 0.2, 1e-12);
    EXPECT_EQ(CPointObj::s_defaultPenWidth, 3);
    // The thickness goes to two places, the static default and the pen of the shared style.
    EXPECT_EQ(GetDefaultStyle3()->m_pen.lopnWidth.x, 3);
    EXPECT_EQ(chosen->m_markKind, kCrossPt);
    EXPECT_NEAR(chosen->m_radius, 0.2, 1e-12);
    // The size in pixels is kept beside the size in inches and has to follow it; the cast cuts off
    // the fraction.
    EXPECT_EQ(chosen->m_markPixels, static_cast<int>(GetActiveResolutionX() * 0.2));
    // Points that are not selected keep their marks.
    EXPECT_EQ(other->m_markKind, otherKind);
    EXPECT_DOUBLE_EQ(other->m_radius, otherSize);
    // A new point takes the new defaults.
    EXPECT_EQ(AddPoint(Ccmplx(3.0, 1.0), false)->m_markKind, kCrossPt);
}

// The sheet is in inches here, so the default 0.05 shows unconverted.
TEST_F(PointMarkDialogTest, ValuesOutOfRangeAreRefusedAndCancelChangesNothing)
{
    m_doc->m_sheet.bInch = 1;
    m_doc->ActivateSheet();
    CPointObj::s_defaultMarkSize = 0.05;
    // One value is wrong in each pair: the radius is too large or too small in the first two, the
    // thickness above or below its range in the last two.
    const struct {
        const char* radius;
        const char* thickness;
    } refused[] = {{"20", "1"}, {"0.0001", "1"}, {"0.05", "11"}, {"0.05", "0"}};
    for (const auto& c : refused) {
        // The count of one message below is meant for this pair alone.
        Messages().Clear();
        ASSERT_TRUE(Run([&](QDialog& d) {
            EXPECT_EQ(TextOf(d, CPointMarkDlg::kRadiusEdit), QString("0.05"));
            TypeInto(d, CPointMarkDlg::kRadiusEdit, c.radius);
            TypeInto(d, CPointMarkDlg::kThicknessEdit, c.thickness);
            Click(d, IDOK);
            // A refused OK leaves the dialog open, so the user can correct the value.
            EXPECT_TRUE(d.isVisible()) << c.radius << " " << c.thickness;
            EXPECT_EQ(Messages().messages.size(), 1u);
            // Needed to end the modal loop, since OK did not.
            Click(d, IDCANCEL);
        }));
        // Also what the next pass relies on when it expects 0.05 in the field.
        EXPECT_DOUBLE_EQ(CPointObj::s_defaultMarkSize, 0.05);
    }
}

} // namespace
