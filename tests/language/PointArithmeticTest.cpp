// The executor computes points with points and numbers in place; every
// result must be bit for bit what the operators of CVnt give, at small and
// large sizes and far from the origin, including the results that round.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/Vnt.h"
#include "language/ExecValues.h"

namespace {

// Bit for bit, type included (0.0 and -0.0 differ, a NaN equals itself).
bool PointArithmeticSameBits(const CVnt& a, const CVnt& b)
{
    if (a.GetType() != b.GetType())
        return false;
    if (a.GetType() == vntPoint) {
        const Ccmplx p = a.GetPoint(), q = b.GetPoint();
        return std::memcmp(&p.x, &q.x, sizeof(double)) == 0 && std::memcmp(&p.y, &q.y, sizeof(double)) == 0;
    }
    return a.GetReal() == b.GetReal();
}

std::string PointArithmeticText(const CVnt& v)
{
    if (v.GetType() == vntPoint)
        return "(" + std::to_string(v.GetPoint().x) + ", " + std::to_string(v.GetPoint().y) + ")";
    return std::to_string(v.GetReal());
}

CVnt PointArithmeticPoint(double x, double y)
{
    CVnt v;
    v.SetPointValue(x, y);
    return v;
}

TEST(PointArithmeticTest, InPlaceResultsAreThoseOfTheValueOperators)
{
    const double scales[] = {1e-3, 1, 1e4};
    const Ccmplx offsets[] = {{0, 0}, {123.456, -78.9}, {-3e4, 2e4}};
    for (const double scale : scales) {
        for (const Ccmplx& offset : offsets) {
            SCOPED_TRACE(scale);
            SCOPED_TRACE(offset.x);
            const CVnt p = PointArithmeticPoint(offset.x + 0.1 * scale, offset.y - 0.7 * scale);
            const CVnt q = PointArithmeticPoint(offset.x - 1.0 / 3 * scale, offset.y + 0.3 * scale);
            const CVnt values[] = {p, q, CVnt(0.1 * scale), CVnt(-3), CVnt(0), CVnt(-0.0)};
            for (const CVnt& left : values) {
                for (const CVnt& right : values) {
                    if (left.GetType() != vntPoint && right.GetType() != vntPoint)
                        continue; // numbers with numbers have their own paths
                    SCOPED_TRACE(PointArithmeticText(left) + " with " + PointArithmeticText(right));
                    CVnt sum = left;
                    ASSERT_TRUE(execvalues::Add(sum, right));
                    EXPECT_TRUE(PointArithmeticSameBits(sum, left + right)) << PointArithmeticText(sum);
                    CVnt difference = left;
                    ASSERT_TRUE(execvalues::Subtract(difference, right));
                    EXPECT_TRUE(PointArithmeticSameBits(difference, left - right)) << PointArithmeticText(difference);
                    CVnt product = left;
                    ASSERT_TRUE(execvalues::Multiply(product, right));
                    EXPECT_TRUE(PointArithmeticSameBits(product, left * right)) << PointArithmeticText(product);
                }
            }
        }
    }
}

} // namespace
