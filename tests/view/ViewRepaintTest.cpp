// Repaints with nothing changed in between: the same picture each time,
// whatever the repaint before drew, on one thread and on several.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "DrawingViewTest.h"
#include "figures/Point.h"
#include "objects/DrawingBase.h"
#include "platform/WorkerThreads.h"

namespace {

using viewtest::IsWhite;

class ViewRepaintTest : public viewtest::DrawingViewTest {
protected:
    void TearDown() override
    {
        kvl_workers::SetThreadCount(0);
        DrawingViewTest::TearDown();
    }
    QImage Repainted(int threads)
    {
        kvl_workers::SetThreadCount(threads);
        m_view.OnUpdate(nullptr, kHintRepaint, nullptr);
        return Picture().copy();
    }
};

int NotWhiteOnTheSheet(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            count += IsWhite(picture, x, y) ? 0 : 1;
    return count;
}

// A point right of the sheet (its edge is x = 10) as a damaged file gives
// it: a negative pen width of more than a thousand pixels and a stored box
// that reaches into the sheet, as points keep a box fitted to their mark at
// the scale of their last drawing. Its mark lies beyond the sheet's edge at
// every repaint, the first after loading too.
TEST_F(ViewRepaintTest, APointOfADamagedFileRightOfTheSheetPaintsTheSameEveryTime)
{
    auto* point = static_cast<CPointObj*>(AddPoint({12, 0}));
    point->m_pen = {PS_SOLID, {-1279, -1279}, RGB(255, 0, 0)};
    point->m_a = {8, 4};
    point->m_b = {16, -4};
    LoadRecord(*point, RecordOf(*point), kCurrentFileVersion);

    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        const QImage first = Repainted(threads);
        const QImage second = Repainted(threads);
        EXPECT_EQ(NotWhiteOnTheSheet(first), 0);
        EXPECT_EQ(NotWhiteOnTheSheet(second), 0);
        EXPECT_TRUE(first == second);
    }
}

} // namespace
