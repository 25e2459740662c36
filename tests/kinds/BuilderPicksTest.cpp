// The construction builder's picks and checks: a stage's pick is taken only
// when the stage accepts its kind (a pick of another kind reaching a
// construction is refused with the builder's message and nothing is
// built), and the shape checks judge a figure relative to its size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "kinds/Fabric.h"
#include "objects/KindRoutines.h"
#include "support/ObjectListContents.h"
#include "support/ToolStages.h"
#include "view/ToolTable.h"
#include "view/ToolTableRows.h"

namespace {

class BuilderPicksTest : public kindtest::ConstructionTest {
protected:
    // The stages of command's tool, each holding its pick (point 1).
    void ToolPicks(int command, const std::vector<CMyObj*>& picks)
    {
        m_tool.m_stages.DeleteAll();
        m_tool.m_stages.RemoveAll();
        m_tool.Restart();
        const ToolRow* row = FindToolRow(command, 0);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(AddRowStages(&m_tool, *row));
        ASSERT_EQ(m_tool.m_stages.GetCount(), static_cast<int>(picks.size()));
        for (int i = 0; i < static_cast<int>(picks.size()); ++i) {
            m_tool.GetStage(i)->m_object = picks[static_cast<size_t>(i)];
            m_tool.GetStage(i)->m_pointNumber = 1;
        }
        m_tool.m_currentStage = m_tool.GetStageCount() - 1;
    }
};

TEST_F(BuilderPicksTest, APickOfAKindItsStageDoesNotAcceptBuildsNothing)
{
    // The polar of a point with respect to two lines (3580: line, line,
    // point), far from the origin and at two sizes.
    for (const double size : {1e-3, 1e4}) {
        const Ccmplx o(1234.5, -987.25);
        CMyObj* a = Figure(kLine, {o, o + Ccmplx(size, 0)});
        CMyObj* b = Figure(kLine, {o, o + Ccmplx(0, size)});
        CMyObj* p = Point(o + Ccmplx(size, size));
        CMyObj* circle = Figure(kCircle, {o, o + Ccmplx(size, 0)});
        CMyObj* number = Value(size);

        struct Case {
            const char* what;
            std::vector<CMyObj*> picks;
            bool builds;
        };
        const std::vector<Case> cases = {
            {"line, line, point", {a, b, p}, true},
            {"a circle at the first stage", {circle, b, p}, false},
            {"a circle at the second stage", {a, circle, p}, false},
            {"a number at the point stage", {a, b, number}, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            ToolPicks(3580, c.picks);
            const std::vector<CMyObj*> before = kvltest::ObjectsIn(m_doc->m_objects);
            kvltest::Messages().Clear();
            CMyObj* built = Build(kPolar2Lines, kLine);
            if (c.builds) {
                ASSERT_NE(built, nullptr);
                EXPECT_TRUE(kvltest::Messages().messages.empty());
                EXPECT_EQ(built->m_kind, kLine);
            } else {
                EXPECT_EQ(built, nullptr);
                EXPECT_EQ(kvltest::ObjectsIn(m_doc->m_objects), before);
                ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
                EXPECT_EQ(kvltest::Messages().messages[0].text, CString("CFabric Error: Non Valid objects."));
            }
        }
    }
}

TEST_F(BuilderPicksTest, AMultiPickStageKeepsPicksItsKindsNoLongerName)
{
    // A locus's picks: the driving point, then a line that depends on it;
    // the stage now waits for points only.
    CMyObj* p = Point({501, 502});
    CMyObj* line = Figure(kLine, {{500, 500}, {510, 501}});
    Picks({});
    CToolStage* stage = kvltest::AddToolStage(m_tool, nullptr);
    m_tool.m_currentStage = 0;
    stage->m_type = 12; // a versatile multi-pick stage
    stage->m_acceptedKinds.Add(kPoint);
    for (CMyObj* obj : {p, line}) {
        stage->m_pickList.AddTail(obj);
        stage->m_pickPoints.Add(0);
        stage->m_pickSeconds.Add(0);
    }
    kvltest::Messages().Clear();
    CFabric fabric(kGeoLocus, Ccmplx(), 0);
    EXPECT_TRUE(fabric.CollectMasters(0, 0));
    EXPECT_EQ(fabric.GetMaster(1), line);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(BuilderPicksTest, CollinearPointsAndParallelSidesAreJudgedAtTheFiguresSize)
{
    struct Case {
        const char* what;
        Ccmplx q, r; // with o, in units of the size
        bool collinear;
    };
    const std::vector<Case> cases = {
        {"a right triangle", {0.9, 0}, {0, 0.9}, false},
        {"a flat triangle", {1, 0.01}, {2, 0}, false},
        {"points on a line", {1, 1}, {3, 3}, true},
        {"points a billionth off a line", {1, 1}, {3, 3 + 1e-9}, true},
    };
    for (const double size : {1e-3, 1.0, 1e4}) {
        const Ccmplx o(4321.5, -1234.75);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(size));
            CMyObj* p0 = Point(o);
            CMyObj* p1 = Point(o + size * c.q);
            CMyObj* p2 = Point(o + size * c.r);
            Picks({{p0, 1}, {p1, 1}, {p2, 1}});
            CFabric points(k3PointsCircle, Ccmplx(), 0);
            ASSERT_TRUE(points.CollectMasters(3, 0));
            EXPECT_EQ(points.PointsCollinear(), c.collinear);

            // The same directions as the sides of two segments.
            CMyObj* s = Figure(kSegment, {o, o + size * c.q});
            CMyObj* t = Figure(kSegment, {o + Ccmplx(0, size), o + Ccmplx(0, size) + size * (c.r - c.q)});
            Picks({{s, 1}, {t, 1}});
            CFabric sides(kProjectPara, Ccmplx(), 0);
            ASSERT_TRUE(sides.CollectMasters(2, 0));
            EXPECT_EQ(sides.SidesParallel(0, 1), c.collinear);
        }
    }
}

} // namespace
