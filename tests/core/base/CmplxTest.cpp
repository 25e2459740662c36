// Point arithmetic, signed zeros and the small point constructions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GlobalsGuard.h"
#include "core/Cmplx.h"
#include "platform/CString.h"

namespace {

// The Heron stopping rule is absolute, 1e-12 on the last step.
constexpr double kHeron = 1e-11;

void ExpectPoint(const Ccmplx& p, double x, double y, double tol = 1e-12)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

class CmplxTest : public kvltest::SheetTest {};

TEST_F(CmplxTest, ArgLiesInZeroToTwoPiExceptForNegativeZeroOrdinate)
{
    struct Case {
        Ccmplx p;
        double arg;
    };
    const Case cases[] = {
        {{-1, 0}, kPi},
        {{0, -1}, 3 * kPi / 2},
        {{1, 0}, 0},
        {{1, -1e-300}, 2 * kPi},   // just below the axis wraps to the top of the range
        {{-1, -0.0}, -kPi},        // -0.0 is not below zero: atan2 gives -π unchanged
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.p.Arg(), c.arg) << c.p.x << ", " << c.p.y;
}

TEST_F(CmplxTest, NegateAndMulIFlipSignBits)
{
    const Ccmplx n = Ccmplx(1, 0).Negate();
    EXPECT_EQ(n.x, -1.0);
    EXPECT_TRUE(std::signbit(n.y));
    const Ccmplx m = Ccmplx(1, 0).MulI();
    EXPECT_TRUE(std::signbit(m.x));
    EXPECT_EQ(m.x, 0.0);
    EXPECT_EQ(m.y, 1.0);
}

TEST_F(CmplxTest, ProductQuotientAndLerp)
{
    ExpectPoint(Ccmplx(1, 2) * Ccmplx(3, -1), 5, 5);
    ExpectPoint(Ccmplx(5, 5) / Ccmplx(3, -1), 1, 2);
    ExpectPoint(Ccmplx(0, 0).Lerp(Ccmplx(4, -2), 0.25), 1, -0.5);
    ExpectPoint(2.0 * Ccmplx(1.5, -3), 3, -6);
    const Ccmplx inf = Ccmplx(1, 0) / Ccmplx(0, 0);
    EXPECT_FALSE(std::isfinite(inf.x) && std::isfinite(inf.y));
}

TEST_F(CmplxTest, ConstantPoints)
{
    ExpectPoint(s_one, 1, 0, 0);
    ExpectPoint(s_unitI, 0, 1, 0);
    ExpectPoint(s_zero, 0, 0, 0);
}

TEST_F(CmplxTest, SqrtStaysInUpperHalfPlane)
{
    struct Case {
        Ccmplx z;
        double x, y;
    };
    const double r2 = std::sqrt(2.0);
    const Case cases[] = {
        {{-4, 0}, 0, 2},
        {{0, -4}, -r2, r2},
        {{4, 0}, 2, 0},
        {{0, 2}, 1, 1},
        {{3, 4}, 2, 1},
        {{5e-7, 0}, 0, 0},   // modulus below s_eps
        {{-4, -0.0}, 0, -2}, // the -0.0 ordinate keeps atan2 at -π
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.z.x << ", " << c.z.y);
        ExpectPoint(c.z.Sqrt(), c.x, c.y, kHeron);
    }
}

TEST_F(CmplxTest, UnitDirectionOfCoincidentPointsIsOne)
{
    ExpectPoint(Ccmplx(2, 3).UnitDirection(Ccmplx(2, 3)), 1, 0, 0);
    ExpectPoint(Ccmplx(0, 0).UnitDirection(Ccmplx(0, 5)), 0, 1, kHeron);
    ExpectPoint(Ccmplx(1, 1).UnitDirection(Ccmplx(4, 5)), 0.6, 0.8, kHeron);
}

TEST_F(CmplxTest, StepTowardMovesAlongDirectionOrStays)
{
    ExpectPoint(Ccmplx(1, 1).StepToward(Ccmplx(0, 0), Ccmplx(3, 4), 10), 7, 9, kHeron);
    ExpectPoint(Ccmplx(1, 1).StepToward(Ccmplx(0, 0), Ccmplx(3, 4), -5), -2, -3, kHeron);
    ExpectPoint(Ccmplx(1, 1).StepToward(Ccmplx(2, 2), Ccmplx(2, 2 + 5e-7), 10), 1, 1, 0);
}

TEST_F(CmplxTest, DivisionPoint)
{
    const Ccmplx a(1, 2), b(5, -2);
    struct Case {
        double r;
        double x, y;
    };
    const Case cases[] = {
        {-1, 3, 0},  // midpoint
        {0, 1, 2},   // A
        {2, 9, -6},  // 2B - A
        {0.5, -3, 6}, // outside beyond A: P - A = (P - B) / 2
    };
    for (const Case& c : cases)
        ExpectPoint(a.DivisionPoint(b, c.r), c.x, c.y);
    const Ccmplx bad = a.DivisionPoint(b, 1);
    EXPECT_FALSE(std::isfinite(bad.x));
}

TEST_F(CmplxTest, RotateAboutAndUnitRoot)
{
    ExpectPoint(Ccmplx(2, 1).RotateAbout(Ccmplx(1, 1), kPi / 2), 1, 2);
    Ccmplx w;
    w.SetUnitRoot(4);
    ExpectPoint(w, 0, 1);
}

TEST_F(CmplxTest, FormatUsesDecimalsForBoth)
{
    CString s;
    Ccmplx(1.5, -2).Format(s, 2);
    EXPECT_EQ(s, CString("(1.50, -2.00)"));
    Ccmplx(1.25, 3.75).Format(s, 0);
    EXPECT_EQ(s, CString("(1, 4)"));
}

TEST_F(CmplxTest, MakeRectCornersOrder)
{
    Ccmplx out[4];
    MakeRectCorners(out, Ccmplx(0, 0), Ccmplx(2, 1));
    ExpectPoint(out[0], 0, 0, 0);
    ExpectPoint(out[1], 2, 0, 0);
    ExpectPoint(out[2], 2, 1, 0);
    ExpectPoint(out[3], 0, 1, 0);
}

TEST_F(CmplxTest, RegularPolygonCentreLiesLeftOfSide)
{
    ExpectPoint(RegularPolygonCentre(4, Ccmplx(0, 0), Ccmplx(1, 0)), 0.5, 0.5);
    ExpectPoint(RegularPolygonCentre(4, Ccmplx(1, 0), Ccmplx(0, 0)), 0.5, -0.5);
    for (int n : {3, 5, 6, 12}) {
        SCOPED_TRACE(n);
        const Ccmplx a(1, 2), b(3, 2.5);
        const Ccmplx c = RegularPolygonCentre(n, a, b);
        const double expected = a.Distance(b) / (2 * std::sin(kPi / n));
        EXPECT_NEAR(c.Distance(a), expected, 1e-9);
        EXPECT_NEAR(c.Distance(b), expected, 1e-9);
        const Ccmplx side = b - a, toCentre = c - a;
        EXPECT_GT(side.x * toCentre.y - side.y * toCentre.x, 0);
    }
    ExpectPoint(RegularPolygonCentre(5, Ccmplx(7, 7), Ccmplx(7, 7)), 7, 7, 0);
}

TEST_F(CmplxTest, LocalFrameCoordinates)
{
    ExpectPoint(LocalFrameCoordinates(Ccmplx(1, 1), Ccmplx(1, 3), Ccmplx(2, 1)), 0, -1, kHeron);
    ExpectPoint(LocalFrameCoordinates(Ccmplx(1, 1), Ccmplx(4, 5), Ccmplx(4, 5)), 5, 0, 1e-10);
    // Coincident axis points: the first axis is x.
    ExpectPoint(LocalFrameCoordinates(Ccmplx(1, 1), Ccmplx(1, 1), Ccmplx(3, 0)), 2, -1, 0);
}

TEST_F(CmplxTest, SolveCubicRootOrders)
{
    struct Case {
        const char* name;
        double coefficients[4];
        int count;
        Ccmplx roots[3];
    };
    const double r3 = std::sqrt(3.0);
    const Case cases[] = {
        {"(x-1)(x-2)(x-3)", {1, -6, 11, -6}, 3, {{3, 0}, {1, 0}, {2, 0}}},
        {"x^3 - 8", {1, 0, 0, -8}, 1, {{2, 0}, {-1, r3}, {-1, -r3}}},
        {"x^3", {1, 0, 0, 0}, 3, {{0, 0}, {0, 0}, {0, 0}}},
        {"(x-1)^2 (x+2)", {1, 0, -3, 2}, 3, {{-2, 0}, {1, 0}, {1, 0}}},
        {"2(x-1)(x-2)(x-3)", {2, -12, 22, -12}, 3, {{3, 0}, {1, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ccmplx roots[3];
        ASSERT_EQ(SolveCubic(c.coefficients, roots), c.count);
        for (int i = 0; i < 3; ++i)
            ExpectPoint(roots[i], c.roots[i].x, c.roots[i].y, 1e-9);
    }
}

// The count of real roots does not depend on how large the roots are or how
// the coefficients are scaled: the roots below are multiplied by size and the
// coefficients by factor, each from 1e-3 to 1e4.
TEST_F(CmplxTest, SolveCubicCountsRealRootsAtEverySize)
{
    struct Case {
        const char* name;
        Ccmplx roots[3]; // a real root, then a real pair or a conjugate pair
        int count;
    };
    // (t - 1/2)^3 + 0.0019 has the real root 1/2 - 0.0019^(1/3).
    const double single = 0.5 - std::cbrt(0.0019);
    const double spread = std::cbrt(0.0019) / 2, lift = spread * std::sqrt(3.0);
    const Case cases[] = {
        {"near-triple, one real", {{single, 0}, {0.5 + spread, lift}, {0.5 + spread, -lift}}, 1},
        {"near-triple, three real", {{0.5, 0}, {0.51, 0}, {0.52, 0}}, 3},
        {"near-double, one real", {{-2, 0}, {1, 1e-3}, {1, -1e-3}}, 1},
        {"near-double, three real", {{-2, 0}, {1, 0}, {1.001, 0}}, 3},
        {"double", {{-2, 0}, {1, 0}, {1, 0}}, 3},
        {"separated, three real", {{1, 0}, {2, 0}, {3, 0}}, 3},
        {"separated, one real", {{2, 0}, {-1, 1.7}, {-1, -1.7}}, 1},
    };
    for (const Case& c : cases) {
        for (const double size : {1e-3, 0.07, 1.0, 13.0, 1e4}) {
            for (const double factor : {1e-3, 1.0, 1e4}) {
                SCOPED_TRACE(testing::Message() << c.name << ", size " << size << ", factor " << factor);
                Ccmplx r[3];
                for (int i = 0; i < 3; ++i)
                    r[i] = size * c.roots[i];
                const Ccmplx b = (r[0] + r[1] + r[2]).Negate();
                const Ccmplx cc = r[0] * r[1] + r[0] * r[2] + r[1] * r[2];
                const Ccmplx d = (r[0] * r[1] * r[2]).Negate();
                const double coefficients[4] = {factor, factor * b.x, factor * cc.x, factor * d.x};
                Ccmplx roots[3];
                ASSERT_EQ(SolveCubic(coefficients, roots), c.count);
                // Roots that nearly meet are found to about the square root
                // of the rounding.
                const double tol = 1e-6 * size;
                if (c.count == 1) {
                    ExpectPoint(roots[0], r[0].x, 0, tol);
                    continue;
                }
                double found[3] = {roots[0].x, roots[1].x, roots[2].x};
                double wanted[3] = {r[0].x, r[1].x, r[2].x};
                std::sort(found, found + 3);
                std::sort(wanted, wanted + 3);
                for (int i = 0; i < 3; ++i) {
                    EXPECT_NEAR(found[i], wanted[i], tol);
                    EXPECT_EQ(roots[i].y, 0);
                }
            }
        }
    }
}

} // namespace
