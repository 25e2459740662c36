// The inline smaller and larger of two doubles give what the library's fmin
// and fmax give, to the bit: bounds computed with either must not differ, as
// saved figures and the recomputation's results are compared bit for bit.
// The pairs that matter are the signed zeros, NaNs and infinities.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/RealFunctions.h"

namespace {

// Called through a pointer, so that the compiler cannot fold the call into
// an instruction of its own choosing.
double (*volatile s_libraryMin)(double, double) = std::fmin;
double (*volatile s_libraryMax)(double, double) = std::fmax;

std::uint64_t Bits(double d)
{
    std::uint64_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

} // namespace

TEST(MinMaxOfTest, AgreesWithTheLibraryToTheBit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {0.0,  -0.0, 1.0,    -1.0,  2.5e-310, -2.5e-310, 1e308, -1e308,
                             inf, -inf, nan,    -nan,  3e4,      3e4 + 1e-11};
    for (double x : values)
        for (double y : values) {
            EXPECT_EQ(Bits(MinOf(x, y)), Bits(s_libraryMin(x, y))) << "min of " << x << " and " << y;
            EXPECT_EQ(Bits(MaxOf(x, y)), Bits(s_libraryMax(x, y))) << "max of " << x << " and " << y;
        }
}
