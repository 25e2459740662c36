// The drawing frame's dynamic splitter in the real main window: the View
// menu's "Διαίρεση" makes four panes, each a view of the same drawing; a
// change made through one pane repaints the others; a divider dragged to an
// edge or the command again joins them; the idle pass repaints the zoom
// clips in every pane.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSplitter>
#include <QTest>
#include <set>

#include "ShellTestSupport.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "figures/ZoomClip.h"
#include "objects/ObjectFactory.h"
#include "shell/ChildFrame.h"
#include "shell/FrameCommands.h"
#include "shell/MainFrame.h"
#include "view/DrawingSplitter.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"

namespace {

class DrawingSplitterTest : public shelltest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_doc = m_frame->NewDrawing();
        ASSERT_NE(m_doc, nullptr);
        m_frame->resize(1200, 900);
        m_frame->show();
        QApplication::processEvents();
        m_child = m_frame->GetFrame(m_frame->FindDrawing(m_doc));
        ASSERT_NE(m_child, nullptr);
        m_splitter = m_child->GetSplitter();
        ASSERT_NE(m_splitter, nullptr);
    }

    std::vector<CKorvalineView*> Panes() const
    {
        std::vector<CKorvalineView*> panes;
        for (int r = 0; r < m_splitter->GetRowCount(); ++r)
            for (int c = 0; c < m_splitter->GetColumnCount(); ++c)
                panes.push_back(m_splitter->GetPane(r, c));
        return panes;
    }
    // Every pane with nothing left to repaint.
    void PaintAll() const
    {
        QApplication::processEvents();
        for (CKorvalineView* pane : Panes())
            pane->PaintPending();
    }
    int Checked(UINT id) const
    {
        CCmdUI ui(id);
        m_frame->Commands().OnUpdateCommand(&ui);
        return ui.m_checked;
    }
    CMyObj* AddSegment(const Ccmplx& a, const Ccmplx& b)
    {
        CMyObj* segment = CreateObjectOfKind(kSegment, &a, 0);
        segment->SetPoint(1, b);
        segment->RecalcExtent();
        m_doc->AddObject(segment);
        return segment;
    }

    CKorvalineDoc* m_doc = nullptr;
    CChildFrame* m_child = nullptr;
    CDrawingSplitter* m_splitter = nullptr;
};

TEST_F(DrawingSplitterTest, TheViewMenusSplitMakesFourViewsOfTheDrawingAndJoinsThemAgain)
{
    EXPECT_EQ(Panes().size(), 1u);
    EXPECT_EQ(Checked(kSplitCommand), 0);
    // The View menu's entry, as the user chooses it.
    QAction* split = nullptr;
    for (QAction* action : m_frame->findChildren<QAction*>())
        if (action->text() == QString::fromUtf8("&Διαίρεση"))
            split = action;
    ASSERT_NE(split, nullptr);
    m_frame->UpdateCommandStates();
    ASSERT_TRUE(split->isEnabled());
    split->trigger();
    ASSERT_EQ(m_splitter->GetRowCount(), 2);
    ASSERT_EQ(m_splitter->GetColumnCount(), 2);
    const std::vector<CKorvalineView*> panes = Panes();
    EXPECT_EQ(std::set<CKorvalineView*>(panes.begin(), panes.end()).size(), 4u);
    EXPECT_EQ(panes[0], m_child->GetDrawingView());
    for (CKorvalineView* pane : panes) {
        EXPECT_EQ(pane->GetDocument(), m_doc);
        ASSERT_NE(pane->GetWidget(), nullptr);
        EXPECT_GE(pane->GetWidget()->width(), CDrawingSplitter::kMinPaneSize);
    }
    EXPECT_EQ(m_doc->GetViewCount(), 4);
    EXPECT_EQ(Checked(kSplitCommand), 1);

    // The pane pressed last is the frame's active view.
    QTest::mouseClick(panes[3]->GetWidget()->findChild<QWidget*>("qt_scrollarea_viewport"), Qt::LeftButton,
                      Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(m_child->GetActiveView(), panes[3]);

    // A tool that picked in a pane that goes picks on in the first.
    ASSERT_NE(s_currentTool, nullptr);
    ASSERT_GT(s_currentTool->m_stages.GetCount(), 0);
    s_currentTool->GetStage(0)->m_view = panes[3];
    ASSERT_TRUE(m_frame->RouteCommand(kSplitCommand));
    EXPECT_EQ(s_currentTool->GetStage(0)->m_view, m_child->GetDrawingView());
    EXPECT_EQ(Panes().size(), 1u);
    EXPECT_EQ(m_doc->GetViewCount(), 1);
    EXPECT_EQ(m_child->GetActiveView(), m_child->GetDrawingView());
    EXPECT_EQ(Checked(kSplitCommand), 0);
}

TEST_F(DrawingSplitterTest, AChangeThroughOnePaneRepaintsTheOthers)
{
    ASSERT_TRUE(m_splitter->SplitBoth());
    const std::vector<CKorvalineView*> panes = Panes();
    ASSERT_EQ(panes.size(), 4u);
    // Inside the part of the sheet that every pane shows: the panes share
    // the first's scroll position, and so the world point at their middle.
    m_doc->ActivateSheet();
    Ccmplx middle;
    panes[0]->GetCentreWorldPoint(&middle);
    CMyObj* segment = AddSegment(middle + Ccmplx(-0.5, 0.25), middle + Ccmplx(0.5, -0.25));
    m_doc->UpdateAllViews(nullptr);
    PaintAll();
    std::vector<QImage> before;
    for (CKorvalineView* pane : panes)
        before.push_back(pane->GetClientImage().copy());

    // What a drag in the first pane ends with: the moved objects for the
    // other views.
    segment->SetPoint(1, middle + Ccmplx(-1, 0.75));
    segment->RecalcExtent();
    CObList list;
    list.AddTail(segment);
    CObjectListHint moved(list);
    m_doc->UpdateAllViews(panes[0], kHintRepaint, &moved);
    EXPECT_FALSE(panes[0]->HasPendingPaint());
    for (size_t i = 1; i < panes.size(); ++i) {
        EXPECT_TRUE(panes[i]->HasPendingPaint()) << i;
        EXPECT_NE(panes[i]->GetClientImage(), before[i]) << i;
    }
    // An object's own repaint reaches every pane.
    PaintAll();
    segment->Update(false);
    for (CKorvalineView* pane : panes)
        EXPECT_TRUE(pane->HasPendingPaint());
}

TEST_F(DrawingSplitterTest, ADividerDraggedToTheEdgeTakesItsPanesAway)
{
    ASSERT_TRUE(m_splitter->SplitBoth());
    ASSERT_EQ(m_doc->GetViewCount(), 4);
    auto* rows = m_splitter->findChild<QSplitter*>();
    ASSERT_NE(rows, nullptr);
    auto* firstRow = qobject_cast<QSplitter*>(rows->widget(0));
    ASSERT_NE(firstRow, nullptr);
    // The column divider to the right edge: the right column goes.
    QWidget* handle = firstRow->handle(1);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(1, 5));
    QTest::mouseMove(handle, QPoint(firstRow->width(), 5));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(firstRow->width(), 5));
    QApplication::processEvents();
    EXPECT_EQ(m_splitter->GetColumnCount(), 1);
    EXPECT_EQ(m_splitter->GetRowCount(), 2);
    EXPECT_EQ(m_doc->GetViewCount(), 2);
    EXPECT_EQ(m_splitter->GetPane(0, 0), m_child->GetDrawingView());
}

TEST_F(DrawingSplitterTest, TheIdlePassRepaintsTheZoomClipsInEveryPane)
{
    ASSERT_TRUE(m_splitter->SplitBoth());
    const Ccmplx at(-3, 4);
    auto* clip = dynamic_cast<CZoomClip*>(CreateObjectOfKind(kZoomClip, &at, 0));
    ASSERT_NE(clip, nullptr);
    const Ccmplx corners[4] = {{-3, 4}, {-2, 4}, {-2, 3}, {-3, 3}};
    for (int i = 0; i < 4; ++i)
        clip->SetPoint(i, corners[i]);
    clip->RecalcExtent();
    m_doc->AddObject(clip);
    ASSERT_NE(m_doc->m_zoomClips.Find(clip), nullptr);
    PaintAll();
    EXPECT_FALSE(m_app->OnIdle(0));
    for (CKorvalineView* pane : Panes())
        EXPECT_TRUE(pane->HasPendingPaint());

    // Without zoom clips there is nothing to repaint.
    m_doc->m_zoomClips.RemoveAll();
    PaintAll();
    m_app->OnIdle(0);
    for (CKorvalineView* pane : Panes())
        EXPECT_FALSE(pane->HasPendingPaint());
}

} // namespace
