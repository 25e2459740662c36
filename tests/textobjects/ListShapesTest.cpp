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

// Fixture that makes list numbers and figures in the test document, ties them together in a record
// built by hand, and lets a test call the shaping function directly. The outcome is then read back
// as geometry from a second figure that received it.
class ListShapesTest : public TextViewTest {
protected:
    // Makes a constant real number. The kinds and the degree flag are set before the value, so
    // that SetValueFromVnt works on a list that already has its final kind.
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
        // The factory may have put the new figure into the document already, so it is added just
        // when it is not there; adding it blindly could enter it twice.
        return m_doc->ContainsObject(obj) ? obj : AddToDocument(obj);
    }
    // The record of the result: the number, then the shape; the operation
    // as parameter 0.
    CDepData* Record(CMyList* number, CMyObj* shape, int op)
    {
        // Replacing m_rec destroys the record of the previous call, so a returned pointer holds
        // only until Record is called again. The tests pass it straight on to ApplyNumberToShape.
        m_rec = std::make_unique<CDepData>();
        m_rec->m_masters.AddTail(number);
        m_rec->m_masters.AddTail(shape);
        m_rec->m_params.Add(CVnt::MakeKind(op));
        return m_rec.get();
    }
    std::unique_ptr<CDepData> m_rec;
};

// The segment from p0 along (3, 4) has length 5 times the scale. At scale 1, adding 0.5 must put
// the second end 5.5 from p0, and subtracting it 4.5.
TEST_F(ListShapesTest, ASegmentGrowsByTheNumberBeyondItsSecondEnd)
{
    for (double scale : {1e-3, 1.0, 1e4}) {
        // The first tuple is written out because it gives the type from which the bare braces
        // after it are built.
        for (const auto& [op, v, grows] : {std::tuple{kAddition, 0.5, 0.5}, {kDifference, 0.5, -0.5}}) {
            SCOPED_TRACE(testing::Message() << scale << " op " << op);
            const Ccmplx p0(30 * scale, -20 * scale);
            const Ccmplx p1 = p0 + scale * Ccmplx(3, 4);
            CMyObj* s = Shape(kSegment, {p0, p1});
            CMyObj* result = Shape(kSegment, {p0, p1});
            // The number is a length in drawing units, so it is multiplied by the scale like the
            // points. An unscaled 0.5 would dwarf the segment at 1e-3 and vanish beside it at 1e4.
            ApplyNumberToShape(Record(Number(v * scale), s, op), result);
            EXPECT_TRUE(result->GetPoint(0) == p0);
            const Ccmplx q = result->GetPoint(1);
            // The tolerance grows with the figure, which makes the check equally strict at each
            // size. The cross product below has the unit of an area and therefore takes the square
            // of the scale.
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
    // Product multiplies by v, division by 1 / v and percent by v / 100, so 4 gives 0.25 and 50
    // gives 0.5. A zero must leave the result alone in a product as well, where plain scaling
    // would shrink the triangle to a point.
    const ScaleCase cases[] = {
        {kProduct, 2.5, 2.5}, {kDivision, 4, 0.25}, {kPercent, 50, 0.5}, {kDivision, 0, 0}, {kProduct, 0, 0},
    };
    for (double scale : {1e-3, 1.0, 1e4}) {
        for (const ScaleCase& c : cases) {
            SCOPED_TRACE(testing::Message() << scale << " op " << c.op << " v " << c.v);
            const Ccmplx far(-50 * scale, 70 * scale);
            const std::vector<Ccmplx> pts = {far, far + scale * Ccmplx(2, 0), far + scale * Ccmplx(1, 3)};
            CMyObj* t = Shape(kTriangle, pts);
            // The result starts at points that differ from the source triangle. An untouched
            // result can thus be told from one that was scaled by 1 or collapsed onto the first
            // point.
            const std::vector<Ccmplx> before = {far + Ccmplx(9, 9), far + Ccmplx(8, 9), far + Ccmplx(9, 8)};
            CMyObj* result = Shape(kTriangle, before);
            ApplyNumberToShape(Record(Number(c.v), t, c.op), result);
            for (int i = 0; i < 3; ++i) {
                // At scale 1 with a product of 2.5, the second point lies (2, 0) from the first,
                // so it is expected (5, 0) from it, at (-45, 70).
                const Ccmplx expected = c.ratio == 0 ? before[i] : pts[0] + c.ratio * (pts[i] - pts[0]);
                EXPECT_NEAR(result->GetPoint(i).Distance(expected), 0, 1e-9 * scale);
            }
        }
    }
}

// The two points given are 2 apart, so a product with 3 must leave the first two vertices 6 apart.
TEST_F(ListShapesTest, ARegularPolygonKeepsItsCentreWithItsScaledPoints)
{
    const std::vector<Ccmplx> pts = {{100, 100}, {102, 100}};
    CMyObj* p = Shape(kRegPolygon, pts);
    CMyObj* result = Shape(kRegPolygon, pts);
    // With fewer than three vertices the loop over the distances below would prove next to
    // nothing.
    ASSERT_GE(p->GetPointCount(0), 3);
    ApplyNumberToShape(Record(Number(3), p, kProduct), result);
    // The centre is a field of its own beside the points. If the vertices were scaled and the
    // centre left behind, the distances from it would no longer agree, which is what the loop
    // checks.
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
            // The opening is set outright, so the sums below start from exactly pi / 2, whatever
            // the factory stored for these three points.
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

// A point with a number becomes the centre of a circle whose radius is the size of the number, and
// a circle with a number becomes an arc of that share of the full turn.
TEST_F(ListShapesTest, APointGivesACircleAndACircleAnArcOfTheNumber)
{
    for (double scale : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(scale);
        const Ccmplx c(-3 * scale, 9 * scale);
        CMyObj* point = Shape(kPoint, {c});
        // The circle starts with another centre and radius, so both have to be taken over from the
        // point and the number.
        auto* circle = dynamic_cast<CCircleObj*>(Shape(kCircle, {c + Ccmplx(1, 1), c + Ccmplx(2, 1)}));
        // The number is negative on purpose of the case: -2 times the scale must give the radius 2
        // times the scale, not a negative one.
        ApplyNumberToShape(Record(Number(-2 * scale), point, kProduct), circle);
        EXPECT_TRUE(circle->GetPoint(0) == c);
        EXPECT_NEAR(circle->m_radius, 2 * scale, 1e-9 * scale);

        CMyObj* round = Shape(kCircle, {c, c + Ccmplx(scale, 0)});
        const Ccmplx at = c + Ccmplx(5, 5);
        auto* arc = dynamic_cast<CArcObj*>(CreateObjectOfKind(kArc, &at, 0));
        ASSERT_NE(arc, nullptr);
        AddToDocument(arc);
        // A quarter of the circle is asked for: 0.25 * 2 pi = pi / 2. The arc was made away from
        // c, so its centre and radius must come from the circle.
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
        // The move below is given the point alone, so the two numbers have to be reachable through
        // this dependence. Their order matters: the first is x or the radius, the second y or the
        // angle.
        ASSERT_NE(JoinSchemeMany(masters, point, kCoordinates, nullptr), nullptr);
        MovePointToListCoordinates(point);
        EXPECT_NEAR(point->GetPoint(0).Distance(scale * Ccmplx(2, -7)), 0, 1e-9 * scale);
        // An angle in degrees makes the pair polar: radius 2, angle a right one.
        y->m_dms = 1;
        // The angle is stored in radians although it is shown in degrees. The radius is still the
        // first number, so the point goes from (2, -7) to (0, 2), times the scale.
        y->SetValueFromVnt(CVnt(kPi / 2), 0);
        MovePointToListCoordinates(point);
        EXPECT_NEAR(point->GetPoint(0).Distance(Ccmplx(0, 2 * scale)), 0, 1e-9 * scale);
    }
}

TEST_F(ListShapesTest, ComplexNumbersGiveTheirPointNotTheirModulus)
{
    for (double scale : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(scale);
        CMyObj* point = Shape(kPoint, {scale * Ccmplx(1, 1)});
        // Both numbers start at zero and get their real or complex values after the join. The one
        // dependence serves the three cases, because each move reads the current values.
        CMyList* first = Number(0);
        CMyList* second = Number(0);
        CObList masters;
        masters.AddTail(first);
        masters.AddTail(second);
        ASSERT_NE(JoinSchemeMany(masters, point, kCoordinates, nullptr), nullptr);
        // (a, b) = a + ib: a complex first value with a real second one.
        const Ccmplx z = scale * Ccmplx(3, -4);
        first->SetValueFromVnt(CVnt(z), 0);
        second->SetValueFromVnt(CVnt(2 * scale), 0);
        // (3 - 4i) + 2i = 3 - 2i. Taking the modulus of the first value would give 5 for the x
        // coordinate instead of 3.
        MovePointToListCoordinates(point);
        EXPECT_NEAR(point->GetPoint(0).Distance(scale * Ccmplx(3, -2)), 0, 1e-9 * scale);
        // A real first value with a complex second one: 1 + i (0.5 + 6i).
        first->SetValueFromVnt(CVnt(scale), 0);
        second->SetValueFromVnt(CVnt(scale * Ccmplx(0.5, 6)), 0);
        // i times (0.5 + 6i) is -6 + 0.5i, so the imaginary part of the second value moves the
        // point along x: 1 - 6 = -5.
        MovePointToListCoordinates(point);
        EXPECT_NEAR(point->GetPoint(0).Distance(scale * Ccmplx(-5, 0.5)), 0, 1e-9 * scale);
        // Polar: a complex radius turned by a right angle.
        first->SetValueFromVnt(CVnt(z), 0);
        second->m_dms = 1;
        second->SetValueFromVnt(CVnt(kPi / 2), 0);
        // Turning by a right angle multiplies by i: (3 - 4i) * i = 4 + 3i.
        MovePointToListCoordinates(point);
        EXPECT_NEAR(point->GetPoint(0).Distance(scale * Ccmplx(4, 3)), 0, 1e-9 * scale);
    }
}

} // namespace

namespace {

// The point starts straight above the line's first end, at pi / 2, and goes round twice. The gauge
// must end at pi / 2 + 4 pi, about 14.14, although the point is back where it began.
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
        // The gauge gets its first value here, after the join. The later updates count on from it,
        // since a position by itself does not tell how many turns went before.
        gauge->InitAngleGauge(line, point);
        EXPECT_NEAR(gauge->m_values[0].GetReal(), kPi / 2, 1e-9);
        CDepData* rec = gauge->m_scheme->GetRecord(gauge);
        // Two full turns in steps of a sixth of a turn.
        for (int k = 1; k <= 12; ++k) {
            const double a = kPi / 2 + k * kPi / 3;
            CPointObj::MoveTo(point, o + 2 * scale * Ccmplx(std::cos(a), std::sin(a)));
            // The gauge is updated after each step of pi / 3, well under half a turn, so the
            // direction of the turn is never in doubt. One update after two whole turns would see
            // the point unmoved.
            gauge->UpdateAngleGaugeValue(rec);
        }
        EXPECT_NEAR(gauge->m_values[0].GetReal(), kPi / 2 + 4 * kPi, 1e-9);
    }
}

// A length gauge measures its point along its line: the signed distance
// from the first point with a parameter, from a segment's midpoint without,
// and a line's own parameter otherwise.
TEST_F(ListShapesTest, ALengthGaugeMeasuresItsPointAlongItsLine)
{
    struct GaugeCase {
        const char* name;
        int kind;
        bool withParameter;
        double expected; // in units of the scale
    };
    // The point lies (6, 8) along the line, a distance of 10. From the midpoint of a segment of
    // length 5 that is 10 - 2.5 = 7.5, and as the line's own parameter 10 / 5 = 2.
    const GaugeCase cases[] = {
        {"segment, from its first point", kSegment, true, 10.0},
        {"segment, from its midpoint", kSegment, false, 7.5},
        {"line, its parameter", kLine, false, 2.0},
    };
    for (double scale : {1e-3, 1.0, 1e4}) {
        for (const GaugeCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << scale);
            const Ccmplx far(3000 * scale, -1700 * scale);
            CMyObj* line = Shape(c.kind, {far, far + scale * Ccmplx(3, 4)});
            // Beside the line: the offset across it does not count.
            CMyObj* point = Shape(kPoint, {far + scale * Ccmplx(6, 8) + 0.7 * scale * Ccmplx(-4, 3)});
            CMyList* gauge = Number(0.0);
            gauge->m_listKind = kVariable;
            gauge->m_precision = 3;
            // This record is filled by hand and handed straight to the update, without joining the
            // gauge to a scheme. The line comes first, then the point.
            CDepData rec;
            rec.m_masters.AddTail(line);
            rec.m_masters.AddTail(point);
            if (c.withParameter)
                rec.m_params.Add(CVnt(1));
            gauge->UpdateProjectionValue(&rec);
            // A line's parameter is a ratio and stays 2 at each size, while the two segment
            // distances grow with the scale.
            const double unit = c.kind == kLine ? 1.0 : scale;
            EXPECT_NEAR(gauge->m_values[0].GetReal(), c.expected * unit, 1e-9 * unit);
            CString text;
            // The shown text has a leading space and three decimals, as m_precision asks: the
            // distance 10 at scale 1e-3 is shown as " 0.010".
            text.Format(" %.3f", c.expected * unit);
            EXPECT_EQ(gauge->m_valueText, text);
        }
    }
}

// A number on a carrier: a real range runs along a segment, a whole range in
// whole steps rounded half away from zero; a half-line counts from its base
// either way, a line is the parameter itself.
TEST_F(ListShapesTest, RangesTakeTheirNumberFromThePlaceOnTheCarrier)
{
    CMyList* real = Number(0.0);
    // Value 0 is the number itself, and values 1 and 2 are the ends of its range. From -2 to 6,
    // place 0.25 gives -2 + 0.25 * 8 = 0 and place 0.75 gives 4.
    real->ValueAt(1) = CVnt(-2.0);
    real->ValueAt(2) = CVnt(6.0);
    real->SetRealFromSegment(0.25);
    EXPECT_DOUBLE_EQ(real->m_values[0].GetReal(), 0.0);
    real->SetRealFromSegment(0.75);
    EXPECT_DOUBLE_EQ(real->m_values[0].GetReal(), 4.0);

    struct WholeCase {
        int a, b;
        double t;
        int expected;
    };
    // In turn these come to 4.5, which rounds to 5; 4.4, to 4; -0.5, to -1; and 17. The last place
    // lies beyond the end of the segment, and the number follows it there without being clamped to
    // 12.
    const WholeCase wholes[] = {{2, 12, 0.25, 5}, {2, 12, 0.24, 4}, {2, -8, 0.25, -1}, {2, 12, 1.5, 17}};
    for (const WholeCase& c : wholes) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b << " at " << c.t);
        CMyList* whole = Number(0.0);
        whole->ValueAt(1) = CVnt(c.a);
        whole->ValueAt(2) = CVnt(c.b);
        whole->SetIntFromSegment(c.t);
        // The type is asserted first, because a value left as a real number would make the GetInt
        // check below meaningless.
        ASSERT_EQ(whole->m_values[0].GetType(), vntInt);
        EXPECT_EQ(whole->m_values[0].GetInt(), c.expected);
        CString text;
        text.Format(" %d  ", c.expected);
        EXPECT_EQ(whole->m_valueText, text);
    }

    CMyList* from = Number(0.0);
    from->ValueAt(1) = CVnt(1.5);
    // The second argument picks the side: with 45 the distance is added to the base, 1.5 + 0.25,
    // and with 0 it is subtracted, 1.5 - 0.25.
    from->SetRealFromHalfLine(0.25, 45);
    EXPECT_DOUBLE_EQ(from->m_values[0].GetReal(), 1.75);
    from->SetRealFromHalfLine(0.25, 0);
    EXPECT_DOUBLE_EQ(from->m_values[0].GetReal(), 1.25);
    CMyList* steps = Number(0.0);
    steps->ValueAt(1) = CVnt(7);
    // In whole steps the distance is cut, not rounded: 2.9 counts as 2, which gives 7 + 2 = 9 one
    // way and 7 - 2 = 5 the other.
    steps->SetIntFromHalfLine(2.9, 45);
    EXPECT_EQ(steps->m_values[0].GetInt(), 9);
    steps->SetIntFromHalfLine(2.9, 0);
    EXPECT_EQ(steps->m_values[0].GetInt(), 5);
    // On a line the parameter is cut toward zero as well, so -3.7 gives -3 and not -4.
    steps->SetIntFromLine(-3.7);
    EXPECT_EQ(steps->m_values[0].GetInt(), -3);
    steps->SetRealFromLine(-3.7);
    EXPECT_DOUBLE_EQ(steps->m_values[0].GetReal(), -3.7);
}

// The least or greatest value 0 of the lists, integers among them; a table
// has no single value and does not count.
TEST_F(ListShapesTest, MinimumAndMaximumOfListsSkipTables)
{
    CMyList* a = Number(3.5);
    CMyList* b = Number(-2.25);
    CMyList* c = Number(0.0);
    c->SetValueFromVnt(CVnt(7), 0);
    // The table holds -100, less than the other values, so it would win the minimum if it were
    // counted.
    CMyList* table = Number(-100.0);
    table->m_listKind = kList;
    CVec<CMyObj*> lists;
    // The casts give the braces one common element type, which the loop over them needs.
    for (CMyObj* l : {static_cast<CMyObj*>(a), static_cast<CMyObj*>(b), static_cast<CMyObj*>(c),
                      static_cast<CMyObj*>(table)})
        lists.Add(l);
    CMyList* result = Number(0.0);
    result->m_precision = 2;
    result->UpdateMinMax(lists, false);
    EXPECT_DOUBLE_EQ(result->m_values[0].GetReal(), -2.25);
    EXPECT_EQ(result->m_valueText, CString(" -2.25"));
    // The greatest value comes from the list holding the integer 7, and the result reads it as the
    // real 7.0.
    result->UpdateMinMax(lists, true);
    EXPECT_DOUBLE_EQ(result->m_values[0].GetReal(), 7.0);
}

} // namespace
