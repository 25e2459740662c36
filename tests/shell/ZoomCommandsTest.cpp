// Zooming a drawing as a desktop user does: Ctrl and the wheel over the
// view, the View menu's "Μεγέθυνση" and "Σμίκρυνση" and their keys. Each step
// is the sheet's F12 or F11 step, in each of the sheet dialog's extension
// modes, and the world point under the mouse stays under it.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWheelEvent>
#include <cmath>
#include <vector>

#include "ShellTestSupport.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "dialogs/DrawSheetDlg.h"
#include "document/KorvalineDoc.h"
#include "document/SheetZoom.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/MenuTable.h"
#include "shell/MousePosition.h"
#include "view/KorvalineView.h"

namespace {

class ZoomCommandsTest : public shelltest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_view = m_frame->GetView(0);
        ASSERT_NE(m_view, nullptr);
        m_area = qobject_cast<QAbstractScrollArea*>(m_view->GetWidget());
        ASSERT_NE(m_area, nullptr);
        m_doc = m_view->GetDocument();
        m_savedMode = CDrawSheetDlg::s_extensionMode;
    }
    void TearDown() override
    {
        CDrawSheetDlg::s_extensionMode = m_savedMode;
        MainWindowTest::TearDown();
    }

    void Wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers)
    {
        QWheelEvent event(QPointF(at), QPointF(m_area->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_area->viewport(), &event);
    }
    // The world point at a client point of the view.
    Ccmplx WorldAt(QPoint at) const
    {
        m_doc->ActivateSheet();
        const CPoint scroll = m_view->GetScrollPosition();
        return DeviceToWorld(at.x() + scroll.x, at.y() + scroll.y);
    }
    // The client point where a world point is shown.
    QPoint ClientOf(const Ccmplx& world) const
    {
        m_doc->ActivateSheet();
        const CPoint logical = WorldToDevicePoint(world);
        const CPoint scroll = m_view->GetScrollPosition();
        return QPoint(logical.x - scroll.x, logical.y - scroll.y);
    }

    CKorvalineView* m_view = nullptr;
    QAbstractScrollArea* m_area = nullptr;
    CKorvalineDoc* m_doc = nullptr;
    int m_savedMode = 0;
};

TEST_F(ZoomCommandsTest, CtrlAndTheWheelZoomAboutTheMouseInEveryExtensionMode)
{
    const QSize client = m_area->viewport()->size();
    ASSERT_GT(client.width(), 100);
    // A sheet larger than the window, scrolled to its middle, so that the
    // view can keep any point where it is.
    for (int i = 0; i < 8 && m_view->GetScrollTotal().cx <= 2 * client.width(); ++i)
        m_view->ZoomAbout(CPoint(client.width() / 2, client.height() / 2), true);
    const CSize total = m_view->GetScrollTotal();
    ASSERT_GT(total.cx, 2 * client.width());
    ASSERT_GT(total.cy, 2 * client.height());
    m_view->ScrollToPosition(CPoint((total.cx - client.width()) / 2, (total.cy - client.height()) / 2));

    const QPoint places[] = {QPoint(client.width() / 5, client.height() / 4),
                             QPoint(client.width() * 4 / 5, client.height() * 2 / 3)};
    for (int mode = 0; mode < 3; ++mode) {
        CDrawSheetDlg::s_extensionMode = mode;
        for (const QPoint& at : places) {
            for (int delta : {120, -120}) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << " at " << at.x() << "," << at.y() << " delta "
                                                << delta);
                const Ccmplx held = WorldAt(at);
                const AxesRange before = m_doc->m_sheet;
                Wheel(at, delta, Qt::ControlModifier);
                const AxesRange& after = m_doc->m_sheet;
                // The sheet's F12 (F11) step of its mode.
                const double f = delta > 0 ? before.zoom : 1.0 / before.zoom;
                const bool units = mode != 1;
                const bool sides = mode != 2;
                EXPECT_NEAR(after.sclx, units ? before.sclx * f : before.sclx, 1.0);
                EXPECT_NEAR(after.width, sides ? before.width * f : before.width, 1.0);
                // The point under the mouse is where it was, to the pixel.
                const QPoint shown = ClientOf(held);
                EXPECT_LE(std::abs(shown.x() - at.x()), 1);
                EXPECT_LE(std::abs(shown.y() - at.y()), 1);
            }
        }
    }
    // Half a notch does nothing yet; the second half makes a step.
    const int scale = m_doc->m_sheet.sclx;
    Wheel(places[0], 60, Qt::ControlModifier);
    EXPECT_EQ(m_doc->m_sheet.sclx, scale);
    Wheel(places[0], 60, Qt::ControlModifier);
    EXPECT_GT(m_doc->m_sheet.sclx, scale);
    // The wheel alone scrolls and leaves the sheet as it is.
    const AxesRange sheet = m_doc->m_sheet;
    const CPoint scroll = m_view->GetScrollPosition();
    Wheel(places[0], -120, Qt::NoModifier);
    EXPECT_EQ(m_doc->m_sheet.sclx, sheet.sclx);
    EXPECT_EQ(m_doc->m_sheet.width, sheet.width);
    EXPECT_NE(m_view->GetScrollPosition().y, scroll.y);
}

TEST_F(ZoomCommandsTest, AboutTheMouseOverASheetSmallerThanTheWindowAndBackToTheSameSheet)
{
    // A window larger than the sheet of new drawings once it is a step
    // smaller: the view cannot keep a point by scrolling inside the sheet.
    m_frame->showNormal();
    m_frame->resize(1800, 1500);
    QApplication::processEvents();
    const QSize client = m_area->viewport()->size();
    // From the sheet's top-left corner (a drawing opens scrolled to the
    // middle of the work area, which may be smaller than this window).
    m_view->ScrollToPosition(CPoint(0, 0));
    m_view->ZoomAbout(CPoint(client.width() / 2, client.height() / 2), false);
    ASSERT_LT(m_doc->m_sheet.width + 10, client.width());
    ASSERT_LT(m_doc->m_sheet.height + 10, client.height());
    const AxesRange newDrawings = s_defaultSheet[0];

    // Places on the sheet, as parts of its width and height: near its
    // top-left and its bottom-right corner and inside.
    const QPointF places[] = {QPointF(0.03, 0.02), QPointF(0.4, 0.55), QPointF(0.96, 0.97)};
    // Runs of notches: out first (the sheet keys' own steps drift so), in
    // first, and on into a sheet larger than the window and back.
    const std::vector<std::vector<int>> runs = {{-120, 120}, {120, 120, -120, -120}, {120, 120, 120, -120, -120, -120}};
    for (int mode = 0; mode < 3; ++mode) {
        CDrawSheetDlg::s_extensionMode = mode;
        for (const QPointF& part : places) {
            for (const std::vector<int>& run : runs) {
                const CPoint scroll = m_view->GetScrollPosition();
                const QPoint at(static_cast<int>(part.x() * m_doc->m_sheet.width) - scroll.x,
                                static_cast<int>(part.y() * m_doc->m_sheet.height) - scroll.y);
                SCOPED_TRACE(testing::Message() << "mode " << mode << " at " << at.x() << "," << at.y() << ", "
                                                << run.size() << " notches");
                ASSERT_TRUE(QRect(QPoint(0, 0), client).contains(at));
                const AxesRange start = m_doc->m_sheet;
                const CString size = FormatSheetSize(*m_doc);
                const Ccmplx held = WorldAt(at);
                for (int delta : run) {
                    Wheel(at, delta, Qt::ControlModifier);
                    const QPoint shown = ClientOf(held);
                    EXPECT_LE(std::abs(shown.x() - at.x()), 1);
                    EXPECT_LE(std::abs(shown.y() - at.y()), 1);
                }
                // As many steps out as in: the sheet of the start, as the
                // status bar tells it too.
                EXPECT_TRUE(SameSheet(m_doc->m_sheet, start))
                    << m_doc->m_sheet.width << " x " << m_doc->m_sheet.height << " at " << m_doc->m_sheet.sclx;
                EXPECT_EQ(FormatSheetSize(*m_doc), size);
            }
        }
    }
    // The zoom was this drawing's alone: new drawings keep their sheet.
    EXPECT_TRUE(SameSheet(s_defaultSheet[0], newDrawings));
}

TEST_F(ZoomCommandsTest, TheViewMenuAndTheKeysZoomTheActiveDrawing)
{
    // Both in the View menu, with their keys.
    QMenu* view = nullptr;
    for (QAction* top : m_frame->menuBar()->actions())
        if (top->menu() != nullptr && top->text().remove('&') == QString::fromUtf8("Προβολή"))
            view = top->menu();
    ASSERT_NE(view, nullptr);
    for (int id : {kZoomInCommand, kZoomOutCommand})
        EXPECT_TRUE(view->actions().contains(m_frame->Action(id))) << id;
    EXPECT_EQ(m_frame->Action(kZoomInCommand)->text().section('\t', 0, 0), QString::fromUtf8("Μεγέθυνση"));
    EXPECT_EQ(m_frame->Action(kZoomOutCommand)->text().section('\t', 0, 0), QString::fromUtf8("Σμίκρυνση"));
    EXPECT_TRUE(m_frame->Action(kZoomInCommand)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Plus)));
    EXPECT_TRUE(m_frame->Action(kZoomInCommand)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Equal)));
    EXPECT_TRUE(m_frame->Action(kZoomOutCommand)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Minus)));

    m_frame->UpdateCommandStates();
    EXPECT_TRUE(m_frame->Action(kZoomInCommand)->isEnabled());
    const int scale = m_doc->m_sheet.sclx;
    m_frame->Action(kZoomInCommand)->trigger();
    const int larger = m_doc->m_sheet.sclx;
    EXPECT_NEAR(larger, scale * m_doc->m_sheet.zoom, 1.0);
    m_frame->Action(kZoomOutCommand)->trigger();
    EXPECT_NEAR(m_doc->m_sheet.sclx, scale, 1.0);

    // Over a program there is no drawing to zoom.
    CDocument* program = m_app->OnFileNewProgram();
    ASSERT_NE(program, nullptr);
    m_frame->UpdateCommandStates();
    EXPECT_FALSE(m_frame->Action(kZoomInCommand)->isEnabled());
    EXPECT_FALSE(m_frame->Action(kZoomOutCommand)->isEnabled());
    EXPECT_TRUE(m_frame->RouteCommand(kZoomInCommand));
    EXPECT_EQ(m_doc->m_sheet.sclx, scale);
    program->SetModifiedFlag(FALSE);
}

} // namespace
