/*
 * Turns points, circles, squared lengths, angles and lines into integer keys. RoundFixedPoint does
 * the rounding for all but angles, and the makers with several values fill every part before they
 * report that one did not fit.
 */
#include "document/ExploreKeys.h"

#include <climits>
#include <cmath>

#include "core/RealFunctions.h"
#include "core/Tolerance.h"

bool RoundFixedPoint(const double& x, int& whole, int& fraction)
{
    // Both bounds are exact doubles; NaN fails both tests.
    if (x > -2147483649.0 && x < 2147483648.0) {
        const double truncated = std::trunc(x);
        // Scaling the whole part as an integer keeps it exact where x * 200000000 would need more
        // than a double's 53 bits. For -1.3 the cell is -200000000 - 60000000, which PutCell
        // splits into (-1, -60000000).
        const std::int64_t cell = static_cast<std::int64_t>(truncated) * kKeyCellsPerUnit +
                                  std::llround((x - truncated) * static_cast<double>(kKeyCellsPerUnit));
        int pair[2];
        if (kvl_explore_keys::PutCell(cell, pair)) {
            whole = pair[0];
            fraction = pair[1];
            return true;
        }
    }
    whole = std::isnan(x) ? 0 : (x > 0 ? INT_MAX : INT_MIN);
    fraction = kUnfitFraction;
    return false;
}

bool PointKey(const Ccmplx& p, int key[4])
{
    const bool xFits = RoundFixedPoint(p.x, key[0], key[1]);
    const bool yFits = RoundFixedPoint(p.y, key[2], key[3]);
    return xFits && yFits;
}

bool CircleKey(const Ccmplx& centre, const double& radius, int key[6])
{
    const bool centreFits = PointKey(centre, key);
    return RoundFixedPoint(radius, key[4], key[5]) && centreFits;
}

bool LengthKey(const double& squaredLength, int key[2]) { return RoundFixedPoint(squaredLength, key[0], key[1]); }

bool AngleKey(const double& cosine, int key[1])
{
    const double scaled = static_cast<double>(kKeyCellsPerUnit) * std::fabs(cosine);
    // Written negated so that a NaN is refused too.
    if (!(scaled < 2147483647.0)) {
        key[0] = 0;
        return false;
    }
    key[0] = static_cast<int>(std::lround(scaled));
    return true;
}

bool LineKey(const double abc[3], int key[5])
{
    // Dividing by a makes the key independent of the equation's scale: 2x + 4y + 6 = 0 and x + 2y
    // + 3 = 0 both give 1, 2, 0, 3, 0.
    if (!IsZero(abc[0])) {
        key[0] = 1;
        const bool slopeFits = RoundFixedPoint(abc[1] / abc[0], key[1], key[2]);
        return RoundFixedPoint(abc[2] / abc[0], key[3], key[4]) && slopeFits;
    }
    key[0] = 0;
    key[1] = 1;
    key[2] = 0;
    return RoundFixedPoint(abc[2] / abc[1], key[3], key[4]);
}
