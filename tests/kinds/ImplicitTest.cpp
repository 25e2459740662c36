// Implicit curves traced through their build and update routines: a value
// object computed from a point by a test routine gives the zero set of a
// small function. Every traced point makes the value vanish, a circle
// closes into one branch that later columns skip, refused builds leave
// nothing behind, the curve's own step values are its own, and degenerate
// values end quietly.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "figures/Implicit.h"
#include "kinds/ImplicitRoutines.h"
#include "objects/DepData.h"
#include "objects/KindRoutines.h"
#include "objects/Scheme.h"
#include "platform/WaitCursor.h"
#include "support/UpdateRoutines.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace {

using kindtest::Near;

// The test kind of a value computed from its point master.
constexpr int kFieldKind = kSingularity;

// EvaluateField is registered as a plain function, which cannot carry a closure, so it reads the
// field from here. One field is live at a time: after a second Scene, a value made by an earlier
// one would be computed by the newer field too.
std::function<double(const Ccmplx&)> s_field;
// Calls of EvaluateField, in total and while the wait cursor shows. The sweep test resets both and
// compares them.
long s_evaluations = 0;
long s_waitingEvaluations = 0;

// Update routine of the test kind: evaluates s_field at the first master's point and stores the
// result as the list's one value. The call is counted before the checks, so one that returns early
// counts as well.
CMyObj* EvaluateField(CMyObj* obj)
{
    ++s_evaluations;
    if (CWaitCursor::IsShowing())
        ++s_waitingEvaluations;
    CDepData* record = obj->m_scheme->GetRecord(obj);
    auto* list = dynamic_cast<CMyList*>(obj);
    // An object that is no list, or has no master yet, is returned unchanged; without this check
    // GetHead would be asked for the head of an empty list.
    if (list == nullptr || record == nullptr || record->m_masters.IsEmpty())
        return obj;
    // Cleared first, so the list holds exactly one value however often it is evaluated.
    list->m_values.RemoveAll();
    list->m_values.Add(CVnt(s_field(record->m_masters.GetHead()->GetPoint(0, 0))));
    return obj;
}

// Squared distance from c minus r squared: negative inside the circle, zero on it, positive
// outside. With r = 3 it is -9 at the centre, 0 at distance 3 and 7 at distance 4.
double Circle(const Ccmplx& p, const Ccmplx& c, double r) { return (p - c).Abs() * (p - c).Abs() - r * r; }

// Scene makes the point and the value, BuildCurve traces the curve from them, and ExpectOnZeroSet
// and Points examine the result. The static defaults of CImplicit that tests change are saved in
// SetUp and put back in TearDown, so no test sees the settings of another.
class ImplicitTest : public kindtest::ConstructionTest {
protected:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        m_routines.Set(kFieldKind, &EvaluateField);
        s_evaluations = 0;
        s_waitingEvaluations = 0;
        // Saved before any test body runs; TearDown writes these two values back.
        m_pixelsVertical = CImplicit::s_nPixelsVertical;
        m_simple = CImplicit::s_simpleCalc;
    }
    void TearDown() override
    {
        CImplicit::s_nPixelsVertical = m_pixelsVertical;
        CImplicit::s_simpleCalc = m_simple;
        // Drops the closure, which may refer to a local variable of the test body that has just
        // ended.
        s_field = nullptr;
        ConstructionTest::TearDown();
    }
    // The point P at p and the value V computed from it by field.
    std::pair<CMyObj*, CMyObj*> Scene(const Ccmplx& p, std::function<double(const Ccmplx&)> field)
    {
        // Must be set before the update below, since EvaluateField calls it and calling an empty
        // std::function throws.
        s_field = std::move(field);
        CMyObj* point = Point(p);
        CMyObj* value = Value(0);
        EXPECT_NE(JoinScheme(point, value, kFieldKind, nullptr), nullptr);
        // The value starts as 0; this first update gives it the field's value at p.
        RunUpdateFunction(kFieldKind, value);
        return {point, value};
    }
    // Null when the build is refused or yields something other than a CImplicit. The curve takes
    // its mode from CImplicit::s_simpleCalc, so tests set that before calling. A rectangle becomes
    // the third pick and selects the restricted kind.
    CImplicit* BuildCurve(CMyObj* point, CMyObj* value, CMyObj* rectangle = nullptr)
    {
        if (rectangle != nullptr)
            Picks({{point, 1}, {value, 1}, {rectangle, 1}});
        else
            Picks({{point, 1}, {value, 1}});
        const int kind = rectangle != nullptr ? kImplicitRestricted : kImplicit;
        return dynamic_cast<CImplicit*>(Build(kind, kind));
    }
    // Every traced point makes the field vanish within the curve's bound.
    static void ExpectOnZeroSet(CImplicit* curve)
    {
        // A curve without components passes, so callers that need points check for them
        // separately. The field is read as it is now: if it changed after the last trace, the old
        // points fail. The bound is on the field's value, not on the distance; for a circle of
        // radius 3 the field grows by about 6 per unit, so the distance error is about a sixth of
        // it.
        for (int c = 0; c < curve->GetCompoCount(); ++c) {
            const Compo* compo = curve->GetCompo(c);
            for (int i = 0; i < compo->m_count; ++i)
                ASSERT_LT(std::fabs(s_field(compo->m_points[i])), curve->binSearchError)
                    << "component " << c << " point " << i;
        }
    }
    // Copies the points of all components in order. The copies outlive a later trace, so comparing
    // two such vectors tells whether a curve changed in any point or in their order.
    static std::vector<Ccmplx> Points(CImplicit* curve)
    {
        std::vector<Ccmplx> all;
        for (int c = 0; c < curve->GetCompoCount(); ++c) {
            const Compo* compo = curve->GetCompo(c);
            all.insert(all.end(), compo->m_points, compo->m_points + compo->m_count);
        }
        return all;
    }

    kvltest::RoutineScope m_routines;
    // The static defaults as SetUp found them.
    int m_pixelsVertical = 0;
    int m_simple = 1;
};

TEST_F(ImplicitTest, ACircleTracedFromItsCentreClosesIntoOneBranch)
{
    const Ccmplx centre(0.5, -0.5);
    auto [point, value] = Scene(centre, [=](const Ccmplx& p) { return Circle(p, centre, 3.0); });
    // Both modes trace the same scene, so the second build also relies on the first having left
    // the point in its place.
    for (int simple : {1, 0}) {
        SCOPED_TRACE(simple != 0 ? "one column" : "whole box");
        CImplicit::s_simpleCalc = simple;
        CImplicit* curve = BuildCurve(point, value);
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->CountTracedCompos(), 1);
        const Compo* branch = curve->GetCompo(0);
        ASSERT_NE(branch, nullptr);
        EXPECT_TRUE(branch->IsClosed());
        // The circumference is 2 * pi * 3, about 18.85, so more than 60 points means an average
        // step of roughly 0.31 or less.
        EXPECT_GT(branch->m_count, 60);
        ExpectOnZeroSet(curve);
        // It closes near its start: the last step falls within half a step.
        const Ccmplx first = branch->m_points[0];
        const Ccmplx last = branch->m_points[branch->m_count - 1];
        EXPECT_LT(last.Distance(first), 1.5 * curve->hTangential);
        // Starts at 1 because each point is measured against the one before it. The closing gap
        // from last to first is checked above.
        for (int i = 1; i < branch->m_count; ++i)
            EXPECT_LT(branch->m_points[i].Distance(branch->m_points[i - 1]), 2 * curve->hTangential);
        // The figure is left as it was.
        EXPECT_EQ(point->GetPoint(0, 0), centre);
        // The curve remembers where the point stood when it was built, here the centre of the
        // circle.
        EXPECT_EQ(curve->startPosition, centre);
    }
}

TEST_F(ImplicitTest, RefusedBuildsLeaveNothingBehind)
{
    struct Case {
        const char* what;
        bool freePoint;
        std::function<double(const Ccmplx&)> field;
    };
    // In the first case the picked point is not the one the value depends on, so moving it could
    // not change the value. In the second the field is at least 1 everywhere, so there is no zero
    // to find.
    const Case cases[] = {
        {"free point", true, [](const Ccmplx& p) { return p.x; }},
        {"value without zeros", false, [](const Ccmplx& p) { return 1 + p.x * p.x + p.y * p.y; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CImplicit::s_simpleCalc = 1;
        auto [point, value] = Scene(Ccmplx(0, 0), c.field);
        // The scene's own point stays the master of the value; only the pick differs.
        CMyObj* picked = c.freePoint ? Point(Ccmplx(1, 1)) : point;
        // Counted after the scene and the extra point exist, so only something left over from the
        // build could change the number.
        const int before = ObjectCount();
        EXPECT_EQ(BuildCurve(picked, value), nullptr);
        EXPECT_EQ(ObjectCount(), before);
        // A search for zeros needs the field at other places than P, and the field is computed
        // from P's position. P must stand at its old place even when the search fails.
        EXPECT_EQ(point->GetPoint(0, 0), Ccmplx(0, 0));
    }
}

// The gradient (2x, -2y) vanishes where the lines cross, so a small value says little about the
// distance there: at (0.001, 0) the field is only 1e-6. The test therefore compares |x| with |y|
// directly.
TEST_F(ImplicitTest, TwoCrossingLinesAreBothTracedAcrossTheBox)
{
    // x^2 - y^2 = 0: the diagonals, crossing at the origin.
    CImplicit::s_simpleCalc = 0;
    // P lies off both lines: the field there is 0.09 - 0.49 = -0.4.
    auto [point, value] = Scene(Ccmplx(0.3, 0.7), [](const Ccmplx& p) { return p.x * p.x - p.y * p.y; });
    CImplicit* curve = BuildCurve(point, value);
    ASSERT_NE(curve, nullptr);
    // Each point vanishes within the bound scaled to the function's size.
    for (const Ccmplx& p : Points(curve))
        EXPECT_LT(std::fabs(std::fabs(p.x) - std::fabs(p.y)), 1e-3);
    // One flag for each arm of the cross, set only by points farther than 7 from the origin, so a
    // branch that stops at the crossing does not count. The point (-5, 5) lies at distance 7.07
    // and sets index 1 + 0 = 1.
    bool quadrant[4] = {false, false, false, false};
    for (const Ccmplx& p : Points(curve))
        if (p.Abs() > 7)
            quadrant[(p.x > 0 ? 0 : 1) + (p.y > 0 ? 0 : 2)] = true;
    for (bool reached : quadrant)
        EXPECT_TRUE(reached);
    EXPECT_EQ(point->GetPoint(0, 0), Ccmplx(0.3, 0.7));
}

// A sweep of the whole box blocks the window for long: every evaluation of
// it runs under the wait cursor, whichever entry starts it, and the arrow
// returns afterwards.
TEST_F(ImplicitTest, SweepsOfTheWholeBoxShowTheWaitCursor)
{
    CImplicit::s_simpleCalc = 0;
    const Ccmplx centre(3.5, -2.25);
    const auto [point, value] = Scene(centre, [=](const Ccmplx& p) { return Circle(p, centre, 3.0); });
    // Plain copies for the lambdas below, because structured bindings cannot be captured before
    // C++20.
    CMyObj* const p = point;
    CMyObj* const v = value;
    ASSERT_FALSE(CWaitCursor::IsShowing());
    // Filled by the first entry and used by the other two, which capture it by reference; the
    // build therefore has to stay first in the table.
    CImplicit* curve = nullptr;
    const std::pair<const char*, std::function<void()>> entries[] = {
        {"build", [&] { curve = BuildCurve(p, v); }},
        {"retrace", [&] { curve->Retrace(); }},
        {"recompute", [&] { curve->Recompute(); }},
    };
    for (const auto& [what, run] : entries) {
        SCOPED_TRACE(what);
        // Reset just before the run, so the evaluation made by Scene outside the wait cursor and
        // those of earlier entries are left out.
        s_evaluations = s_waitingEvaluations = 0;
        run();
        // Ends the test if the build failed, before the next entry would use a null curve.
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->bSimleCalc, 0);
        EXPECT_EQ(curve->CountTracedCompos(), 1);
        // Without this check the comparison below would also hold for 0 and 0, when nothing was
        // evaluated at all.
        EXPECT_GT(s_evaluations, 0);
        EXPECT_EQ(s_waitingEvaluations, s_evaluations);
        EXPECT_FALSE(CWaitCursor::IsShowing());
    }
}

TEST_F(ImplicitTest, DegenerateValuesEndQuietly)
{
    struct Case {
        const char* what;
        int simple;
        std::function<double(const Ccmplx&)> field;
    };
    // Where the field is zero over an area there is no change of sign and no direction to follow,
    // and each ordered comparison with a NaN is false, so a loop that waits for such a comparison
    // to hold would not end.
    const Case cases[] = {
        {"zero everywhere, one column", 1, [](const Ccmplx&) { return 0.0; }},
        {"zero everywhere, whole box", 0, [](const Ccmplx&) { return 0.0; }},
        {"not a number", 0, [](const Ccmplx&) { return std::nan(""); }},
        {"zero on a half plane", 0, [](const Ccmplx& p) { return p.x < 0 ? 0.0 : p.x; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CImplicit::s_simpleCalc = c.simple;
        auto [point, value] = Scene(Ccmplx(-0.1, 0.2), c.field);
        // Either outcome is accepted, a refused build or a curve. What counts is that the call
        // returns, that the number of branches stays within its limit and that P is back in its
        // place.
        if (CImplicit* curve = BuildCurve(point, value)) {
            EXPECT_LE(curve->CountTracedCompos(), CImplicit::kMaxBranches);
        }
        EXPECT_EQ(point->GetPoint(0, 0), Ccmplx(-0.1, 0.2));
    }
}

TEST_F(ImplicitTest, EachCurveTracesWithItsOwnStepValues)
{
    CImplicit::s_simpleCalc = 1;
    const Ccmplx centre(0, 0);
    auto [point, value] = Scene(centre, [=](const Ccmplx& p) { return Circle(p, centre, 2.0); });
    CImplicit* first = BuildCurve(point, value);
    ASSERT_NE(first, nullptr);
    first->ToggleUpdate();
    // Traced again before the first snapshot, so both snapshots come from Recompute and differ
    // only in what happened between them.
    first->Recompute();
    const std::vector<Ccmplx> before = Points(first);
    ASSERT_FALSE(before.empty());

    // Another curve read with a coarse vertical step prepares its values.
    CImplicit other;
    other.SetAllPoints(Ccmplx());
    other.nPixelsVertical = 40;
    other.nrOfChords = 3;
    CImplicit back;
    // Reading is the step that could disturb the first curve: if the 40 reached values that curves
    // share, the next trace of the first one would run with other steps.
    LoadRecord(back, RecordOf(other), kCurrentFileVersion);
    EXPECT_EQ(back.nPixelsVertical, 40);

    first->Recompute();
    // Exact equality is meant: the same field, start and step values must give the same points to
    // the last bit.
    EXPECT_EQ(Points(first), before);
}

TEST_F(ImplicitTest, UpdatesFollowTheFlagsAndTheRectangle)
{
    CImplicit::s_simpleCalc = 1;
    // Captured by reference below, so assigning to it changes the field without moving any object.
    // Whether the curve is traced again then depends only on the updates run by hand.
    Ccmplx centre(0, 0);
    auto [point, value] = Scene(centre, [&centre](const Ccmplx& p) { return Circle(p, centre, 2.0); });
    CImplicit* curve = BuildCurve(point, value);
    ASSERT_NE(curve, nullptr);
    const std::vector<Ccmplx> built = Points(curve);

    // P stays at the origin, which is still inside the shifted circle.
    centre = Ccmplx(0, 0.5);
    RunUpdateFunction(kImplicit, curve);
    EXPECT_EQ(Points(curve), built) << "not traced again while the update flag is off";

    // Switches following on and leaves the one column mode as it is.
    curve->ToggleUpdate();
    EXPECT_EQ(curve->bUpdate, 1);
    EXPECT_EQ(curve->bSimleCalc, 1);
    RunUpdateFunction(kImplicit, curve);
    // The field already has the new centre, so points of the old trace would fail: at (0, 2) it is
    // now 1.5 * 1.5 - 4 = -1.75.
    ExpectOnZeroSet(curve);
    EXPECT_NE(Points(curve), built);

    // While the tool stage holds P the curve stays.
    const std::vector<Ccmplx> traced = Points(curve);
    centre = Ccmplx(0, 1);
    Picks({{point, 1}});
    RunUpdateFunction(kImplicit, curve);
    EXPECT_EQ(Points(curve), traced);

    // Leaving the one column mode also switches off the update flag that ToggleUpdate had set.
    EXPECT_FALSE(curve->ToggleSimple());
    EXPECT_EQ(curve->bUpdate, 0);
}

TEST_F(ImplicitTest, ARestrictedCurveStaysInsideItsRectangle)
{
    CImplicit::s_simpleCalc = 1;
    // The line y = x / 2 through P. Between x = -3 and 3 it reaches only y = -1.5 and 1.5, inside
    // the rectangle's -2 and 2, so it leaves through the left and right sides and checking x is
    // enough.
    auto [point, value] = Scene(Ccmplx(0, 0), [](const Ccmplx& p) { return p.y - 0.5 * p.x; });
    CMyObj* rectangle = Figure(kRect, {{-3, 2}, {3, 2}, {3, -2}, {-3, -2}});
    // The restricted curve takes its clip corners from m_a and m_b, the top left and bottom right,
    // with y growing upwards.
    rectangle->m_a = Ccmplx(-3, 2);
    rectangle->m_b = Ccmplx(3, -2);
    CImplicit* curve = BuildCurve(point, value, rectangle);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->m_clipTopLeft, Ccmplx(-3, 2));
    EXPECT_EQ(curve->m_clipBottomRight, Ccmplx(3, -2));
    const std::vector<Ccmplx> points = Points(curve);
    ASSERT_FALSE(points.empty());
    for (const Ccmplx& p : points) {
        EXPECT_GT(p.x, -3);
        EXPECT_LT(p.x, 3);
    }
    ExpectOnZeroSet(curve);
    // With nothing moved, an update must give the same points again.
    RunUpdateFunction(kImplicitRestricted, curve);
    EXPECT_EQ(Points(curve), points);
}

TEST_F(ImplicitTest, TheRecordAndTheInformationKeepTheMembers)
{
    // The integer settings from nRepeat on all differ, so two members written or read in the wrong
    // order would show up as swapped numbers.
    CImplicit curve;
    curve.SetAllPoints(Ccmplx(1, 1));
    curve.hTangential = 0.3;
    curve.dSearchWidth = 0.5;
    curve.binSearchError = 1e-6;
    curve.bUpdate = 1;
    curve.bSimleCalc = 0;
    curve.nRepeat = 11;
    curve.nPixelsHorizontal = 12;
    curve.nPixelsVertical = 13;
    curve.onFailRepeat = 4;
    curve.initialNPoints = 15;
    curve.nrOfChords = 16;
    curve.startPosition = Ccmplx(1, 2);
    curve.m_clipTopLeft = Ccmplx(-4, 4);
    curve.m_clipBottomRight = Ccmplx(4, -4);
    CImplicit back;
    LoadRecord(back, RecordOf(curve), kCurrentFileVersion);
    // The clone is not part of the document, so the test owns it.
    std::unique_ptr<CMyObj> cloned(curve.Clone());
    // The copy read from the record and the clone go through the same checks. A clone of another
    // class would give null and stop at the assertion.
    for (CImplicit* c : {&back, dynamic_cast<CImplicit*>(cloned.get())}) {
        ASSERT_NE(c, nullptr);
        // Compared exactly, since neither way may round the doubles.
        EXPECT_EQ(c->hTangential, 0.3);
        EXPECT_EQ(c->dSearchWidth, 0.5);
        EXPECT_EQ(c->binSearchError, 1e-6);
        EXPECT_EQ(c->bUpdate, 1);
        EXPECT_EQ(c->bSimleCalc, 0);
        EXPECT_EQ(c->nRepeat, 11);
        EXPECT_EQ(c->nPixelsHorizontal, 12);
        EXPECT_EQ(c->nPixelsVertical, 13);
        EXPECT_EQ(c->onFailRepeat, 4);
        EXPECT_EQ(c->initialNPoints, 15);
        EXPECT_EQ(c->nrOfChords, 16);
        EXPECT_EQ(c->startPosition, Ccmplx(1, 2));
        EXPECT_EQ(c->m_clipTopLeft, Ccmplx(-4, 4));
        EXPECT_EQ(c->m_clipBottomRight, Ccmplx(4, -4));
        // The original was never built on a point, so neither copy may have a link to one.
        EXPECT_EQ(c->m_point, nullptr);
    }
}

TEST_F(ImplicitTest, TheInformationOfABuiltCurveListsItsData)
{
    CImplicit::s_simpleCalc = 1;
    auto [point, value] = Scene(Ccmplx(0, 0), [](const Ccmplx& p) { return Circle(p, Ccmplx(), 1.5); });
    CImplicit* curve = BuildCurve(point, value);
    ASSERT_NE(curve, nullptr);
    CStringArray rows;
    curve->GetInfo(rows);
    // Stays -1 when the heading is missing, which the assertion below catches before the value is
    // used as an index.
    int at = -1;
    for (int i = 0; i < rows.GetSize(); ++i)
        if (rows[i].Find("IMPLICIT-DATA") >= 0)
            at = i;
    ASSERT_GE(at, 0);
    // The rows follow the heading directly and in this order. The blank after most labels makes
    // the whole word match; the last one is followed by no fixed character here.
    const char* labels[] = {"bSimleCalc ", "bUpdate ", "nRepeat ", "nPixelsHorizontal ", "nPixelsVertical ",
                            "onFailRepeat ", "initialNPoints ", "nrOfChords ", "hTangential ", "dSearchWidth ",
                            "binSearchError ", "startPosition"};
    for (size_t k = 0; k < std::size(labels); ++k) {
        ASSERT_LT(at + 1 + static_cast<int>(k), rows.GetSize());
        const CString& row = rows[at + 1 + static_cast<int>(k)];
        // Position 0 means that the row begins with the label, not merely contains it.
        EXPECT_EQ(row.Find(labels[k]), 0) << row;
        EXPECT_GE(row.Find("="), 0) << row;
    }
}

TEST_F(ImplicitTest, ABranchUnderTheMouseIsRemovedAndAnEmptyCurveGoes)
{
    CImplicit::s_simpleCalc = 1;
    auto [point, value] = Scene(Ccmplx(0, 0), [](const Ccmplx& p) { return Circle(p, Ccmplx(), 1.5); });
    CImplicit* curve = BuildCurve(point, value);
    ASSERT_NE(curve, nullptr);
    // (1.5, 0) lies on the circle of radius 1.5, whose only branch is thereby removed. The curve
    // object itself stays until DeleteIfEmpty.
    curve->RemoveCompoAt(Ccmplx(1.5, 0));
    EXPECT_EQ(curve->GetCompoCount(), 0);
    // Counted after the branch has gone, so the difference of one is the curve object alone. The
    // curve pointer is not used after the next call.
    const int before = ObjectCount();
    curve->DeleteIfEmpty();
    EXPECT_EQ(ObjectCount(), before - 1);
}

} // namespace
