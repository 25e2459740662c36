// The side-mark tool as a user meets it: a click on a side puts a mark
// there (F3 held: three dashes), the pick-and-move tool slides it along its
// side, beyond the side's end too, and the mark keeps its place along the
// side when the polygon is dragged.
#include <gtest/gtest.h>

#include "MouseToolTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "figures/SideMark.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "view/MyTool.h"

using namespace viewtest;

namespace {

constexpr int kSideMarkCommand = 3598;
constexpr int kPickMoveCommand = 3591;
constexpr int kSelectionCommand = 3932;

class SideMarkToolTest : public MouseToolTest {
protected:
    void TearDown() override
    {
        SetCurrentTool(nullptr);
        DeleteAllObjects();
        MouseToolTest::TearDown();
    }
    CSideMark* NewestMark() const
    {
        CSideMark* found = nullptr;
        for (CMyObj* obj : Objects())
            if (auto* mark = dynamic_cast<CSideMark*>(obj))
                found = mark;
        return found;
    }
    static double ParameterOf(CSideMark* mark) { return mark->m_scheme->GetRecord(mark)->m_params[1].GetReal(); }
};

TEST_F(SideMarkToolTest, AMarkIsPutOnTheClickedSideAndSlidAlongIt)
{
    const Ccmplx v[3] = {{-8, -6}, {8, -6}, {0, 6}};
    CMyObj* triangle = CreateObjectOfKind(kTriangle, &v[0], 0);
    triangle->SetPoints(v, 3);
    triangle->RecalcExtent();
    m_doc->AddObject(triangle);

    Choose(kSideMarkCommand);
    HoldKeys({kVirtualKeyF2 + 1});
    ClickAt(Ccmplx(-4, -6)); // a quarter along the first side
    HoldKeys({});
    CSideMark* mark = NewestMark();
    ASSERT_NE(mark, nullptr);
    ASSERT_EQ(mark->GetDashCount(), 3);
    EXPECT_EQ(mark->m_scheme->GetRecord(mark)->m_depKind, kSideMarkDep);
    EXPECT_NEAR(ParameterOf(mark), 0.25, 0.01);
    // Each dash crosses the side, perpendicular to it.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(mark->m_pts[2 * k].x, mark->m_pts[2 * k + 1].x, 1e-9);
        EXPECT_NEAR(mark->m_pts[2 * k].y + mark->m_pts[2 * k + 1].y, 2 * -6.0, 1e-9);
    }

    // Slid with the pick-and-move tool, to beyond the side's end.
    Choose(kPickMoveCommand);
    const Ccmplx grab = 0.5 * (mark->m_pts[2] + mark->m_pts[3]);
    DragTo(grab, Ccmplx(11, -5));
    EXPECT_GT(ParameterOf(mark), 1.1);
    EXPECT_NEAR(0.5 * (mark->m_pts[2].y + mark->m_pts[3].y), -6.0, 1e-9);
    const double t = ParameterOf(mark);

    // The triangle dragged by a vertex: the mark keeps its t on the side.
    Choose(kSelectionCommand);
    DragTo(Ccmplx(8, -6), Ccmplx(8, -2));
    const Ccmplx a = triangle->GetPoint(0), b = triangle->GetPoint(1);
    const Ccmplx middle = 0.5 * (mark->m_pts[2] + mark->m_pts[3]);
    // The middle dash of three sits half a spacing before the point at t.
    const Ccmplx expected = a + t * (b - a) - (0.5 * mark->m_markSpacing) * a.UnitDirection(b);
    EXPECT_NEAR((middle - expected).Abs(), 0.0, 1e-9 * (b - a).Abs());
    EXPECT_DOUBLE_EQ(ParameterOf(mark), t);
}

} // namespace
