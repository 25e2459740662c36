// The static type of arithmetic and the equality of values.
#include <gtest/gtest.h>

#include "core/Matrix.h"
#include "language/TypeRules.h"

namespace {

// One row of the table: two type codes, whether the operation is a division, and the code expected
// for the result.
struct ResultTypeCase {
    int a;
    int b;
    bool division;
    // The value -1 means that the pair has no such operation.
    int expected;
};

class ResultTypeOfTest : public ::testing::TestWithParam<ResultTypeCase> {};

// Runs once for each row below, so a failure names the row that broke.
TEST_P(ResultTypeOfTest, GivesTheStaticType)
{
    const ResultTypeCase& c = GetParam();
    EXPECT_EQ(ResultTypeOf(c.a, c.b, c.division), c.expected);
}

// A rational, code 33, takes on the code of a partner 1 or 2 but stays 33 beside 0. The rule for
// equal types also covers 33 with 33, so dividing two rationals has no static type.
INSTANTIATE_TEST_SUITE_P(Pairs, ResultTypeOfTest,
                         ::testing::Values(
                             // Numbers and points: the larger code, also for division.
                             ResultTypeCase{0, 1, false, 1}, ResultTypeCase{2, 0, true, 2},
                             ResultTypeCase{0, 0, true, 0}, ResultTypeCase{1, 1, true, 1},
                             ResultTypeCase{-1, 0, false, 0},
                             // Equal types keep their type, but cannot be divided.
                             ResultTypeCase{4, 4, false, 4}, ResultTypeCase{4, 4, true, -1},
                             ResultTypeCase{5, 5, false, 5}, ResultTypeCase{33, 33, true, -1},
                             // Rationals with a number.
                             ResultTypeCase{33, 2, false, 2}, ResultTypeCase{1, 33, true, 1},
                             ResultTypeCase{33, 0, false, 33}, ResultTypeCase{33, 4, false, -1},
                             // Anything else has no operation.
                             ResultTypeCase{3, 2, false, -1}, ResultTypeCase{4, 0, false, -1},
                             ResultTypeCase{14, 1, false, -1}));

// The type is part of the value: 1 and 1.0 differ, and so do a kind 7 and an int 7, although the
// numbers agree.
TEST(CValueEqualsTest, NumbersOfDifferentTypesDiffer)
{
    EXPECT_FALSE(CValueEquals(CVnt(1), CVnt(1.0)));
    EXPECT_TRUE(CValueEquals(CVnt(1), CVnt(1)));
    EXPECT_FALSE(CValueEquals(CVnt(1), CVnt(2)));
    EXPECT_TRUE(CValueEquals(CVnt(2.5), CVnt(2.5)));
    EXPECT_TRUE(CValueEquals(CVnt(Ccmplx(1, 2)), CVnt(Ccmplx(1, 2))));
    EXPECT_FALSE(CValueEquals(CVnt(Ccmplx(1, 2)), CVnt(Ccmplx(1, 3))));
    EXPECT_TRUE(CValueEquals(CVnt::MakeKind(7), CVnt::MakeKind(7)));
    EXPECT_FALSE(CValueEquals(CVnt::MakeKind(7), CVnt(7)));
}

TEST(CValueEqualsTest, RationalsCompareByCrossMultiplication)
{
    // 1 * 4 equals 2 * 2, so the unreduced fraction counts as the same value; below, 1 * 3 and 2 *
    // 2 differ.
    EXPECT_TRUE(CValueEquals(CVnt::MakeRational(1, 2), CVnt::MakeRational(2, 4)));
    EXPECT_FALSE(CValueEquals(CVnt::MakeRational(1, 2), CVnt::MakeRational(2, 3)));
    // Terms whose products leave the int range.
    EXPECT_TRUE(CValueEquals(CVnt::MakeRational(2000000000, 2000000001), CVnt::MakeRational(2000000000, 2000000001)));
    // The cross products are 4000000000000000000 and one less. An int would overflow and a double
    // could not tell them apart, so the comparison needs exact 64-bit products.
    EXPECT_FALSE(CValueEquals(CVnt::MakeRational(2000000000, 2000000001), CVnt::MakeRational(1999999999, 2000000000)));
}

// Equal contents are not enough: two values made separately differ, while a copy equals its source
// because both refer to the same data. Code that compares texts must therefore not rely on this
// function.
TEST(CValueEqualsTest, StringsMatricesAndListsCompareByIdentity)
{
    const CVnt a(CString("abc"));
    const CVnt b(CString("abc"));
    const CVnt copy = a;
    EXPECT_FALSE(CValueEquals(a, b));
    EXPECT_TRUE(CValueEquals(a, copy));

    const CVnt m(TMatrix<double>(2, 1.0));
    EXPECT_FALSE(CValueEquals(m, CVnt(TMatrix<double>(2, 1.0))));
    EXPECT_TRUE(CValueEquals(m, CVnt(m)));

    const CVnt l = CVnt::MakeList();
    EXPECT_FALSE(CValueEquals(l, CVnt::MakeList()));
    EXPECT_TRUE(CValueEquals(l, CVnt(l)));
}

TEST(CValueEqualsTest, ObjectsCompareByIdentity)
{
    int x = 0;
    int y = 0;
    // The pointers lead to plain ints, not objects, so the comparison must go by the address and
    // not look behind it.
    auto* p = reinterpret_cast<CMyObj*>(&x);
    auto* q = reinterpret_cast<CMyObj*>(&y);
    EXPECT_TRUE(CValueEquals(CVnt::MakeObject(p), CVnt::MakeObject(p)));
    EXPECT_FALSE(CValueEquals(CVnt::MakeObject(p), CVnt::MakeObject(q)));
}

// For these types the pointer is ignored: two stages at different addresses are equal, and so are
// two tools. An empty value still differs from int 0, because the types differ.
TEST(CValueEqualsTest, StagesToolsAndEmptyValuesAreEqualByTypeAlone)
{
    int x = 0;
    int y = 0;
    EXPECT_TRUE(CValueEquals(CVnt(), CVnt()));
    EXPECT_TRUE(CValueEquals(CVnt::MakeStage(reinterpret_cast<CToolStage*>(&x)),
                             CVnt::MakeStage(reinterpret_cast<CToolStage*>(&y))));
    EXPECT_TRUE(CValueEquals(CVnt::MakeTool(reinterpret_cast<CMyTool*>(&x)),
                             CVnt::MakeTool(reinterpret_cast<CMyTool*>(&y))));
    EXPECT_FALSE(CValueEquals(CVnt(), CVnt(0)));
}

} // namespace
