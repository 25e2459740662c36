#include <climits>
#include <cmath>
#include <limits>

#include "VntTestSupport.h"

using namespace vnttest;

namespace {

struct BinaryCase {
    const char* name;
    CVnt left;
    char op; // + - * / ^
    CVnt right;
    CVnt expected;
};

CVnt Apply(const CVnt& a, char op, const CVnt& b)
{
    switch (op) {
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '*':
        return a * b;
    case '/':
        return a / b;
    default:
        return a.Power(b);
    }
}

const double kInf = std::numeric_limits<double>::infinity();

} // namespace

TEST(VntArithmetic, TableOfBinaryOperations)
{
    const BinaryCase cases[] = {
        // Rationals: int / int is kept as it stands, other results reduce
        // only where the rules say so.
        {"int / int keeps the rational", I(6), '/', I(3), R(6, 3)},
        {"int / int 0", I(1), '/', I(0), R(1, 0)},
        {"rational sum", R(1, 2), '+', R(1, 3), R(5, 6)},
        {"rational sum to an int", R(1, 2), '+', R(1, 2), I(1)},
        {"rational sum to zero", R(1, 2), '+', R(-1, 2), I(0)},
        {"rational difference", R(1, 2), '-', R(1, 3), R(1, 6)},
        {"int times rational normalises", I(3), '*', R(2, 3), I(2)},
        {"rational times int normalises", R(2, 3), '*', I(3), I(2)},
        {"rational times int stays rational", R(1, 2), '*', I(3), R(3, 2)},
        {"rational times rational unreduced", R(2, 3), '*', R(3, 2), R(6, 6)},
        {"int plus rational unreduced", I(2), '+', R(2, 4), R(10, 4)},
        {"rational plus int unreduced", R(2, 4), '+', I(1), R(6, 4)},
        {"rational minus int unreduced", R(2, 4), '-', I(1), R(-2, 4)},
        {"rational plus double", R(1, 2), '+', D(0.25), D(0.75)},
        {"double plus rational", D(0.25), '+', R(1, 2), D(0.75)},
        {"rational plus point", R(1, 2), '+', P(1, 2), P(1.5, 2)},
        {"point plus rational", P(1, 2), '+', R(1, 2), P(1.5, 2)},
        {"rational times double", R(1, 2), '*', D(3), D(1.5)},
        {"double times rational", D(3), '*', R(1, 2), D(1.5)},
        {"point times rational", P(2, 4), '*', R(1, 2), P(1, 2)},
        {"rational times point", R(1, 2), '*', P(2, 4), P(1, 2)},
        {"rational / rational crosses", R(1, 2), '/', R(1, 3), R(3, 2)},
        {"rational / int unreduced", R(2, 4), '/', I(3), R(2, 12)},
        {"rational / double", R(1, 2), '/', D(0.5), D(1)},
        {"int / rational", I(1), '/', R(1, 2), I(2)},
        {"double / rational", D(1), '/', R(1, 4), D(4)},
        {"rational / point", R(1, 2), '/', P(0, 1), P(0, -0.5)},
        // Powers.
        {"int power", I(2), '^', I(10), I(1024)},
        {"negative int power", I(2), '^', I(-2), R(1, 4)},
        {"power 0", I(2), '^', I(0), I(1)},
        {"double to int power", D(2), '^', I(3), D(8)},
        {"rational to int power", R(2, 3), '^', I(2), R(4, 9)},
        {"point to int power", P(0, 1), '^', I(2), P(-1, 0)},
        {"rational power 1/2", I(4), '^', R(1, 2), D(2)},
        {"rational power 0/5", I(2), '^', R(0, 5), D(1)},
        {"rational power 3/1", I(2), '^', R(3, 1), D(8)},
        {"rational power -1/2", I(4), '^', R(-1, 2), D(0.5)},
        {"rational power -1/-2 is 1/2", I(4), '^', R(-1, -2), D(2)},
        {"rational power 1/-2 is -1/2", I(4), '^', R(1, -2), D(0.5)},
        {"double power", I(4), '^', D(0.5), D(2)},
        {"point exponent uses x", I(4), '^', P(0.5, 9), D(2)},
        {"point base to double power", P(1, 1), '^', D(2), P(1, 1)},
        {"string exponent", I(2), '^', S("x"), I(2)},
        // Points with numbers and points.
        {"point plus int", P(1, 2), '+', I(3), P(4, 2)},
        {"int plus point", I(3), '+', P(1, 2), P(4, 2)},
        {"point plus double", P(1, 2), '+', D(0.5), P(1.5, 2)},
        {"double plus point", D(0.5), '+', P(1, 2), P(1.5, 2)},
        {"point minus int", P(1, 2), '-', I(1), P(0, 2)},
        {"int minus point", I(1), '-', P(1, 2), P(0, -2)},
        {"point times int", P(1, 2), '*', I(3), P(3, 6)},
        {"int times point", I(3), '*', P(1, 2), P(3, 6)},
        {"complex product", P(1, 2), '*', P(3, 4), P(-5, 10)},
        {"complex quotient", P(-5, 10), '/', P(3, 4), P(1, 2)},
        {"point / int", P(1, 2), '/', I(2), P(0.5, 1)},
        {"point / double", P(1, 2), '/', D(0.5), P(2, 4)},
        {"int / point", I(2), '/', P(0, 1), P(0, -2)},
        {"point sum", P(1, 2), '+', P(3, 4), P(4, 6)},
        // Mixed numbers and the empty value.
        {"int plus double", I(1), '+', D(0.5), D(1.5)},
        {"double plus int", D(0.5), '+', I(1), D(1.5)},
        {"int / double", I(7), '/', D(2), D(3.5)},
        {"double / int", D(7), '/', I(2), D(3.5)},
        {"int times double", I(3), '*', D(0.5), D(1.5)},
        {"int minus int", I(3), '-', I(5), I(-2)},
        {"empty plus int: no rule", E(), '+', I(1), E()},
        {"empty plus double", E(), '+', D(1.5), D(1.5)},
        {"empty plus point", E(), '+', P(1, 2), P(1, 2)},
        {"int plus empty: no rule", I(1), '+', E(), I(1)},
        {"double plus empty", D(1.5), '+', E(), D(1.5)},
        {"int sum wraps", I(INT_MAX), '+', I(1), I(INT_MIN)},
        {"int product wraps", I(INT_MIN), '*', I(-1), I(INT_MIN)},
        {"kind plus int: no rule", K(251), '+', I(1), K(251)},
        {"int plus kind: no rule", I(1), '+', K(251), I(1)},
        // Strings.
        {"string sum", S("ab"), '+', S("cd"), S("abcd")},
        {"string minus string", S("ab"), '-', S("cd"), S("ab")},
        {"string times string", S("ab"), '*', S("cd"), S("ab")},
        {"string / string", S("ab"), '/', S("cd"), S("ab")},
        {"string plus int", S("ab"), '+', I(1), S("ab")},
        {"int plus string", I(1), '+', S("ab"), I(1)},
    };
    for (const BinaryCase& c : cases)
        EXPECT_TRUE(SameValue(Apply(c.left, c.op, c.right), c.expected)) << c.name;
}

TEST(VntArithmetic, BinaryOperatorsLeaveTheirOperandsAlone)
{
    const CVnt a = R(1, 2), b = P(3, 4);
    const CVnt s = S("ab"), t = S("cd");
    (void)(a + b);
    (void)(a / b);
    (void)(s + t);
    EXPECT_TRUE(SameValue(a, R(1, 2)));
    EXPECT_TRUE(SameValue(b, P(3, 4)));
    EXPECT_EQ(s.ToText(), "ab");
    EXPECT_EQ(t.ToText(), "cd");
}

TEST(VntArithmetic, StringSumMakesANewString)
{
    const CVnt s = S("ab");
    const CVnt sum = s + S("c");
    EXPECT_NE(sum.GetString(), s.GetString());
    const CVnt mismatched = s + I(1);
    EXPECT_EQ(mismatched.GetString(), s.GetString()); // a copy of the left
}

TEST(VntArithmetic, CompoundOperatorsChangeTheLeftInPlace)
{
    CVnt v = I(6);
    v /= I(4);
    EXPECT_TRUE(SameValue(v, R(6, 4)));
    v *= I(2);
    EXPECT_TRUE(SameValue(v, I(3)));
    v += D(0.5);
    EXPECT_TRUE(SameValue(v, D(3.5)));
    v *= P(0, 2);
    EXPECT_TRUE(SameValue(v, P(0, 7)));
}

TEST(VntArithmetic, StringAppendIsSeenByEveryCopy)
{
    CVnt a = S("ab");
    const CVnt b = a;
    a += S("cd");
    EXPECT_EQ(b.ToText(), "abcd");
    a += a; // appending a string to itself
    EXPECT_EQ(b.ToText(), "abcdabcd");
}

TEST(VntArithmetic, MatrixOperatorsMakeNewMatrices)
{
    const CVnt m(Matrix(2, 2, {1, 2, 3, 4}));
    const CVnt id(Matrix(2, 2, {1, 0, 0, 1}));
    const CVnt twice(Matrix(2, 2, {2, 4, 6, 8}));
    const CVnt zero(Matrix(2, 2, {0, 0, 0, 0}));

    const CVnt sum = m + m;
    EXPECT_TRUE(SameValue(sum, twice));
    EXPECT_NE(sum.GetMatrix(), m.GetMatrix());
    EXPECT_TRUE(SameValue(m - m, zero));
    EXPECT_TRUE(SameValue(m * id, m));
    EXPECT_TRUE(SameValue(m / id, m));
    EXPECT_TRUE(SameValue(twice / m, CVnt(Matrix(2, 2, {2, 0, 0, 2})))); // Inverse(m) * twice
    EXPECT_TRUE(SameValue(m.Negate(), CVnt(Matrix(2, 2, {-1, -2, -3, -4}))));
    EXPECT_TRUE(SameValue(m, CVnt(Matrix(2, 2, {1, 2, 3, 4}))));
    EXPECT_TRUE(SameValue(I(1) + m, I(1)));
}

TEST(VntArithmetic, MatrixShapesThatDoNotFitLeaveTheLeft)
{
    const CVnt m(Matrix(2, 2, {1, 2, 3, 4}));
    const CVnt wide(Matrix(1, 3, {1, 2, 3}));
    const CVnt tall(Matrix(3, 1, {1, 2, 3}));
    for (char op : {'+', '-', '*', '/'}) {
        const CVnt r = Apply(m, op, wide);
        EXPECT_EQ(r.GetMatrix(), m.GetMatrix()) << op;
    }
    EXPECT_EQ((m + I(1)).GetMatrix(), m.GetMatrix());
    EXPECT_EQ((m / tall).GetMatrix(), m.GetMatrix());
    // 3 x 1 times 1 x 3 fits: a 3 x 3 product.
    const CVnt outer = tall * wide;
    ASSERT_NE(outer.GetMatrix(), nullptr);
    EXPECT_EQ(outer.GetMatrix()->GetRows(), 3);
    EXPECT_EQ(outer.GetMatrix()->GetCols(), 3);

    CVnt inPlace = m;
    inPlace *= wide;
    inPlace += wide;
    inPlace /= wide;
    EXPECT_TRUE(SameValue(inPlace, CVnt(Matrix(2, 2, {1, 2, 3, 4}))));
}

TEST(VntArithmetic, MatrixCompoundOperatorsChangeTheSharedMatrix)
{
    CVnt a(Matrix(2, 2, {1, 2, 3, 4}));
    const CVnt copy = a;
    a += CVnt(Matrix(2, 2, {1, 1, 1, 1}));
    EXPECT_TRUE(SameValue(copy, CVnt(Matrix(2, 2, {2, 3, 4, 5}))));
    a *= CVnt(Matrix(2, 2, {0, 1, 1, 0}));
    EXPECT_TRUE(SameValue(copy, CVnt(Matrix(2, 2, {3, 2, 5, 4}))));
    a /= CVnt(Matrix(2, 2, {1, 0, 0, 1}));
    EXPECT_TRUE(SameValue(copy, CVnt(Matrix(2, 2, {3, 2, 5, 4}))));
    a *= a; // squaring through one shared matrix
    EXPECT_TRUE(SameValue(copy, CVnt(Matrix(2, 2, {19, 14, 35, 26}))));
}

TEST(VntArithmetic, NormalizeReducesAndTurnsUnitDenominatorsIntoInts)
{
    const struct {
        int n, d;
        CVnt expected;
    } cases[] = {
        {6, 3, I(2)},  {6, -3, I(-2)}, {4, -6, R(2, -3)}, {0, 5, I(0)},
        {5, 7, R(5, 7)}, {INT_MIN, 2, I(INT_MIN / 2)}, {INT_MIN, -1, I(INT_MIN)}, {3, 0, R(1, 0)},
        {0, 0, R(0, 0)}, {INT_MIN, 0, R(INT_MIN, 0)},
    };
    for (const auto& c : cases) {
        CVnt v;
        v.Normalize(c.n, c.d);
        EXPECT_TRUE(SameValue(v, c.expected)) << c.n << "/" << c.d;
    }
}

TEST(VntArithmetic, NegateAndReciprocal)
{
    const struct {
        CVnt value, negated, reciprocal;
    } cases[] = {
        {I(3), I(-3), I(3)},
        {I(INT_MIN), I(INT_MIN), I(INT_MIN)},
        {D(1.5), D(-1.5), D(1.5)},
        {P(1, 2), P(-1, -2), P(0.2, -0.4)},
        {R(2, 3), R(-2, 3), R(3, 2)},
        {R(0, 3), R(0, 3), R(3, 0)},
        {K(251), K(251), K(251)},
        {E(), E(), E()},
        {S("a"), S("a"), S("a")},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(SameValue(c.value.Negate(), c.negated)) << Describe(c.value);
        EXPECT_TRUE(SameValue(c.value.Reciprocal(), c.reciprocal)) << Describe(c.value);
    }
}

TEST(VntArithmetic, GetRealAndComparisons)
{
    const struct {
        CVnt value;
        double real;
    } cases[] = {
        {I(-4), -4},     {K(251), 251},  {D(2.5), 2.5}, {P(3, 4), 5}, {R(1, 4), 0.25},
        {R(-3, 0), -kInf}, {E(), 0}, {S("12"), 0},  {CVnt::MakeList(), 0},
        {CVnt::MakeObject(FakePointer<CMyObj>(0x1000)), 0},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(NearlyEqual(c.value.GetReal(), c.real)) << Describe(c.value);

    EXPECT_EQ(I(1) < D(1.5), 1);
    EXPECT_EQ(D(1.5) < I(1), 0);
    EXPECT_EQ(P(3, 4) > I(4), 1);
    EXPECT_EQ(P(3, 4) >= D(5), 1);
    EXPECT_EQ(R(1, 2) <= D(0.5), 1);
    EXPECT_EQ(S("9") < I(1), 1); // a string reads as 0
}

TEST(VntArithmetic, ToIntValueTruncatesRationals)
{
    const struct {
        CVnt value, expected;
    } cases[] = {
        {R(7, 2), I(3)},  {R(-7, 2), I(-3)}, {R(7, -2), I(-3)}, {R(INT_MIN, -1), I(INT_MIN)},
        {R(1, 0), I(0)},  {R(0, 0), I(0)},   {D(2.5), D(2.5)},  {I(4), I(4)}, {P(1, 2), P(1, 2)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameValue(c.value.ToIntValue(), c.expected)) << Describe(c.value);
}

// A rational with denominator 0 comes from int / int 0. Everything that
// reads it must give a defined answer.
TEST(VntArithmetic, ZeroDenominatorIsSafeEverywhere)
{
    const CVnt posInf = I(1) / I(0);
    const CVnt negInf = R(-3, 0);
    const CVnt nan = I(0) / I(0);

    EXPECT_EQ(posInf.ToText(), " 1, 0");
    EXPECT_EQ(nan.ToText(), " 0, 0");
    EXPECT_EQ(posInf.GetReal(), kInf);
    EXPECT_EQ(negInf.GetReal(), -kInf);
    EXPECT_TRUE(std::isnan(nan.GetReal()));

    const BinaryCase cases[] = {
        {"plus int", posInf, '+', I(1), R(1, 0)},
        {"int plus", I(5), '+', posInf, R(1, 0)},
        {"plus rational", posInf, '+', R(1, 2), R(1, 0)},
        {"times int 0", posInf, '*', I(0), R(0, 0)},
        {"times int", negInf, '*', I(2), R(-1, 0)},
        {"times rational", posInf, '*', R(2, 3), R(2, 0)},
        {"int times", I(4), '*', posInf, R(1, 0)},
        {"divided by int", posInf, '/', I(2), R(1, 0)},
        {"int divided by", I(2), '/', posInf, I(0)},
        {"plus double", posInf, '+', D(1), D(kInf)},
        {"double plus", D(1), '+', negInf, D(-kInf)},
        {"times double", nan, '*', D(2), D(std::nan(""))},
        {"plus point", posInf, '+', P(1, 2), P(kInf, 2)},
        {"point times", P(1, 0), '*', negInf, P(-kInf, std::nan(""))},
        {"divided by point", posInf, '/', P(1, 0), P(kInf, std::nan(""))},
        {"to int power", posInf, '^', I(3), R(1, 0)},
        {"to negative int power", posInf, '^', I(-1), I(0)},
        {"int to infinite power", I(2), '^', posInf, D(kInf)},
        {"int to minus infinite power", I(2), '^', negInf, D(0)},
        {"int to 0/0 power", I(2), '^', nan, D(1)},
    };
    for (const BinaryCase& c : cases)
        EXPECT_TRUE(SameValue(Apply(c.left, c.op, c.right), c.expected)) << c.name;

    EXPECT_EQ(posInf.Power(R(1, 2)).GetType(), vntDouble);
    EXPECT_EQ(posInf > I(1000000), 1);
    EXPECT_EQ(nan < I(1), 0);
    EXPECT_EQ(nan >= I(1), 0);
    EXPECT_TRUE(SameValue(posInf.ToIntValue(), I(0)));
    EXPECT_TRUE(SameValue(Loaded(Stored(posInf)), R(1, 0)));
}

TEST(VntArithmetic, LargeRationalPowersEndEarlyWithTheSameResult)
{
    EXPECT_TRUE(SameValue(I(2).Power(R(INT_MAX, 1)), D(kInf)));
    EXPECT_TRUE(SameValue(D(-2).Power(R(INT_MAX, 1)), D(-kInf)));
    EXPECT_TRUE(SameValue(D(-2).Power(R(INT_MAX - 1, 1)), D(kInf)));
    EXPECT_TRUE(SameValue(D(0.5).Power(R(INT_MAX, 1)), D(0)));
    EXPECT_TRUE(std::signbit(D(-0.5).Power(R(INT_MAX, 1)).GetDouble()));
    EXPECT_TRUE(SameValue(D(-1).Power(R(INT_MAX, 1)), D(-1)));
    EXPECT_TRUE(SameValue(D(-1).Power(R(INT_MAX - 1, 1)), D(1)));
    EXPECT_TRUE(SameValue(D(1).Power(R(INT_MAX, 1)), D(1)));
    EXPECT_TRUE(SameValue(D(-3).Power(R(5, 1)), D(-243)));
}

// The power to an int k is the product of |k| factors (the base, or 1 over
// it for k < 0), taken one after another by the rules of *=.
CVnt RepeatedProducts(const CVnt& base, int k)
{
    const CVnt factor = k < 0 ? CVnt(1) / base : base;
    CVnt result(1);
    for (int i = 0; i < (k < 0 ? -k : k); ++i)
        result *= factor;
    return result;
}

TEST(VntArithmetic, IntPowersAreTheRepeatedProducts)
{
    const CVnt bases[] = {
        I(0), I(1), I(-1), I(2), I(-3), I(7), I(65537), I(INT_MIN), I(INT_MAX),
        R(1, 2), R(2, 3), R(-5, 7), R(6, 3), R(4, 2), R(5, 1), R(5, -1), R(0, 3), R(1, 0), R(3, 6),
        D(0.5), D(-1.25), D(3), D(1.0000001), D(-0.0), D(1e-300), P(0, 1), P(1.5, -0.5), P(-0.25, 0.75),
        S("x"), E(), K(251), CVnt(Matrix(2, 2, {1, 2, 3, 4})),
    };
    for (const CVnt& base : bases) {
        SCOPED_TRACE(Describe(base));
        for (int k = -200; k <= 200; ++k)
            ASSERT_TRUE(SameValue(base.Power(I(k)), RepeatedProducts(base, k))) << "k = " << k;
        const bool exact = base.GetType() == vntInt || base.GetType() == vntRational;
        if (exact) {
            for (const int k : {100000, -100000, 99999, -99999})
                ASSERT_TRUE(SameValue(base.Power(I(k)), RepeatedProducts(base, k))) << "k = " << k;
        }
    }
}

TEST(VntArithmetic, SetTypeGivesAClearedPayload)
{
    CVnt v = I(5);
    v.SetType(vntString);
    ASSERT_NE(v.GetString(), nullptr);
    EXPECT_EQ(v.ToText(), "");
    v += S("ab");
    EXPECT_EQ(v.ToText(), "ab");

    v.SetType(vntMatrix);
    ASSERT_NE(v.GetMatrix(), nullptr);
    EXPECT_EQ(v.GetMatrix()->GetRows(), 0);

    v.SetType(vntList);
    ASSERT_NE(v.GetList(), nullptr);
    EXPECT_EQ(v.GetList()->GetCount(), 0);

    v.SetType(vntObject);
    EXPECT_EQ(v.GetObject(), nullptr);
    EXPECT_FALSE(v.IsObjectNumberPending());

    v = D(2.5);
    v.SetType(vntDouble); // already a double: kept
    EXPECT_EQ(v.GetDouble(), 2.5);
    v.SetType(vntInt);
    EXPECT_TRUE(SameValue(v, I(0)));
}
