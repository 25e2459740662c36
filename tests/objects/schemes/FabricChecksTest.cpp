// The construction builder's checks of the picked masters and its steps for
// single kinds, on figures of several sizes away from the origin.
#include "SchemesTestSupport.h"
#include "figures/Bezier.h"
#include "figures/Poly.h"
#include "kinds/Fabric.h"
#include "objects/ObjectLists.h"
#include "support/ObjectListContents.h"
#include "support/ToolStages.h"
#include "support/UpdateRoutines.h"
#include "view/MyTool.h"

using namespace schemetest;
using namespace kvltest;

namespace {

// Calls single CFabric checks on builders whose master and point-number lists are filled by hand,
// so no picks are needed. Only the last test goes through the tool: Pick adds a stage and
// BuildFromOneMaster takes its master from it. The tool is a member of the fixture, so it becomes
// the current tool after the base set-up and is cleared from s_currentTool before the base
// tear-down.
class FabricChecksTest : public SchemesTest {
protected:
    void SetUp() override
    {
        SchemesTest::SetUp();
        s_currentTool = &m_tool;
    }
    void TearDown() override
    {
        s_currentTool = nullptr;
        SchemesTest::TearDown();
    }

    void Pick(CMyObj* obj, int point = 1) { kvltest::AddToolStage(m_tool, obj, point); }

    // A polyline of the document through the points.
    CPoly* NewPoly(std::vector<Ccmplx> points)
    {
        auto* poly = new CPoly;
        poly->m_kind = kQuadrangle;
        poly->m_doc = m_doc.get();
        poly->TakePoints(points.data(), static_cast<int>(points.size()));
        m_doc->AddObject(poly);
        return poly;
    }

    CMyTool m_tool;
};

TEST_F(FabricChecksTest, SecondDependsOnFirstFollowsTheFirstMastersKind)
{
    // a (base) -> b (kSegment) -> c (kSegment); free point d; m moves (kMoving) with b built on it.
    PointsObject* a = NewObject(kPoint, {100, 200});
    PointsObject* b = NewObject(kSegment, {101, 200});
    PointsObject* c = NewObject(kSegment, {102, 200});
    PointsObject* d = NewObject(kPoint, {103, 200});
    ASSERT_NE(JoinScheme(a, b, kSegment, nullptr), nullptr);
    ASSERT_NE(JoinScheme(b, c, kSegment, nullptr), nullptr);
    struct Case {
        const char* what;
        std::vector<CMyObj*> masters;
        bool expected;
    };
    // The expected answers follow one rule: the first master is a base object of a scheme, the
    // second is built on it directly or through others, and neither is built on the third. With a
    // -> b -> c, {a, c} holds by way of b, but {a, c, b} does not, since c is built on the third
    // master b. An unrelated third such as d changes nothing.
    const std::vector<Case> cases{
        {"second built on a base first", {a, b}, true},
        {"second built further up", {a, c}, true},
        {"first is constructed itself", {b, c}, false},
        {"first free", {d, a}, false},
        {"second not built on the first", {a, d}, false},
        {"third unrelated", {a, b, d}, true},
        {"first built on the third", {b, c, a}, false},
        {"second built on the third", {a, c, b}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CFabric fabric(kSegment, Ccmplx(), 0);
        for (CMyObj* m : k.masters)
            fabric.m_masters.Add(m);
        EXPECT_EQ(fabric.SecondDependsOnFirst(), k.expected);
    }
}

TEST_F(FabricChecksTest, MastersInOneSchemeAndTheirDependencyKinds)
{
    PointsObject* a = NewObject(kPoint, {-3000, 40});
    PointsObject* b = NewObject(kSegment, {-2990, 40});
    PointsObject* c = NewObject(kPoint, {-2980, 40});
    PointsObject* d = NewObject(kSegment, {-2970, 40});
    PointsObject* free = NewObject(kPoint, {-2960, 40});
    JoinScheme(a, b, kSegment, nullptr);
    JoinScheme(c, d, kLine, nullptr);
    CFabric fabric(kSegment, Ccmplx(), 0);
    // The masters end up as 0: a (base), 1: free, 2: b (kSegment), 3: d (kLine, of the other
    // scheme). The free object does not count against a common scheme; adding d does.
    for (CMyObj* m : {static_cast<CMyObj*>(a), static_cast<CMyObj*>(free), static_cast<CMyObj*>(b)})
        fabric.m_masters.Add(m);
    EXPECT_TRUE(fabric.MastersInOneScheme());
    fabric.m_masters.Add(d);
    EXPECT_FALSE(fabric.MastersInOneScheme());

    EXPECT_TRUE(fabric.CheckMasterKind(2, kSegment, 1106));
    // A base object answers to kind 0 and an object without a scheme to -1. Matching kinds show no
    // message, so the single message at the end comes from the check of d, whose kind is kLine.
    EXPECT_TRUE(fabric.CheckMasterKind(0, 0, 1106));
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_TRUE(fabric.CheckMasterKind(1, -1, 1106)); // free: -1
    EXPECT_FALSE(fabric.CheckMasterKind(3, kSegment, 1094));
    EXPECT_EQ(MessageTexts().size(), 1u);
}

TEST_F(FabricChecksTest, PickedSidesAndPointsAtEverySize)
{
    // At 1e-3 the figure is tiny beside its distance from the origin, and at 1e4 it is large, so
    // the checks must judge by the figure's own size.
    for (const double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx at(7 * size + 50, -3 * size + 20);
        PointsObject* p = NewObject(kTriangle, at, 3);
        PointsObject* q = NewObject(kTriangle, at + Ccmplx(0, 5 * size), 3);
        // p: at, at+(1,1), at+(2,0) scaled; q the same figure shifted.
        p->m_pts = {at, at + Ccmplx(size, size), at + Ccmplx(2 * size, 0)};
        q->m_pts = {at + Ccmplx(0, 5 * size), at + Ccmplx(size, 6 * size), at + Ccmplx(2 * size, 5 * size)};
        CFabric fabric(kSegment, Ccmplx(), 0);
        fabric.m_masters.Add(p);
        fabric.m_masters.Add(q);
        fabric.m_pointIndex.Add(0);
        fabric.m_pointIndex.Add(0);
        // Number 0 picks the same side in both figures, and q is p moved up by 5 * size, so the
        // sides are parallel. With number 1 for q another side of the triangle is compared, and no
        // two sides of it are parallel.
        EXPECT_TRUE(fabric.SidesParallel(0, 1));
        fabric.m_pointIndex[1] = 1;
        EXPECT_FALSE(fabric.SidesParallel(0, 1));
        EXPECT_TRUE(fabric.PickedPointsDiffer(0, 1));
        EXPECT_TRUE(fabric.MastersPointsDistinct());
        m_doc->DeleteObject(p);
        m_doc->DeleteObject(q);
    }
}

TEST_F(FabricChecksTest, JoinedVerticesCountBothPolylinesLessTheSharedSide)
{
    CPoly* p = NewPoly({{500, 500}, {510, 500}, {510, 510}, {500, 510}});
    CPoly* q = NewPoly({{600, 500}, {610, 500}, {605, 520}});
    CPoly* r = NewPoly({{700, 500}, {703, 500}, {703, 503}});
    struct Case {
        const char* what;
        std::vector<std::pair<CMyObj*, int>> picks;
        bool ok;
        int count;
        int same;
    };
    // p has 4 vertices, q and r have 3. Sides of equal length, 10 and 10 in the first case, share
    // both ends: 4 + 3 - 2 = 5, with same 1. For unequal sides, 10 and 3, the count drops by one
    // only: 4 + 3 - 1 = 6, with same 0. Points 3 and 0 of p are neighbours across the closing
    // side, while 0 and 2 are not.
    const std::vector<Case> cases{
        {"equal sides", {{p, 0}, {p, 1}, {q, 0}, {q, 1}}, true, 5, 1},
        {"unequal sides", {{p, 0}, {p, 1}, {r, 0}, {r, 1}}, true, 6, 0},
        {"closing side", {{p, 3}, {p, 0}, {q, 2}, {q, 0}}, true, 6, 0},
        {"not adjacent", {{p, 0}, {p, 2}, {q, 0}, {q, 1}}, false, -1, -1},
        {"one polyline", {{p, 0}, {p, 1}, {p, 1}, {p, 2}}, false, -1, -1},
        {"not paired", {{p, 0}, {q, 1}, {p, 1}, {q, 0}}, false, -1, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CFabric fabric(kSegment, Ccmplx(), 0);
        for (const auto& [obj, point] : k.picks) {
            fabric.m_masters.Add(obj);
            fabric.m_pointIndex.Add(point);
        }
        // The starting -1 shows that refused picks leave both outputs untouched.
        int count = -1;
        int same = -1;
        EXPECT_EQ(fabric.CountJoinedVertices(&count, &same), k.ok);
        EXPECT_EQ(count, k.count);
        EXPECT_EQ(same, k.same);
    }
}

TEST_F(FabricChecksTest, PointsOnThePolylineGreyIt)
{
    CPoly* poly = NewPoly({{-800, 300}, {-780, 300}, {-780, 330}});
    PointsObject* on1 = NewObject(kPoint, {-790, 300});
    PointsObject* on2 = NewObject(kPoint, {-780, 315});
    PointsObject* off = NewObject(kPoint, {-790, 301});
    // The failing round has to come first: a successful check turns the polyline's pen grey and
    // nothing turns it back, so in the other order the round with the point off the line would
    // find it grey already.
    for (const bool onBoth : {false, true}) {
        SCOPED_TRACE(onBoth);
        CFabric fabric(kSegment, Ccmplx(), 0);
        for (CMyObj* m : {static_cast<CMyObj*>(poly), static_cast<CMyObj*>(on1),
                          static_cast<CMyObj*>(onBoth ? on2 : off)}) {
            fabric.m_masters.Add(m);
            fabric.m_pointIndex.Add(0);
        }
        int count = -1;
        EXPECT_EQ(fabric.CheckPointsOnPolyline(&count), onBoth);
        // The count is written in both rounds, even when the check fails.
        EXPECT_EQ(count, 3);
        EXPECT_EQ(poly->m_pen.lopnColor == RGB(192, 192, 192), onBoth);
    }
}

TEST_F(FabricChecksTest, OneMasterSequenceAndReplacedRecordMasters)
{
    m_routines.Set(kSegment, RecordUpdate);
    PointsObject* a = NewObject(kPoint, {40, -60}, 3);
    Pick(a, 3);
    const CVnt extra(7);
    CFabric fabric(kSegment, Ccmplx(41, -61), 0);
    CMyObj* result = fabric.BuildFromOneMaster(kSegment, true, true, &extra);
    ASSERT_NE(result, nullptr);
    const CDepData* r = result->m_scheme->GetRecord(result);
    ASSERT_EQ(r->m_params.GetCount(), 2);
    // Point 3 of the pick is stored counting from 0, as 2, and the extra parameter follows it.
    EXPECT_EQ(r->m_params[0].GetInt(), 2);
    EXPECT_EQ(r->m_params[1].GetInt(), 7);
    EXPECT_EQ(ObjectsIn(r->m_masters), std::vector<CMyObj*>{a});
    EXPECT_EQ(r->m_level, 1);
}

} // namespace
