/*
 * Recomputes figures from the numbers that lists hold: a shape enlarged or turned by a number, a
 * point placed at two coordinates, and a triangle built from three sides or angles. The inputs
 * come from the figure's dependency record, where the order of the masters gives each its role and
 * parameter 0 can choose the operation or the triangle case. Results are written into the existing
 * figure, and its extent is renewed after its points change. Input that cannot give a figure
 * leaves the old one standing.
 */
#include "textobjects/ListShapes.h"

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxElementary.h"
#include "core/CmplxPointArrays.h"
#include "figures/Angle.h"
#include "figures/Arc.h"
#include "figures/Point.h"
#include "figures/RegularPoly.h"
#include "figures/TriangleSolver.h"
#include "objects/DepData.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "textobjects/MyList.h"

#include <algorithm>
#include <cmath>

namespace {

const CDepData* ListShapeRecord(const CMyObj* obj)
{
    return obj != nullptr && obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
}

bool IsAdditiveNumberOperation(int op) { return op == kAddition || op == kDifference; }

void ApplyNumberToAngle(const double& v, CMyObj* shape, CMyObj* result, int op)
{
    auto* from = dynamic_cast<CAngle*>(shape);
    auto* to = dynamic_cast<CAngle*>(result);
    if (from == nullptr || to == nullptr || shape->GetPointCount(0) < 3 || result->GetPointCount(0) < 3)
        return;
    // A difference arrives with v already negated by ApplyNumberToShape, so one sum serves both.
    // From an angle of 0.5, v = 0.2 gives 0.7 when added and 0.1 as a factor.
    const double b = IsAdditiveNumberOperation(op) ? from->GetAngle() + v : from->GetAngle() * v;
    const Ccmplx p0 = shape->GetPoint(0, 0);
    const Ccmplx p1 = shape->GetPoint(1, 0);
    Ccmplx* pts = result->GetPoints(0);
    pts[0] = p0;
    pts[1] = p1;
    // Point 1 is the vertex. The second side is the first one turned by b, so it takes the first
    // side's length and not that of the old second side.
    pts[2] = p0.RotateAbout(p1, b);
    to->m_angle = b;
    // A fixed angle keeps its opening through its own constraint: it must be
    // the new opening, or the next update turns the side back.
    if (auto* fixed = dynamic_cast<CAngleFixed*>(result))
        fixed->m_fixedAngle = b;
}

void ApplyNumberToArc(const double& v, CMyObj* shape, CMyObj* result)
{
    auto* arc = dynamic_cast<CArcObj*>(result);
    if (arc == nullptr || shape->GetPointCount(0) < 2)
        return;
    const auto* fromArc = dynamic_cast<const CArcObj*>(shape);
    // A shape that is no arc, such as a circle, counts as a full turn.
    const double b = fromArc != nullptr ? fromArc->m_angle : 2 * kPi;
    const Ccmplx c = shape->GetPoint(0, 0);
    const Ccmplx s = shape->GetPoint(1, 0);
    // The arc is given by the direction of its middle, hence the division by 2: half of a full
    // circle has b * v = pi, and its middle lies a quarter turn from the start.
    arc->SetByMiddleDirection(c, s, s.RotateAbout(c, b * v / 2));
}

// Scales points 1 and up about point 0 of the result, which ApplyNumberToShapeCopy must have set
// before. With v = 2, a point 3 to the right of it goes to 6.
void ScaleShapePoints(const double& v, CMyObj* shape, CMyObj* result)
{
    const int n = std::min(shape->GetPointCount(0), result->GetPointCount(0));
    if (n < 2)
        return;
    Ccmplx* pts = result->GetPoints(0);
    auto* regular = dynamic_cast<CRegPoly*>(result);
    for (int i = 1; i < n; ++i) {
        Homothety(pts[i], shape->GetPoint(i, 0), pts[0], v);
        if (regular != nullptr)
            regular->UpdateCentre();
    }
}

} // namespace

// The first master gives the number and the last one the shape. Differences become sums, and
// division and percent become factors, so the functions below need only add or multiply: dividing
// by 4 passes 0.25, and 50 percent passes 0.5.
void ApplyNumberToShape(CDepData* rec, CMyObj* result)
{
    if (rec == nullptr || result == nullptr || rec->m_masters.GetCount() < 2)
        return;
    double v = ListValueZero(rec->m_masters.GetHead());
    CMyObj* shape = rec->m_masters.GetTail();
    const int op = rec->GetParamInt(0);
    if (IsAdditiveNumberOperation(op)) {
        if (IsZero(v))
            return;
        if (op == kDifference)
            v = -v;
        if (result->m_kind == kSegment)
            ScaleSegmentByNumber(v, shape, result);
        else
            ApplyNumberToShapeCopy(v, shape, result, op);
        return;
    }
    if (op == kDivision) {
        if (IsZero(v))
            return;
        v = 1 / v;
    } else if (op == kPercent) {
        v *= 0.01;
    }
    // A factor of zero would draw the whole figure together into its first point, so the result is
    // left as it is.
    if (!IsZero(v))
        ApplyNumberToShapeCopy(v, shape, result, op);
}

// Adds v to the length, despite the name, keeping the first end and the direction. From (0,0) to
// (3,4) the length is 5; v = 5 moves the second end to (6,8), and a negative v shortens.
void ScaleSegmentByNumber(const double& v, CMyObj* shape, CMyObj* result)
{
    if (shape == nullptr || result == nullptr || shape->GetPointCount(0) < 2 || result->GetPointCount(0) < 2)
        return;
    const Ccmplx p0 = shape->GetPoint(0, 0);
    const Ccmplx p1 = shape->GetPoint(1, 0);
    const double length = p0.Distance(p1);
    // Without a length there is no direction to extend in, and the division below would fail.
    if (IsBelowEps(length))
        return;
    Ccmplx* pts = result->GetPoints(0);
    pts[0] = p0;
    pts[1] = p1 + (v / length) * (p1 - p0);
    result->RecalcExtent();
}

void ApplyNumberToShapeCopy(const double& v, CMyObj* shape, CMyObj* result, int op)
{
    if (shape == nullptr || result == nullptr || shape->GetPointCount(0) < 1 || result->GetPointCount(0) < 1)
        return;
    // Has to come first, as ScaleShapePoints takes this point of the result as its centre.
    result->GetPoints(0)[0] = shape->GetPoint(0, 0);
    if (result->m_kind == kAngle || result->m_kind == kFixAngle) {
        ApplyNumberToAngle(v, shape, result, op);
    } else if (result->m_kind == kCircle) {
        if (result->GetPointCount(0) >= 2)
            result->GetPoints(0)[1] = shape->GetPoint(0, 0) + Ccmplx(v, 0);
    } else if (dynamic_cast<CArcObj*>(result) != nullptr) {
        ApplyNumberToArc(v, shape, result);
    } else {
        ScaleShapePoints(v, shape, result);
    }
    result->RecalcExtent();
}

// The last list decides the reading: shown in degrees it is a polar angle, otherwise the second
// coordinate.
void MovePointToListCoordinates(CMyObj* point)
{
    const CDepData* rec = ListShapeRecord(point);
    if (rec == nullptr || rec->m_masters.IsEmpty())
        return;
    // The values as they are, complex ones too: (a, b) is a + ib and the
    // polar a (cos b, sin b) is a e^(ib), which for real values are the
    // point at those coordinates, and no value is cut to its modulus.
    const Ccmplx a = ListComplexValueZero(rec->m_masters.GetHead());
    const auto* last = dynamic_cast<const CMyList*>(rec->m_masters.GetTail());
    const Ccmplx b = ListComplexValueZero(last);
    const bool polar = last != nullptr && last->m_dms != 0;
    const Ccmplx i(0, 1);
    if (polar) {
        // e^(ib) = e^(-Im b) (cos Re b, sin Re b).
        const double r = std::exp(-b.y);
        // For a real b, r is 1: a = 2 and b = pi/2 give (0,2).
        CPointObj::MoveTo(point, a * Ccmplx(r * std::cos(b.x), r * std::sin(b.x)));
    } else {
        // Real values 3 and 4 give the point (3,4).
        CPointObj::MoveTo(point, a + i * b);
    }
}

// Names the case by which lists show degrees, in order. The third list matters only after an angle
// and a side; two sides at the start give kSSS whatever follows.
int TriangleListsCode(CMyObj* const lists[3])
{
    const auto isAngle = [](const CMyObj* obj) {
        const auto* list = dynamic_cast<const CMyList*>(obj);
        return list != nullptr && list->m_dms != 0;
    };
    if (!isAngle(lists[0]))
        return isAngle(lists[1]) ? kSAS : kSSS;
    if (isAngle(lists[1]))
        return kAAA;
    return isAngle(lists[2]) ? kASA : kASS;
}

void UpdateTriangleFromLists(CMyObj* triangle)
{
    const CDepData* record = ListShapeRecord(triangle);
    Ccmplx* v = triangle != nullptr ? triangle->GetPoints(0) : nullptr;
    if (record == nullptr || v == nullptr || triangle->GetPointCount(0) < 3 || record->m_masters.GetCount() < 3)
        return;
    CMyObj* const lists[3] = {record->m_masters.GetAt(record->m_masters.FindIndex(0)),
                              record->m_masters.GetAt(record->m_masters.FindIndex(1)),
                              record->m_masters.GetAt(record->m_masters.FindIndex(2))};
    const double s0 = ListValueZero(lists[0]);
    const double s1 = ListValueZero(lists[1]);
    const double s2 = ListValueZero(lists[2]);
    int code = record->GetParamInt(0);
    // A record without a case of its own (a damaged file) takes the case of
    // its lists.
    if (code < kAAA || code > kSSS)
        code = TriangleListsCode(lists);
    struct SolverInput {
        int solverCase;
        double e1, e2, e3;
    };
    // The case -1 remains for a code that the switch does not handle, and is turned down below.
    SolverInput in{-1, s0, s1, s2};
    switch (code) {
    case kAAA: in = {4, s0, s1, s2}; break;
    // The solver takes the side before its two angles here, and for kSAS both sides before the
    // angle, so the lists are reordered.
    case kASA: in = {2, s1, s0, s2}; break;
    case kASS: in = {3, s0, s1, s2}; break;
    case kSAS: in = {1, s0, s2, s1}; break;
    case kSSS: in = {0, s0, s1, s2}; break;
    default: break;
    }
    const CTriangleElms solved(in.e1, in.e2, in.e3, in.solverCase);
    if (in.solverCase < 0 || solved.m_solutionCount < 1 || !IsFinitePoint(solved.m_pts[0]) ||
        !IsFinitePoint(solved.m_pts[1]) || !IsFinitePoint(solved.m_pts[2])) {
        // Impossible measures, such as sides 1, 1 and 5, end here with a beep, and the triangle
        // keeps its last points.
        MessageBeep(0);
        return;
    }
    const Ccmplx a = v[0];
    const Ccmplx& as = solved.m_pts[0];
    // The solved triangle has a position of its own. It is moved so that its first vertex falls on
    // the present one, then turned so that its first side keeps the present direction: a side now
    // at 90 degrees and solved at 0 gives a turn of 90.
    const double turn = (v[1] - a).Arg() - (solved.m_pts[1] - as).Arg();
    Ccmplx placed[3];
    TranslateRotatePoints(solved.m_pts, placed, 3, a - as, a, turn);
    triangle->SetPoints(placed, 3);
    triangle->RecalcExtent();
}
