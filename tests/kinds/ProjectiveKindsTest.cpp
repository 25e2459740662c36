// The kinds built on a projective base with the frame computation that
// start-up binds: a line's point at infinity as the fourth base object and
// as the point of its coordinates, line coefficients scaled so the largest
// is +-1 and lying on the line, and conic coefficients that rebuild the
// same conic, at sizes from 1e-3 to 1e4 and away from the origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "core/Matrix.h"
#include "core/MatrixProjective.h"
#include "figures/Conic.h"
#include "kinds/ProjectiveConstructions.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"
#include "textobjects/MyList.h"
#include "textobjects/ProjectiveFrame.h"
#include "view/PickStages.h"

namespace projectivekindstest {

struct Place {
    double unit;
    Ccmplx centre;
};
const Place kPlaces[] = {{1e-3, {0.02, -0.05}}, {1.0, {7, -3}}, {1e4, {3e4, 2e4}}};

class ProjectiveKindsTest : public kindtest::ConstructionTest, public ::testing::WithParamInterface<Place> {
protected:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        SetProjectiveFrameComputation([](CObList& masters, CVec<CVnt>& params) {
            return ComputeProjectiveFrame(static_cast<CMyObjList&>(masters), params);
        });
    }
    void TearDown() override
    {
        SetProjectiveFrameComputation(nullptr);
        ConstructionTest::TearDown();
    }
    Ccmplx W(const Ccmplx& p) const { return GetParam().centre + GetParam().unit * p; }
    double U() const { return GetParam().unit; }

    CMyObj* TriangleBase()
    {
        CMyObj* triangle = Figure(kTriangle, {W({0, 0}), W({4, 0}), W({1, 3})});
        CMyObj* d = Point(W({1.5, 1}));
        Picks({{triangle, 1}, {d, 1}});
        return BuildAsTool(kProjectiveBase, kProjectiveBase);
    }
    static std::vector<double> Entries(CMyObj* group)
    {
        std::vector<double> out;
        for (CMyObj* m : ObjectListToVector(AsGroup(group)->m_members))
            out.push_back(dynamic_cast<CMyList*>(m)->m_values[0].GetReal());
        return out;
    }
    // The members of a group as picks after the base, for the "from" kinds.
    static std::vector<std::pair<CMyObj*, int>> BaseAndMembers(CMyObj* base, CMyObj* group)
    {
        std::vector<std::pair<CMyObj*, int>> picks = {{base, 1}};
        for (CMyObj* m : ObjectListToVector(AsGroup(group)->m_members))
            picks.push_back({m, 1});
        return picks;
    }
};

TEST_P(ProjectiveKindsTest, ALinesPointAtInfinityGoesToTheUnitCircleInItsDirection)
{
    CMyObj* base = TriangleBase();
    ASSERT_NE(base, nullptr);
    CMyObj* line = Figure(kLine, {W({2, 7}), W({-1, 3})});
    Picks({{base, 1}, {line, 1}});
    CMyObj* coordinates = BuildAsTool(kProjectiveCoordinates, kProjectiveCoordinates);
    ASSERT_NE(coordinates, nullptr);
    Picks(BaseAndMembers(base, coordinates));
    CMyObj* back = BuildAsTool(kProjectiveCoordinatesFrom, kProjectiveCoordinatesFrom);
    ASSERT_NE(back, nullptr);
    // The direction p0 - p1 = (3, 4) u, at distance 1 from the origin.
    EXPECT_TRUE(kindtest::Near(back->GetPoint(0, 0), Ccmplx(0.6, 0.8), 1e-6));

    // A line as the fourth base object puts D at infinity: its coordinates
    // are then (1, 1, 1) up to a factor.
    CMyObj* a = Point(W({0, 0}));
    CMyObj* b = Point(W({4, 0}));
    CMyObj* c = Point(W({1, 3}));
    // The base tool picks its four objects in one multi-pick stage.
    Picks({{a, 1}});
    CToolStage* stage = m_tool.GetStage(0);
    stage->m_type = kStagePickExMany;
    for (CMyObj* obj : {a, b, c, line}) {
        stage->m_pickList.AddTail(obj);
        stage->m_pickPoints.Add(0);
        stage->m_pickSeconds.Add(0);
    }
    CMyObj* atInfinity = BuildAsTool(kProjectiveBase, kProjectiveBase);
    ASSERT_NE(atInfinity, nullptr);
    EXPECT_FALSE(atInfinity->IsSuppressed());
    Picks({{atInfinity, 1}, {line, 1}});
    CMyObj* unit = BuildAsTool(kProjectiveCoordinates, kProjectiveCoordinates);
    ASSERT_NE(unit, nullptr);
    const std::vector<double> v = Entries(unit);
    EXPECT_NEAR(v[1] / v[0], 1.0, 1e-9);
    EXPECT_NEAR(v[2] / v[0], 1.0, 1e-9);
}

TEST_P(ProjectiveKindsTest, LineCoefficientsHaveLargestOneAndHoldOnTheLine)
{
    CMyObj* base = TriangleBase();
    ASSERT_NE(base, nullptr);
    CMyObj* line = Figure(kLine, {W({-2, 1}), W({5, 2})});
    Picks({{base, 1}, {line, 1}});
    CMyObj* group = BuildAsTool(kProjectiveLineCoefficients, kProjectiveLineCoefficients);
    ASSERT_NE(group, nullptr);
    const std::vector<double> l = Entries(group);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_NEAR(std::max({std::fabs(l[0]), std::fabs(l[1]), std::fabs(l[2])}), 1.0, 1e-12);
    // Fed back through the same base the coefficients give the same line.
    Picks(BaseAndMembers(base, group));
    CMyObj* back = BuildAsTool(kProjectiveLineCoefficientsFrom, kProjectiveLineCoefficientsFrom);
    ASSERT_NE(back, nullptr);
    const Ccmplx d = back->GetPoint(1, 0) - back->GetPoint(0, 0);
    for (const Ccmplx& p : {line->GetPoint(0, 0), line->GetPoint(1, 0)}) {
        const Ccmplx e = p - back->GetPoint(0, 0);
        EXPECT_NEAR((d.x * e.y - d.y * e.x) / d.Abs(), 0.0, 1e-6 * U());
    }
}

TEST_P(ProjectiveKindsTest, ConicCoefficientsRebuildTheSameConic)
{
    CMyObj* base = TriangleBase();
    ASSERT_NE(base, nullptr);
    CMyObj* circle = Figure(kCircle, {W({1, 1}), W({3, 1})});
    Picks({{base, 1}, {circle, 1}});
    CMyObj* group = BuildAsTool(kProjectiveConicCoefficients, kProjectiveConicCoefficients);
    ASSERT_NE(group, nullptr);
    const std::vector<double> k = Entries(group);
    ASSERT_EQ(k.size(), 6u);
    EXPECT_NEAR(*std::max_element(k.begin(), k.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); }),
                1.0, 1e-12);
    Picks(BaseAndMembers(base, group));
    CMyObj* back = BuildAsTool(kProjectiveConicCoefficientsFrom, kProjectiveConicCoefficientsFrom);
    ASSERT_NE(back, nullptr);
    // Points of the circle lie on the rebuilt conic.
    TMatrix<double> m(3, 3);
    GetConicMatrix(back, m);
    double scale = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            scale = std::max(scale, std::fabs(m(i, j)));
    ASSERT_GT(scale, 0);
    for (double t : {0.0, 1.0, 2.5, 4.0}) {
        const Ccmplx p = W({1 + 2 * std::cos(t), 1 + 2 * std::sin(t)});
        const Ccmplx q = (1 / U()) * (p - GetParam().centre);
        // Evaluated in the figure's own unit so the test is of the shape.
        const double v[3] = {p.x, p.y, 1};
        double s = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                s += v[i] * m(i, j) * v[j];
        const double size = (std::fabs(p.x) + std::fabs(p.y) + 1);
        EXPECT_NEAR(s / (scale * size * size), 0.0, 1e-9) << q.x << ", " << q.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProjectiveKindsTest, ::testing::ValuesIn(kPlaces));

} // namespace projectivekindstest
