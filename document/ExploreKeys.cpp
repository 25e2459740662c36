#include "document/ExploreKeys.h"

#include <cmath>

#include "core/RealFunctions.h"
#include "core/Tolerance.h"
#include "core/cmplxPointArrays.h"

bool CircleKey(const Ccmplx& centre, const double& radius, int key[6])
{
    const bool centreFits = PointToIntKey(centre, key);
    return SplitFixedPoint(radius, key[4], key[5]) && centreFits;
}

bool LengthKey(const double& squaredLength, int key[2]) { return SplitFixedPoint(squaredLength, key[0], key[1]); }

bool AngleKey(const double& cosine, int key[1])
{
    const double scaled = 200000000.0 * std::fabs(cosine);
    if (!(scaled < 2147483648.0)) {
        key[0] = 0;
        return false;
    }
    key[0] = static_cast<int>(scaled);
    return true;
}

bool LineKey(const double abc[3], int key[5])
{
    if (!IsZero(abc[0])) {
        key[0] = 1;
        const bool slopeFits = SplitFixedPoint(abc[1] / abc[0], key[1], key[2]);
        return SplitFixedPoint(abc[2] / abc[0], key[3], key[4]) && slopeFits;
    }
    key[0] = 0;
    key[1] = 1;
    key[2] = 0;
    return SplitFixedPoint(abc[2] / abc[1], key[3], key[4]);
}
