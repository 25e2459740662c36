// The point tool driven by mouse events on a real view: a point released
// with Shift joins the outline nearest to the mouse, with Ctrl the nearest
// intersection of two objects, and with neither it goes to the preset place
// of a held key or stays where it was released.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "MouseToolTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/StandIn.h"
#include "core/CmplxAdvance.h"
#include "document/KorvalineDoc.h"
#include "figures/Circle.h"
#include "kinds/FigureDrops.h"
#include "kinds/PointRoutines.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"

namespace {

using viewtest::ExpectAt;

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr int kPointTool = 3933;
constexpr int kHome = 36;
constexpr int kEnd = 35;
const int kF2 = FunctionKeyCode(2);
const int kF3 = FunctionKeyCode(3);

// The two lookups read the document after a click and give null when there is nothing to find, so
// a test asserts on their result before it uses it.
class PointDropToolTest : public viewtest::MouseToolTest {
protected:
    // The point the tool made last.
    CMyObj* NewPoint() const
    {
        // The loop runs to the end without stopping at a match, so the last kPoint in the order of
        // Objects() wins. The tests delete everything between cases, so no point of an earlier
        // case can be mistaken for the new one.
        CMyObj* found = nullptr;
        for (CMyObj* obj : Objects())
            if (obj->m_kind == kPoint)
                found = obj;
        return found;
    }
    // An object without a scheme is free and has no record. Null therefore means either no scheme
    // or a scheme that returned no record for the object.
    static CDepData* RecordOf(CMyObj* obj) { return obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr; }
};

TEST_F(PointDropToolTest, AShiftReleaseNearASegmentBindsThePointAtTheKeysPlaceOnIt)
{
    const Ccmplx a(-6, -4), b(6, -4);
    // Released 4 pixels above the point 0.625 of the way from A to B.
    const Ccmplx release(1.5, -3.6);
    // The t column is the fraction of the way from a to b. Without a key it is the foot of the
    // release: (1.5 + 6) / 12 = 0.625. F2 asks for the middle and F3 for the golden section, and
    // F2 wins when both are down.
    const struct {
        const char* name;
        std::set<int> keys;
        double t;
    } cases[] = {
        {"no key", {}, 0.625},
        {"F2", {kF2}, 0.5},
        {"F3", {kF3}, 0.6180339887498949},
        {"F2 and F3", {kF2, kF3}, 0.5},
        {"Home, ignored with Shift", {kHome}, 0.625},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteAllObjects();
        CMyObj* segment = AddSegment(a, b);
        Choose(kPointTool);
        // The keys must be down before the click, because they are consulted while its events are
        // handled. They are let go right after it, or the next case would inherit them.
        HoldKeys(c.keys);
        // The second argument holds the modifiers of the press and the third those of the release.
        // Shift is given to the release alone, which is where the binding is decided.
        ClickAt(release, kNone, kShift);
        HoldKeys({});
        CMyObj* point = NewPoint();
        ASSERT_NE(point, nullptr);
        CDepData* record = RecordOf(point);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_depKind, kPointOn);
        ASSERT_EQ(record->m_masters.GetCount(), 1);
        EXPECT_NE(record->m_masters.Find(segment), nullptr);
        ASSERT_EQ(record->m_params.GetCount(), 3);
        // The record keeps the fraction and not the coordinates. That is what lets the point find
        // its place again after the segment has changed.
        EXPECT_DOUBLE_EQ(record->m_params[0].GetDouble(), c.t);
        EXPECT_EQ(record->m_params[1].GetInt(), 0); // the segment's only side
        EXPECT_EQ(record->m_params[2].GetInt(), 0);
        ExpectAt(point->GetPoint(0, 0), a + c.t * (b - a), 1e-9);
        EXPECT_EQ(point->m_scheme, segment->m_scheme);
        // The point now moves with the segment.
        segment->SetPoint(1, Ccmplx(6, 4));
        segment->RecalcExtent();
        CRect dirty;
        segment->m_scheme->UpdateDependents(&dirty, segment);
        // The same t now gives another place: for 0.625 it is (-6 + 0.625 * 12, -4 + 0.625 * 8) =
        // (1.5, 1).
        ExpectAt(point->GetPoint(0, 0), a + c.t * (Ccmplx(6, 4) - a), 1e-9);
    }
}

TEST_F(PointDropToolTest, AShiftReleaseNearACircleStoresTheAngleFromItsDefiningPoint)
{
    CMyObj* circle = AddCircle({1, 1}, 5);
    const Ccmplx centre = circle->GetPoint(0, 0);
    // Point 0 of a circle is its centre and point 1 the point that defines its radius. The stored
    // angle is counted from the direction of the latter.
    const Ccmplx defining = circle->GetPoint(1, 0);
    const Ccmplx release(1.3, 6.4); // just outside, above the centre
    Choose(kPointTool);
    ClickAt(release, kNone, kShift);
    CMyObj* point = NewPoint();
    ASSERT_NE(point, nullptr);
    CDepData* record = RecordOf(point);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_depKind, kPointOn);
    ASSERT_EQ(record->m_masters.GetCount(), 1);
    EXPECT_NE(record->m_masters.Find(circle), nullptr);
    // On a circle one angle fixes the place, so the record has one parameter where a segment needs
    // three.
    ASSERT_EQ(record->m_params.GetCount(), 1);
    const double stored = record->m_params[0].GetDouble();
    // The pixel the release landed on, as the stage saw it.
    const Ccmplx mouse = GetCurrentStage()->m_curWorld;
    // The expected angle is taken from the stage's own mouse position and not from the requested
    // release. The release is rounded to a whole pixel, and that rounding would exceed the
    // tolerance of 1e-9.
    const double expected = std::atan2(mouse.y - centre.y, mouse.x - centre.x) -
                            std::atan2(defining.y - centre.y, defining.x - centre.x);
    const double twoPi = 2 * std::acos(-1.0);
    // The remainder folds the difference into the range from -pi to pi, so two angles a whole turn
    // apart count as equal. A plain comparison would fail when atan2 jumps between -pi and pi.
    EXPECT_NEAR(std::remainder(stored - expected, twoPi), 0, 1e-9);
    // On the circle, in the direction of the mouse.
    const Ccmplx at = point->GetPoint(0, 0);
    EXPECT_NEAR((at - centre).Abs(), 5, 1e-9);
    EXPECT_NEAR(std::remainder(std::atan2(at.y - centre.y, at.x - centre.x) -
                                   std::atan2(mouse.y - centre.y, mouse.x - centre.x),
                               twoPi),
                0, 1e-9);
}

TEST_F(PointDropToolTest, ACtrlReleaseOnOrNearAnIntersectionMakesThePointThatIntersection)
{
    // The segments lie on y = 1 and x = 1 and cross at (1, 1). The first release is off both of
    // them, the second has distance zero to the crossing, and both must give the same point and
    // record.
    const struct {
        const char* name;
        Ccmplx release;
    } cases[] = {{"beside it", {1.3, 0.8}}, {"exactly on it", {1, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteAllObjects();
        CMyObj* across = AddSegment({-5, 1}, {7, 1});
        CMyObj* upright = AddSegment({1, -5}, {1, 7});
        Choose(kPointTool);
        ClickAt(c.release, kNone, kCtrl);
        CMyObj* point = NewPoint();
        ASSERT_NE(point, nullptr);
        ExpectAt(point->GetPoint(0, 0), {1, 1}, 1e-9);
        CDepData* record = RecordOf(point);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_depKind, kIntersection);
        // An intersection depends on both objects, so both must be masters. With only one of them
        // recorded, moving the other would leave the point behind.
        ASSERT_EQ(record->m_masters.GetCount(), 2);
        EXPECT_NE(record->m_masters.Find(across), nullptr);
        EXPECT_NE(record->m_masters.Find(upright), nullptr);
        ASSERT_EQ(record->m_params.GetCount(), 1);
        EXPECT_EQ(record->m_params[0].GetInt(), 0);
        // The point follows the crossing when a segment moves.
        across->SetPoint(0, Ccmplx(-5, 3));
        across->SetPoint(1, Ccmplx(7, 3));
        across->RecalcExtent();
        CRect dirty;
        across->m_scheme->UpdateDependents(&dirty, across);
        ExpectAt(point->GetPoint(0, 0), {1, 3}, 1e-9);
    }
}

TEST_F(PointDropToolTest, ACtrlReleaseBetweenACircleAndALineTakesTheCrossingNearerToIt)
{
    // The circle of radius 5 meets the line y = 3 where x * x = 25 - 9, at x = 4 and x = -4. Each
    // release is about 0.36 from one crossing and about 8 from the other, so taking a fixed one of
    // the two would fail one case.
    const struct {
        Ccmplx release;
        Ccmplx crossing;
    } cases[] = {{{4.2, 3.3}, {4, 3}}, {{-3.7, 2.8}, {-4, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crossing.x);
        DeleteAllObjects();
        CMyObj* circle = AddCircle({0, 0}, 5);
        CMyObj* line = AddSegment({-7, 3}, {7, 3});
        Choose(kPointTool);
        ClickAt(c.release, kNone, kCtrl);
        CMyObj* point = NewPoint();
        ASSERT_NE(point, nullptr);
        ExpectAt(point->GetPoint(0, 0), c.crossing, 1e-9);
        CDepData* record = RecordOf(point);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_depKind, kIntersection);
        EXPECT_NE(record->m_masters.Find(circle), nullptr);
        EXPECT_NE(record->m_masters.Find(line), nullptr);
    }
}

TEST_F(PointDropToolTest, ACtrlReleaseWithoutAnyIntersectionLeavesAFreePointWhereItWasReleased)
{
    // The two segments are parallel, so there are objects to search but no crossing to find. The
    // point must then stay free and not fall back to the nearer outline.
    AddSegment({-5, 1}, {7, 1});
    AddSegment({-5, 4}, {7, 4});
    Choose(kPointTool);
    ClickAt({2, -3}, kNone, kCtrl);
    CMyObj* point = NewPoint();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->m_scheme, nullptr);
    ExpectAt(point->GetPoint(0, 0), {2, -3});
}

TEST_F(PointDropToolTest, WithNeitherShiftNorCtrlAHeldKeyPutsTheFreePointOnItsPresetPlace)
{
    const double pi = std::acos(-1.0);
    // Home gives the origin, and the other keys give points of the unit circle: F2 at 0 degrees,
    // F4 at 45, F6 at 60, F5 at 72, End at 90 and F3 at 120. The rows with several keys fix the
    // precedence: Home comes first, and End comes before F3.
    const struct {
        const char* name;
        std::set<int> keys;
        Ccmplx place;
    } cases[] = {
        {"Home", {kHome}, {0, 0}},
        {"F2", {kF2}, {1, 0}},
        {"End", {kEnd}, {0, 1}},
        {"F3", {kF3}, {std::cos(2 * pi / 3), std::sin(2 * pi / 3)}},
        {"F4", {FunctionKeyCode(4)}, {0.7071067811865476, 0.7071067811865476}},
        {"F5", {FunctionKeyCode(5)}, {0.30901699437494745, 0.9510565162951535}},
        {"F6", {FunctionKeyCode(6)}, {0.5, 0.8660254037844386}},
        {"Home wins over the others", {kHome, kEnd, kF2, FunctionKeyCode(6)}, {0, 0}},
        {"End before F3", {kEnd, kF3}, {0, 1}},
        {"no key", {}, {3, -4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteAllObjects();
        // This segment keeps the drawing from being empty. It is 11 units from the click at (3,
        // -4), so it has no part in where the point goes.
        AddSegment({-8, -8}, {-8, 8});
        Choose(kPointTool);
        HoldKeys(c.keys);
        ClickAt({3, -4});
        HoldKeys({});
        CMyObj* point = NewPoint();
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->m_scheme, nullptr);
        ExpectAt(point->GetPoint(0, 0), c.place, 1e-9);
    }
}

TEST_F(PointDropToolTest, TheAxesCountAsSomethingShownButCarryNoPoint)
{
    // A drawing of nothing but its axes: the point is kept by the stage, and
    // neither Shift nor Ctrl puts it on an axis.
    const struct {
        const char* name;
        Qt::KeyboardModifiers release;
        std::set<int> keys;
        Ccmplx place;
    } cases[] = {
        {"Shift", kShift, {}, {3, -4}},
        {"Ctrl", kCtrl, {}, {3, -4}},
        {"F2", kNone, {kF2}, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteAllObjects();
        // The axes survive the deletion of the objects. The cases rest on that, since without axes
        // there would be nothing that Shift or Ctrl could wrongly take.
        ASSERT_NE(m_doc->GetSheetAxes(), nullptr);
        Choose(kPointTool);
        HoldKeys(c.keys);
        ClickAt({3, -4}, kNone, c.release);
        HoldKeys({});
        CMyObj* point = NewPoint();
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->m_scheme, nullptr);
        // With Shift or Ctrl the point must still be at (3, -4). A point bound to an axis, or to
        // the crossing of the two, would have moved away from there.
        ExpectAt(point->GetPoint(0, 0), c.place, 1e-9);
        EXPECT_EQ(GetCurrentStage()->m_object, point);
    }
}

TEST_F(PointDropToolTest, APenAndAnAbsentObjectAreLeftAlone)
{
    AddSegment({-5, 1}, {7, 1});
    const Ccmplx at(1, 1.2);
    // The pens' own class comes with the motors; a point object of the
    // pen's kind stands for one here.
    CMyObj* pen = CreateObjectOfKind(kPoint, &at, 0);
    ASSERT_NE(pen, nullptr);
    pen->m_kind = kPen;
    AddToDocument(pen);
    // The place is only 0.1 above the segment, where a point would be a candidate for binding. The
    // missing scheme below thus comes from the kind and not from the distance.
    const Ccmplx release(2, 1.1);
    EXPECT_EQ(Drag2Point(pen, 0, &release, 4, 0), pen);
    EXPECT_EQ(pen->m_scheme, nullptr);
    // Pens and points share one release routine, so the routine itself has to tell them apart by
    // m_kind.
    EXPECT_EQ(LookupDrag2Function(kPen), LookupDrag2Function(kPoint));
    EXPECT_EQ(Drag2Point(nullptr, 0, &release, 4, 0), nullptr);
}

// A pen dropped where nothing is to follow stays free: it has no record.
TEST_F(PointDropToolTest, APenDroppedOnNothingIsAFreePenWithoutARecord)
{
    Choose(3852);
    ClickAt({1, 2});
    const std::vector<CMyObj*> made = Objects();
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(made[0]->m_kind, kPen);
    EXPECT_EQ(made[0]->m_scheme, nullptr);
    // The sum of the two coordinate differences bounds the distance, so one comparison checks both
    // coordinates.
    EXPECT_LT(std::abs(made[0]->GetPoint(0).x - 1) + std::abs(made[0]->GetPoint(0).y - 2), 1e-9);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(PointDropToolTest, TheScreenRectangleReleaseMirrorsTheCornerOrder)
{
    const Ccmplx corners[4] = {{-4, -3}, {4, -3}, {4, 3}, {-4, 3}};
    CMyObj* rect = CreateShapeWithPoints(kScreenRect, corners, 4);
    ASSERT_NE(rect, nullptr);
    ASSERT_EQ(rect->GetPointCount(0), 4);
    // The corners are read back from the object, so the comparison is with what it really held
    // before the release.
    Ccmplx before[4];
    for (int i = 0; i < 4; ++i)
        before[i] = rect->GetPoint(i, 0);
    // Corner 2 is released at its own position. The drag itself then moves nothing, and any change
    // of the corners comes from the mirroring.
    const Ccmplx stay = before[2];
    DragFunction release = LookupDrag2Function(kScreenRect);
    ASSERT_EQ(release, &Drag2ScreenRect);
    EXPECT_EQ(release(rect, 2, &stay, 0, 0), rect);
    // Corners 0 and 2 keep their places while 1 and 3 change theirs, which reverses the sense of
    // rotation. With the corners listed above, place 1 goes from (4, -3) to (-4, 3).
    const int order[4] = {0, 3, 2, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectAt(rect->GetPoint(i, 0), before[order[i]], 1e-12);
    }
}

// The tool releases through the second drag routine: the corners that the
// drag laid out are mirrored at the release.
TEST_F(PointDropToolTest, TheScreenRectangleToolMirrorsItsCornersAtTheRelease)
{
    // The second case drags down and to the left, so the mirroring is also checked for a rectangle
    // drawn against the usual direction.
    const struct {
        Ccmplx press;
        Ccmplx release;
    } cases[] = {{{-3, -2}, {4, 3}}, {{5, 4}, {1, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.press.x << ", " << c.press.y);
        DeleteAllObjects();
        Choose(3657);
        Send(QEvent::MouseButtonPress, c.press, kNone);
        Send(QEvent::MouseMove, c.release, kNone);
        CMyObj* rect = StageObject();
        ASSERT_NE(rect, nullptr);
        ASSERT_EQ(rect->m_kind, kScreenRect);
        ASSERT_EQ(rect->GetPointCount(0), 4);
        // The release changes this same object in place, so the corners must be copied between the
        // move and the release. Afterwards the dragged order could no longer be read.
        Ccmplx dragged[4];
        for (int i = 0; i < 4; ++i)
            dragged[i] = rect->GetPoint(i, 0);
        Send(QEvent::MouseButtonRelease, c.release, kNone);
        ASSERT_EQ(Objects().size(), 1U);
        ASSERT_EQ(Objects()[0], rect);
        const int order[4] = {0, 3, 2, 1};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            ExpectAt(rect->GetPoint(i, 0), dragged[order[i]], 1e-9);
        }
        // If corners 1 and 3 coincided, swapping them would change nothing and the loop above
        // would pass without any mirroring.
        EXPECT_FALSE(dragged[1] == dragged[3]);
    }
}

} // namespace
