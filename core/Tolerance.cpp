#include "core/Tolerance.h"

#include <cmath>

#include "platform/Saturating.h"

double s_eps = 1e-6;
int s_pixelTolerance = 6;
int s_snapTolerance = 10;
double s_machineTolerance = 10 * 0x1p-53;
double s_newtonTolerance = 1e-12;

// Until a document makes its sheet current: 40 pixels per unit (the mapping's
// own default is beside it), inches, and a visible rectangle of 20 x 15 units.
double s_unitsPerPixelX = 1.0 / 40;
double s_unitsPerPixelY = 1.0 / 40;
double s_unitFactor = 1.0;
Ccmplx s_worldCorner1(0.0, 0.0);
Ccmplx s_worldCorner2(20.0, -15.0);
int s_sheetWidth = 800;
int s_sheetHeight = 600;
double s_gridCellX = 40;
double s_gridCellY = 40;

void SetSheetMapping(int originX, int originY, int scaleX, int scaleY)
{
    SheetMapping& m = sheet_mapping_store::current;
    m.originX = originX;
    m.originY = originY;
    m.scaleX = scaleX;
    m.scaleY = scaleY;
    m.scaleLanes[0] = -static_cast<double>(scaleY);
    m.scaleLanes[1] = static_cast<double>(scaleX);
    m.originLanes[0] = static_cast<double>(originY);
    m.originLanes[1] = static_cast<double>(originX);
}

void ComputeMachineTolerance()
{
    // volatile keeps each sum in double precision.
    volatile double t = 1.0;
    volatile double sum = t + 1.0;
    while (sum > 1.0) {
        t = t * 0.5;
        sum = t + 1.0;
    }
    s_machineTolerance = t * 10;
}

bool IsBelowEps(double x) { return x < s_eps; }

static double MaxNormDistance(const Ccmplx& a, const Ccmplx& b)
{
    return std::fmax(std::fabs(a.x - b.x), std::fabs(a.y - b.y));
}

bool AreVectorsParallel(const Ccmplx& u, const Ccmplx& v)
{
    return std::fabs(u.x * v.y - u.y * v.x) < s_eps;
}

bool CoincidesWithListedPoint(const Ccmplx* points, int n, const Ccmplx& p)
{
    if (n < 1)
        return false;
    double nearest = MaxNormDistance(points[0], p);
    for (int i = 1; i < n; ++i)
        nearest = std::fmin(nearest, MaxNormDistance(points[i], p));
    return nearest < s_eps;
}

int WorldLengthToPixelsX(double len)
{
    if (len > s_unitsPerPixelX * 2147483647.0)
        return 2147483647;
    // Truncated toward zero, so a negative length is not rounded down. Values
    // that no int holds (NaN included) saturate rather than overflow.
    const double pixels = s_scaleX * len + 0.5;
    if (!(pixels < 2147483648.0))
        return 2147483647;
    if (pixels <= -2147483649.0)
        return -2147483647 - 1;
    return static_cast<int>(pixels);
}

Ccmplx DeviceToWorld(int px, int py)
{
    // In doubles: a device point at the end of the int range is no overflow.
    return {ExactSpan(s_originX, px) * s_unitsPerPixelX, ExactSpan(py, s_originY) * s_unitsPerPixelY};
}

Ccmplx DeviceSizeToWorld(int dx, int dy) { return {dx * s_unitsPerPixelX, -static_cast<double>(dy) * s_unitsPerPixelY}; }

bool IsWithinPixelTolerance(double len) { return WorldLengthToPixelsX(len) < s_pixelTolerance; }

bool ArePointsWithinPixelTolerance(const Ccmplx& a, const Ccmplx& b)
{
    return WorldLengthToPixelsX(MaxNormDistance(a, b)) < s_pixelTolerance;
}

static bool WithinSnap(const Ccmplx& a, const Ccmplx& b)
{
    return WorldLengthToPixelsX(std::fabs(a.x - b.x)) < s_snapTolerance &&
           WorldLengthToPixelsX(std::fabs(a.y - b.y)) < s_snapTolerance;
}

int SnapToListedPoint(Ccmplx& p, const Ccmplx* points, int n)
{
    for (int i = 0; i < n; ++i) {
        if (WithinSnap(p, points[i])) {
            p.x = points[i].x;
            p.y = points[i].y;
            return i;
        }
    }
    return -1;
}

bool CopyIfWithinPixels(const Ccmplx& a, Ccmplx& b)
{
    if (!WithinSnap(a, b))
        return false;
    b.x = a.x;
    b.y = a.y;
    return true;
}

bool AreScreenPointsClose(int x1, int y1, int x2, int y2)
{
    // In doubles: points at the ends of the int range are far apart, not an overflow.
    return std::fabs(ExactSpan(y1, y2)) < s_snapTolerance && std::fabs(ExactSpan(x1, x2)) < 4.0 * s_snapTolerance;
}

double MaxCornerDistance(const Ccmplx& p)
{
    Ccmplx corners[4];
    MakeRectCorners(corners, s_worldCorner1, s_worldCorner2);
    double largest = 0.0;
    for (const Ccmplx& c : corners)
        largest = std::fmax(largest, MaxNormDistance(p, c));
    return largest;
}
