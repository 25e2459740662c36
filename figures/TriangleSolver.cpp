#include "figures/TriangleSolver.h"

#include <cmath>

#include "core/CmplxAdvance.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"
#include "core/Cmplx.h"
#include "core/UnitFrame.h"

namespace {


const Ccmplx s_origin(0, 0);
const Ccmplx s_unit(1, 0);

// C + d (towards - C)/|towards - C|.
Ccmplx AtDistanceTowards(const Ccmplx& c, const Ccmplx& towards, double d)
{
    return c + d * c.UnitDirection(towards);
}

// B at distance a from C = 0 on the ray of the turn, A where the line CU
// meets the side from B at the angle B.
int PlaceFromSideAndAngles(double a, double angleB, double turnOfB, Ccmplx pts[4])
{
    const Ccmplx b = AtDistanceTowards(s_origin, s_unit.RotateAbout(s_origin, turnOfB), a);
    const Ccmplx e = s_origin.RotateAbout(b, std::fabs(angleB));
    const Ccmplx base[2] = {s_origin, s_unit};
    const Ccmplx side[2] = {b, e};
    Ccmplx aPoint;
    if (!IntersectLines(base, side, aPoint))
        return 0;
    pts[0] = aPoint;
    pts[1] = b;
    pts[2] = s_origin;
    return 1;
}

// For a triangle smaller than the unit, the power of two that brings its
// largest given length to between 1/2 and 1; 1 otherwise (and when the case
// has no length to go by). Its circles and lines are then met at the unit
// size, so that whether they touch is judged relative to the triangle, as
// a fixed length would make a small triangle touch where it crosses; from
// the unit on, the bound stays that length. A power of two scales the
// points and lengths exactly.
double LengthScale(const double values[3], int solverCase)
{
    double largest = 0;
    const auto take = [&largest](double x) { largest = std::fmax(largest, std::fabs(x)); };
    switch (solverCase) {
    case 0:
        take(values[0]);
        take(values[1]);
        take(values[2]);
        break;
    case 1:
        take(values[0]);
        take(values[1]);
        break;
    case 2:
        take(values[0]);
        break;
    case 3:
        take(values[1]);
        take(values[2]);
        break;
    default:
        break;
    }
    // Twice the power of two at or below the largest is the one just above
    // it; no length (or no finite one) leaves the scale at 1.
    return std::fmin(2 * PowerOfTwoBelow(largest), 1.0);
}

int SolveAtUnitSize(double values[3], Ccmplx pts[4], int solverCase)
{
    const double e1 = values[0];
    const double e2 = values[1];
    const double e3 = values[2];
    switch (solverCase) {
    case 0: {
        const Ccmplx a(e2, 0);
        Ccmplx meet[2];
        if (IntersectCircles(s_origin, e1, a, e3, meet) != 2)
            return 0;
        pts[0] = a;
        pts[1] = meet[0].y < 0 ? meet[1] : meet[0];
        pts[2] = s_origin;
        return 1;
    }
    case 1: {
        const Ccmplx a(e2, 0);
        const Ccmplx d = a.RotateAbout(s_origin, std::fabs(e3));
        pts[0] = a;
        pts[1] = AtDistanceTowards(s_origin, d, e1);
        pts[2] = s_origin;
        return 1;
    }
    case 2:
        return PlaceFromSideAndAngles(e1, e2, std::fabs(e3), pts);
    case 3: {
        const Ccmplx a(e2, 0);
        const Ccmplx e = s_origin.RotateAbout(a, -std::fabs(e1));
        Ccmplx meet[2] = {pts[1], pts[3]};
        // The second slot is the origin unless a second crossing is found.
        meet[1] = s_origin;
        const int k = IntersectCircleLine(s_origin, e3, a, e, meet);
        pts[0] = a;
        pts[2] = s_origin;
        if (k >= 1) {
            pts[1] = meet[0];
            pts[3] = meet[1];
        }
        return k;
    }
    case 4: {
        const double third = kPi - std::fabs(e1) - std::fabs(e2);
        values[2] = third;
        // Angles of a sum above a half turn leave a negative third: B turns
        // by it, below the line CA.
        return PlaceFromSideAndAngles(3.0, e2, third, pts);
    }
    default:
        return 0;
    }
}

} // namespace

int SolveTriangle(double values[3], Ccmplx pts[4], int solverCase)
{
    const double scale = LengthScale(values, solverCase);
    if (scale == 1)
        return SolveAtUnitSize(values, pts, solverCase);
    // Lengths are values 0 to 2 of case 0, 0 and 1 of case 1, 0 of case 2
    // and 1 and 2 of case 3; the angles keep their size.
    static const bool isLength[4][3] = {
        {true, true, true}, {true, true, false}, {true, false, false}, {false, true, true}};
    double unitValues[3] = {values[0], values[1], values[2]};
    for (int k = 0; k < 3; ++k)
        if (isLength[solverCase][k])
            unitValues[k] /= scale;
    const double up = 1 / scale;
    Ccmplx unitPts[4];
    for (int k = 0; k < 4; ++k)
        unitPts[k] = up * pts[k];
    const int count = SolveAtUnitSize(unitValues, unitPts, solverCase);
    for (int k = 0; k < 4; ++k)
        pts[k] = scale * unitPts[k];
    return count;
}

CTriangleElms::CTriangleElms(const double& e1, const double& e2, const double& e3, int solverCase)
{
    Solve(e1, e2, e3, solverCase);
}

void CTriangleElms::Solve(const double& e1, const double& e2, const double& e3, int solverCase)
{
    double values[3] = {e1, e2, e3};
    m_solutionCount = SolveTriangle(values, m_pts, solverCase);
    if (m_solutionCount < 1)
        return;
    for (int k = 0; k < 3; ++k) {
        const Ccmplx& p = m_pts[k];
        const Ccmplx& next = m_pts[(k + 1) % 3];
        const Ccmplx& after = m_pts[(k + 2) % 3];
        m_angles[k] = OrientedAngle(p, next, after, true);
        m_sides[k] = next.Distance(after);
    }
}
