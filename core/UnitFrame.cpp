#include "core/UnitFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/CmplxElementary.h"

double PowerOfTwoBelow(const double& size)
{
    constexpr double kSmallest = 0x1p-1000, kLargest = 0x1p1000;
    if (!(size > 0) || !std::isfinite(size))
        return 1.0;
    if (size <= kSmallest)
        return kSmallest;
    if (size >= kLargest)
        return kLargest;
    // The exponent bits alone: the power of two at or below a normal double.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &size, sizeof bits);
    bits &= 0x7FF0000000000000ull;
    double power = 0;
    std::memcpy(&power, &bits, sizeof power);
    return power;
}

UnitFrame UnitFrameOfPoints(const Ccmplx* pts, int n)
{
    UnitFrame frame;
    if (n < 1)
        return frame;
    Ccmplx sum;
    double minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (int i = 0; i < n; ++i) {
        sum += pts[i];
        minX = std::min(minX, pts[i].x);
        maxX = std::max(maxX, pts[i].x);
        minY = std::min(minY, pts[i].y);
        maxY = std::max(maxY, pts[i].y);
    }
    const Ccmplx centroid = (1.0 / n) * sum;
    if (std::isfinite(centroid.x) && std::isfinite(centroid.y))
        frame.origin = centroid;
    frame.scale = PowerOfTwoBelow(std::max(maxX - minX, maxY - minY));
    return frame;
}

namespace {

constexpr int kUnitFrameMostPoints = 8;

} // namespace

bool AreCollinearInOwnFrame(const Ccmplx p[3]) { return !NoThreeCollinearInOwnFrame(p, 3); }

bool NoThreeCollinearInOwnFrame(const Ccmplx* pts, int n)
{
    if (n > kUnitFrameMostPoints)
        return NoThreeCollinear(pts, n);
    const UnitFrame frame = UnitFrameOfPoints(pts, n);
    Ccmplx local[kUnitFrameMostPoints];
    for (int i = 0; i < n; ++i)
        local[i] = frame.In(pts[i]);
    return NoThreeCollinear(local, n);
}
