#include "figures/Quad.h"

#include <cmath>
#include <new>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxElementary.h"
#include "core/CmplxQuad.h"
#include "figures/FrameCoords.h"
#include "objects/DepData.h"

IMPLEMENT_SERIAL(CQuad, CPolyClos, 0)
IMPLEMENT_SERIAL(CCirQuad, CQuad, 0)
IMPLEMENT_SERIAL(CBicircular, CCirQuad, 0)
IMPLEMENT_SERIAL(CCyclic, CCirQuad, 0)
IMPLEMENT_SERIAL(CTrapez, CQuad, 0)
IMPLEMENT_SERIAL(CIsoTrap, CTrapez, 0)
IMPLEMENT_SERIAL(CPara, CTrapez, 0)
IMPLEMENT_SERIAL(CRecta, CPara, 0)
IMPLEMENT_SERIAL(CRhombus, CPara, 0)
IMPLEMENT_SERIAL(CScrRect, CRecta, 0)

// The copy constructor keeps every member, the kind included.
#define KVL_QUAD_CLONE(Name)                                                                                 \
    CMyObj* Name::Clone() const { return new (std::nothrow) Name(*this); }

KVL_QUAD_CLONE(CQuad)
KVL_QUAD_CLONE(CCirQuad)
KVL_QUAD_CLONE(CBicircular)
KVL_QUAD_CLONE(CCyclic)
KVL_QUAD_CLONE(CTrapez)
KVL_QUAD_CLONE(CIsoTrap)
KVL_QUAD_CLONE(CPara)
KVL_QUAD_CLONE(CRecta)
KVL_QUAD_CLONE(CRhombus)
KVL_QUAD_CLONE(CScrRect)

#undef KVL_QUAD_CLONE

namespace {


// The vertex of parameters (t, d) over the side AB, written only when it is
// a finite point.
void RebuildOverAB(Ccmplx* v, int i, const double& t, const double& d)
{
    const Ccmplx ab[2] = {v[0], v[1]};
    Ccmplx p;
    PointFromParameter(ab, t, d, &p);
    if (IsFinitePoint(p))
        v[i] = p;
}

} // namespace

void CQuad::SetAllPoints(const Ccmplx& p) { SetAllPointsN(p, 4); }

void CCirQuad::ApplyConstraint(const double* /*values*/, int /*count*/)
{
    if (m_count < 4)
        return;
    const Ccmplx d = m_pts[3];
    FixCyclicQuadVertex(m_pts, d, 3);
}

void CBicircular::ApplyConstraint(const double* /*values*/, int /*count*/)
{
    if (m_count < 4)
        return;
    const Ccmplx c = m_pts[2];
    MoveQuadVertexByRule(m_pts, c, 2);
}

void CCyclic::ApplyConstraint(const double* /*values*/, int /*count*/)
{
    if (m_count < 4)
        return;
    // The harmonic vertex of a degenerate figure is no point: it is kept
    // only when it is one.
    Ccmplx v[4] = {m_pts[0], m_pts[1], m_pts[2], m_pts[3]};
    MoveQuadVertexByRule2(v, v[2], 2);
    if (IsFinitePoint(v[3]))
        m_pts[3] = v[3];
}

void CTrapez::ApplyConstraint(const double* values, int count)
{
    if (values == nullptr || count < 4 || m_count < 4)
        return;
    RebuildOverAB(m_pts, 2, values[0], values[1]);
    RebuildOverAB(m_pts, 3, values[2], values[3]);
}

void CIsoTrap::ApplyConstraint(const double* /*values*/, int /*count*/)
{
    if (m_count < 4)
        return;
    const Ccmplx m = 0.5 * (m_pts[0] + m_pts[1]);
    const Ccmplx ab = m_pts[1] - m_pts[0];
    const Ccmplx normal(-ab.y, ab.x);
    if (IsBelowEps(ab.Abs()))
        return; // no bisector of a side without length
    ReflectInLine(m_pts[3], m_pts[2], m, m + normal);
}

void CPara::ApplyConstraint(const double* /*values*/, int /*count*/)
{
    if (m_count < 4)
        return;
    m_pts[3] = m_pts[2] + (m_pts[0] - m_pts[1]);
}

void CRecta::ApplyConstraint(const double* values, int count)
{
    if (values == nullptr || count < 2 || m_count < 4)
        return;
    RebuildOverAB(m_pts, 2, values[0], values[1]);
    m_pts[3] = m_pts[2] + (m_pts[0] - m_pts[1]);
}

void CRhombus::ApplyConstraint(const double* values, int count)
{
    if (values == nullptr || count < 2 || m_count < 4)
        return;
    RebuildOverAB(m_pts, 2, values[0], values[1]);
    ReflectInPoint(m_pts[3], 0.5 * (m_pts[0] + m_pts[2]), m_pts[1]);
}

void CScrRect::ApplyConstraint(const double* /*values*/, int /*count*/)
{
    if (m_count < 4)
        return;
    // B keeps the side of A it lies on, so the vertices keep their order
    // (a rectangle dragged open from a corner has B = (C.x, A.y)).
    const Ccmplx& a = m_pts[0];
    const Ccmplx& c = m_pts[2];
    const bool besideA = std::fabs(m_pts[1].x - a.x) <= std::fabs(m_pts[1].y - a.y);
    m_pts[1] = besideA ? Ccmplx(a.x, c.y) : Ccmplx(c.x, a.y);
    m_pts[3] = besideA ? Ccmplx(c.x, a.y) : Ccmplx(a.x, c.y);
}

CRect* CScrRect::GetBoundingRect(CRect* out)
{
    if (GetDepKind() == kFrame) {
        const CDepData* record = FindOwnRecord();
        CMyObj* text = record != nullptr && !record->m_masters.IsEmpty() ? record->m_masters.GetHead() : nullptr;
        if (text != nullptr && text->m_kind == kText)
            FitToText(text);
    }
    return CRecta::GetBoundingRect(out);
}

void CScrRect::FitToText(CMyObj* text)
{
    if (text == nullptr || m_count < 4)
        return;
    const Ccmplx a = text->m_a;
    const Ccmplx c = a + s_unitFactor * (text->m_b - text->m_a);
    MakeRectCorners(m_pts, a, c);
    RecalcExtent();
}

bool IsQuadrilateralShape(CMyObj* obj)
{
    if (obj == nullptr)
        return false;
    const int kind = obj->m_kind;
    if ((kind >= kQuadrangle && kind <= kCyclic) || (kind >= kTrapezium && kind <= kScreenRect))
        return true;
    return kind == kRegPolygon && obj->GetPointCount(0) == 4;
}
