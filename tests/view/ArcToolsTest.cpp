// The arc tools of the "Τόξα" menu on a real view at several sizes and
// places: a bound arc keeps turning its way past half a turn, the arc of a
// square's angle spans a right angle at the clicked radius and keeps it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ScaledToolTest.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "core/CmplxInversion.h"
#include "figures/Arc.h"
#include "view/ToolTable.h"

using namespace viewtest;

namespace {

constexpr int kArcsMenu = 5931;

class ArcToolsTest : public ScaledToolTest, public ::testing::WithParamInterface<SheetPlace> {
protected:
    void SetUp() override
    {
        ScaledToolTest::SetUp();
        UseSheetPlace(GetParam());
    }
    CArcObj* OnlyArc() const
    {
        CArcObj* found = nullptr;
        for (CMyObj* obj : Objects())
            if (obj->m_kind == kArc)
                found = static_cast<CArcObj*>(obj);
        return found;
    }
};

TEST_P(ArcToolsTest, ABoundArcTurnsOnPastHalfATurnAsItsEndGoesRound)
{
    ChooseFromMenu(5922, 3933);
    for (const Ccmplx& at : {Ccmplx(0, 0), Ccmplx(4, 0), Ccmplx(0, 4)})
        ClickUnits(at);
    ChooseFromMenu(kArcsMenu, 3941);
    DragUnits({0, 0}, {4, 0});
    DragUnits({0, 4}, {0, 4});
    CArcObj* arc = OnlyArc();
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->m_angle, kPi / 2, 1e-2);
    ASSERT_EQ(SelectToolForCommand(3932, false), 1);
    // The end point dragged round the centre, a quarter at a time.
    const Ccmplx path[] = {{-4, 0}, {-3, -3}, {0, -4}, {3, -3}};
    Ccmplx from(0, 4);
    for (const Ccmplx& to : path) {
        DragUnits(from, to);
        from = to;
    }
    const Ccmplx c = arc->GetPoint(kArcCentre, 0);
    const double expected = 2 * kPi + std::atan2(-3, 3);
    EXPECT_NEAR(arc->m_angle, expected, 0.05);
    EXPECT_NEAR(arc->GetPoint(kArcEnd, 0).Distance(c), arc->GetPoint(kArcStart, 0).Distance(c), L(1e-9));
}

TEST_P(ArcToolsTest, TheArcOfASquaresAngleSpansARightAngleAtTheClickedRadius)
{
    // A square drawn as a rectangle: the first side, then the shape with Ctrl.
    ChooseFromMenu(5928, 3939);
    DragUnits({-3, -3}, {3, -3});
    DragUnits({3, 3}, {3, 3}, Qt::ControlModifier);
    CMyObj* square = nullptr;
    for (CMyObj* obj : Objects())
        if (obj->m_kind == kRect)
            square = obj;
    ASSERT_NE(square, nullptr);
    ChooseFromMenu(kArcsMenu, 3724);
    ClickUnits({-2.6, -2.7});
    CArcObj* arc = OnlyArc();
    ASSERT_NE(arc, nullptr);
    const Ccmplx v = square->GetPoint(0, 0);
    EXPECT_NEAR(std::fabs(arc->m_angle), kPi / 2, 1e-9);
    EXPECT_NEAR(arc->GetPoint(kArcCentre, 0).Distance(v), 0, L(1e-9));
    const double radius = arc->GetPoint(kArcStart, 0).Distance(v);
    // The square moved: the arc keeps its radius at the new vertex.
    ASSERT_EQ(SelectToolForCommand(3932, false), 1);
    DragUnits({3, -3}, {5, -1});
    const Ccmplx moved = square->GetPoint(0, 0);
    EXPECT_NEAR(arc->GetPoint(kArcCentre, 0).Distance(moved), 0, L(1e-9));
    EXPECT_NEAR(arc->GetPoint(kArcStart, 0).Distance(moved), radius, L(1e-6));
    EXPECT_NEAR(std::fabs(arc->m_angle), kPi / 2, 1e-9);
    SaveAndReload();
    EXPECT_NE(OnlyArc(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Places, ArcToolsTest, ::testing::ValuesIn(kSheetPlaces));

} // namespace
