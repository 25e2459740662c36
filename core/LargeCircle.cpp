#include "core/LargeCircle.h"

#include <algorithm>
#include <cmath>

#include "core/Settings.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"
#include "core/CmplxPointArrays.h"
#include "core/CmplxRect.h"
#include "platform/DC.h"
#include "platform/Rect.h"

namespace {

// K0, K1, K2, K3 and K0 again.
void RectCornerCycle(const Ccmplx& k0, const Ccmplx& k2, Ccmplx corners[5])
{
    MakeRectCorners(corners, k0, k2);
    corners[4] = corners[0];
}

Ccmplx RotationBy(const double& angle) { return Ccmplx(std::cos(angle), std::sin(angle)); }

// Points measured across the rectangle, its width and its height each taken
// as one, so that the identity bound of the corner and side tests is relative
// to the rectangle: a clip box a thousandth of a unit wide would otherwise
// count every point as lying on every side, and a very wide one would miss
// crossings on its sides. Each axis has its own unit, so that a box far wider
// than high does not draw its long sides' points onto its short sides.
class RectFrame {
public:
    RectFrame(const Ccmplx& k0, const Ccmplx& k2)
        : m_origin(k0), m_width(AxisUnit(k2.x - k0.x)), m_height(AxisUnit(k2.y - k0.y))
    {
    }
    Ccmplx operator()(const Ccmplx& p) const
    {
        return Ccmplx((p.x - m_origin.x) / m_width, (p.y - m_origin.y) / m_height);
    }

private:
    static double AxisUnit(const double& extent)
    {
        const double size = std::fabs(extent);
        return size > 0 && std::isfinite(size) ? size : 1;
    }

    Ccmplx m_origin;
    double m_width;
    double m_height;
};

} // namespace

int CircleRectCrossings(const Ccmplx& c, const double& r, const Ccmplx& k0, const Ccmplx& k2,
                        Ccmplx points[kLargeCirclePathCapacity], int sides[kLargeCirclePathCapacity])
{
    Ccmplx corners[5];
    RectCornerCycle(k0, k2, corners);
    int count = 0;
    for (int side = 0; side < 4; ++side) {
        Ccmplx found[2];
        const int n = IntersectCircleLine(c, r, corners[side], corners[side + 1], found);
        const int first = count;
        for (int k = 0; k < n; ++k) {
            if (!IsWithinSegment(found[k], corners[side], corners[side + 1]))
                continue;
            points[count] = found[k];
            sides[count] = side;
            ++count;
        }
        if (count - first == 2)
            OrderPairAlong(points[first], points[first + 1], side);
    }
    return count;
}

int ClassifyCircleRectPath(const Ccmplx& c, const double& r, const Ccmplx& k0, const Ccmplx& k2,
                           Ccmplx points[kLargeCirclePathCapacity], int classes[kLargeCirclePathCapacity], int n)
{
    n = std::clamp(n, 0, kLargeCirclePathCapacity);
    Ccmplx crossings[kLargeCirclePathCapacity];
    int sides[kLargeCirclePathCapacity];
    std::copy(points, points + n, crossings);
    std::copy(classes, classes + n, sides);

    Ccmplx corners[5];
    RectCornerCycle(k0, k2, corners);

    int m = 0;
    for (int k = 0; k < n && m < kLargeCirclePathCapacity; ++k) {
        points[m++] = crossings[k];
        const int s = sides[k];
        const int t = sides[(k + 1) % n];
        // From the end corner of this side up to the start corner of the
        // next crossing's side; all four when both lie on one side.
        const int walked = s == t ? 4 : (t - s + 4) % 4;
        for (int w = 1; w <= walked && m < kLargeCirclePathCapacity; ++w) {
            const Ccmplx& corner = corners[(s + w) % 4];
            if (corner.Distance(c) < r)
                points[m++] = corner;
        }
    }

    const RectFrame unit(k0, k2);
    Ccmplx unitCorners[5];
    for (int i = 0; i < 5; ++i)
        unitCorners[i] = unit(corners[i]);
    const Ccmplx rectCentre = 0.5 * (k0 + k2);
    for (int j = 0; j < m; ++j) {
        const Ccmplx& next = points[(j + 1) % m];
        if (CoincidesWithAnyOfFour(unit(points[j]), unitCorners)) {
            classes[j] = kPathStraight;
        } else if (BothOnOneSideLine(unit(points[j]), unit(next), unitCorners)) {
            const Ccmplx chord[2] = {points[j], next};
            classes[j] = m == 2 && !AreOnSameSide(chord, rectCentre, c) ? kPathCap : kPathStraight;
        } else {
            classes[j] = kPathArc;
        }
    }
    return m;
}

void DrawArcSteps(CDC* dc, const Ccmplx& c, const double& /*r*/, const Ccmplx& from, const Ccmplx& to)
{
    const int n = s_largeArcChords;
    if (n <= 0)
        return;
    const double angle = OrientedAngle(c, from, to, true);
    const Ccmplx turn = RotationBy(angle / n);
    Ccmplx x = from;
    for (int k = 0; k < n; ++k) {
        x = c + (x - c) * turn;
        dc->LineTo(WorldToDevicePoint(x));
    }
}

bool DrawCircleInRect(CDC* dc, const Ccmplx& c, const double& r, const Ccmplx& k0, const Ccmplx& k2)
{
    Ccmplx path[kLargeCirclePathCapacity];
    int classes[kLargeCirclePathCapacity];
    const int n = CircleRectCrossings(c, r, k0, k2, path, classes);
    if (n == 0)
        return false;
    const int m = ClassifyCircleRectPath(c, r, k0, k2, path, classes, n);

    dc->BeginPath();
    dc->MoveTo(WorldToDevicePoint(path[0]));
    for (int j = 0; j < m; ++j) {
        const int next = (j + 1) % m;
        switch (classes[j]) {
        case kPathStraight:
            dc->LineTo(WorldToDevicePoint(path[next]));
            break;
        case kPathArc:
            DrawArcSteps(dc, c, r, path[j], path[next]);
            break;
        case kPathCap:
            DrawArcSteps(dc, c, r, path[j], path[next]);
            dc->LineTo(WorldToDevicePoint(path[j]));
            ++j;
            break;
        default:
            break;
        }
    }
    dc->EndPath();
    dc->StrokeAndFillPath();
    return true;
}

void DrawLargeCircle(CDC* dc, const Ccmplx circle[2])
{
    const int n = s_largeCirclePoints;
    const Ccmplx& c = circle[0];
    dc->BeginPath();
    Ccmplx p = circle[1];
    dc->MoveTo(WorldToDevicePoint(p));
    if (n > 1) {
        const Ccmplx turn = n == 240 ? s_largeCircleTurn : RotationBy(s_fullTurn / n);
        for (int k = 1; k < n; ++k) {
            p = c + (p - c) * turn;
            dc->LineTo(WorldToDevicePoint(p));
        }
    }
    dc->CloseFigure();
    dc->EndPath();
    dc->StrokeAndFillPath();
}

void DrawCircleEllipse(CDC* dc, const Ccmplx& c, const double& r)
{
    CRect box;
    DeviceRectOfCircle(box, c, r);
    dc->Ellipse(box.left, box.top, box.right + 1, box.bottom + 1);
}
