// Numbers that move and shape other objects: a shape changed by a number,
// a point at the coordinates of two numbers, checked by their geometry at
// several sizes and away from the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "TextViewFixture.h"
#include "core/Cmplx.h"
#include "core/KindIds.h"
#include "figures/Angle.h"
#include "figures/Arc.h"
#include "figures/Circle.h"
#include "figures/Point.h"
#include "figures/RegularPoly.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "textobjects/ListShapes.h"
#include "textobjects/MyList.h"

namespace {

using texttest::TextViewTest;

class ListShapesTest : public TextViewTest {
protected:
    CMyList* Number(double v, bool degrees = false)
    {
        const Ccmplx at(-10, 8);
        auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        EXPECT_NE(list, nullptr);
        AddToDocument(list);
        list->m_listKind = kConstant;
        list->m_valueKind = kReal;
        list->m_dms = degrees ? 1 : 0;
        list->SetValueFromVnt(CVnt(v), 0);
        return list;
    }
    CMyObj* Shape(int kind, const std::vector<Ccmplx>& pts)
    {
        CMyObj* obj = CreateObjectOfKindEx(kind, static_cast<int>(pts.size()), pts.data(), false);
        EXPECT_NE(obj, nullptr);
        return m_doc->ContainsObject(obj) ? obj : AddToDocument(obj);
    }
    // The record of the result: the number, then the shape; the operation
    // as parameter 0.
    CDepData* Record(CMyList* number, CMyObj* shape, int op)
    {
        m_rec = std::make_unique<CDepData>();
        m_rec->m_masters.AddTail(number);
        m_rec->m_masters.AddTail(shape);
        m_rec->m_params.Add(CVnt::MakeKind(op));
        return m_rec.get();
    }
    std::unique_ptr<CDepData> m_rec;
};

TEST_F(ListShapesTest, ASegmentGrowsByTheNumberBeyondItsSecondEnd)
{
    for (double scale : {1e-3, 1.0, 1e4}) {
        for (const auto& [op, v, grows] : {std::tuple{kAddition, 0.5, 0.5}, {kDifference, 0.5, -0.5}}) {
            SCOPED_TRACE(testing::Message() << scale << " op " << op);
            const Ccmplx p0(30 * scale, -20 * scale);
            const Ccmplx p1 = p0 + scale * Ccmplx(3, 4);
            CMyObj* s = Shape(kSegment, {p0, p1});
            CMyObj* result = Shape(kSegment, {p0, p1});
            ApplyNumberToShape(Record(Number(v * scale), s, op), result);
            EXPECT_TRUE(result->GetPoint(0) == p0);
            const Ccmplx q = result->GetPoint(1);
            EXPECT_NEAR(q.Distance(p0), (5 + grows) * scale, 1e-9 * scale);
            // Still on the segment's line.
            EXPECT_NEAR(Cross(q - p0, p1 - p0), 0, 1e-9 * scale * scale);
        }
    }
}

TEST_F(ListShapesTest, APolygonIsScaledAboutItsFirstPointAndAZeroNumberChangesNothing)
{
    struct ScaleCase {
        int op;
        double v;
        double ratio; // 0: no change
    };
    const ScaleCase cases[] = {
        {kProduct, 2.5, 2.5}, {kDivision, 4, 0.25}, {kPercent, 50, 0.5}, {kDivision, 0, 0}, {kProduct, 0, 0},
    };
    for (double scale : {1e-3, 1.0, 1e4}) {
        for (const ScaleCase& c : cases) {
            SCOPED_TRACE(testing::Message() << scale << " op " << c.op << " v " << c.v);
            const Ccmplx far(-50 * scale, 70 * scale);
            const std::vector<Ccmplx> pts = {far, far + scale * Ccmplx(2, 0), far + scale * Ccmplx(1, 3)};
            CMyObj* t = Shape(kTriangle, pts);
            const std::vector<Ccmplx> before = {far + Ccmplx(9, 9), far + Ccmplx(8, 9), far + Ccmplx(9, 8)};
            CMyObj* result = Shape(kTriangle, before);
            ApplyNumberToShape(Record(Number(c.v), t, c.op), result);
            for (int i = 0; i < 3; ++i) {
                const Ccmplx expected = c.ratio == 0 ? before[i] : pts[0] + c.ratio * (pts[i] - pts[0]);
                EXPECT_NEAR(result->GetPoint(i).Distance(expected), 0, 1e-9 * scale);
            }
        }
    }
}

TEST_F(ListShapesTest, ARegularPolygonKeepsItsCentreWithItsScaledPoints)
{
    const std::vector<Ccmplx> pts = {{100, 100}, {102, 100}};
    CMyObj* p = Shape(kRegPolygon, pts);
    CMyObj* result = Shape(kRegPolygon, pts);
    ASSERT_GE(p->GetPointCount(0), 3);
    ApplyNumberToShape(Record(Number(3), p, kProduct), result);
    auto* regular = dynamic_cast<CRegPoly*>(result);
    ASSERT_NE(regular, nullptr);
    // Every vertex lies at one distance from the centre.
    const double r = regular->m_centre.Distance(result->GetPoint(0));
    for (int i = 1; i < result->GetPointCount(0); ++i)
        EXPECT_NEAR(regular->m_centre.Distance(result->GetPoint(i)), r, 1e-9 * r);
    EXPECT_NEAR(result->GetPoint(0).Distance(result->GetPoint(1)), 6, 1e-9);
}

TEST_F(ListShapesTest, AnAngleOpensByTheNumberOrItsMultiple)
{
    for (double scale : {1e-3, 1.0, 1e4}) {
        const Ccmplx a(12 * scale, 5 * scale);
        const Ccmplx b = a + Ccmplx(scale, 0);
        const Ccmplx c = b + Ccmplx(0, scale);
        for (const auto& [op, v, opening] : {std::tuple{kAddition, 0.25, kPi / 2 + 0.25}, {kProduct, 1.5, kPi * 0.75}}) {
            SCOPED_TRACE(testing::Message() << scale << " op " << op);
            auto* angle = dynamic_cast<CAngle*>(Shape(kAngle, {a, b, c}));
            ASSERT_NE(angle, nullptr);
            angle->m_angle = kPi / 2;
            auto* result = dynamic_cast<CAngle*>(Shape(kAngle, {a, b, c}));
            ApplyNumberToShape(Record(Number(v), angle, op), result);
            EXPECT_NEAR(result->m_angle, opening, 1e-12);
            EXPECT_TRUE(result->GetPoint(1) == b);
            // The second side is the first turned by the opening about the vertex.
            EXPECT_NEAR(result->GetPoint(2).Distance(a.RotateAbout(b, opening)), 0, 1e-9 * scale);
        }
    }
}

TEST_F(ListShapesTest, APointGivesACircleAndACircleAnArcOfTheNumber)
{
    for (double scale : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(scale);
        const Ccmplx c(-3 * scale, 9 * scale);
        CMyObj* point = Shape(kPoint, {c});
        auto* circle = dynamic_cast<CCircleObj*>(Shape(kCircle, {c + Ccmplx(1, 1), c + Ccmplx(2, 1)}));
        ApplyNumberToShape(Record(Number(-2 * scale), point, kProduct), circle);
        EXPECT_TRUE(circle->GetPoint(0) == c);
        EXPECT_NEAR(circle->m_radius, 2 * scale, 1e-9 * scale);

        CMyObj* round = Shape(kCircle, {c, c + Ccmplx(scale, 0)});
        const Ccmplx at = c + Ccmplx(5, 5);
        auto* arc = dynamic_cast<CArcObj*>(CreateObjectOfKind(kArc, &at, 0));
        ASSERT_NE(arc, nullptr);
        AddToDocument(arc);
        ApplyNumberToShape(Record(Number(0.25), round, kProduct), arc);
        EXPECT_TRUE(arc->GetPoint(0) == c);
        EXPECT_NEAR(arc->m_radius, scale, 1e-9 * scale);
        EXPECT_NEAR(arc->m_angle, kPi / 2, 1e-9);
    }
}

TEST_F(ListShapesTest, APointTakesTheCoordinatesOfTwoNumbersOrTheirPolarForm)
{
    for (double scale : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(scale);
        CMyObj* point = Shape(kPoint, {scale * Ccmplx(1, 1)});
        CMyList* x = Number(2 * scale);
        CMyList* y = Number(-7 * scale);
        CObList masters;
        masters.AddTail(x);
        masters.AddTail(y);
        ASSERT_NE(JoinSchemeMany(masters, point, kCoordinates, nullptr), nullptr);
        MovePointToListCoordinates(point);
        EXPECT_NEAR(point->GetPoint(0).Distance(scale * Ccmplx(2, -7)), 0, 1e-9 * scale);
        // An angle in degrees makes the pair polar: radius 2, angle a right one.
        y->m_dms = 1;
        y->SetValueFromVnt(CVnt(kPi / 2), 0);
        MovePointToListCoordinates(point);
        EXPECT_NEAR(point->GetPoint(0).Distance(Ccmplx(0, 2 * scale)), 0, 1e-9 * scale);
    }
}

} // namespace

namespace {

TEST_F(ListShapesTest, AnAngleGaugeWindsWithItsPointPastFullTurns)
{
    for (double scale : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(scale);
        const Ccmplx o(-20 * scale, 15 * scale);
        CMyObj* line = Shape(kSegment, {o, o + Ccmplx(scale, 0)});
        CMyObj* point = Shape(kPoint, {o + Ccmplx(0, 2 * scale)});
        const Ccmplx at(0, 0);
        auto* gauge = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        AddToDocument(gauge);
        gauge->m_listKind = kVariable;
        gauge->m_valueKind = kAngle;
        CObList masters;
        masters.AddTail(line);
        masters.AddTail(point);
        ASSERT_NE(JoinSchemeMany(masters, gauge, kAngleGauge, nullptr), nullptr);
        gauge->InitAngleGauge(line, point);
        EXPECT_NEAR(gauge->m_values[0].GetReal(), kPi / 2, 1e-9);
        CDepData* rec = gauge->m_scheme->GetRecord(gauge);
        // Two full turns in steps of a sixth of a turn.
        for (int k = 1; k <= 12; ++k) {
            const double a = kPi / 2 + k * kPi / 3;
            CPointObj::MoveTo(point, o + 2 * scale * Ccmplx(std::cos(a), std::sin(a)));
            gauge->UpdateAngleGaugeValue(rec);
        }
        EXPECT_NEAR(gauge->m_values[0].GetReal(), kPi / 2 + 4 * kPi, 1e-9);
    }
}

} // namespace
