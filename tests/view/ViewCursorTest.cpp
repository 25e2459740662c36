// The cursor of the drawing view: the current stage's own cursor, the arrow
// without a tool, a new tool's cursor at once, the pictures of the series.
#include <QAbstractScrollArea>
#include <QPixmap>
#include <gtest/gtest.h>
#include <memory>

#include "DrawingViewTest.h"
#include "view/MyTool.h"
#include "view/StageCursors.h"
#include "view/ViewCursor.h"

namespace {

int s_firstRequests = 0;

// The hook is a plain function pointer, which is why the count is kept in a variable outside the
// fixture.
void CountFirstRequest() { ++s_firstRequests; }

class ViewCursorTest : public viewtest::DrawingViewTest {
protected:
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        m_window.reset(m_view.CreateWidget(nullptr));
    }
    void TearDown() override
    {
        // The tool goes while the view still has its window, and the window goes before the base
        // fixture takes the view's surroundings down.
        SetCurrentTool(nullptr);
        s_currentTool = nullptr;
        m_window.reset();
        DrawingViewTest::TearDown();
    }
    // The cursor is set on the viewport, the child that receives the mouse, and not on the scroll
    // area around it. The cast relies on CreateWidget returning a scroll area.
    QWidget* Client() const { return static_cast<QAbstractScrollArea*>(m_window.get())->viewport(); }
    static CMyTool* ToolWithCursor(int cursor)
    {
        auto* tool = new CMyTool;
        tool->AddStage(kStagePlain)->m_cursor = cursor;
        return tool;
    }

    std::unique_ptr<QWidget> m_window;
};

TEST_F(ViewCursorTest, TheViewShowsTheCursorOfTheCurrentStageAndANewToolsAtOnce)
{
    // Without a tool the answer is 0 and the viewport has no cursor of its own, so Qt shows the
    // one inherited from its parent.
    EXPECT_EQ(m_view.OnSetCursor(), 0);
    EXPECT_FALSE(Client()->testAttribute(Qt::WA_SetCursor));

    SetCurrentTool(ToolWithCursor(227));
    // No cursor request is made between setting the tool and this check: SetCurrentTool has to
    // refresh the view by itself.
    EXPECT_EQ(m_view.GetShownCursor(), 227);
    EXPECT_EQ(Client()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_FALSE(Client()->cursor().pixmap().isNull());

    SetCurrentTool(ToolWithCursor(217));
    EXPECT_EQ(m_view.GetShownCursor(), 217);
    EXPECT_EQ(Client()->cursor().shape(), Qt::ArrowCursor);

    // A stage that changes its cursor shows the new one at the next request.
    s_currentTool->GetStage(0)->m_cursor = 228;
    EXPECT_EQ(m_view.OnSetCursor(), 228);

    SetCurrentTool(nullptr);
    EXPECT_EQ(m_view.GetShownCursor(), 0);
    EXPECT_FALSE(Client()->testAttribute(Qt::WA_SetCursor));
}

TEST_F(ViewCursorTest, TheFirstCursorRequestOfTheRunCallsItsHookOnce)
{
    s_firstRequests = 0;
    SetFirstCursorHook(&CountFirstRequest);
    // Earlier tests may have used up the run's first request, so it is made available again. Of
    // the two requests below only one may reach the hook.
    ResetFirstCursorRequest();
    m_view.OnSetCursor();
    m_view.OnSetCursor();
    SetFirstCursorHook(nullptr);
    EXPECT_EQ(s_firstRequests, 1);
}

TEST(StageCursorLook, EachSeriesShowsItsSignAndNumber)
{
    struct Case {
        int id;
        bool arrow;
        const char* sign;
        const char* label;
    };
    const Case cases[] = {
        {217, true, "", ""},       {225, false, "", ""},         {226, false, "", "1"},    {231, false, "", "6"},
        {232, false, "dashed", ""}, {233, false, "line", ""},     {236, false, "line", "4"}, {238, false, "point", ""},
        {241, false, "point", "4"}, {277, false, "", "NUM"},      {280, false, "", "NUM4"}, {3029, false, "line", "ON"},
        {3094, false, "triangle", ""}, {3272, false, "", "T(.)"}, {3071, false, "arrows", ""},
        {3022, false, "magnifier", ""}, {3036, false, "circle", ""}, {3067, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const StageCursorLook look = LookOfStageCursor(c.id);
        EXPECT_EQ(look.arrow, c.arrow);
        // QString treats a null and an empty string as equal, so a look that never set its sign or
        // label still matches "".
        EXPECT_EQ(look.sign, QString(c.sign));
        EXPECT_EQ(look.label, QString(c.label));
    }
}

TEST(StageCursorPictures, DifferentLooksGiveDifferentPicturesWithTheHotSpotOnTheCross)
{
    const QImage one = StageCursor(226).pixmap().toImage();
    const QImage two = StageCursor(227).pixmap().toImage();
    ASSERT_FALSE(one.isNull());
    EXPECT_NE(one, two);
    const QPoint hot = StageCursor(226).hotSpot();
    // Both checks are needed: a fully transparent pixel can also have grey value 0, and only an
    // opaque black one proves that the hot spot lies on a drawn line.
    EXPECT_EQ(qAlpha(one.pixel(hot)), 255);
    EXPECT_EQ(qGray(one.pixel(hot)), 0);
}

} // namespace
