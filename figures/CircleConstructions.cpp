// The circle computations of the circle and tangency kinds: circles
// through points, tangent to sides, of a conic pencil, second
// intersections, pivot points and circle-preserving maps, and the tangent
// circles with their solution choices.
#include <cmath>

#include "core/KindIds.h"
#include "core/Conic.h"
#include "core/MatrixProjective.h"
#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxCircleTangent.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"
#include "core/CmplxInversion.h"
#include "figures/Circle.h"

namespace {

// The size of a conic's quadratic part, in the units of its coefficients.
double QuadraticWeight(const double k[6]) { return std::fabs(k[0]) + std::fabs(k[1]) + std::fabs(k[2]); }

} // namespace

// The centre goes in before the radius, because SetRadius places point 1 relative to point 0. For
// (0,0), (4,0), (0,3) the centre becomes (2, 1.5), the radius 2.5 and point 1 (4.5, 1.5). The
// tests precede the first write, so a refused triple leaves the circle whole.
bool CCircleObj::SetThroughThreePoints(const Ccmplx pts[3])
{
    Ccmplx centre;
    double radius = 0;
    if (m_count < 2 || !Circumcircle(pts[0], pts[1], pts[2], centre, radius) || !IsFinitePoint(centre))
        return false;
    SetPoint(0, centre);
    SetRadius(radius);
    return true;
}

// Takes the first three points of component 0, so a polygon with more vertices gets the circle of
// its first three. A collinear triple is dropped silently, as the result of SetThroughThreePoints
// is not passed on.
void CCircleObj::SetCircumcircleOf(CMyObj& shape)
{
    const Ccmplx* pts = shape.GetPoints(0);
    if (pts != nullptr && shape.GetPointCount(0) >= 3)
        SetThroughThreePoints(pts);
}

void CCircleObj::SetNinePointCircle(CMyObj& triangle)
{
    const Ccmplx* p = triangle.GetPoints(0);
    if (p == nullptr || triangle.GetPointCount(0) < 3 || m_count < 2)
        return;
    // The nine-point circle is the circumcircle of the side midpoints. For (0,0), (4,0), (0,4)
    // these are (2,0), (2,2), (0,2), which gives centre (1,1) and radius sqrt(2), half the
    // triangle's own circumradius.
    const Ccmplx mid[3] = {0.5 * (p[0] + p[1]), 0.5 * (p[1] + p[2]), 0.5 * (p[2] + p[0])};
    Ccmplx centre;
    double radius = 0;
    if (!Circumcircle(mid[0], mid[1], mid[2], centre, radius) || !IsFinitePoint(centre) || !std::isfinite(radius))
        return;
    // The points are written directly here, so RecalcExtent has to follow: it derives m_radius
    // from them as well as the box.
    m_pts[0] = centre;
    m_pts[1] = centre + Ccmplx(radius, 0);
    RecalcExtent();
}

void CCircleObj::SetTangentToThreeSides(const Ccmplx* pts, int n, int i)
{
    if (pts == nullptr || n < 1 || m_count < 2)
        return;
    // The double modulo wraps indices on both sides of the range: with n = 4, i = -1 starts at
    // point 3 and i = 3 yields points 3, 0, 1, 2. In a triangle the fourth point is the first
    // again, so the three lines are its three sides.
    const auto at = [&](int k) { return pts[((i + k) % n + n) % n]; };
    const Ccmplx four[4] = {at(0), at(1), at(2), at(3)};
    Ccmplx out[2];
    CircleTangentToThreeSides(four, out);
    // Parallel sides have no such circle.
    if (!IsFinitePoint(out[0]) || !IsFinitePoint(out[1]))
        return;
    m_pts[0] = out[0];
    m_pts[1] = out[1];
    RecalcExtent();
}

// With va = a(p) and vb = b(p), the combination va*b - vb*a vanishes at p and so is the pencil's
// member through p. Example: unit circles about (0,0) and (2,0) with p = (2,0) give va = 3, vb =
// -1 and scale 8; c becomes 0.5, 0.5, 0, -1.5, 0, 1, the circle about (1.5, 0) with radius 0.5.
void CCircleObj::SetFromConicPencil(const double a[6], const double b[6], const Ccmplx& p)
{
    if (m_count < 2)
        return;
    const double va = EvaluateConic(a, p);
    const double vb = EvaluateConic(b, p);
    // The member's coefficients grow with the figure's size (its values at p
    // are squared lengths); taken relative to the two terms they are made of,
    // a member whose squares cancel is a line at every size, not only at the
    // unit one.
    const double scale = std::fabs(va) * QuadraticWeight(b) + std::fabs(vb) * QuadraticWeight(a);
    // Both values vanish when p lies on both conics; every member then passes through p and none
    // is singled out. The negated comparison also turns away NaN.
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    double c[6];
    for (int k = 0; k < 6; ++k)
        c[k] = (va * b[k] - vb * a[k]) / scale;
    Ccmplx out[2];
    // A member that is no finite circle leaves the two points as they were.
    if (ConicToCircle(c, out) == 1 && IsFinitePoint(out[0]) && IsFinitePoint(out[1])) {
        m_pts[0] = out[0];
        m_pts[1] = out[1];
    }
    RecalcExtent();
}

void CCircleObj::GetOtherIntersection(const Ccmplx line[2], const Ccmplx& known, Ccmplx& out,
                                      bool lineIsCircle) const
{
    // Set first, so that each early return hands back the known point.
    out = known;
    if (m_count < 1)
        return;
    Ccmplx secant[2] = {line[0], line[1]};
    // Two circles meet on their radical line, so their second common point is this circle's second
    // intersection with that line. Example: radius 5 about (0,0) and about (6,0) have the radical
    // line x = 3; from the known (3,4) the other point is (3,-4).
    if (lineIsCircle &&
        RadicalLine(m_pts[0], line[0], m_radius, line[1].Distance(line[0]), secant[0], secant[1]) == 0)
        return;
    if (PointsCoincide(secant[0], secant[1]))
        return;
    OtherCircleLineIntersection(m_pts[0], m_radius, secant, known, out);
}

namespace {

// The crossing of the line from p2 through the pole of chord p0p1 with the
// line from p0 through the pole of chord p1p2; false when a pole or the
// crossing is missing.
bool PivotPoint(const Ccmplx& c, double r, const Ccmplx pts[3], Ccmplx& out)
{
    // Coincident ends define no chord, hence no pole.
    if (PointsCoincide(pts[0], pts[1]) || PointsCoincide(pts[1], pts[2]))
        return false;
    const Ccmplx chord1[2] = {pts[0], pts[1]};
    const Ccmplx chord2[2] = {pts[1], pts[2]};
    Ccmplx pole1;
    Ccmplx pole2;
    // The pole of a chord is the inverse, in the circle, of the foot of the centre on it. On the
    // unit circle the chord (1,0)-(0,1) has foot (0.5, 0.5) and pole (1,1). A chord through the
    // centre has its pole at infinity.
    if (InvertFootOfLine(chord1, c, r, pole1) == 0 || InvertFootOfLine(chord2, c, r, pole2) == 0)
        return false;
    Ccmplx crossing;
    if (!IntersectLines4(pts[2], pole1, pts[0], pole2, crossing) || !IsFinitePoint(crossing))
        return false;
    out = crossing;
    return true;
}

} // namespace

void CCircleObj::GetPivotPoint(const Ccmplx pts[3], Ccmplx& out) const
{
    if (m_count >= 1)
        PivotPoint(m_pts[0], m_radius, pts, out);
}

// A projective map that keeps the circle carries poles to poles, and therefore the pivot of src to
// the pivot of dst. That supplies the fourth point pair, which together with the three given ones
// determines the map.
void CCircleObj::GetHomography(TMatrix<double>& m, const Ccmplx src[3], const Ccmplx dst[3]) const
{
    Ccmplx pivotSrc;
    Ccmplx pivotDst;
    // Without both pivots the four-point map is not defined: m stays.
    if (m_count < 1 || !PivotPoint(m_pts[0], m_radius, src, pivotSrc) ||
        !PivotPoint(m_pts[0], m_radius, dst, pivotDst))
        return;
    const Ccmplx from[4] = {src[0], src[1], src[2], pivotSrc};
    const Ccmplx to[4] = {dst[0], dst[1], dst[2], pivotDst};
    HomographyFromFourPoints(m, from, to, 0);
}

namespace {

// Non-finite solutions are ignored and the circle keeps its present shape.
void TakeSolution(CCircleObj& circle, const Ccmplx& centre, double radius)
{
    if (!IsFinitePoint(centre) || !std::isfinite(radius))
        return;
    circle.SetPoint(0, centre);
    circle.SetRadius(radius);
}

} // namespace

// The returned number indexes the solver's output, the same numbering that
// ApplyStoredTangentSolution reads from params[7].
int CCircleObj::ChooseTangentSolutionNear(const Ccmplx& click, const CObList& masters, const CVec<CVnt>& params)
{
    Ccmplx centres[8];
    double radii[8] = {};
    const int n = SolveCirclesTangentToThree(masters, params, centres, radii);
    if (n < 1)
        return -1;
    const int k = NearestCircleIndex(click, centres, radii, n);
    TakeSolution(*this, centres[k], radii[k]);
    return k;
}

void CCircleObj::ApplyStoredTangentSolution(const CObList& masters, CVec<CVnt>& params)
{
    // Pads the caller's own list with zeros so that params[7] exists; a list that was too short
    // thus selects solution 0.
    while (params.GetCount() < 8)
        if (params.Add(CVnt(0)) < 0)
            return;
    const int k = params[7].GetInt();
    Ccmplx centres[8];
    double radii[8] = {};
    const int n = SolveCirclesTangentToThree(masters, params, centres, radii);
    // The number of solutions can drop as the masters move. A stored number past the end leaves
    // the circle unchanged instead of jumping to another solution.
    if (k < 0 || n < k + 1)
        return;
    TakeSolution(*this, centres[k], radii[k]);
}

void CCircleObj::ApplyNearestThroughPointSolution(const CObList& masters, const CVec<CVnt>& params)
{
    Ccmplx centres[4];
    double radii[4] = {};
    const int n = SolveCirclesThroughPointTangent(masters, params, centres, radii);
    if (n < 1 || m_count < 1)
        return;
    // Comparing with the circle as it stands follows the neighbouring solution through small moves
    // of the masters, with no stored number.
    const Cxcr current(m_pts[0], m_radius);
    const int k = current.IndexOfNearestCircle(centres, radii, n);
    TakeSolution(*this, centres[k], radii[k]);
}

// --- Tangent circles of the construction kinds ---------------------------------

namespace {

// The master at a position, clamped to the list; null for an empty list.
CMyObj* MasterAt(const CObList& masters, int position)
{
    const int n = masters.GetCount();
    if (n == 0)
        return nullptr;
    // In a list of three, position 5 selects the last master and -1 the first.
    position = position < 0 ? 0 : (position >= n ? n - 1 : position);
    return static_cast<CMyObj*>(masters.GetAt(masters.FindIndex(position)));
}

// A missing parameter counts as 0, so a short list names master 0 or side 0.
int ParamInt(const CVec<CVnt>& params, int k) { return k < params.GetCount() ? params[k].GetInt() : 0; }

// Side params[k + 1] of the master at params[k].
bool SideOfPair(const CObList& masters, const CVec<CVnt>& params, int k, Ccmplx out[2])
{
    CMyObj* master = MasterAt(masters, ParamInt(params, k));
    return master != nullptr && master->GetSide(ParamInt(params, k + 1), out, 0);
}

// Side params[2] of the first master.
bool FirstMasterSide(const CObList& masters, const CVec<CVnt>& params, Ccmplx out[2])
{
    CMyObj* first = MasterAt(masters, 0);
    return first != nullptr && first->GetSide(ParamInt(params, 2), out, 0);
}

void CircleOfMaster(const CObList& masters, int i, Ccmplx& centre, double& radius)
{
    CMyObj* master = MasterAt(masters, i);
    centre = master != nullptr ? master->GetPoint(0, 0) : Ccmplx();
    radius = RadiusOfCircleOrArc(master);
}

} // namespace

int SolveCirclesTangentToThree(const CObList& masters, const CVec<CVnt>& params, Ccmplx centres[8],
                               double radii[8])
{
    if (masters.IsEmpty())
        return 0;
    const int caseCode = ParamInt(params, 0);
    // A line fills two slots of points; a circle fills one with its centre and puts its radius in
    // given. Lines come before circles, so the cases use 6 points (three lines), 5 (two lines and
    // a circle), 4 (a line and two circles) or 3 (three circles).
    Ccmplx points[6];
    double given[3] = {0, 0, 0};
    switch (caseCode) {
    case k3Circles:
        if (masters.GetCount() < 3)
            return 0;
        for (int i = 0; i < 3; ++i)
            CircleOfMaster(masters, i, points[i], given[i]);
        break;
    case kLine2Circles:
        if (masters.GetCount() < 3 || !FirstMasterSide(masters, params, points))
            return 0;
        CircleOfMaster(masters, 1, points[2], given[0]);
        CircleOfMaster(masters, 2, points[3], given[1]);
        break;
    case k2LinesCircle: {
        Ccmplx circleSide[2];
        if (!SideOfPair(masters, params, 1, points) || !SideOfPair(masters, params, 3, points + 2) ||
            !SideOfPair(masters, params, 5, circleSide))
            return 0;
        // For the circle's pair, the first of the two side points serves as the centre.
        points[4] = circleSide[0];
        // The circle is the master that the third pair names.
        given[0] = RadiusOfCircleOrArc(MasterAt(masters, ParamInt(params, 5)));
        break;
    }
    case k3Lines:
        if (!SideOfPair(masters, params, 1, points) || !SideOfPair(masters, params, 3, points + 2) ||
            !SideOfPair(masters, params, 5, points + 4))
            return 0;
        break;
    default:
        return 0;
    }
    return CirclesTangentByCaseCode(caseCode, points, given, centres, radii);
}

int SolveCirclesThroughPointTangent(const CObList& masters, const CVec<CVnt>& params, Ccmplx centres[4],
                                    double radii[4])
{
    auto* last = masters.IsEmpty() ? nullptr : static_cast<CMyObj*>(masters.GetTail());
    if (last == nullptr)
        return 0;
    const int caseCode = ParamInt(params, 0);
    const Ccmplx q = last->GetPoint(0, 0);
    // The layout is that of the three-curve solver, with q as the last entry: index 2 after two
    // circles, 3 after a line and a circle, 4 after two lines.
    Ccmplx points[5];
    double given[2] = {0, 0};
    switch (caseCode) {
    case k2Circles:
        if (masters.GetCount() < 3)
            return 0;
        CircleOfMaster(masters, 0, points[0], given[0]);
        CircleOfMaster(masters, 1, points[1], given[1]);
        points[2] = q;
        break;
    case kLineCircle:
        if (masters.GetCount() < 3 || !FirstMasterSide(masters, params, points))
            return 0;
        CircleOfMaster(masters, 1, points[2], given[0]);
        points[3] = q;
        break;
    // No master count is required here, since both pairs may name sides of one polygon.
    case k2Lines:
        if (!SideOfPair(masters, params, 1, points) || !SideOfPair(masters, params, 3, points + 2))
            return 0;
        points[4] = q;
        break;
    default:
        return 0;
    }
    return CirclesTangentByCaseCode(caseCode, points, given, centres, radii);
}
