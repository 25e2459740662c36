// Cross ratio, harmonic conjugates and Moebius coefficients.
#include <gtest/gtest.h>

#include <cmath>

#include "GeomAssert.h"
#include "core/Tolerance.h"
#include "core/CmplxCrossRatio.h"

namespace {


// Checks cross ratio solvers against hand-worked values, round trips and inputs that have no
// answer. CrossRatio, PointWithCrossRatio and HarmonicConjugate take one array and put the result
// in the slot after the inputs; the pair, root and coefficient solvers fill a separate output
// array. Slots start as kUntouched where a test must show that a refused input writes nothing. The
// tests that build a fourth point or a harmonic pair feed it back through Ratio, so they depend on
// CrossRatio being right, which the Values test establishes with fixed numbers.
Ccmplx Ratio(const Ccmplx& z0, const Ccmplx& z1, const Ccmplx& z2, const Ccmplx& z3)
{
    Ccmplx z[5] = {z0, z1, z2, z3, kUntouched};
    // EXPECT is used because ASSERT cannot leave a function that returns a value. If CrossRatio
    // fails and leaves slot 4 alone, the caller receives kUntouched and its own comparison fails
    // as well.
    EXPECT_TRUE(CrossRatio(z));
    return z[4];
}

TEST(CrossRatio, Values)
{
    // Expected values follow (z0 - z2)(z1 - z3) / ((z1 - z2)(z0 - z3)). The first row gives
    // (1)(-2) / ((2)(-3)) = 1/3; swapping z2 and z3 would give the reciprocal, 3.
    struct {
        Ccmplx z[4];
        Ccmplx expected;
    } const cases[] = {
        {{{0, 0}, {1, 0}, {-1, 0}, {3, 0}}, {1.0 / 3, 0}},
        {{{0, 0}, {1, 0}, {2, 0}, {2.0 / 3, 0}}, {-1, 0}},
        // (0, 1; i, -i) = (-i (1 + i)) / (i (1 - i)) = -i.
        {{{0, 0}, {1, 0}, {0, 1}, {0, -1}}, {0, -1}},
        // Concyclic points have a real cross ratio.
        {{{1, 0}, {-1, 0}, {0, 1}, {0.6, -0.8}}, {-2, 0}},
    };
    for (const auto& t : cases)
        EXPECT_POINT_NEAR(Ratio(t.z[0], t.z[1], t.z[2], t.z[3]), t.expected, 1e-12);
}

TEST(CrossRatio, UndefinedCasesLeaveTheResult)
{
    // Each row makes a factor of the denominator, z1 - z2 or z0 - z3, zero or tiny. The factors
    // have to be judged separately: in the last row the product is about 5e-7 * 3606 = 1.8e-3, far
    // larger than the valid denominator of the smallest figure in the next test.
    struct {
        const char* name;
        Ccmplx z[4];
    } const cases[] = {
        {"z1 = z2", {{0, 0}, {1, 1}, {1, 1}, {3, 0}}},
        {"z0 = z3", {{2, 5}, {1, 0}, {0, 0}, {2, 5}}},
        // Pairs that coincide within the tolerance.
        {"nearly equal pairs", {{0, 0}, {1, 0}, {1 + 4e-7, 0}, {3e-7, 0}}},
        {"z1 nearly z2, far out", {{-3e3, 2e3}, {5e3, 1e3}, {5e3 + 5e-7, 1e3}, {0, 0}}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Ccmplx z[5] = {t.z[0], t.z[1], t.z[2], t.z[3], kUntouched};
        EXPECT_FALSE(CrossRatio(z));
        EXPECT_EQ(z[4], kUntouched);
    }
}

TEST(CrossRatio, DoesNotDependOnTheFiguresSize)
{
    // The ratio of a figure is that of its image under any similarity: at a
    // thousandth of the size (a denominator of 1e-7) as at ten thousand times.
    const Ccmplx base[4] = {{0, 0}, {0.3, 0.1}, {-0.2, 0.4}, {0.5, -0.3}};
    const Ccmplx expected = Ratio(base[0], base[1], base[2], base[3]);
    const Ccmplx turn(0.6, 0.8);
    for (const double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(::testing::Message() << "size " << size);
        // The offset stays near 700 for the smallest figure, so its coordinates lose relative
        // precision in the subtractions. That is why the comparison below allows 1e-6.
        const Ccmplx at(-40 * size + 700, 25);
        Ccmplx z[5];
        for (int k = 0; k < 4; ++k)
            z[k] = at + size * (turn * base[k]);
        z[4] = kUntouched;
        ASSERT_TRUE(CrossRatio(z));
        EXPECT_POINT_NEAR(z[4], expected, 1e-6);
    }
}

TEST(PointWithCrossRatio, CompletesToTheRatio)
{
    const Ccmplx triples[][3] = {
        {{0, 0}, {1, 0}, {-1, 0}},
        {{1, 2}, {-3, 0.5}, {2, -2}},
        {{0, 0}, {0, 4}, {5, 5}},
    };
    for (const auto& z3 : triples) {
        for (double k : {1.0 / 3, -1.0, 2.5, -0.2}) {
            Ccmplx z[4] = {z3[0], z3[1], z3[2], kUntouched};
            // On failure z[3] is still kUntouched, so its ratio would mean nothing; skipping to
            // the next k keeps the remaining combinations tested.
            if (!PointWithCrossRatio(z, k)) {
                ADD_FAILURE() << "k = " << k;
                continue;
            }
            EXPECT_POINT_NEAR(Ratio(z[0], z[1], z[2], z[3]), Ccmplx(k, 0), 1e-9);
        }
    }
    // The round trip above would also pass if both functions shared the same wrong argument order.
    // The fixed answer 3 rules that out.
    Ccmplx z[4] = {{0, 0}, {1, 0}, {-1, 0}, kUntouched};
    ASSERT_TRUE(PointWithCrossRatio(z, 1.0 / 3));
    EXPECT_POINT_NEAR(z[3], Ccmplx(3, 0), 1e-12);
}

TEST(PointWithCrossRatio, ZeroAndInfinity)
{
    Ccmplx z[4] = {{0, 0}, {1, 2}, {-1, 0}, kUntouched};
    // A ratio of 0 means z3 = z1. Solving with 5e-7 as it stands would land about 3e-6 away from
    // z1, so the expected result requires such a small k to count as zero.
    ASSERT_TRUE(PointWithCrossRatio(z, 5e-7));
    EXPECT_EQ(z[3], Ccmplx(1, 2));

    // (0 - (-1)) / (1 - (-1)) = 0.5: with k = 0.5 the point is at infinity.
    Ccmplx far[4] = {{0, 0}, {1, 0}, {-1, 0}, kUntouched};
    EXPECT_FALSE(PointWithCrossRatio(far, 0.5));
    EXPECT_EQ(far[3], kUntouched);
}

TEST(HarmonicConjugate, RatioMinusOne)
{
    // No z2 in this test is the midpoint of z0 and z1, whose harmonic conjugate lies at infinity.
    Ccmplx z[4] = {{0, 0}, {1, 0}, {2, 0}, kUntouched};
    HarmonicConjugate(z);
    EXPECT_POINT_NEAR(z[3], Ccmplx(2.0 / 3, 0), 1e-12);

    Ccmplx onCircle[4] = {{1, 0}, {-1, 0}, {0, 1}, kUntouched};
    HarmonicConjugate(onCircle);
    EXPECT_POINT_NEAR(onCircle[3], Ccmplx(0, -1), 1e-12);

    Ccmplx general[4] = {{1, 2}, {-3, 0.5}, {2, -2}, kUntouched};
    HarmonicConjugate(general);
    EXPECT_POINT_NEAR(Ratio(general[0], general[1], general[2], general[3]), Ccmplx(-1, 0), 1e-9);

    Ccmplx viaRatio[4] = {{1, 2}, {-3, 0.5}, {2, -2}, kUntouched};
    ASSERT_TRUE(PointWithCrossRatio(viaRatio, -1));
    EXPECT_POINT_NEAR(viaRatio[3], general[3], 1e-9);
}

TEST(CommonHarmonicPair, HarmonicWithBothPairs)
{
    struct {
        const char* name;
        Ccmplx a, b, p, q;
    } const cases[] = {
        {"on the x axis", {0, 0}, {1, 0}, {2, 0}, {3, 0}},
        {"on a slanted line", {1, 1}, {3, 2}, {5, 3}, {-3, -1}},
        {"separating pairs: complex points", {0, 0}, {1, 0}, {0.5, 0}, {2, 0}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        const Ccmplx record[4] = {t.a, t.b, t.p, t.q};
        Ccmplx out[2] = {kUntouched, kUntouched};
        CommonHarmonicPair(record, out);
        // Swapping the last two points turns a ratio into its reciprocal, and -1 is its own
        // reciprocal. These checks therefore accept the pair in either order; the fixed values
        // below settle the order.
        EXPECT_POINT_NEAR(Ratio(t.a, t.b, out[0], out[1]), Ccmplx(-1, 0), 1e-9);
        EXPECT_POINT_NEAR(Ratio(t.p, t.q, out[0], out[1]), Ccmplx(-1, 0), 1e-9);
    }
    // With a at 0 and b at 1, a pair u, v harmonic to both has uv = pq / (p + q - 1) and u + v =
    // 2uv. Here uv = 6 / 4 = 1.5 and the sum is 3, giving 1.5 +- sqrt(2.25 - 1.5).
    const Ccmplx record[4] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    Ccmplx out[2];
    CommonHarmonicPair(record, out);
    EXPECT_POINT_NEAR(out[0], Ccmplx(1.5 + std::sqrt(0.75), 0), 1e-12);
    EXPECT_POINT_NEAR(out[1], Ccmplx(1.5 - std::sqrt(0.75), 0), 1e-12);

    // Now uv = 1 / 1.5 = 2/3 and the sum is 4/3, so the discriminant is negative and the points
    // leave the line as a mirrored pair.
    const Ccmplx separating[4] = {{0, 0}, {1, 0}, {0.5, 0}, {2, 0}};
    CommonHarmonicPair(separating, out);
    EXPECT_POINT_NEAR(out[0], Ccmplx(2.0 / 3, std::sqrt(8.0) / 6), 1e-12);
    EXPECT_POINT_NEAR(out[1], Ccmplx(2.0 / 3, -std::sqrt(8.0) / 6), 1e-12);
}

TEST(CommonHarmonicPair, FeetSummingToOneWriteNothing)
{
    // The feet on the line are 0.25 and 0.75, so p + q - 1 = 0 although the points themselves lie
    // off the line. Both pairs then share the midpoint 0.5, whose harmonic partner is at infinity.
    const Ccmplx record[4] = {{0, 0}, {1, 0}, {0.25, 3}, {0.75, -1}};
    Ccmplx out[2] = {kUntouched, kUntouched};
    CommonHarmonicPair(record, out);
    EXPECT_EQ(out[0], kUntouched);
    EXPECT_EQ(out[1], kUntouched);
}

TEST(QuadraticPointsOnLine, RealDoubleAndComplexRoots)
{
    // A root t of t^2 - s t + p = 0 becomes the point a + t (b - a), with complex t allowed. On
    // the line from (1, 1) to (1, 3), t = i multiplies the step 2i to -2 and gives (-1, 1). The
    // nearly double row has a slightly negative discriminant, -8e-7, that must count as zero:
    // otherwise the points would sit 4.5e-4 off the line.
    struct {
        const char* name;
        Ccmplx a, b;
        double s, p;
        bool real;
        Ccmplx first, second;
    } const cases[] = {
        {"complex roots", {0, 0}, {1, 0}, 0, 1, false, {0, 1}, {0, -1}},
        {"two roots, larger first", {0, 0}, {1, 0}, 3, 2, true, {2, 0}, {1, 0}},
        {"double root", {0, 0}, {1, 0}, 2, 1, true, {1, 0}, {1, 0}},
        {"nearly double root", {0, 0}, {1, 0}, 2, 1 + 2e-7, true, {1, 0}, {1, 0}},
        {"on a vertical line", {1, 1}, {1, 3}, 3, 2, true, {1, 5}, {1, 3}},
        {"complex on a vertical line", {1, 1}, {1, 3}, 0, 1, false, {-1, 1}, {3, 1}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        const Ccmplx line[2] = {t.a, t.b};
        const double sp[2] = {t.s, t.p};
        Ccmplx out[2];
        EXPECT_EQ(QuadraticPointsOnLine(line, sp, out), t.real);
        EXPECT_POINT_NEAR(out[0], t.first, 1e-12);
        EXPECT_POINT_NEAR(out[1], t.second, 1e-12);
    }
}

TEST(MoebiusFixingTwoPoints, FixesThePointsAndSendsTheThirdToInfinity)
{
    const Ccmplx simple[3] = {{0, 0}, {1, 0}, {2, 0}};
    Ccmplx out[4];
    // The output order is a, b, c, d of (a x + b) / (c x + d). Scaling all four leaves the map
    // unchanged, so only these fixed values pin the scale; the checks on the map below do not.
    MoebiusFixingTwoPoints(simple, out);
    EXPECT_POINT_NEAR(out[0], Ccmplx(-0.5, 0), 1e-12);
    EXPECT_POINT_NEAR(out[1], Ccmplx(0, 0), 1e-12);
    EXPECT_POINT_NEAR(out[2], Ccmplx(0.5, 0), 1e-12);
    EXPECT_POINT_NEAR(out[3], Ccmplx(-1, 0), 1e-12);

    const Ccmplx z[3] = {{1, 2}, {-3, 0.5}, {2, -2}};
    MoebiusFixingTwoPoints(z, out);
    auto map = [&](const Ccmplx& x) { return (out[0] * x + out[1]) / (out[2] * x + out[3]); };
    EXPECT_POINT_NEAR(map(z[0]), z[0], 1e-9);
    EXPECT_POINT_NEAR(map(z[1]), z[1], 1e-9);
    // The third point is tested through its denominator because map(z[2]) would divide by nearly
    // zero.
    EXPECT_POINT_NEAR(out[2] * z[2] + out[3], s_zero, 1e-12);
    EXPECT_POINT_NEAR(out[0] / out[2], z[0] + z[1] - z[2], 1e-9); // the image of infinity
}

} // namespace
