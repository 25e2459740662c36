// Lines and rays drawn, hit-tested and measured by their part inside the
// world window, segments as 2-vertex polylines, the lines of the
// constructions and the extreme-distance segments.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/KindIds.h"
#include "figures/Line.h"
#include "figures/Point.h"
#include "objects/DepData.h"
#include "objects/Eps.h"
#include "objects/ObjectFactory.h"
#include "platform/RecordingDC.h"
#include "support/FigureTest.h"
#include "PointExpect.h"

namespace {

class LineTest : public kvltest::FigureTest {
protected:
    template <class T>
    T* Add(int kind, const Ccmplx& a, const Ccmplx& b)
    {
        auto* obj = static_cast<T*>(CreateObjectOfKind(kind, &a, 0));
        obj->SetPoint(1, b);
        obj->RecalcExtent();
        return AddToDocument(obj);
    }
    CMyObj* AddPoint(const Ccmplx& at) { return AddToDocument(CreateObjectOfKind(kPoint, &at, 0)); }
};

TEST_F(LineTest, ALineAcrossTheSheetIsDrawnAndBoxedByItsBorderPoints)
{
    // The defining points are close together at the centre.
    auto* line = Add<CLine>(kLine, {-0.1, 0.5}, {0.1, 0.5});
    EXPECT_EQ(line->m_a, Ccmplx(-10, 0.5));
    EXPECT_EQ(line->m_b, Ccmplx(10, 0.5));
    const QImage image = kvltest::Paint([&](CDC* dc) { line->Draw(dc); });
    EXPECT_TRUE(kvltest::IsInked(image, 3, 95));
    EXPECT_TRUE(kvltest::IsInked(image, 100, 95));
    EXPECT_TRUE(kvltest::IsInked(image, 196, 95));
    EXPECT_FALSE(kvltest::IsInked(image, 100, 120));

    // A line that misses the window draws nothing and its box is the origin.
    auto* missing = Add<CLine>(kLine, {20, 20}, {21, 19});
    EXPECT_EQ(missing->m_a, Ccmplx());
    EXPECT_EQ(missing->m_b, Ccmplx());
    EXPECT_EQ(kvltest::InkCount(kvltest::Paint([&](CDC* dc) { missing->Draw(dc); })), 0);
}

TEST_F(LineTest, ARayRunsFromItsStartToTheBorderOnTheSideOfItsSecondPoint)
{
    auto* ray = Add<CHalfLine>(kHalfLine, {0, 0}, {1, 0});
    EXPECT_EQ(ray->m_a, Ccmplx(0, 0));
    EXPECT_EQ(ray->m_b, Ccmplx(10, 0));
    const QImage image = kvltest::Paint([&](CDC* dc) { ray->Draw(dc); });
    EXPECT_TRUE(kvltest::IsInked(image, 150, 100));
    EXPECT_FALSE(kvltest::IsInked(image, 50, 100));

    // Behind its start: the distance to the start, part 1; the nearest
    // point is still the foot on the whole line.
    int part = 0;
    EXPECT_DOUBLE_EQ(ray->DistanceToOutline({-3, 4}, &part, nullptr), 5);
    EXPECT_EQ(part, 1);
    Ccmplx foot;
    EXPECT_EQ(*ray->NearestPointOnOutline(&foot, {-3, 4}), Ccmplx(-3, 0));
    EXPECT_DOUBLE_EQ(ray->DistanceToOutline({3, 4}, &part, nullptr), 4);
    EXPECT_EQ(part, 2);

    // A ray whose start lies outside the window and that points into it
    // shows where it crosses the window; pointing away it shows nothing.
    auto* entering = Add<CHalfLine>(kHalfLine, {-20, 0}, {-19, 0});
    EXPECT_TRUE(kvltest::IsInked(kvltest::Paint([&](CDC* dc) { entering->Draw(dc); }), 100, 100));
    EXPECT_EQ(entering->m_b, Ccmplx(10, 0));
    auto* leaving = Add<CHalfLine>(kHalfLine, {-20, 0}, {-21, 0});
    EXPECT_EQ(kvltest::InkCount(kvltest::Paint([&](CDC* dc) { leaving->Draw(dc); })), 0);
}

TEST_F(LineTest, HitTestOnDefiningPointsTheLineAndTheClippedEnds)
{
    // The defining points lie farther apart than the vertex tolerance.
    auto* line = Add<CLine>(kLine, {0, 0}, {4, 0});
    struct Case {
        Ccmplx p;
        int hit;
    };
    const Case cases[] = {
        {{0, 0}, 1}, {{4, 0.2}, 2}, {{2, 0}, 0}, {{7, 0.3}, 0}, {{-10, 0}, 1}, {{10, 0.1}, 2}, {{5, 2}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line->HitTest(c.p, 0), c.hit) << c.p.x << ", " << c.p.y;
    auto* ray = Add<CHalfLine>(kHalfLine, {0, 0}, {1, 0});
    EXPECT_EQ(ray->HitTest({-5, 0}, 0), -1);
    EXPECT_EQ(ray->HitTest({5, 0}, 0), 0);
    auto* segment = Add<CSeg>(kSegment, {0, 0}, {1, 0});
    EXPECT_EQ(segment->HitTest({5, 0}, 0), -1);
    EXPECT_EQ(segment->HitTest({1, 0}, 0), 2);

    // A line or a ray that misses the window has no clipped part to hit,
    // though its box has collapsed to the origin: only its own points hit.
    auto* missing = Add<CLine>(kLine, {20, 20}, {21, 19});
    EXPECT_EQ(missing->HitTest({0, 0}, 0), -1);
    EXPECT_EQ(missing->HitTest({20, 20}, 0), 1);
    auto* away = Add<CHalfLine>(kHalfLine, {20, 0}, {21, 0});
    EXPECT_EQ(away->HitTest({0, 0}, 0), -1);
    EXPECT_EQ(away->HitTest({21, 0}, 0), 2);
}

TEST_F(LineTest, DistancesNearestPointsArcLengthAndArrowKeys)
{
    auto* line = Add<CLine>(kLine, {0, 0}, {2, 0});
    int part = 0;
    EXPECT_DOUBLE_EQ(line->DistanceToOutline({5, 3}, &part, nullptr), 3);
    EXPECT_EQ(part, 2);
    EXPECT_DOUBLE_EQ(line->DistanceToOutline({-5, -3}, &part, nullptr), 3);
    EXPECT_EQ(part, 1);
    Ccmplx foot;
    EXPECT_EQ(*line->NearestPointOnOutline(&foot, {7, 2}), Ccmplx(7, 0));
    double length = 0;
    EXPECT_TRUE(line->GetArcLength({5, 1}, {-1, 7}, nullptr, &length));
    EXPECT_DOUBLE_EQ(length, 6);
    struct Case {
        int key;
        Ccmplx shift;
    };
    const Case cases[] = {{39, {0, 2}}, {38, {0, 2}}, {37, {0, -2}}, {40, {0, -2}}};
    for (const Case& c : cases) {
        Ccmplx v;
        EXPECT_EQ(*line->GetArrowKeyVector(&v, c.key, 0), c.shift) << c.key;
    }
    // A segment is measured as a segment.
    auto* segment = Add<CSeg>(kSegment, {0, 0}, {2, 0});
    EXPECT_DOUBLE_EQ(segment->DistanceToOutline({5, 4}, &part, nullptr), 5);
    EXPECT_DOUBLE_EQ(segment->GetPerimeter(), 2);
}

TEST_F(LineTest, AHoveredLineIsHighlightedARayIsNot)
{
    auto* line = Add<CLine>(kLine, {0, 0}, {1, 0});
    auto* ray = Add<CHalfLine>(kHalfLine, {0, 0}, {1, 0});
    auto* segment = Add<CSeg>(kSegment, {0, 0}, {1, 0});
    for (CMyObj* obj : {static_cast<CMyObj*>(line), static_cast<CMyObj*>(ray), static_cast<CMyObj*>(segment)}) {
        obj->SetHover(true);
        CRecordingDC dc;
        obj->Draw(&dc);
        const int strokes = dc.Count("StrokePath");
        EXPECT_EQ(strokes, obj == ray ? 1 : 2) << obj->m_kind;
    }
}

TEST_F(LineTest, EpsWritesTheClippedPartAsAnOpenPolygon)
{
    auto* line = Add<CLine>(kLine, {0, 0}, {1, 0});
    CEps eps;
    CEps::s_origin = Ccmplx(-10, -10);
    CEps::s_unitFactor = 1;
    line->WriteEps(&eps);
    EXPECT_TRUE(eps.m_shapes.Find(CString("[\n 0.0000000000 720.0000000000 \n 1440.0000000000 720.0000000000 \n]\n 2  0 \n closedpolygon\n")) >= 0)
        << eps.m_shapes.ToUtf8();
    CEps::s_origin = Ccmplx();
}

TEST_F(LineTest, LinesOfTheConstructions)
{
    auto* line = Add<CLine>(kLine, {5, 5}, {6, 5});
    const double none[3] = {0, 0, 3};
    line->SetFromEquation(none);
    EXPECT_EQ(line->GetPoint(0), Ccmplx(5, 5));
    const double throughOrigin[3] = {1, 2, 0};
    line->SetFromEquation(throughOrigin);
    EXPECT_EQ(line->GetPoint(0), Ccmplx(0, 0));
    EXPECT_EQ(line->GetPoint(1), Ccmplx(-2, 1));

    auto* side = Add<CSeg>(kSegment, {0, 0}, {4, 0});
    line->SetPerpendicularBisector(side, 0);
    EXPECT_EQ(line->GetPoint(0), Ccmplx(2, 0));
    EXPECT_EQ(line->GetPoint(1), Ccmplx(2, 4));

    // The polar of (1, 2) with respect to the lines x = 0 and y = 0 is the
    // harmonic line 2 x + y = 0.
    const Ccmplx pair[5] = {{0, 0}, {0, 1}, {0, 0}, {1, 0}, {1, 2}};
    line->SetPolarOfLinePair(pair);
    EXPECT_NEAR(2 * line->GetPoint(0).x + line->GetPoint(0).y, 0, 1e-12);
    EXPECT_NEAR(2 * line->GetPoint(1).x + line->GetPoint(1).y, 0, 1e-12);
    EXPECT_FALSE(line->GetPoint(0) == line->GetPoint(1));

    CMyObj* c1 = Add<CCircleObj>(kCircle, {0, 0}, {2, 0});
    CMyObj* c2 = Add<CCircleObj>(kCircle, {4, 0}, {6, 0});
    line->SetRadicalAxis(c1, c2);
    EXPECT_NEAR(line->GetPoint(0).x, 2, 1e-12);
    EXPECT_NEAR(line->GetPoint(1).x, 2, 1e-12);
    CMyObj* c3 = Add<CCircleObj>(kCircle, {0, 0}, {3, 0});
    line->SetRadicalAxis(c1, c3); // one centre: unchanged
    EXPECT_NEAR(line->GetPoint(0).x, 2, 1e-12);

    Ccmplx normal;
    line->GetUnitNormal(normal);
    EXPECT_NEAR(std::fabs(normal.x), 1, 1e-12);
}

TEST_F(LineTest, TheEulerLineAndItsDegenerateCases)
{
    auto* line = Add<CLine>(kLine, {5, 5}, {6, 5});
    const Ccmplx origin;
    CMyObj* triangle = AddToDocument(CreateObjectOfKind(kTriangle, &origin, 0));
    const Ccmplx scalene[3] = {{0, 0}, {4, 0}, {1, 3}};
    triangle->SetPoints(scalene, 3);
    line->SetEulerLine(triangle);
    EXPECT_NEAR_POINT(line->GetPoint(0), Ccmplx(5.0 / 3, 1)); // the centroid
    EXPECT_NEAR_POINT(line->GetPoint(1), Ccmplx(1, 1));       // the orthocentre

    const Ccmplx equilateral[3] = {{0, 0}, {2, 0}, {1, std::sqrt(3.0)}};
    triangle->SetPoints(equilateral, 3);
    line->SetEulerLine(triangle);
    EXPECT_NEAR_POINT(line->GetPoint(0), Ccmplx(5.0 / 3, 1));
    const Ccmplx flat[3] = {{0, 0}, {1, 0}, {2, 0}};
    triangle->SetPoints(flat, 3);
    line->SetEulerLine(triangle);
    EXPECT_NEAR_POINT(line->GetPoint(0), Ccmplx(5.0 / 3, 1));
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(line));
}

TEST_F(LineTest, ExtremeDistancesTakeTheFirstOfEqualCandidates)
{
    CMyObj* a = AddPoint({0, 0});
    CMyObj* b = AddPoint({1, 0});
    CMyObj* c = AddPoint({0.5, std::sqrt(3.0) / 2});
    auto* segment = Add<CSeg>(kSegment, {9, 9}, {9, 8});
    CObList points;
    points.AddTail(a);
    points.AddTail(b);
    points.AddTail(c);
    segment->SetMinMaxOfSet(points, true, kPoint);
    EXPECT_NEAR_POINT(segment->GetPoint(0), a->GetPoint(0));
    EXPECT_NEAR_POINT(segment->GetPoint(1), b->GetPoint(0));

    // From a line: the farthest of the points and its foot.
    auto* line = Add<CLine>(kLine, {0, -1}, {1, -1});
    CObList fromLine;
    fromLine.AddTail(line);
    fromLine.AddTail(a);
    fromLine.AddTail(c);
    segment->SetMinMaxOfSet(fromLine, true, kLine);
    EXPECT_NEAR_POINT(segment->GetPoint(1), c->GetPoint(0));
    EXPECT_NEAR_POINT(segment->GetPoint(0), Ccmplx(0.5, -1));
    segment->SetMinMaxOfSet(fromLine, false, kLine);
    EXPECT_NEAR_POINT(segment->GetPoint(1), a->GetPoint(0));

    // The point of parameters 1, 2 and its nearest candidate; the record's
    // masters are a, b, c in this order.
    CDepData record;
    record.m_masters.AddTail(a);
    record.m_masters.AddTail(b);
    record.m_masters.AddTail(c);
    for (int v : {kMinimum, 0, 0, 1, 0, 2, 0})
        record.m_params.Add(CVnt(v));
    segment->SetMinMaxDistance(record);
    EXPECT_NEAR_POINT(segment->GetPoint(1), b->GetPoint(0));
    // No candidate: unchanged.
    CDepData bare;
    bare.m_masters.AddTail(a);
    for (int v : {kMinimum, 0, 0})
        bare.m_params.Add(CVnt(v));
    segment->SetMinMaxDistance(bare);
    EXPECT_NEAR_POINT(segment->GetPoint(1), b->GetPoint(0));
}

} // namespace
