/*
 * Keeps free triangles and quadrilaterals in shape while their bound vertices follow other points,
 * and provides the vertex copy that drag routines work on. An update copies the bound points from
 * the record and then has the object re-impose its constraint. Drags edit a CVertexEdit and write
 * it back through Commit.
 */
#include "kinds/ShapeRules.h"

#include <cmath>

#include "core/Tolerance.h"
#include "core/CmplxQuad.h"
#include "figures/FrameCoords.h"
#include "kinds/RoutineFrame.h"
#include "objects/DepData.h"
#include "objects/KindRoutines.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"

namespace {


} // namespace

void CopyPointBindings(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr)
        return;
    Ccmplx* points = obj->GetPoints(0);
    const int count = obj->GetPointCount(0);
    if (points == nullptr)
        return;
    // Steps over whole triples only: with seven parameters k takes 0 and 3, and the seventh is
    // ignored.
    for (int k = 0; k + 2 < record->m_params.GetCount(); k += 3)
        record->CopyMasterPoint(k, points, count);
}

CMyObj* ShapeOnSide(int kind, CMyObj* side, const Ccmplx* click, int keyFlags)
{
    CMyObj* shape = CreateObjectOfKind(kind, click, keyFlags);
    if (shape == nullptr)
        return nullptr;
    // side must not be null. The base is set before the drag routine runs, since that routine is
    // asked to move vertex 2 of a figure already standing on it.
    const Ccmplx ab[2] = {side->GetPoint(0, 0), side->GetPoint(1, 0)};
    shape->SetPoints(ab, 2);
    if (const DragFunction drag = LookupDragFunction(kind))
        if (CMyObj* placed = drag(shape, 2, click, keyFlags, 0))
            shape = placed;
    shape->RecalcExtent();
    return shape;
}

CMyObj* UpdateConstrainedShape(CMyObj* obj, int freeVertices)
{
    if (obj == nullptr)
        return obj;
    const Ccmplx* v = obj->GetPoints(0);
    const int n = freeVertices > 1 ? 2 : 1;
    if (v == nullptr || obj->GetPointCount(0) < 2 + n) {
        CopyPointBindings(obj);
        obj->RecalcExtent();
        return obj;
    }
    const Ccmplx base[2] = {v[0], v[1]};
    // Measured on a base of no length, every vertex would land on A and the
    // figure could never open again.
    const bool measurable = !PointsCoincide(base[0], base[1]);
    double values[4] = {0, 0, 0, 0};
    // Vertex 2 fills values 0 and 1, vertex 3 values 2 and 3. This must precede the copying of the
    // bindings, which would overwrite the base that the free vertices are measured against.
    for (int k = 0; measurable && k < n; ++k)
        ProjectionParameter(base, v[2 + k], &values[2 * k], &values[2 * k + 1]);
    CopyPointBindings(obj);
    // Nor is a shape rebuilt over a base that has closed: the vertices not
    // bound keep their places until it opens again.
    const Ccmplx* moved = obj->GetPoints(0);
    if (measurable && !PointsCoincide(moved[0], moved[1]))
        obj->ApplyConstraint(values, 2 * n);
    obj->RecalcExtent();
    return obj;
}

CMyObj* UpdateFixAngle(CMyObj* obj) { return UpdateConstrainedShape(obj, 1); }

CMyObj* UpdateTrapezium(CMyObj* obj) { return UpdateConstrainedShape(obj, 2); }

CMyObj* UpdateCirQuadrangle(CMyObj* obj)
{
    if (obj == nullptr)
        return obj;
    CopyPointBindings(obj);
    obj->ApplyConstraint(nullptr, 0);
    obj->RecalcExtent();
    return obj;
}

// --- Vertex edits ------------------------------------------------------------------

CVertexEdit::CVertexEdit(CMyObj* obj, int n)
{
    // On refusal m_count stays 0, which is what Valid tests. The limit of 4 is the size of m_v.
    if (obj == nullptr || n < 1 || n > 4 || obj->GetPointCount(0) < n || obj->GetPoints(0) == nullptr)
        return;
    m_obj = obj;
    m_count = n;
    const Ccmplx* v = obj->GetPoints(0);
    for (int i = 0; i < n; ++i)
        m_v[i] = v[i];
}

int CVertexEdit::Wrap(int i) const
{
    if (m_count < 1)
        return 0;
    // The remainder of a negative number is negative in C++: with four vertices, -1 gives -1 and
    // is raised to 3.
    const int r = i % m_count;
    return r < 0 ? r + m_count : r;
}

bool CVertexEdit::Commit()
{
    if (m_obj == nullptr)
        return false;
    // All vertices are tested before the first is written, so a refused edit never leaves the
    // figure half changed.
    for (int i = 0; i < m_count; ++i)
        if (!IsFinitePoint(m_v[i]))
            return false;
    for (int i = 0; i < m_count; ++i)
        m_obj->SetPoint(i, m_v[i]);
    return true;
}

void SpiralMoveGuarded(Ccmplx v[4], const Ccmplx& p, int i)
{
    const int k = ((i % 4) + 4) % 4;
    // The opposite vertex is the centre: i = -1 gives k = 3 and centre v[1].
    const Ccmplx& centre = v[(k + 2) % 4];
    if (PointsCoincide(v[k], centre) || PointsCoincide(p, centre))
        return;
    SpiralMoveQuadVertex(v, p, k);
}
