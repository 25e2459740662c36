// The study of one figure drawn at every size a drawing has, near the origin
// and far from it, turned: the same lines, collinear sets, parallels,
// circles, concyclic groups, meeting points and equal lengths at every size.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExploreTestSupport.h"
#include "support/ScaleTestSupport.h"

namespace kvltest {
namespace explore_scale {

using Points = std::vector<Ccmplx>;

// A figure given in its own unit frame, drawn at a size and place.
struct ScaledFigure {
    Ccmplx place;
    double size = 1;
    Ccmplx turn{1, 0};

    Ccmplx operator()(const Ccmplx& p) const
    {
        const Ccmplx turned(turn.x * p.x - turn.y * p.y, turn.y * p.x + turn.x * p.y);
        return place + size * turned;
    }
    Points operator()(const Points& ps) const
    {
        Points out;
        for (const Ccmplx& p : ps)
            out.push_back((*this)(p));
        return out;
    }
};

// Every size, each near the origin and far from it.
static std::vector<ScaledFigure> Placings()
{
    std::vector<ScaledFigure> out;
    scaletest::Random random(20261218);
    for (const double size : scaletest::kSizes)
        for (int k = 0; k < 2; ++k)
            out.push_back({random.Place(size, k), size, random.Direction()});
    return out;
}

static std::string WhereOf(const ScaledFigure& f)
{
    return "size " + std::to_string(f.size) + " at (" + std::to_string(f.place.x) + ", " + std::to_string(f.place.y) +
           ")";
}

static Ccmplx Along(const Ccmplx& a, const Ccmplx& b, double t) { return a + t * (b - a); }

class ExploreScaleTest : public ExploreTest {
protected:
    void StartAgain(const Points& points)
    {
        m_explore.Reset();
        m_selection.RemoveAll();
        SelectPoints(points);
        ASSERT_TRUE(Start());
    }
    std::vector<std::vector<int>> CollinearSets() const
    {
        std::vector<std::vector<int>> out;
        for (int s = 0; s < m_explore.m_collinear.GetCount(); ++s) {
            const CVec<int>& set = m_explore.m_collinear[s].points;
            out.emplace_back(set.GetData(), set.GetData() + set.GetCount());
        }
        return out;
    }
};

TEST_F(ExploreScaleTest, LinesCollinearSetsAndParallelsAreTheSameAtEverySizeAndPlace)
{
    const Ccmplx a(-0.5, -0.3), b(0.4, 0.1);
    // Point 2 on the line 01; 3 and 4 make 34 parallel to 01.
    const Points collinear{a, b, Along(a, b, 1.7), Ccmplx(0.1, 0.6), Ccmplx(0.1, 0.6) + 0.8 * (b - a)};
    // Point 2 a thousandth of the figure off the line 01.
    const Points bent{a, b, Along(a, b, 1.7) + Ccmplx(0, 1e-3), Ccmplx(0.1, 0.6), Ccmplx(-0.2, 0.45)};
    for (const ScaledFigure& f : Placings()) {
        SCOPED_TRACE(WhereOf(f));
        StartAgain(f(collinear));
        EXPECT_EQ(m_explore.GetLineCount(), 8);
        EXPECT_EQ(CollinearSets(), (std::vector<std::vector<int>>{{0, 1, 2}}));
        EXPECT_EQ(m_explore.GetParallelCount(), 1);
        StartAgain(f(bent));
        EXPECT_EQ(m_explore.GetLineCount(), 10);
        EXPECT_TRUE(CollinearSets().empty());
        EXPECT_EQ(m_explore.GetParallelCount(), 0);
    }
}

TEST_F(ExploreScaleTest, SegmentsOfEqualLengthShareOneNodeAtEverySizeAndPlace)
{
    // A rhombus: its four sides are equal, its diagonals are not; a side a
    // thousandth longer stands alone.
    const Points rhombus{Ccmplx(0, 0), Ccmplx(0.6, 0.8), Ccmplx(1.6, 0.8), Ccmplx(1, 0)};
    for (const ScaledFigure& f : Placings()) {
        SCOPED_TRACE(WhereOf(f));
        StartAgain(f(rhombus));
        int sides = 0;
        m_explore.m_lengthTree.Walk([&sides](const CLengthTree::Node& node) {
            sides = std::max(sides, 1 + node.history.GetCount());
        });
        EXPECT_EQ(sides, 4);
        EXPECT_EQ(m_explore.m_lengthTree.GetNodeCount(), 3);
        StartAgain(f(Points{Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(1, 1.001)}));
        EXPECT_EQ(m_explore.m_lengthTree.GetNodeCount(), 3);
    }
}

TEST_F(ExploreScaleTest, ConcyclicPointsMakeOneGroupAtEverySizeAndPlace)
{
    const Ccmplx centre(0.1, -0.05);
    Points points;
    for (const double angle : {0.3, 1.9, 3.1, 4.4})
        points.push_back(centre + 0.5 * Ccmplx(std::cos(angle), std::sin(angle)));
    points.push_back(Ccmplx(0.05, 0.1));
    // The fifth point a thousandth of the radius outside the circle.
    Points outside = points;
    outside[4] = centre + 0.5005 * Ccmplx(std::cos(5.5), std::sin(5.5));
    for (const ScaledFigure& f : Placings()) {
        SCOPED_TRACE(WhereOf(f));
        StartAgain(f(points));
        ASSERT_NE(m_explore.FindCircles(m_output), nullptr);
        EXPECT_EQ(m_explore.CollectCircles(), 7);
        m_explore.FindConcyclic();
        int groups = 0;
        EXPECT_EQ(m_explore.CountConcyclic(&groups), 4);
        EXPECT_EQ(groups, 1);
        StartAgain(f(outside));
        ASSERT_NE(m_explore.FindCircles(m_output), nullptr);
        EXPECT_EQ(m_explore.CollectCircles(), 7);
    }
}

static Ccmplx FootOn(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    const Ccmplx d = b - a;
    return a + ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / (d.x * d.x + d.y * d.y) * d;
}

TEST_F(ExploreScaleTest, TheMediansAndTheAltitudesMeetInOneGroupAtEverySizeAndPlace)
{
    const Ccmplx a(-0.4, -0.3), b(0.5, -0.2), c(0.1, 0.6);
    // A, B, C, then the points whose joins with them meet at one point.
    const struct {
        const char* what;
        Points points;
    } figures[] = {
        {"medians", {a, b, c, Along(b, c, 0.5), Along(c, a, 0.5), Along(a, b, 0.5)}},
        {"altitudes", {a, b, c, FootOn(a, b, c), FootOn(b, c, a), FootOn(c, a, b)}},
    };
    for (const auto& figure : figures) {
        for (const ScaledFigure& f : Placings()) {
            SCOPED_TRACE(std::string(figure.what) + ", " + WhereOf(f));
            StartAgain(f(figure.points));
            EXPECT_EQ(m_explore.GetLineCount(), 9);
            EXPECT_EQ(m_explore.GetCollinearSetCount(), 3);
            ASSERT_NE(m_explore.FindIntersections(), nullptr);
            m_explore.CollectIntersections();
            m_explore.FindConcurrent();
            int groups = 0;
            // The three lines, each two of them once: three quadruples.
            EXPECT_EQ(m_explore.CountConcurrent(&groups), 12);
            EXPECT_EQ(groups, 1);
        }
    }
}

TEST_F(ExploreScaleTest, ARightAngleHasTheAngleKeyZeroAtEverySizeAndPlace)
{
    // The right angle at point 2, the second point of both its pairs; the
    // legs are half the figure.
    const Points corner{Ccmplx(0.5, 0), Ccmplx(0, 0.5), Ccmplx(0, 0), Ccmplx(1, 0.8)};
    for (const ScaledFigure& f : Placings()) {
        SCOPED_TRACE(WhereOf(f));
        StartAgain(f(corner));
        ASSERT_NE(m_explore.FindIntersections(), nullptr);
        const int* right = nullptr;
        m_explore.m_angleTree.Walk([&right](const CAngleTree::Node& node) {
            if (node.key[0] <= 1)
                right = node.value;
        });
        ASSERT_NE(right, nullptr);
        const int pairs[2] = {right[0], right[1]};
        // The lines 0-2 and 1-2.
        EXPECT_EQ(m_explore.m_pairs(pairs[0], 1), 2);
        EXPECT_EQ(m_explore.m_pairs(pairs[1], 1), 2);
    }
}

TEST_F(ExploreScaleTest, ATripleTheStudyCallsCollinearGivesNoCircle)
{
    // Points 0, 1, 2 a hundredth of the figure long, bent by a ten-millionth
    // of it: one line with three points, and so no circle, although the
    // three make a triangle in a frame of their own.
    const Points points{Ccmplx(0, 0), Ccmplx(0.01, 0), Ccmplx(0.02, 1e-7), Ccmplx(0.6, 0.9)};
    for (const ScaledFigure& f : Placings()) {
        SCOPED_TRACE(WhereOf(f));
        StartAgain(f(points));
        ASSERT_EQ(CollinearSets(), (std::vector<std::vector<int>>{{0, 1, 2}}));
        ASSERT_NE(m_explore.FindCircles(m_output), nullptr);
        EXPECT_EQ(m_explore.CollectCircles(), 3);
        for (int k = 0; k < m_explore.GetCircleCount(); ++k)
            EXPECT_NE(m_explore.m_circles[k], 0) << k; // triple 0 is (0, 1, 2)
    }
}

} // namespace explore_scale
} // namespace kvltest
