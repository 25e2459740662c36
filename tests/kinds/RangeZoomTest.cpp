// Numbers that follow a point along a segment, a half line or a line,
// numbers held between two others, and the zoom clip with its source
// rectangle, built from picks as their tools make them and followed when
// their masters move, at several sizes and away from the origin.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "figures/Point.h"
#include "figures/ZoomClip.h"
#include "objects/DepData.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "textobjects/MyList.h"

namespace {

using kindtest::Near;

const double kRangeSizes[] = {1e-3, 1.0, 1e4};

class RangeZoomTest : public kindtest::ConstructionTest {
protected:
    // A number object whose first value is v (an int or a double).
    CMyList* Number(const CVnt& v)
    {
        auto* list = dynamic_cast<CMyList*>(Value(0.0));
        EXPECT_NE(list, nullptr);
        list->m_values[0] = v;
        return list;
    }
    // A point on carrier's first side at fraction t.
    CMyObj* PointOn(CMyObj* carrier, double t)
    {
        const Ccmplx a = carrier->GetPoint(0, 0), b = carrier->GetPoint(1, 0);
        CMyObj* p = Point(a + t * (b - a));
        CVec<CVnt> params;
        params.Add(CVnt(t));
        params.Add(CVnt(0));
        params.Add(CVnt(0));
        JoinScheme(carrier, p, kPointOn, &params);
        return p;
    }
    // The point slid along its carrier as the pick-and-move tool slides it,
    // to fraction t of the carrier's side; its dependants follow.
    void Slide(CMyObj* point, double t)
    {
        CMyObj* carrier = GetPointOnCarrier(point);
        ASSERT_NE(carrier, nullptr);
        const Ccmplx a = carrier->GetPoint(0, 0), b = carrier->GetPoint(1, 0);
        auto* p = dynamic_cast<CPointObj*>(point);
        ASSERT_NE(p, nullptr);
        p->MoveOnCarrier(a + t * (b - a), 0);
        CRect dirty;
        point->m_scheme->UpdateDependents(&dirty, point);
    }
    // The tool's one stage keeping every pick with the keys held at it.
    void OneStage(const std::vector<CMyObj*>& picks, const std::vector<int>& flags)
    {
        Picks({{picks.front(), 1}});
        CToolStage* stage = m_tool.GetStage(0);
        stage->m_type = kStageVersatile;
        for (size_t i = 0; i < picks.size(); ++i) {
            stage->m_pickList.AddTail(picks[i]);
            stage->m_pickPoints.Add(0);
            stage->m_pickSeconds.Add(0);
            stage->m_pickFlags.Add(flags[i]);
        }
    }
    CMyList* Range(const std::vector<CMyObj*>& picks, int keyFlags = 0)
    {
        OneStage(picks, std::vector<int>(picks.size(), keyFlags));
        return dynamic_cast<CMyList*>(Build(kRange, kListObject, picks.front()->GetPoint(0, 0), keyFlags));
    }
    static double Shown(CMyList* list) { return list->m_values[0].GetReal(); }
    static bool ShownAsInt(CMyList* list) { return list->m_values[0].GetType() == vntInt; }

    // The zoom-rectangle dependants of clip.
    std::vector<CMyObj*> ZoomRects(CMyObj* clip)
    {
        std::vector<CMyObj*> out;
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
            if (obj->GetDepKind() == kZoomRect && Record(obj) != nullptr &&
                Record(obj)->m_masters.GetTail() == clip)
                out.push_back(obj);
        return out;
    }
};

TEST_F(RangeZoomTest, ARangeOnASegmentRunsBetweenItsNumbers)
{
    for (double size : kRangeSizes) {
        SCOPED_TRACE(size);
        const Ccmplx shift(-400 * size, 250 * size);
        CMyObj* segment = Figure(kSegment, {shift, shift + size * Ccmplx(3, 1)});
        const struct {
            CVnt a, b;
            bool integer;
            double at[3]; // the value at t = 0, 1/2, 1
        } cases[] = {
            {CVnt(2.0), CVnt(5.0), false, {2, 3.5, 5}},
            {CVnt(5.0), CVnt(2.0), false, {5, 3.5, 2}},
            // Whole numbers: a + (b - a) t rounded at its first decimal.
            {CVnt(2), CVnt(5), true, {2, 4, 5}},
            {CVnt(5), CVnt(2), true, {5, 3, 2}},
        };
        for (const auto& c : cases) {
            CMyObj* p = PointOn(segment, 0.0);
            CMyList* range = Range({p, Number(c.a), Number(c.b)});
            ASSERT_NE(range, nullptr);
            EXPECT_EQ(Record(range)->GetParamInt(0), c.integer ? kInteger : kReal);
            const double ts[] = {0.0, 0.5, 1.0};
            for (int k = 0; k < 3; ++k) {
                Slide(p, ts[k]);
                EXPECT_EQ(ShownAsInt(range), c.integer);
                EXPECT_NEAR(Shown(range), c.at[k], 1e-9) << ts[k];
            }
        }
        // The segment moved and turned: the value follows the point's
        // place along it, whatever its length.
        CMyObj* p = PointOn(segment, 0.25);
        CMyList* range = Range({p, Number(CVnt(2.0)), Number(CVnt(5.0))});
        ASSERT_NE(range, nullptr);
        MovePoints(segment, {shift + size * Ccmplx(1, 7), shift + size * Ccmplx(-5, -1)});
        EXPECT_NEAR(Shown(range), 2.75, 1e-9);
    }
}

TEST_F(RangeZoomTest, ARangeOnAHalfLineCountsFromItsNumberAlongTheHalfLine)
{
    for (double size : kRangeSizes) {
        SCOPED_TRACE(size);
        const Ccmplx shift(300 * size, -700 * size);
        // Towards decreasing x the value falls, towards increasing x it rises.
        const struct {
            Ccmplx direction;
            int rule;
            double sign;
        } cases[] = {{Ccmplx(-1, 0), kMaximum, -1}, {Ccmplx(2, 1), kMinimum, 1}};
        for (const auto& c : cases) {
            CMyObj* ray = Figure(kHalfLine, {shift, shift + size * c.direction});
            CMyObj* p = PointOn(ray, 0.0);
            CMyList* range = Range({p, Number(CVnt(10.0))});
            ASSERT_NE(range, nullptr);
            ASSERT_EQ(Record(range)->m_params.GetCount(), 2);
            EXPECT_EQ(Record(range)->GetParamInt(1), c.rule);
            EXPECT_NEAR(Shown(range), 10, 1e-9);
            Slide(p, 2.0);
            EXPECT_NEAR(Shown(range), 10 + 2 * c.sign, 1e-9);
            // A whole number counts whole steps of the half line.
            CMyObj* q = PointOn(ray, 0.0);
            CMyList* steps = Range({q, Number(CVnt(10))});
            ASSERT_NE(steps, nullptr);
            Slide(q, 2.7);
            ASSERT_TRUE(ShownAsInt(steps));
            EXPECT_EQ(steps->m_values[0].GetInt(), 10 + 2 * static_cast<int>(c.sign));
        }
    }
}

TEST_F(RangeZoomTest, ARangeOnALineIsTheFractionAndWithCtrlItsWholePart)
{
    for (double size : kRangeSizes) {
        SCOPED_TRACE(size);
        const Ccmplx shift(-900 * size, -300 * size);
        CMyObj* line = Figure(kLine, {shift, shift + size * Ccmplx(1, -2)});
        CMyObj* p = PointOn(line, 0.0);
        CMyList* real = Range({p});
        CMyObj* q = PointOn(line, 0.0);
        CMyList* whole = Range({q}, kCtrlFlag);
        ASSERT_NE(real, nullptr);
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(Record(whole)->GetParamInt(0), kInteger);
        for (double t : {-2.5, -0.99, -0.2, 0.0, 0.6, 0.999, 1.0, 3.4}) {
            SCOPED_TRACE(t);
            Slide(p, t);
            Slide(q, t);
            EXPECT_NEAR(Shown(real), t, 1e-9 * (1 + std::fabs(t)));
            ASSERT_TRUE(ShownAsInt(whole));
            EXPECT_EQ(whole->m_values[0].GetInt(), static_cast<int>(std::trunc(t)));
        }
    }
}

TEST_F(RangeZoomTest, AWholeNumberRangeFarAlongItsCarrierKeepsItsSign)
{
    // A tiny half line and line: a point dragged far gives a fraction beyond
    // every int, shown as the nearest one of the sign it has.
    const Ccmplx shift(40, -30);
    CMyObj* line = Figure(kLine, {shift, shift + Ccmplx(1e-7, 0)});
    CMyObj* ray = Figure(kHalfLine, {shift, shift + Ccmplx(1e-7, 0)});
    CMyObj* onLine = PointOn(line, 0.0);
    CMyObj* onRay = PointOn(ray, 0.0);
    CMyList* whole = Range({onLine}, kCtrlFlag);
    CMyList* steps = Range({onRay, Number(CVnt(5))});
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(steps, nullptr);
    for (double t : {4e9, -4e9, 1e15}) {
        SCOPED_TRACE(t);
        Slide(onLine, t);
        EXPECT_EQ(whole->m_values[0].GetInt(), t > 0 ? INT_MAX : INT_MIN);
        if (t > 0) {
            Slide(onRay, t);
            EXPECT_EQ(steps->m_values[0].GetInt(), INT_MAX);
        }
    }
}

TEST_F(RangeZoomTest, FirstPicksThatAreNotOnALineLikeCarrierBuildNothing)
{
    CMyObj* free = Point(Ccmplx(1, 1));
    CMyObj* circle = Figure(kCircle, {Ccmplx(0, 0), Ccmplx(2, 0)});
    CVec<CVnt> on;
    on.Add(CVnt(0.5));
    CMyObj* onCircle = Point(Ccmplx(2, 0));
    JoinScheme(circle, onCircle, kPointOn, &on);
    CMyObj* segment = Figure(kSegment, {Ccmplx(0, 0), Ccmplx(1, 0)});
    CMyObj* onSegment = PointOn(segment, 0.5);
    const int before = ObjectCount();
    EXPECT_EQ(Range({free, Number(CVnt(1.0))}), nullptr);
    EXPECT_EQ(Range({onCircle, Number(CVnt(1.0))}), nullptr);
    // A segment needs both numbers: the failed join leaves nothing.
    CMyObj* one = Number(CVnt(1.0));
    EXPECT_EQ(Range({onSegment, one}), nullptr);
    EXPECT_EQ(ObjectCount(), before + 3);
}

TEST_F(RangeZoomTest, ANumericRangeHoldsItsValueBetweenItsNumbers)
{
    for (double size : kRangeSizes) {
        SCOPED_TRACE(size);
        const double a = -300 * size, b = a + 2 * size;
        const struct {
            double lo, hi;
            int keyFlags; // held at the second pick
            double typed, shown;
        } cases[] = {
            {a, b, 0, b, b - 1e-8},
            {a, b, 0, a - size, a + 1e-8},
            {a, b, kCtrlFlag, b, b},
            {a, b, kCtrlFlag, b + size, b},
            {a, b, 0, a + 0.5 * size, a + 0.5 * size},
            // Numbers in reverse order never hold the value.
            {b, a, 0, b + 7 * size, b + 7 * size},
        };
        for (const auto& c : cases) {
            CMyObj* lo = Number(CVnt(c.lo));
            CMyObj* hi = Number(CVnt(c.hi));
            OneStage({lo, hi}, {0, c.keyFlags});
            auto* range = dynamic_cast<CMyList*>(Build(kRangeNumeric, kListObject, Ccmplx(2, 2), c.keyFlags));
            ASSERT_NE(range, nullptr);
            EXPECT_EQ(range->m_listKind, kConstant);
            // Built at the middle of its numbers.
            EXPECT_NEAR(Shown(range), (c.lo + c.hi) / 2, 1e-12 * std::fabs(a));
            range->SetValue(c.typed);
            CRect dirty;
            lo->m_scheme->UpdateDependents(&dirty, lo);
            EXPECT_NEAR(Shown(range), c.shown, 1e-12 * std::fabs(a) + 1e-15) << c.typed;
        }
    }
}

TEST_F(RangeZoomTest, AZoomClipHasOneSourceRectangleAroundItsCentreMagnifiedByItsNumber)
{
    for (double size : kRangeSizes) {
        SCOPED_TRACE(size);
        const Ccmplx shift(-500 * size, 800 * size);
        CMyObj* centre = Point(shift + size * Ccmplx(1, 1));
        CMyList* ratio = Number(CVnt(2.5));
        Picks({{centre, 1}, {ratio, 1}});
        auto* clip = dynamic_cast<CZoomClip*>(BuildAsTool(kZoomClipDep, kZoomClip, shift + size * Ccmplx(4, 2)));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->GetDepKind(), kZoomClipDep);
        ASSERT_EQ(ZoomRects(clip).size(), 1u);
        // The clip's box as the user drags it open.
        const Ccmplx box[2] = {shift + size * Ccmplx(4, 6), shift + size * Ccmplx(9, 3)};
        MovePoints(clip, {box[0], Ccmplx(box[1].x, box[0].y), box[1], Ccmplx(box[0].x, box[1].y)});
        const auto expectSource = [&](const Ccmplx& z, double r) {
            const std::vector<CMyObj*> rects = ZoomRects(clip);
            ASSERT_EQ(rects.size(), 1u);
            CMyObj* rect = rects.front();
            ASSERT_GE(rect->GetPointCount(0), 4);
            Ccmplx mean;
            for (int i = 0; i < 4; ++i)
                mean = mean + 0.25 * rect->GetPoint(i, 0);
            const double tolerance = 1e-9 * (shift.Abs() + size);
            EXPECT_TRUE(Near(mean, z, tolerance));
            EXPECT_NEAR(std::fabs(rect->GetPoint(2, 0).x - rect->GetPoint(0, 0).x), 5 * size / r, tolerance);
            EXPECT_NEAR(std::fabs(rect->GetPoint(2, 0).y - rect->GetPoint(0, 0).y), 3 * size / r, tolerance);
            // The clip's map sends the source corners onto its own box.
            EXPECT_TRUE(Near(clip->Map(rect->GetPoint(0, 0)), clip->m_a, tolerance));
            EXPECT_TRUE(Near(clip->Map(rect->GetPoint(2, 0)), clip->m_b, tolerance));
        };
        expectSource(centre->GetPoint(0, 0), 2.5);
        // The centre dragged and the number changed: the source follows.
        MovePoints(centre, {shift + size * Ccmplx(-2, 3)});
        expectSource(shift + size * Ccmplx(-2, 3), 2.5);
        ratio->m_values[0] = CVnt(4.0);
        CRect dirty;
        ratio->m_scheme->UpdateDependents(&dirty, ratio);
        expectSource(shift + size * Ccmplx(-2, 3), 4.0);

        // A clip whose source rectangle was deleted gets one again, and a
        // clip that has one gets no second.
        m_doc->DeleteWithDependants(ZoomRects(clip).front());
        EXPECT_TRUE(ZoomRects(clip).empty());
        EXPECT_TRUE(clip->EnsureZoomRect());
        expectSource(shift + size * Ccmplx(-2, 3), 4.0);
        EXPECT_TRUE(clip->EnsureZoomRect());
        EXPECT_EQ(ZoomRects(clip).size(), 1u);
    }
}

} // namespace
