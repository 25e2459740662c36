// Device coordinates are truncated toward zero and saturated: the ends of
// the int range and the values around them, beyond them, NaN and the
// infinities, against the rule as it reads.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "core/RealFunctions.h"

namespace {

// The expected value is worked out without calling TruncateToInt. NaN and both ends of the range
// are settled before the cast, because converting a NaN or an out-of-range double to int is
// undefined behaviour.
int TruncatedByTheRule(double x)
{
    // NaN compares false with both bounds, so without this test it would reach the cast.
    if (std::isnan(x))
        return 0;
    // INT_MAX and INT_MIN convert to double exactly. 2147483647.5 is caught here, while
    // 2147483646.5 goes on to the cast and becomes 2147483646.
    if (x >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (x <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(x);
}

} // namespace

TEST(TruncateToIntTest, TruncatesTowardZeroAndSaturatesAsTheRuleSays)
{
    const double inf = std::numeric_limits<double>::infinity();
    // A double still resolves fractions at the ends of the int range: the two nextafter values lie
    // just inside it and are cut to 2147483646 and -2147483647.
    const double cases[] = {0.0,
                            -0.0,
                            0.5,
                            -0.5,
                            0.9999999999999999,
                            -1.5,
                            123456.75,
                            -98765.25,
                            2147483646.5,
                            2147483647.0,
                            2147483647.5,
                            2147483648.0,
                            -2147483647.5,
                            -2147483648.0,
                            -2147483648.5,
                            -2147483649.0,
                            1e300,
                            -1e300,
                            inf,
                            -inf,
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::denorm_min(),
                            std::nextafter(2147483647.0, 0.0),
                            std::nextafter(-2147483648.0, 0.0)};
    for (const double x : cases) {
        SCOPED_TRACE(x);
        EXPECT_EQ(TruncateToInt(x), TruncatedByTheRule(x));
    }
}
