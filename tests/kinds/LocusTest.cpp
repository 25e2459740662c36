// Loci and envelopes built through their routines on small scenes: a point
// on a carrier drives the midpoint of itself and a fixed point, or a line
// touching a circle. Each locus point is the dependant's position at a
// driving position, the driving point ends where it started, the carrier
// decides the positions, the keys the interval, and a dragged or animated
// driving point leaves the locus alone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "figures/Locus.h"
#include "figures/Point.h"
#include "kinds/LocusRoutines.h"
#include "objects/DepData.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "support/ToolStages.h"
#include "support/UpdateRoutines.h"
#include "platform/KeyState.h"

namespace {

using kindtest::Near;

// Test kinds for the dependants: the midpoint of two points, a line
// touching the circle about the origin at its point.
constexpr int kMidpointKind = kMiddle;
// These ids already exist; SetUp puts the test routines under them in the routine table, so the
// joins and updates below reach the test routines through the ordinary kind lookup.
constexpr int kTangentKind = kUpdateManually;
// A vertical line through its master.
constexpr int kVerticalKind = kDelete;

// MidpointOfMasters raises this on each call. SetUp clears it, and a test that counts runs must
// clear it again after its scene is built, because building runs the routine too.
int s_midpointRuns = 0;
// Kept at namespace scope so that the captureless hook lambda in the animation test can read it.
bool s_motorRunning = false;

// The masters come from the scheme's record, so the object must be joined before this runs. Head
// and tail are the two masters, and since the sum is symmetric their order does not matter: (1, 1)
// and (3, 0) give (2, 0.5).
CMyObj* MidpointOfMasters(CMyObj* obj)
{
    ++s_midpointRuns;
    CDepData* record = obj->m_scheme->GetRecord(obj);
    const Ccmplx a = record->m_masters.GetHead()->GetPoint(0, 0);
    const Ccmplx b = record->m_masters.GetTail()->GetPoint(0, 0);
    obj->SetPoint(0, 0.5 * (a + b));
    return obj;
}

// Multiplying by i turns the radius a quarter turn, which gives the tangent's direction. For a
// master at (3, 0) the line runs through (3, 0) and (3, 3). A master at the origin would make both
// points coincide, so the scenes keep it on a circle about the origin.
CMyObj* TangentAtMaster(CMyObj* obj)
{
    CDepData* record = obj->m_scheme->GetRecord(obj);
    const Ccmplx d = record->m_masters.GetHead()->GetPoint(0, 0);
    obj->SetPoint(0, d);
    obj->SetPoint(1, d + Ccmplx(0, 1) * d);
    return obj;
}

// The direction is the constant (0, 1), whatever the master's place, so lines from two driving
// positions are parallel and have no crossing.
CMyObj* VerticalAtMaster(CMyObj* obj)
{
    CDepData* record = obj->m_scheme->GetRecord(obj);
    const Ccmplx d = record->m_masters.GetHead()->GetPoint(0, 0);
    obj->SetPoint(0, d);
    obj->SetPoint(1, d + Ccmplx(0, 1));
    return obj;
}

// Joins the points of all components in their order. The breaks between components are lost, which
// suits tests that ask only for the places and their sequence.
std::vector<Ccmplx> LocusPoints(CGeoLocus* locus)
{
    std::vector<Ccmplx> all;
    for (int c = 0; c < locus->GetCompoCount(); ++c) {
        const Compo* compo = locus->GetCompo(c);
        all.insert(all.end(), compo->m_points, compo->m_points + compo->m_count);
    }
    return all;
}

// The step count, the interval settings and the hold hooks are shared by all loci, so the fixture
// saves them before a test and puts them back afterwards. Tests may therefore set them without
// affecting each other.
class LocusTest : public kindtest::ConstructionTest {
protected:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        m_routines.Set(kMidpointKind, &MidpointOfMasters);
        m_routines.Set(kTangentKind, &TangentAtMaster);
        m_routines.Set(kVerticalKind, &VerticalAtMaster);
        s_midpointRuns = 0;
        s_motorRunning = false;
        m_savedHooks = GetLocusHoldHooks();
        // The values are assigned by position, so their order here must match the member order of
        // m_saved: points, selector, left, right.
        m_saved = {CGeoLocus::s_interPnts, CGeoLocus::s_intervSelector, CGeoLocus::s_leftEnd, CGeoLocus::s_rightEnd};
    }
    void TearDown() override
    {
        SetLocusHoldHooks(m_savedHooks);
        CGeoLocus::s_interPnts = m_saved.points;
        CGeoLocus::s_intervSelector = m_saved.selector;
        CGeoLocus::s_leftEnd = m_saved.left;
        CGeoLocus::s_rightEnd = m_saved.right;
        ConstructionTest::TearDown();
    }

    CMyObj* Shape(int kind, const std::vector<Ccmplx>& pts)
    {
        // The address of the first element is taken, so pts must hold at least one point.
        auto* shape = dynamic_cast<CShapeObj*>(CreateObjectOfKind(kind, &pts.front(), 0));
        EXPECT_NE(shape, nullptr);
        // The array is sized and filled here for the whole list, so the shape ends with exactly
        // the given points whatever its creation set up. The extent is recalculated only after
        // that, since it depends on them.
        shape->NewPointArray(static_cast<int>(pts.size()));
        for (size_t i = 0; i < pts.size(); ++i)
            shape->m_pts[i] = pts[i];
        shape->RecalcExtent();
        return AddToDocument(static_cast<CMyObj*>(shape));
    }
    // A point bound to carrier with the parameters, placed by its update.
    CMyObj* PointOn(CMyObj* carrier, CVec<CVnt> params)
    {
        // The place (9, 9) is only a placeholder. The join has to come first, because the update
        // finds the carrier and the parameters through the record.
        CMyObj* point = Point(Ccmplx(9, 9));
        EXPECT_NE(JoinScheme(carrier, point, kPointOn, &params), nullptr);
        return RunUpdateFunction(kPointOn, point);
    }
    // Both masters are joined before the update, which reads them from the record. This also runs
    // MidpointOfMasters once, which counts towards s_midpointRuns.
    CMyObj* Midpoint(CMyObj* a, CMyObj* b)
    {
        CMyObj* m = Point(Ccmplx());
        CObList masters;
        masters.AddTail(a);
        masters.AddTail(b);
        EXPECT_NE(JoinSchemeMany(masters, m, kMidpointKind, nullptr), nullptr);
        return RunUpdateFunction(kMidpointKind, m);
    }
    // The locus tools collect their picks in one versatile stage.
    CGeoLocus* BuildLocus(int kind, CMyObj* driver, CMyObj* traced, int keyFlags = 0)
    {
        // The stage is made versatile and receives the driver first and the traced object second.
        // Each object adds one entry to all three lists, so that pick, pick point and second stay
        // aligned by index. The result is null if nothing was built or the object is no locus, so
        // callers check it before use.
        Picks({{driver, 1}});
        CStagePicks* stage = m_tool.GetCurrentStagePicks();
        stage->m_type = kStageVersatile;
        for (CMyObj* obj : {driver, traced}) {
            stage->m_pickList.AddTail(obj);
            stage->m_pickPoints.Add(0);
            stage->m_pickSeconds.Add(0);
        }
        CMyObj* made = Build(kind, kind, Ccmplx(), keyFlags);
        return dynamic_cast<CGeoLocus*>(made);
    }
    // Setting a point's coordinates in these tests is followed by this call, which carries the
    // change on to what depends on it. The dirty rectangle is needed by the call but not examined.
    void Recompute(CMyObj* moved)
    {
        CRect dirty;
        moved->m_scheme->UpdateDependents(&dirty, moved);
    }

    kvltest::RoutineScope m_routines;
    LocusHoldHooks m_savedHooks;
    struct {
        int points;
        int selector;
        double left;
        double right;
    } m_saved{};
};

CVec<CVnt> Params(std::initializer_list<double> values)
{
    CVec<CVnt> params;
    for (double v : values)
        params.Add(CVnt(v));
    return params;
}

TEST_F(LocusTest, EveryLocusPointIsTheDependantAtADrivingPosition)
{
    CGeoLocus::s_interPnts = 100;
    struct Case {
        const char* what;
        int kind;
        std::vector<Ccmplx> pts;
        int positions;
        bool lastAtEnd;
    };
    // With 100 steps a closed carrier yields 100 positions, since its end is its start, while an
    // open one yields 101, counting both ends. The whole line also has 101, but its last position
    // is not one of its defining points, so lastAtEnd is false there.
    const Case cases[] = {
        {"circle", kCircle, {{0, 0}, {3, 0}}, 100, false},
        {"segment", kSegment, {{-4, -1}, {4, 2}}, 101, true},
        {"whole line", kLine, {{0, 0}, {1, 0.5}}, 101, false},
        {"triangle", kTriangle, {{-3, -2}, {3, -2}, {0, 3}}, 100, false},
        {"open polyline", kPoly, {{-3, 0}, {-1, 2}, {1, 0}, {3, 2}}, 101, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMyObj* carrier = Shape(c.kind, c.pts);
        // The circle's driver gets its single parameter with the join. The other carriers are
        // joined with an empty list and get three values through the record afterwards, so the
        // update has to run again before the point takes its new place.
        CMyObj* driver = PointOn(carrier, c.kind == kCircle ? Params({0.5}) : CVec<CVnt>());
        if (c.kind != kCircle) {
            CVec<CVnt> side;
            side.Add(CVnt(0.3));
            side.Add(CVnt(0));
            side.Add(CVnt(0));
            driver->m_scheme->GetRecord(driver)->SetParams(side);
            RunUpdateFunction(kPointOn, driver);
        }
        CMyObj* fixed = Point(Ccmplx(1, 1));
        CMyObj* mid = Midpoint(fixed, driver);
        const Ccmplx start = driver->GetPoint(0, 0);
        CGeoLocus* locus = BuildLocus(kGeoLocus, driver, mid);
        ASSERT_NE(locus, nullptr);
        const CVec<Ccmplx>& positions = locus->m_driverPositions;
        EXPECT_EQ(positions.GetCount(), c.positions);
        if (c.lastAtEnd) {
            // The comparison is exact: the last position has to be the carrier's end point itself,
            // not a sum of steps that comes close to it.
            EXPECT_EQ(positions[positions.GetCount() - 1], c.pts.back());
        }
        // Sampling moves the driver through all positions, so both the driver and the midpoint
        // that follows it have to be back. The driver is compared exactly, which rules out a
        // restore that recomputes it with rounding.
        EXPECT_EQ(driver->GetPoint(0, 0), start);
        EXPECT_TRUE(Near(mid->GetPoint(0, 0), 0.5 * (Ccmplx(1, 1) + start)));

        // Every point of the locus, in order, is the midpoint at the next
        // driving position (the whole line's far positions are cut off).
        const std::vector<Ccmplx> points = LocusPoints(locus);
        ASSERT_FALSE(points.empty());
        int k = 0;
        // k only moves forward, so a point out of order finds no match and the assertion fails.
        // Positions may be skipped, but the step after a match keeps one position from serving two
        // points.
        for (const Ccmplx& p : points) {
            while (k < positions.GetCount() && !Near(p, 0.5 * (Ccmplx(1, 1) + positions[k]), 1e-12))
                ++k;
            ASSERT_LT(k, positions.GetCount()) << "a locus point at no driving position";
            ++k;
        }
        // Only the whole line may lose positions; on the other carriers a missing point would slip
        // through the forward search, so the count is checked as well.
        if (c.kind != kLine) {
            EXPECT_EQ(static_cast<int>(points.size()), c.positions);
        }
    }
}

TEST_F(LocusTest, AWholeLineIsCoveredDenselyNearItsFirstPoint)
{
    CGeoLocus::s_interPnts = 100;
    CMyObj* line = Shape(kLine, {{1, 1}, {2, 1}});
    // With the parameters at zero the driver belongs at the line's first point (1, 1), which is
    // also where the middle position, index 50 of 0 to 100, is expected.
    CMyObj* driver = PointOn(line, Params({0.0, 0.0, 0.0}));
    CGeoLocus* locus = BuildLocus(kGeoLocus, driver, Midpoint(Point(Ccmplx(0, 0)), driver));
    ASSERT_NE(locus, nullptr);
    const CVec<Ccmplx>& p = locus->m_driverPositions;
    ASSERT_EQ(p.GetCount(), 101);
    EXPECT_TRUE(Near(p[50], Ccmplx(1, 1), 1e-9));
    // The spacing is compared in the middle and at both ends: the step next to the first point
    // must be shorter than the outermost step on either side.
    EXPECT_LT(p[51].Distance(p[50]), p[1].Distance(p[0]));
    EXPECT_LT(p[51].Distance(p[50]), p[100].Distance(p[99]));
    // Far along the line on both sides, in order.
    EXPECT_LT(p[0].x, -1e4);
    EXPECT_GT(p[100].x, 1e4);
    // The strict comparison also rules out two equal neighbours.
    for (int i = 1; i < 101; ++i)
        EXPECT_GT(p[i].x, p[i - 1].x);
}

TEST_F(LocusTest, TheKeysChooseTheInterval)
{
    CGeoLocus::s_interPnts = 100;
    // The shared ends have to be set before the locus is built, since the checks below expect the
    // new locus to have taken them over.
    CGeoLocus::s_leftEnd = -5;
    CGeoLocus::s_rightEnd = 5;
    const Ccmplx a(1, 0.5), b(2, 1);
    {
        SCOPED_TRACE("Ctrl: the stored ends of the settings");
        CMyObj* line = Shape(kLine, {a, b});
        CMyObj* driver = PointOn(line, Params({0.0, 0.0, 0.0}));
        CGeoLocus* locus = BuildLocus(kGeoLocus, driver, Midpoint(Point(Ccmplx()), driver), kCtrlFlag);
        ASSERT_NE(locus, nullptr);
        EXPECT_EQ(locus->m_intervSelector, 1);
        EXPECT_EQ(locus->m_leftEnd, -5.0);
        EXPECT_EQ(locus->m_rightEnd, 5.0);
        const CVec<Ccmplx>& p = locus->m_driverPositions;
        ASSERT_EQ(p.GetCount(), 101);
        // From -5 to 5 in 100 steps each step is 0.1 of b - a. Index 0 is (-4, -2), index 100 is
        // (6, 3), and index 60 has the parameter -5 + 60 * 0.1 = 1, which is b itself.
        EXPECT_TRUE(Near(p[0], a + (-5.0) * (b - a)));
        EXPECT_TRUE(Near(p[100], a + 5.0 * (b - a)));
        EXPECT_TRUE(Near(p[60], a + 1.0 * (b - a)));
    }
    {
        SCOPED_TRACE("Shift: the visible part");
        for (int kind : {kLine, kHalfLine}) {
            CMyObj* line = Shape(kind, {a, b});
            CMyObj* driver = PointOn(line, Params({0.5, 0.0, 0.0}));
            CGeoLocus* locus = BuildLocus(kGeoLocus, driver, Midpoint(Point(Ccmplx()), driver), kShiftFlag);
            ASSERT_NE(locus, nullptr);
            EXPECT_EQ(locus->m_intervSelector, 2);
            const CVec<Ccmplx>& p = locus->m_driverPositions;
            ASSERT_EQ(p.GetCount(), 101);
            const Ccmplx last = p[100];
            // The visible square reaches to 10 on each axis, so a position on its border has 10 as
            // its larger coordinate. This line has y = x / 2 and leaves at (10, 5) and (-10, -5).
            // The half line still starts at its own first point a.
            EXPECT_NEAR(std::max(std::fabs(last.x), std::fabs(last.y)), 10.0, 1e-9);
            if (kind == kLine) {
                EXPECT_NEAR(std::max(std::fabs(p[0].x), std::fabs(p[0].y)), 10.0, 1e-9);
            } else {
                EXPECT_TRUE(Near(p[0], a));
            }
        }
    }
}

TEST_F(LocusTest, OneUpdateRunsTheChainOncePerPositionAndOnceToRestore)
{
    CGeoLocus::s_interPnts = 100;
    CMyObj* segment = Shape(kSegment, {{-2, 0}, {2, 0}});
    CMyObj* driver = PointOn(segment, Params({0.25, 0.0, 0.0}));
    CGeoLocus* locus = BuildLocus(kGeoLocus, driver, Midpoint(Point(Ccmplx(0, 2)), driver));
    ASSERT_NE(locus, nullptr);
    // Making the midpoint and building the locus have already run the routine, so the count starts
    // afresh just before the one update to be measured.
    s_midpointRuns = 0;
    RunUpdateFunction(kGeoLocus, locus);
    // An open segment with 100 steps has 101 positions, and one more run brings the midpoint back
    // to the driver's own place: 102 in all.
    EXPECT_EQ(s_midpointRuns, 100 + 2);
}

TEST_F(LocusTest, ADraggedOrAnimatedDrivingPointLeavesTheLocusAlone)
{
    CGeoLocus::s_interPnts = 40;
    CMyObj* circle = Shape(kCircle, {{0, 0}, {3, 0}});
    CMyObj* motor = Value(0);
    CMyObj* driver = Point(Ccmplx(3, 0));
    CObList masters;
    masters.AddTail(circle);
    masters.AddTail(motor);
    // The driver hangs on the circle and the motor through kMoving, so the motor is one of its
    // masters and the hold hook can be asked about it.
    ASSERT_NE(JoinSchemeMany(masters, driver, kMoving, nullptr), nullptr);
    CMyObj* fixed = Point(Ccmplx(1, 1));
    CMyObj* mid = Midpoint(fixed, driver);
    CGeoLocus* locus = BuildLocus(kGeoLocus, driver, mid);
    ASSERT_NE(locus, nullptr);
    const std::vector<Ccmplx> before = LocusPoints(locus);
    ASSERT_EQ(before.size(), 40u);

    // A lambda without captures can only reach variables of static storage, hence the static copy
    // of the pointer. Comparing with it lets the hook answer yes for this motor alone.
    static CMyObj* s_motor = nullptr;
    s_motor = motor;
    // Only one hook is replaced in a copy of the current set, so the others keep working.
    LocusHoldHooks hooks = GetLocusHoldHooks();
    hooks.motorRuns = [](const CMyObj* m) { return s_motorRunning && m == s_motor; };
    SetLocusHoldHooks(hooks);

    s_motorRunning = true;
    // The fixed point moves by (-2, -2), which would shift every midpoint by (-1, -1). While the
    // motor runs the locus must not take this up.
    fixed->SetPoint(0, Ccmplx(-1, -1));
    Recompute(fixed);
    EXPECT_EQ(LocusPoints(locus), before);

    s_motorRunning = false;
    // Nothing is moved again here: once the hold is gone, the next recompute alone has to bring
    // the locus up to date.
    Recompute(fixed);
    const std::vector<Ccmplx> after = LocusPoints(locus);
    ASSERT_EQ(after.size(), 40u);
    EXPECT_TRUE(Near(after[0], before[0] + Ccmplx(-1, -1)));

    // The pick-move tool dragging the driving point.
    m_tool.m_kind = kPickMove;
    // The hold needs both the tool's kind and the driver among the picks. Setting the kind back to
    // 0 below ends it, although the pick is still there.
    Picks({{driver, 1}});
    fixed->SetPoint(0, Ccmplx(1, 1));
    Recompute(fixed);
    EXPECT_EQ(LocusPoints(locus), after);
    m_tool.m_kind = 0;
    Recompute(fixed);
    // The fixed point is back at (1, 1), so the first locus point has to return to where it was
    // before both moves.
    EXPECT_TRUE(Near(LocusPoints(locus)[0], before[0]));
}

TEST_F(LocusTest, AnEnvelopeOfTangentsIsTheCircleFromTheDriversPlace)
{
    CGeoLocus::s_interPnts = 100;
    CMyObj* circle = Shape(kCircle, {{0, 0}, {3, 0}});
    CMyObj* driver = PointOn(circle, Params({1.0}));
    CMyObj* tangent = Shape(kLine, {{0, 0}, {1, 0}});
    ASSERT_NE(JoinScheme(driver, tangent, kTangentKind, nullptr), nullptr);
    // The points given to Shape are placeholders; this update places the line at the driver before
    // the envelope is built.
    RunUpdateFunction(kTangentKind, tangent);
    const Ccmplx start = driver->GetPoint(0, 0);
    auto* envelope = dynamic_cast<CEnvelope*>(BuildLocus(kEnvelope, driver, tangent));
    ASSERT_NE(envelope, nullptr);
    const std::vector<Ccmplx> points = LocusPoints(envelope);
    // Each envelope point is the crossing of two neighbouring lines, so 100 positions give 99.
    ASSERT_EQ(points.size(), 99u);
    // Tangents 2π/100 apart cross at 3 / cos(π/100), about 0.0015 outside the circle. The
    // tolerance is twice that distance.
    for (const Ccmplx& p : points)
        EXPECT_NEAR(p.Abs(), 3.0, 2 * 3.0 * (1 / std::cos(3.14159265358979 / 100) - 1));
    // The first crossing lies half a step past the driving point's place.
    const double h = 6.283185307179586 / 100;
    const double startAngle = std::atan2(start.y, start.x);
    const double firstAngle = std::atan2(points[0].y, points[0].x);
    // std::remainder brings the difference into the range from -π to π, so a jump of atan2 between
    // the two angles does no harm. The tolerance accepts anything from 0 to one whole step h.
    EXPECT_NEAR(std::remainder(firstAngle - startAngle, 6.283185307179586), h / 2, h / 2 + 1e-9);
    EXPECT_EQ(driver->GetPoint(0, 0), start);
}

TEST_F(LocusTest, ParallelLinesGiveNoEnvelopePoints)
{
    CMyObj* segment = Shape(kSegment, {{-2, 0}, {2, 0}});
    CMyObj* driver = PointOn(segment, Params({0.5, 0.0, 0.0}));
    CMyObj* line = Shape(kLine, {{0, 0}, {0, 1}});
    ASSERT_NE(JoinScheme(driver, line, kVerticalKind, nullptr), nullptr);
    RunUpdateFunction(kVerticalKind, line);
    const Ccmplx start = driver->GetPoint(0, 0);
    auto* envelope = dynamic_cast<CEnvelope*>(BuildLocus(kEnvelope, driver, line));
    ASSERT_NE(envelope, nullptr);
    // Parallel neighbours have no crossing, so no point is made, yet the envelope still keeps one
    // empty component.
    EXPECT_TRUE(LocusPoints(envelope).empty());
    EXPECT_EQ(envelope->GetCompoCount(), 1);
    EXPECT_EQ(driver->GetPoint(0, 0), start);
}

// The carrier is a single point, so it has no length to divide, and the step counts include zero
// and a negative one. Sampling must still give at least one position, and each must equal that
// point exactly, which a NaN would fail.
TEST_F(LocusTest, DegenerateCarriersAndStepCountsEndQuietly)
{
    CMultiPoly carrier;
    const Ccmplx only(2, 3);
    carrier.AddCompoFromPoints(&only, 1, 0);
    for (int closed : {0, 1}) {
        for (int steps : {0, -7, 5}) {
            SCOPED_TRACE(testing::Message() << "closed " << closed << " steps " << steps);
            carrier.GetCompo(0)->m_closed = closed;
            CGeoLocus locus;
            locus.SetAllPoints(Ccmplx());
            locus.m_interPnts = steps;
            // The locus is used here without a document or a scheme: the carrier is set up first,
            // then its component is chosen, and only then are the positions sampled.
            locus.SetupCarrier(&carrier, 0);
            locus.m_carrierComponent = 0;
            locus.SampleDriver(&carrier);
            ASSERT_GT(locus.m_driverPositions.GetCount(), 0);
            for (int i = 0; i < locus.m_driverPositions.GetCount(); ++i)
                EXPECT_EQ(locus.m_driverPositions[i], only);
        }
    }
}

TEST_F(LocusTest, SmallStepChangesDoNotRebuild)
{
    CGeoLocus::s_interPnts = 50;
    CMyObj* segment = Shape(kSegment, {{-2, 0}, {2, 0}});
    CMyObj* driver = PointOn(segment, Params({0.5, 0.0, 0.0}));
    CGeoLocus* locus = BuildLocus(kGeoLocus, driver, Midpoint(Point(Ccmplx(0, 2)), driver));
    ASSERT_NE(locus, nullptr);
    // From 50 steps a change to 59, by 9, is ignored, while a change to 60, by 10, is taken and
    // samples anew. The segment is open, so the positions number 51 and then 61.
    locus->SetInterPnts(59);
    EXPECT_EQ(locus->m_interPnts, 50);
    EXPECT_EQ(locus->m_driverPositions.GetCount(), 51);
    locus->SetInterPnts(60);
    EXPECT_EQ(locus->m_interPnts, 60);
    EXPECT_EQ(locus->m_driverPositions.GetCount(), 61);
    EXPECT_EQ(static_cast<int>(LocusPoints(locus).size()), 61);
}

TEST_F(LocusTest, TheRecordKeepsTheIntervalAndTheInformationShowsIt)
{
    CGeoLocus locus;
    locus.SetAllPoints(Ccmplx());
    // The five values all differ, so two fields exchanged between writing and reading would show.
    locus.m_interPnts = 77;
    locus.m_leftEnd = -1.5;
    locus.m_rightEnd = 2.5;
    locus.m_carrierClosed = 1;
    locus.m_intervSelector = 2;
    CGeoLocus back;
    LoadRecord(back, RecordOf(locus), kCurrentFileVersion);
    EXPECT_EQ(back.m_interPnts, 77);
    EXPECT_EQ(back.m_leftEnd, -1.5);
    EXPECT_EQ(back.m_rightEnd, 2.5);
    EXPECT_EQ(back.m_carrierClosed, 1);
    EXPECT_EQ(back.m_intervSelector, 2);
}

} // namespace
