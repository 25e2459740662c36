// Projections, centroids and tangents built through their tools from the
// tool table, driven by the mouse on a drawing view with the real routines:
// each result stands where its construction puts it and follows its masters
// when they are moved with the selection tool.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "PickStageTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "figures/Circle.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "view/ToolTable.h"

using namespace viewtest;

namespace {

constexpr int kSelectToolCommand = 3932;

class CurveConstructionToolsTest : public PickStageTest {
protected:
    void SetUp() override
    {
        PickStageTest::SetUp();
        s_currentTool = nullptr;
    }
    void TearDown() override
    {
        SetCurrentTool(nullptr);
        PickStageTest::TearDown();
    }
    // A press at from, a move to the middle and to the end, a release there.
    void Drag(const Ccmplx& from, const Ccmplx& to)
    {
        m_pickView.OnLButtonDown(0, SheetPixel(from));
        m_pickView.OnMouseMove(0, SheetPixel(0.5 * (from + to)));
        m_pickView.OnMouseMove(0, SheetPixel(to));
        m_pickView.OnLButtonUp(0, SheetPixel(to));
    }
    void Pick(const Ccmplx& at) { Drag(at, at); }
    // The objects made since before, of the kind.
    std::vector<CMyObj*> MadeOfKind(const std::vector<CMyObj*>& before, int kind) const
    {
        const std::set<CMyObj*> old(before.begin(), before.end());
        std::vector<CMyObj*> out;
        for (CMyObj* obj : Objects())
            if (old.count(obj) == 0 && obj->m_kind == kind)
                out.push_back(obj);
        return out;
    }
};

TEST_F(CurveConstructionToolsTest, AProjectionMadeWithItsToolFollowsTheMovedLine)
{
    AddPoint({2, 3});
    AddSegment({-6, 0}, {6, 0});
    const std::vector<CMyObj*> before = Objects();
    ASSERT_EQ(SelectToolForCommand(3522, false), 1);
    Pick({2, 3});
    Pick({-3, 0});
    const std::vector<CMyObj*> made = MadeOfKind(before, kPoint);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(made[0]->GetPoint(0).Distance({2, 0}), 0, 1e-9);

    ASSERT_EQ(SelectToolForCommand(kSelectToolCommand, false), 1);
    Drag({-3, 0}, {-3, 2});
    EXPECT_NEAR(made[0]->GetPoint(0).Distance({2, 2}), 0, 1e-9);
}

TEST_F(CurveConstructionToolsTest, TheCentroidToolPutsThePointAtTheMeanOfTheVertices)
{
    const Ccmplx origin;
    CMyObj* triangle = AddToDocument(CreateObjectOfKind(kTriangle, &origin, 0));
    const Ccmplx vertices[3] = {{-6, -3}, {6, -3}, {0, 6}};
    triangle->SetPoints(vertices, 3);
    triangle->RecalcExtent();
    const std::vector<CMyObj*> before = Objects();
    ASSERT_EQ(SelectToolForCommand(3534, false), 1);
    Pick({0, -3});
    const std::vector<CMyObj*> made = MadeOfKind(before, kPoint);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(made[0]->GetPoint(0).Distance({0, 0}), 0, 1e-9);
}

TEST_F(CurveConstructionToolsTest, TheTangentsFromAPointTouchTheCircleTheToolPicked)
{
    AddCircle({0, 0}, 3);
    const std::vector<CMyObj*> before = Objects();
    ASSERT_EQ(SelectToolForCommand(3556, false), 1);
    Pick({3, 0});
    Pick({0, 5});
    const std::vector<CMyObj*> groups = MadeOfKind(before, kGroup);
    ASSERT_EQ(groups.size(), 1u);
    auto* group = static_cast<CGroupObj*>(groups[0]);
    ASSERT_EQ(group->m_members.GetCount(), 2);
    for (int m = 0; m < 2; ++m) {
        SCOPED_TRACE(m);
        const Ccmplx from = group->GetMemberPoint(0, m);
        const Ccmplx contact = group->GetMemberPoint(1, m);
        EXPECT_NEAR(from.Distance({0, 5}), 0, 1e-9);
        EXPECT_NEAR(contact.Abs(), 3, 1e-9);
        EXPECT_NEAR(contact.Distance(from), 4, 1e-9);
    }
}


// The family tool on two separate circles: each click after the two picks places one more member through the
// clicked point, and the drawing lists every object once (the point was once listed twice, and deleted twice
// when the drawing closed).
TEST_F(CurveConstructionToolsTest, TheFamilyToolPlacesAMemberAtEachClickAndListsItsPointOnce)
{
    for (const double x : {-2.0, 2.0}) {
        const Ccmplx c(x, -2);
        auto* circle = dynamic_cast<CCircleObj*>(CreateObjectOfKind(kCircle, &c, 0));
        ASSERT_NE(circle, nullptr);
        circle->SetPoint(0, c);
        circle->SetPoint(1, c + Ccmplx(0.8, 0));
        circle->m_radius = 0.8;
        circle->RecalcExtent();
        AddToDocument(circle);
    }
    const std::vector<CMyObj*> before = Objects();
    ASSERT_EQ(SelectToolForCommand(3816, false), 1);
    Pick({-1.2, -2});
    Pick({2.8, -2});
    const Ccmplx clicks[2] = {{0, -2.8}, {0.3, -1.5}};
    for (const Ccmplx& at : clicks)
        Pick(at);
    const std::vector<CMyObj*> all = Objects();
    EXPECT_EQ(std::set<CMyObj*>(all.begin(), all.end()).size(), all.size());
    const std::vector<CMyObj*> points = MadeOfKind(before, kPoint);
    const std::vector<CMyObj*> members = MadeOfKind(before, kCircle);
    ASSERT_EQ(points.size(), 2u);
    ASSERT_EQ(members.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        auto* member = static_cast<CCircleObj*>(members[i]);
        EXPECT_NEAR(member->GetPoint(0).Distance(points[i]->GetPoint(0)), member->m_radius, 1e-6 * member->m_radius);
    }
}

} // namespace
