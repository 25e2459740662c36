#pragma once
// The global tolerances, the current sheet mapping and the predicates built on them.
#include <cmath>

#include "core/Cmplx.h"
#include "core/RealFunctions.h"

extern double s_eps;             // "Σχεδ_Ταυτοτ", identity bound of points and of zero
extern int s_pixelTolerance;     // "Σχεδ_ΠλσΠιξελ", screen positions that are near
extern int s_snapTolerance;      // "Σχεδ_ΤαυτΠιξελ", a position snaps to a listed point
extern double s_machineTolerance; // 10 × 2^-53, set by ComputeMachineTolerance
extern double s_newtonTolerance; // "Newton_Παυση", stop bound of the Newton iterations

// The current sheet mapping, device = origin + scale · world with y downwards:
// the ints the sheet gives, and the same four as doubles beside them in the
// lanes the rectangles map with (every shape's rectangle reads them, in the
// recomputation and in the painting, and an int's conversion to double is
// exact, so they are the doubles the conversion would give). Only
// SetSheetMapping writes it; the names below are read-only views, so no writer
// can change an int and leave its double behind.
struct SheetMapping {
    int originX;
    int originY;
    int scaleX;
    int scaleY;
    alignas(16) double scaleLanes[2];  // (-scaleY, scaleX)
    alignas(16) double originLanes[2]; // (originY, originX)
};

namespace sheet_mapping_store {
// Until a document makes its sheet current: 40 pixels per unit, the world
// origin at the device origin.
inline SheetMapping current = {0, 0, 40, 40, {-40.0, 40.0}, {0.0, 0.0}};
} // namespace sheet_mapping_store

inline constexpr const SheetMapping& s_sheetMapping = sheet_mapping_store::current;
inline constexpr const int& s_originX = s_sheetMapping.originX;
inline constexpr const int& s_originY = s_sheetMapping.originY;
inline constexpr const int& s_scaleX = s_sheetMapping.scaleX;
inline constexpr const int& s_scaleY = s_sheetMapping.scaleY;

// Set by the document when its sheet becomes current (and by the tests).
void SetSheetMapping(int originX, int originY, int scaleX, int scaleY);

extern double s_unitsPerPixelX;
extern double s_unitsPerPixelY;
extern double s_unitFactor; // 1 for inches, 2.54 for centimetres
extern Ccmplx s_worldCorner1; // smallest visible x, largest visible y
extern Ccmplx s_worldCorner2; // largest visible x, smallest visible y
extern int s_sheetWidth;       // pixels
extern int s_sheetHeight;
extern double s_gridCellX;     // grid cell in pixels, exact: scale / cells per unit
extern double s_gridCellY;

void ComputeMachineTolerance();

// Inline: the clipping and the recomputation ask them for every object.
inline bool IsZero(double x) { return std::fabs(x) < s_eps; }
bool IsBelowEps(double x);
inline bool PointsCoincide(const Ccmplx& a, const Ccmplx& b)
{
    return MaxOf(std::fabs(a.x - b.x), std::fabs(a.y - b.y)) < s_eps;
}
bool AreVectorsParallel(const Ccmplx& u, const Ccmplx& v);
bool CoincidesWithListedPoint(const Ccmplx* points, int n, const Ccmplx& p);

int WorldLengthToPixelsX(double len);
Ccmplx DeviceToWorld(int px, int py);
Ccmplx DeviceSizeToWorld(int dx, int dy);

bool IsWithinPixelTolerance(double len);
bool ArePointsWithinPixelTolerance(const Ccmplx& a, const Ccmplx& b);
int SnapToListedPoint(Ccmplx& p, const Ccmplx* points, int n);
bool CopyIfWithinPixels(const Ccmplx& a, Ccmplx& b);
bool AreScreenPointsClose(int x1, int y1, int x2, int y2);
double MaxCornerDistance(const Ccmplx& p);
