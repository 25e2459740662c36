/*
 * Builds triangles and the figures derived from them. The group methods copy the vertices, compute
 * one foot per vertex and hand both arrays to the group, with foot k on the side line opposite
 * vertex k. The fixed triangle also carries two angles that may still be unset; storing, program
 * text and placing first go through ResolveAngles, which takes them from the vertices or falls
 * back to equilateral ones. Once set, the angles win over the vertices.
 */
#include "figures/Triangle.h"

#include <cmath>
#include <new>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxElementary.h"
#include "core/CmplxTriangle.h"
#include "figures/FrameCoords.h"
#include "objects/GroupObj.h"
#include "platform/Archive.h"
#include "figures/CopyOfKind.h"

IMPLEMENT_SERIAL(CTria, CPolyClos, 0)
IMPLEMENT_SERIAL(CTriaOr, CTria, 0)
IMPLEMENT_SERIAL(CTriaIso, CTria, 0)
IMPLEMENT_SERIAL(CFixTria, CTria, 0)

double CFixTria::s_presetAngles[2] = {1.0471975511965976, 1.0471975511965976};

namespace {


// The triangle's three vertices, false when it has fewer.
bool Vertices(CMyObj* obj, Ccmplx out[3])
{
    // The points are copied out, so callers can work on them without touching the object.
    const Ccmplx* p = obj != nullptr ? obj->GetPoints(0) : nullptr;
    if (p == nullptr || obj->GetPointCount(0) < 3)
        return false;
    out[0] = p[0];
    out[1] = p[1];
    out[2] = p[2];
    return true;
}

// from + t (to - from).
Ccmplx Along(const Ccmplx& from, const Ccmplx& to, double t) { return from + t * (to - from); }

} // namespace

// --- The plain triangle -------------------------------------------------------------

CMyObj* CTria::Clone() const { return CopyOfKind(*this, OwnKind()); }

// Clone hands this kind to CopyOfKind, so a derived triangle with a kind of its own has to
// override it.
int CTria::OwnKind() const { return kTriangle; }

void CTria::SetAllPoints(const Ccmplx& p) { SetAllPointsN(p, 3); }

void CTria::ApplyConstraint(const double* values, int count)
{
    if (values == nullptr || count < 2 || m_count < 3)
        return;
    const Ccmplx ab[2] = {m_pts[0], m_pts[1]};
    Ccmplx c;
    // With A = (0, 0), B = (2, 0) and values 0.5 and 1, C becomes (1, 2). A result that is not
    // finite leaves the old C.
    PointFromParameter(ab, values[0], values[1], &c);
    if (IsFinitePoint(c))
        m_pts[2] = c;
}

void CTria::SetGroupToBisectors(CGroupObj* group)
{
    Ccmplx v[3];
    if (group == nullptr || !Vertices(this, v))
        return;
    // Each length is named after the opposite vertex. The bisector from A divides BC in the ratio
    // c : b, so with c = 3 and b = 4 its foot lies 3/7 of the way from B to C.
    const double a = v[1].Distance(v[2]);
    const double b = v[2].Distance(v[0]);
    const double c = v[0].Distance(v[1]);
    // A side of no length leaves its vertex's foot at the vertex beside it.
    const auto ratio = [](double x, double y) { return x + y > 0 ? x / (x + y) : 0.0; };
    const Ccmplx feet[3] = {Along(v[1], v[2], ratio(c, b)), Along(v[2], v[0], ratio(a, c)),
                            Along(v[0], v[1], ratio(b, a))};
    group->SetMembersSegments(v, feet, 3);
}

void CTria::SetGroupToAltitudes(CGroupObj* group)
{
    Ccmplx v[3];
    if (group == nullptr || !Vertices(this, v))
        return;
    Ccmplx feet[3];
    for (int k = 0; k < 3; ++k) {
        // The other two vertices in cyclic order: for k = 2 they are 0 and 1. The foot is taken on
        // the whole side line, so in an obtuse triangle it can fall outside the side.
        const Ccmplx& p = v[(k + 1) % 3];
        const Ccmplx& q = v[(k + 2) % 3];
        // Coinciding ends give no line to project on, so the foot is put at their common place.
        if (PointsCoincide(p, q))
            feet[k] = p;
        else
            ProjectOnLine(feet[k], v[k], p, q);
    }
    group->SetMembersSegments(v, feet, 3);
}

void CTria::SetGroupToMedians(CGroupObj* group)
{
    Ccmplx v[3];
    if (group == nullptr || !Vertices(this, v))
        return;
    const Ccmplx feet[3] = {0.5 * (v[1] + v[2]), 0.5 * (v[2] + v[0]), 0.5 * (v[0] + v[1])};
    group->SetMembersSegments(v, feet, 3);
}

void CTria::SetToDiagonalTriangle(CMyObj* first, CMyObj* second)
{
    if (first == nullptr || second == nullptr || first->GetPointCount(0) < 2 || second->GetPointCount(0) < 2 ||
        m_count < 3)
        return;
    const Ccmplx* p = first->GetPoints(0);
    const Ccmplx* q = second->GetPoints(0);
    // P0 as the centre, P1, Q0, Q1 as the triangle.
    const Ccmplx record[4] = {p[0], p[1], q[0], q[1]};
    Ccmplx diagonal[3];
    // The lines from P0 through the other three points meet the opposite sides in the diagonal
    // points. All three must exist and be finite before any vertex is replaced.
    if (CevianFeet(record, diagonal) != 3 || !IsFinitePoint(diagonal[0]) || !IsFinitePoint(diagonal[1]) ||
        !IsFinitePoint(diagonal[2]))
        return;
    SetPoints(diagonal, 3);
    RecalcExtent();
}

CMyObj* CTriaOr::Clone() const { return CopyOfKind(*this, OwnKind()); }

int CTriaOr::OwnKind() const { return kOrTriangle; }

CMyObj* CTriaIso::Clone() const { return CopyOfKind(*this, OwnKind()); }

int CTriaIso::OwnKind() const { return kIsTriangle; }

// --- The triangle of two angles ---------------------------------------------------

void CFixTria::Serialize(CArchive& ar)
{
    CTria::Serialize(ar);
    if (ar.IsStoring()) {
        // Resolved first so that numbers are written even if nothing has set the angles. Storing
        // can therefore change the object.
        ResolveAngles();
        ar << m_angleA << m_angleB;
    } else {
        ar >> m_angleA >> m_angleB;
    }
}

CMyObj* CFixTria::Clone() const { return CopyOfKind(*this, OwnKind()); }

int CFixTria::OwnKind() const { return kFixTriangle; }

void CFixTria::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    CTria::WriteCode(writer, name, text);
    ResolveAngles();
    text.AppendFormat("  ObjectParameters( %.*f, %.*f );\r\n", 10, m_angleA, 10, m_angleB);
}

void CFixTria::SetParameters(CVec<CVnt>& values)
{
    // The two values the program text writes, angle A first.
    if (values.GetCount() < 2)
        return;
    const double a = values[0].GetReal();
    const double b = values[1].GetReal();
    // Both values are taken or neither, so one bad number cannot leave a mixed pair.
    if (std::isfinite(a) && std::isfinite(b))
        SetAngles(a, b);
}

void CFixTria::SetAngles(double angleA, double angleB)
{
    m_angleA = angleA;
    m_angleB = angleB;
}

bool CFixTria::TakeAnglesIfUnset()
{
    // Angles already set are kept whatever the vertices are now; one unset angle makes both be
    // measured again.
    if (std::isfinite(m_angleA) && std::isfinite(m_angleB))
        return true;
    Ccmplx v[3];
    if (!Vertices(this, v) || PointsCoincide(v[0], v[1]) || PointsCoincide(v[0], v[2]) || PointsCoincide(v[1], v[2]))
        return false;
    const double a = OrientedAngle(v[0], v[1], v[2], true);
    // The sign is turned because the angle at B counts clockwise, matching PlaceFromAngles, which
    // turns by -m_angleB there.
    const double b = -OrientedAngle(v[1], v[0], v[2], true);
    // Collinear vertices give no triangle to keep.
    if (!std::isfinite(a) || !std::isfinite(b) || IsBelowEps(std::fabs(std::sin(a))) ||
        IsBelowEps(std::fabs(std::sin(b))))
        return false;
    SetAngles(a, b);
    return true;
}

void CFixTria::ResolveAngles()
{
    constexpr double kEquilateral = 1.0471975511965976;
    if (!TakeAnglesIfUnset())
        SetAngles(kEquilateral, kEquilateral);
}

bool CFixTria::PlaceFromAngles()
{
    if (m_count < 3)
        return false;
    ResolveAngles();
    const Ccmplx a = m_pts[0];
    // Only A keeps its place; the short base fixes a size, and the angles fix the shape. With both
    // at pi/3, C lands near A + (0.005, 0.00866).
    const Ccmplx b = a + Ccmplx(0.01, 0);
    // B is stored before C is known, so a false result leaves the new B beside the old C.
    m_pts[1] = b;
    // Each side line runs through its vertex and the other end of the base turned about it. Two
    // right angles make the lines parallel, and no C exists.
    const Ccmplx sideA[2] = {a, b.RotateAbout(a, m_angleA)};
    const Ccmplx sideB[2] = {b, a.RotateAbout(b, -m_angleB)};
    Ccmplx c;
    if (!IntersectLines(sideA, sideB, c) || !IsFinitePoint(c))
        return false;
    m_pts[2] = c;
    return true;
}

// --- Shapes of triangles ---------------------------------------------------------------

CMyObj* CreateTriangleFromShape(CMyObj* shape) { return CreateOfKindFrom(kTriangle, shape); }

bool IsTriangleShape(CMyObj* obj)
{
    if (obj == nullptr)
        return false;
    // The range test relies on the triangle kinds having consecutive numbers, from kTriangle to
    // kFixTriangle.
    if (obj->m_kind >= kTriangle && obj->m_kind <= kFixTriangle)
        return true;
    return obj->m_kind == kRegPolygon && obj->GetPointCount(0) == 3;
}
