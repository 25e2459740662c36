// The number operations as their tools build them: two numbers combined in
// the numbers' own type (ints, reals and complex numbers), guarded divisors
// that keep the last value, the base-60 display of angle measures, a number
// applied to a segment, an angle or a circle, and the many-number product,
// at sizes from 1e-3 to 1e4 and away from the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ConstructionTest.h"
#include "core/Cmplx.h"
#include "core/KindIds.h"
#include "figures/Angle.h"
#include "figures/Arc.h"
#include "kinds/NumberConstructions.h"
#include "objects/DepData.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "textobjects/MyList.h"
#include "view/PickStages.h"

namespace numberoperationstest {

// Figures are laid out in small units and then scaled by unit and shifted by centre, so one set of
// expected coordinates serves each size.
struct Place {
    double unit;
    Ccmplx centre;
};
// Even the smallest place lies off the origin by about 54 of its own units, so a routine that
// measured from the origin instead of from the figure would show up.
const Place kPlaces[] = {{1e-3, {0.02, -0.05}}, {1.0, {7, -3}}, {1e4, {3e4, 2e4}}};

class NumberOperationsTest : public kindtest::ConstructionTest, public ::testing::WithParamInterface<Place> {
protected:
    Ccmplx W(const Ccmplx& p) const { return GetParam().centre + GetParam().unit * p; }
    double U() const { return GetParam().unit; }
    // Rounding error in a coordinate grows with its distance from the origin as well as with the
    // figure, so both enter the bound: about 8.6e-9 at unit 1 and 4.6e-5 at unit 1e4.
    double Tol() const { return 1e-9 * (U() + GetParam().centre.Abs()); }

    // The value is put in after the list is made, so the variant keeps the type the caller gave
    // it, be it int, real or complex; the tests on result types depend on this.
    CMyList* Number(const CVnt& v)
    {
        auto* list = static_cast<CMyList*>(Value(0));
        list->m_values[0] = v;
        list->m_listKind = kConstant;
        return list;
    }
    // The operation of command on the picks a, b, as the two-stage tool calls it.
    CMyObj* Operate(int command, CMyObj* a, CMyObj* b)
    {
        // The same kind builds all four operations, so the command has to be set before Build. The
        // order of the picks matters too: a is the minuend or dividend, b the subtrahend or
        // divisor.
        m_tool.m_command = command;
        Picks({{a, 1}, {b, 1}});
        return Build(kOperation, kOperation);
    }
    // The number's value changed and what depends on it recomputed.
    static void SetNumber(CMyList* list, const CVnt& v)
    {
        // Writing the slot tells nobody; the results change only through the UpdateDependents call
        // below, which is skipped for a list that has no scheme.
        list->m_values[0] = v;
        CRect dirty;
        if (list->m_scheme != nullptr)
            list->m_scheme->UpdateDependents(&dirty, list);
    }
    static CVnt First(CMyObj* list) { return static_cast<CMyList*>(list)->m_values[0]; }
};

constexpr int kSumCommand = 3428;
constexpr int kDifferenceCommand = 3429;
constexpr int kProductCommand = 3430;
constexpr int kQuotientCommand = 3431;

TEST_P(NumberOperationsTest, TwoNumbersCombineInTheirOwnType)
{
    const double u = U();
    // Complex numbers: (1 + 2i)u and (3 - i)u.
    CMyList* a = Number(CVnt(Ccmplx(u, 2 * u)));
    CMyList* b = Number(CVnt(Ccmplx(3 * u, -u)));
    struct Case {
        int command;
        Ccmplx expected;
    };
    // With u taken out: (1 + 2i)(3 - i) = 3 - i + 6i + 2 = 5 + 5i, which scales by u squared, and
    // (1 + 2i)/(3 - i) = (1 + 2i)(3 + i)/10 = 0.1 + 0.7i, where u cancels.
    const Case cases[] = {
        {kSumCommand, Ccmplx(4 * u, u)},
        {kDifferenceCommand, Ccmplx(-2 * u, 3 * u)},
        {kProductCommand, Ccmplx(5 * u * u, 5 * u * u)},
        {kQuotientCommand, Ccmplx(0.1, 0.7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        CMyObj* made = Operate(c.command, a, b);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(static_cast<CMyList*>(made)->m_valueKind, kComplex);
        const CVnt v = First(made);
        ASSERT_EQ(v.GetType(), vntPoint);
        // The products run from about 1e-6 to 1e8 over the places, so the bound is relative to the
        // expected modulus.
        const double size = c.expected.Abs();
        EXPECT_NEAR(v.GetPoint().x, c.expected.x, 1e-12 * size);
        EXPECT_NEAR(v.GetPoint().y, c.expected.y, 1e-12 * size);
    }
    // Ints stay ints.
    CMyList* seven = Number(CVnt(7));
    CMyList* three = Number(CVnt(3));
    CMyObj* sum = Operate(kSumCommand, seven, three);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(static_cast<CMyList*>(sum)->m_valueKind, kInteger);
    EXPECT_EQ(First(sum).GetType(), vntInt);
    EXPECT_EQ(First(sum).GetInt(), 10);
}

TEST_P(NumberOperationsTest, AZeroDivisorKeepsTheLastQuotient)
{
    CMyList* a = Number(CVnt(6 * U()));
    CMyList* b = Number(CVnt(0.0));
    CMyObj* quotient = Operate(kQuotientCommand, a, b);
    ASSERT_NE(quotient, nullptr);
    // Built on a zero divisor there is no earlier quotient to keep, and the result starts at 1.
    // Once the divisor is 4u it becomes 6u/4u = 1.5, and that is what the next zero must leave
    // standing.
    EXPECT_EQ(First(quotient).GetReal(), 1.0);
    SetNumber(b, CVnt(4 * U()));
    EXPECT_NEAR(First(quotient).GetReal(), 1.5, 1e-12);
    SetNumber(b, CVnt(0.0));
    EXPECT_NEAR(First(quotient).GetReal(), 1.5, 1e-12);
}

TEST_P(NumberOperationsTest, AngleMeasuresAddInBase60AndDivideInDecimals)
{
    CMyList* a = Number(CVnt(0.5));
    CMyList* b = Number(CVnt(0.25));
    // Both flags are set before the operations are built. The sum of two angles is again an angle
    // and carries the flag on; the ratio of two angles is a plain number and drops it. The stored
    // values are ordinary reals either way.
    a->m_dms = 1;
    b->m_dms = 1;
    CMyObj* sum = Operate(kSumCommand, a, b);
    CMyObj* quotient = Operate(kQuotientCommand, a, b);
    ASSERT_NE(sum, nullptr);
    ASSERT_NE(quotient, nullptr);
    EXPECT_NE(static_cast<CMyList*>(sum)->m_dms, 0);
    EXPECT_EQ(static_cast<CMyList*>(quotient)->m_dms, 0);
    EXPECT_NEAR(First(sum).GetReal(), 0.75, 1e-12);
    EXPECT_NEAR(First(quotient).GetReal(), 2.0, 1e-12);
}

TEST_P(NumberOperationsTest, ANumberLengthensASegmentAndWidensAnAngle)
{
    CMyObj* segment = Figure(kSegment, {W({1, 1}), W({4, 5})});
    // The number is a length in the plane, so it scales with the place. The segment is 5 units
    // long with direction (0.6, 0.8), so 2 units move its second end by (1.2, 1.6) while the first
    // end stays.
    CMyList* two = Number(CVnt(2 * U()));
    CMyObj* longer = Operate(kSumCommand, two, segment);
    // Although the number is picked first, the difference takes it off the segment: the second end
    // goes back to (2.8, 3.4).
    CMyObj* shorter = Operate(kDifferenceCommand, two, segment);
    ASSERT_NE(longer, nullptr);
    ASSERT_NE(shorter, nullptr);
    EXPECT_TRUE(kindtest::Near(longer->GetPoint(0, 0), W({1, 1}), Tol()));
    EXPECT_TRUE(kindtest::Near(longer->GetPoint(1, 0), W({4 + 1.2, 5 + 1.6}), Tol()));
    EXPECT_TRUE(kindtest::Near(shorter->GetPoint(1, 0), W({4 - 1.2, 5 - 1.6}), Tol()));

    // A right angle at W(2, 2) widened by 0.25 rad, and doubled.
    CMyObj* angle = Figure(kAngle, {W({5, 2}), W({2, 2}), W({2, 5})});
    // An angle does not change with the size of the figure, so this number is not multiplied by
    // the unit.
    CMyList* quarter = Number(CVnt(0.25));
    CMyObj* wider = Operate(kSumCommand, quarter, angle);
    ASSERT_NE(wider, nullptr);
    const double right = static_cast<CAngle*>(angle)->GetAngle();
    EXPECT_NEAR(static_cast<CAngle*>(wider)->GetAngle(), right + 0.25, 1e-9);
    EXPECT_TRUE(kindtest::Near(wider->GetPoint(1, 0), W({2, 2}), Tol()));
    // Both sides are 3 units long, so the new second side ends where the first side's end lands
    // when turned about the vertex by the whole widened angle.
    const Ccmplx turned = W({5, 2}).RotateAbout(W({2, 2}), right + 0.25);
    EXPECT_TRUE(kindtest::Near(wider->GetPoint(2, 0), turned, Tol()));
}

TEST_P(NumberOperationsTest, ACircleTimesAQuarterIsAQuarterArcFromItsPoint)
{
    CMyObj* circle = Figure(kCircle, {W({1, 2}), W({4, 2})});
    CMyList* quarter = Number(CVnt(0.25));
    CMyObj* arc = Operate(kProductCommand, quarter, circle);
    ASSERT_NE(arc, nullptr);
    ASSERT_EQ(arc->m_kind, kArc);
    // A quarter of the full turn: 0.25 times 2 pi. The arc keeps the circle's centre as point 0
    // and starts at the circle's own point, 3 units to the right.
    EXPECT_NEAR(static_cast<CArcObj*>(arc)->m_angle, kPi / 2, 1e-9);
    EXPECT_TRUE(kindtest::Near(arc->GetPoint(0, 0), W({1, 2}), Tol()));
    EXPECT_TRUE(kindtest::Near(arc->GetPoint(1, 0), W({4, 2}), Tol()));
}

TEST_P(NumberOperationsTest, AShiftedZeroInAProductKeepsTheLastValue)
{
    CMyList* six = Number(CVnt(6.0));
    CMyList* three = Number(CVnt(3.0));
    // The many-number product takes its operands from a single stage that collects any number of
    // picks, so the fixture's stages are cleared and that one is put in their place.
    m_tool.m_stages.DeleteAll();
    m_tool.m_stages.RemoveAll();
    m_tool.Restart();
    m_tool.m_command = kProductCommand;
    auto* many = static_cast<CToolStagePickExMany*>(m_tool.AddStage(kStagePickExMany));
    ASSERT_NE(many, nullptr);
    // Shift on a pick makes it a divisor: 6 times 1/3 gives the 2 expected below.
    for (const auto& [obj, flags] : {std::pair<CMyObj*, int>{six, 0}, {three, kShiftFlag}}) {
        many->m_pickList.AddTail(obj);
        // The four lists run in parallel, one entry per pick, so each pick must add to all of
        // them.
        many->m_pickPoints.Add(0);
        many->m_pickSeconds.Add(0);
        many->m_pickFlags.Add(flags);
    }
    m_tool.m_currentStage = 0;
    CMyObj* product = Build(kOperation2, kOperation2);
    ASSERT_NE(product, nullptr);
    EXPECT_NEAR(First(product).GetReal(), 2.0, 1e-12);
    SetNumber(three, CVnt(0.0));
    EXPECT_NEAR(First(product).GetReal(), 2.0, 1e-12);
}

TEST_P(NumberOperationsTest, TheLineOfAMinMaxSetGoesFirstAndTheOthersKeepTheirOrder)
{
    // Two points equally far from the line: the first selected is the one
    // the segment reaches.
    CMyObj* p = Point(W({1, 2}));
    // The points p and q are both 2 units from the line and r is 6, so only the order of selection
    // decides between p and q.
    CMyObj* q = Point(W({5, 2}));
    CMyObj* r = Point(W({3, 6}));
    CMyObj* line = Figure(kLine, {W({0, 0}), W({1, 0})});
    CMyObjList selection;
    // The line is selected last, so finding it first among the masters shows that it was moved,
    // not merely left in place.
    for (CMyObj* obj : {p, q, r, line})
        selection.AddTail(obj);
    CMyObj* made = nullptr;
    ASSERT_TRUE(BuildMinMaxSetFromSelection(selection, &made));
    ASSERT_NE(made, nullptr);
    const std::vector<CMyObj*> expected = {line, p, q, r};
    EXPECT_EQ(ObjectListToVector(Record(made)->m_masters), expected);
    // Either end of the segment may be the one at p; had q won the tie, neither end would be at
    // (1, 2).
    EXPECT_TRUE(kindtest::Near(made->GetPoint(1, 0), W({1, 2}), Tol()) ||
                kindtest::Near(made->GetPoint(0, 0), W({1, 2}), Tol()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, NumberOperationsTest, ::testing::ValuesIn(kPlaces));

} // namespace numberoperationstest
