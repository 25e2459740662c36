// A constructed segment grabbed with the selection tool, on a real view at
// several sheet sizes and far from the origin: grabbed on its outline far
// from its base points the whole construction moves as one; grabbed within
// the snap tolerance of a base point, that point is dragged to the mouse
// and the segment follows it. A circle drawn from one point to another with
// Ctrl at the release stands on the diameter between them and follows
// them; with one end snapped alone it stays free.
#include <gtest/gtest.h>

#include "ScaledToolTest.h"
#include "core/KindIds.h"
#include "figures/Circle.h"
#include "objects/Scheme.h"

using namespace viewtest;

namespace {

constexpr int kGrabPointTool = 3933;
constexpr int kGrabSegmentTool = 3935;
constexpr int kGrabSelectionTool = 3932;
constexpr int kGrabCircleTool = 3942;

class ConstructionGrabTest : public ScaledToolTest, public ::testing::WithParamInterface<SheetPlace> {
protected:
    void SetUp() override
    {
        ScaledToolTest::SetUp();
        UseSheetPlace(GetParam());
    }
    void ExpectAt(CMyObj* obj, int i, const Ccmplx& units)
    {
        const Ccmplx at = obj->GetPoint(i, 0);
        EXPECT_NEAR(at.x, Snapped(units).x, 1e-9 * L(1)) << i;
        EXPECT_NEAR(at.y, Snapped(units).y, 1e-9 * L(1)) << i;
    }
};

TEST_P(ConstructionGrabTest, FarFromItsBasePointsTheConstructionMovesAsOneAndNearOneThatPointIsDragged)
{
    Choose(kGrabPointTool);
    ClickUnits({-5, 0});
    ClickUnits({5, 0});
    ASSERT_EQ(Objects().size(), 2u);
    CMyObj* a = Objects()[0];
    CMyObj* b = Objects()[1];
    Choose(kGrabSegmentTool);
    DragUnits({-5, 0}, {5, 0});
    ASSERT_EQ(Objects().size(), 3u);
    CMyObj* segment = Objects()[2];
    ASSERT_EQ(segment->m_kind, kSegment);
    // The ends snapped onto the points and are bound to them.
    CScheme* scheme = segment->m_scheme;
    ASSERT_NE(scheme, nullptr);
    ASSERT_TRUE(scheme->IsBaseMember(a));
    ASSERT_TRUE(scheme->IsBaseMember(b));

    Choose(kGrabSelectionTool);
    // The middle of the segment: everything moves by the mouse's offset.
    DragUnits({0, 0}, {1, 2});
    ExpectAt(a, 0, {-4, 2});
    ExpectAt(b, 0, {6, 2});
    ExpectAt(segment, 0, {-4, 2});
    ExpectAt(segment, 1, {6, 2});

    // Eight pixels along the segment from A, beyond a point's hit but
    // within the snap tolerance: A goes to the mouse, B stays.
    DragUnits({-3.2, 2}, {-3.2, 5});
    ExpectAt(a, 0, {-3.2, 5});
    ExpectAt(b, 0, {6, 2});
    ExpectAt(segment, 0, {-3.2, 5});
    ExpectAt(segment, 1, {6, 2});
}

TEST_P(ConstructionGrabTest, ACircleReleasedWithCtrlStandsOnTheDiameterBetweenTheSnappedPoints)
{
    Choose(kGrabPointTool);
    ClickUnits({-4, 1});
    ClickUnits({2, -3});
    CMyObj* a = Objects()[0];
    CMyObj* b = Objects()[1];
    Choose(kGrabCircleTool);
    // The press alone snapped: no diameter, and the centre stays free.
    Press({-4, 1});
    Move({6, 6});
    Release({6, 6}, Qt::ControlModifier);
    ASSERT_EQ(Objects().size(), 3u);
    EXPECT_EQ(Objects()[2]->m_scheme, nullptr);
    Press({-4, 1});
    Move({2, -3});
    Release({2, -3}, Qt::ControlModifier);
    ASSERT_EQ(Objects().size(), 4u);
    auto* circle = dynamic_cast<CCircleObj*>(Objects()[3]);
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(circle->m_scheme, nullptr);
    EXPECT_EQ(circle->m_scheme, a->m_scheme);
    EXPECT_EQ(circle->m_scheme, b->m_scheme);

    // A dragged: the circle stands on the new diameter.
    Choose(kGrabSelectionTool);
    DragUnits({-4, 1}, {-6, 5});
    const Ccmplx pa = a->GetPoint(0, 0);
    const Ccmplx pb = b->GetPoint(0, 0);
    EXPECT_NEAR(pa.Distance(Snapped({-6, 5})), 0, 1e-9 * L(1));
    const Ccmplx centre = circle->GetPoint(0, 0);
    EXPECT_NEAR(centre.Distance(0.5 * (pa + pb)), 0, 1e-9 * L(1));
    EXPECT_NEAR(circle->m_radius, 0.5 * pa.Distance(pb), 1e-9 * L(1));
}

INSTANTIATE_TEST_SUITE_P(Places, ConstructionGrabTest, ::testing::ValuesIn(kSheetPlaces));

} // namespace
