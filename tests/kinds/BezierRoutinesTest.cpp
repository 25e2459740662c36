// The routines of Bezier curves: glued control points follow their masters
// and the joins are made smooth again, glue records that name nothing are
// skipped, the drags apply the editing rule or move the last point, and a
// point on a curve keeps its segment and parameter.
#include <gtest/gtest.h>

#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "figures/Bezier.h"
#include "figures/Point.h"
#include "kinds/BezierRoutines.h"
#include "objects/DepData.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"

namespace {

using kindtest::Near;

// Wraps plain numbers as the parameter list that a join takes.
CVec<CVnt> Ints(std::initializer_list<int> values)
{
    CVec<CVnt> params;
    for (int v : values)
        params.Add(CVnt(v));
    return params;
}

// Two cubic segments sharing point 3, where the join is already smooth: 2 * (3, 0) - (2, 2) = (4,
// -2). Seven points also make three quadratic segments, so the same list serves both kinds.
const std::vector<Ccmplx> kSeven = {{0, 0}, {1, 2}, {2, 2}, {3, 0}, {4, -2}, {5, -2}, {6, 0}};

// Builds curves with given control points and joins them to masters, so that the tests can run the
// update and drag routines directly.
class BezierRoutinesTest : public kindtest::ConstructionTest {
protected:
    CBezObj* Curve(const std::vector<Ccmplx>& pts, bool closed, bool quadratic = false)
    {
        CMyObj* made = CreateObjectOfKind(quadratic ? kBezierQuad : kBezier, &pts.front(), 0);
        auto* curve = dynamic_cast<CBezObj*>(made);
        EXPECT_NE(curve, nullptr);
        // The object is created from the first point alone, so the array must get its full size
        // before the loop writes to it.
        curve->NewPointArray(static_cast<int>(pts.size()));
        for (size_t i = 0; i < pts.size(); ++i)
            curve->m_pts[i] = pts[i];
        // A closed curve does not repeat its first point: six points make two closed cubic
        // segments.
        curve->m_closed = closed ? 1 : 0;
        curve->RecalcExtent();
        return AddToDocument(curve);
    }
    // curve glued to the masters with the records (position, point, control).
    void Glue(CBezObj* curve, const std::vector<CMyObj*>& masters, CVec<CVnt> params)
    {
        // The order of the list matters, because the first number of each record is a position in
        // it.
        CObList list;
        for (CMyObj* m : masters)
            list.AddTail(m);
        ASSERT_NE(JoinSchemeMany(list, curve, kBezier, &params), nullptr);
    }
    void Recompute(CMyObj* moved)
    {
        // Updates what depends on moved, not moved itself. It must already belong to a scheme, so
        // call this after the join.
        CRect dirty;
        moved->m_scheme->UpdateDependents(&dirty, moved);
    }
};

TEST_F(BezierRoutinesTest, GluedAnchorsFollowTheirMastersWithSmoothJoins)
{
    CBezObj* curve = Curve(kSeven, false);
    CMyObj* a = Point(Ccmplx(0, 1));
    CMyObj* b = Point(Ccmplx(3, 1));
    CMyObj* c = Point(Ccmplx(6, 1));
    // Three records of three numbers: point 0 of masters 0, 1 and 2 holds control points 0, 3 and
    // 6.
    Glue(curve, {a, b, c}, Ints({0, 0, 0, 1, 0, 3, 2, 0, 6}));
    RunUpdateFunction(kBezier, curve);
    EXPECT_EQ(curve->m_pts[0], Ccmplx(0, 1));
    EXPECT_EQ(curve->m_pts[3], Ccmplx(3, 1));
    EXPECT_EQ(curve->m_pts[6], Ccmplx(6, 1));

    // A handle moved by hand is mirrored again once a master moves.
    curve->m_pts[4] = Ccmplx(9, 9);
    CPointObj::MoveTo(b, Ccmplx(3, -2));
    Recompute(b);
    EXPECT_EQ(curve->m_pts[3], Ccmplx(3, -2));
    // Visits inner joins only; with seven points that is j = 3. The handle after the join must be
    // the one before it mirrored through the anchor, which (9, 9) is not.
    for (int j = 3; j + 1 < curve->m_count; j += 3)
        EXPECT_TRUE(Near(curve->m_pts[j + 1], 2.0 * curve->m_pts[j] - curve->m_pts[j - 1]));
}

TEST_F(BezierRoutinesTest, AClosedGluedChainClosesSmoothly)
{
    // Smooth at neither join to begin with: mirroring (2, 1) through (3, 0) gives (4, -1), not (2,
    // -1). The checks below can therefore pass only if the update moves handles.
    const std::vector<Ccmplx> six = {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {2, -1}, {1, -1}};
    CBezObj* curve = Curve(six, true);
    CMyObj* a = Point(Ccmplx(-1, 0));
    Glue(curve, {a}, Ints({0, 0, 0}));
    RunUpdateFunction(kBezier, curve);
    EXPECT_EQ(curve->m_pts[0], Ccmplx(-1, 0));
    // The closing join wraps round: the last point is the handle before point 0.
    EXPECT_TRUE(Near(curve->m_pts[5], 2.0 * curve->m_pts[0] - curve->m_pts[1]));
    // Point 3 has no master, yet its join is smoothed as well.
    EXPECT_TRUE(Near(curve->m_pts[4], 2.0 * curve->m_pts[3] - curve->m_pts[2]));
}

TEST_F(BezierRoutinesTest, GlueRecordsThatNameNothingAreSkipped)
{
    struct Case {
        const char* what;
        std::vector<int> params;
    };
    // Each record breaks one rule for a list of one master, a point with the single number 0, and
    // a curve with control points 0 to 3.
    const Case cases[] = {
        {"master position past the list", {4, 0, 0}},
        {"negative master position", {-1, 0, 0}},
        {"point the master does not have", {0, 7, 0}},
        {"negative point number", {0, -2, 0}},
        {"control point past the curve", {0, 0, 9}},
        {"negative control point", {0, 0, -1}},
        {"an incomplete record", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBezObj* curve = Curve({{0, 0}, {1, 2}, {2, 2}, {3, 0}}, false);
        // No control point starts at (5, 5), so finding one there means that a bad record was
        // applied.
        CMyObj* a = Point(Ccmplx(5, 5));
        CVec<CVnt> params;
        for (int v : c.params)
            params.Add(CVnt(v));
        // The join is expected to succeed even with a bad record; skipping it is left to the
        // update.
        Glue(curve, {a}, params);
        RunUpdateFunction(kBezier, curve);
        for (int i = 0; i < 4; ++i)
            EXPECT_NE(curve->m_pts[i], Ccmplx(5, 5)) << "control point " << i;
    }
}

TEST_F(BezierRoutinesTest, TheDragsApplyTheEditingRuleOrMoveTheLastPoint)
{
    CBezObj* curve = Curve(kSeven, false);
    const Ccmplx mouse(3, 1);
    // The anchor goes from (3, 0) to (3, 1), and both its handles must take the same shift of (0,
    // 1), which keeps the join smooth.
    DragBezier(curve, 3, &mouse, 0, 0);
    EXPECT_EQ(curve->m_pts[3], mouse);
    EXPECT_TRUE(Near(curve->m_pts[2], kSeven[2] + Ccmplx(0, 1)));
    EXPECT_TRUE(Near(curve->m_pts[4], kSeven[4] + Ccmplx(0, 1)));

    CBezObj* quad = Curve({{0, 0}, {1, 1}, {2, 0}}, false, true);
    DragBezier(quad, 1, &mouse, 0, 0);
    EXPECT_EQ(quad->m_pts[1], mouse);
    EXPECT_EQ(quad->m_pts[0], Ccmplx(0, 0));

    const Ccmplx end(8, 8);
    // The point number passed is 0, yet the last point moves, and its handle 5 stays where it was.
    DragLastPoint(curve, 0, &end, 0, 0);
    EXPECT_EQ(curve->m_pts[6], end);
    EXPECT_EQ(curve->m_pts[5], kSeven[5]);
    EXPECT_EQ(DragLastPoint(nullptr, 0, &end, 0, 0), nullptr);
}

TEST_F(BezierRoutinesTest, APointOnACurveKeepsItsSegmentAndParameter)
{
    for (bool quadratic : {false, true}) {
        SCOPED_TRACE(quadratic ? "quadratic" : "cubic");
        CBezObj* curve = Curve(kSeven, false, quadratic);
        CMyObj* obj = Point(Ccmplx(9, 9));
        CVec<CVnt> none;
        ASSERT_NE(JoinScheme(curve, obj, kPointOn, &none), nullptr);
        auto* point = dynamic_cast<CPointObj*>(obj);
        ASSERT_NE(point, nullptr);
        // The join was made without parameters; moving the point along its carrier stores the
        // segment and the parameter in the record.
        point->MoveOnCarrier(Ccmplx(4.2, -1.0), 0);
        CDepData* record = Record(point);
        ASSERT_GE(record->m_params.GetCount(), 2);
        const int segment = record->GetParamInt(0);
        const double t = record->m_params[1].GetReal();
        EXPECT_LT(curve->DistanceToOutline(point->GetPoint(0, 0), nullptr, nullptr), 1e-5);

        // The curve is moved and its extent renewed before the dependents are updated, so the
        // point is placed on the new outline.
        curve->Translate(Ccmplx(1, 2));
        curve->RecalcExtent();
        Recompute(curve);
        Ccmplx expected;
        // The point must sit at the stored segment and parameter of the moved curve, not at the
        // place nearest to where it was before.
        curve->PointAt(segment, t, &expected);
        EXPECT_TRUE(Near(point->GetPoint(0, 0), expected));
    }
}

} // namespace
