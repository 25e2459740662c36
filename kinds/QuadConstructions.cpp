#include "kinds/QuadConstructions.h"

#include <cmath>
#include <utility>

#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/Tolerance.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxElementary.h"
#include "core/CmplxQuad.h"
#include "kinds/ShapeRules.h"
#include "kinds/ToolPicks.h"
#include "objects/DrawingBase.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "platform/KeyState.h"

namespace {

bool IsF2Held() { return IsKeyHeld(FunctionKeyCode(2)); }

// Weighed by the angle of the two sides, as the line intersections are: a
// bound on the bare cross product would take every pair of sides of a small
// figure as parallel and refuse its Shift drags.
bool Parallel(const Ccmplx& u, const Ccmplx& w) { return IsNegligibleCross(Cross(u, w), Dot(u, u), Dot(w, w)); }

CRect BoundsOf(CMyObj* obj)
{
    CRect r(0, 0, 0, 0);
    obj->GetBoundingRect(&r);
    return r;
}

// Vertex i to p, the pair partner (0 and 1, 2 and 3) along its leg so that
// AB and CD stay parallel; nothing when a leg runs along the paired sides.
void MoveTrapeziumPair(Ccmplx v[4], const Ccmplx& p, int i)
{
    const int partner = i % 2 == 1 ? i - 1 : i + 1;
    const Ccmplx leg = v[partner] - v[(i + 2) % 4];
    const Ccmplx along = v[(partner + 2) % 4] - v[(i + 2) % 4];
    if (PointsCoincide(v[partner], v[(i + 2) % 4]) || Parallel(leg, along))
        return;
    MoveParallelogramPair(v, p, i);
}

} // namespace

// --- Builds -------------------------------------------------------------------------

CMyObj* BuildParallelogram(int kind, const Ccmplx* click, int keyFlags)
{
    CStagePicks* first = GetCurrentToolStagePicks(0);
    CMyObj* side = first != nullptr ? first->m_object : nullptr;
    if (click == nullptr || side == nullptr || !first->IsInDocument(side) || side->GetPointCount(0) < 2)
        return nullptr;
    CMyObj* quad = ShapeOnSide(SubstituteKind(kind, keyFlags), side, click, keyFlags);
    if (quad == nullptr)
        return nullptr;
    CRect dirty = BoundsOf(side);
    CDrawingBase* doc = side->m_doc;
    doc->DeleteObject(side);
    dirty.UnionRect(dirty, BoundsOf(quad));
    doc->InvalidateInViews(dirty, TRUE);
    return quad;
}

CMyObj* BuildScreenRect(int kind, const Ccmplx* click, int keyFlags)
{
    if (click == nullptr)
        return nullptr;
    CMyObj* rect = CreateObjectOfKind(kind, click, keyFlags);
    if (rect == nullptr)
        return nullptr;
    DragScreenRect(rect, 2, click, keyFlags, 0);
    rect->RecalcExtent();
    rect->Update(false);
    return rect;
}

// --- Drags ----------------------------------------------------------------------------

namespace {

// With Ctrl the spiral move, else rule(v, i) moves vertex i to the mouse
// (false: the move is refused).
template <class Rule>
CMyObj* DragQuadByRule(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, Rule rule)
{
    return DragVertices(obj, 4, pointIndex, mouse, [&](CVertexEdit& v, int i) {
        if ((keyFlags & kCtrlFlag) == 0)
            return rule(v, i);
        SpiralMoveGuarded(v.Data(), *mouse, i);
        return true;
    });
}

} // namespace

CMyObj* DragCirQuadrangle(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int /*component*/)
{
    return DragVertices(obj, 4, pointIndex, mouse, [&](CVertexEdit& v, int i) {
        if ((keyFlags & kCtrlFlag) != 0)
            SpiralMoveGuarded(v.Data(), *mouse, i);
        FixCyclicQuadVertex(v.Data(), *mouse, i);
        return true;
    });
}

CMyObj* DragBicircular(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int /*component*/)
{
    return DragQuadByRule(obj, pointIndex, mouse, keyFlags, [&](CVertexEdit& v, int i) {
        MoveQuadVertexByRule(v.Data(), *mouse, i);
        return true;
    });
}

CMyObj* DragCyclic(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int /*component*/)
{
    return DragQuadByRule(obj, pointIndex, mouse, keyFlags, [&](CVertexEdit& v, int i) {
        // The harmonic rule needs its middle point apart from the mouse and
        // from the midpoint of the other two.
        const Ccmplx& a = v[i + 2];
        const Ccmplx& b = v[i + 3];
        if (PointsCoincide(b, *mouse) || PointsCoincide(b, 0.5 * (a + *mouse)))
            return false;
        MoveQuadVertexByRule2(v.Data(), *mouse, i);
        return true;
    });
}

CMyObj* DragTrapezium(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int /*component*/)
{
    return DragQuadByRule(obj, pointIndex, mouse, keyFlags, [&](CVertexEdit& v, int i) {
        MoveTrapeziumPair(v.Data(), *mouse, i);
        return true;
    });
}

CMyObj* DragIsoTrapezium(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int /*component*/)
{
    return DragQuadByRule(obj, pointIndex, mouse, keyFlags, [&](CVertexEdit& v, int i) {
        // The axis of symmetry as it was before the move.
        if (PointsCoincide(v[0], v[1]))
            return false;
        const Ccmplx m = 0.5 * (v[0] + v[1]);
        const Ccmplx axis = m + (v[1] - v[0]).MulI();
        const int partner = i ^ 1;
        v[i] = *mouse;
        ReflectInLine(v[partner], *mouse, m, axis);
        return true;
    });
}

CMyObj* DragParallelogram(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component)
{
    // The tool made a rectangle when Ctrl was held at its build: the rest of
    // the drag keeps it a rectangle.
    if (obj != nullptr && obj->m_kind == kRect)
        return DragRect(obj, pointIndex, mouse, keyFlags, component);
    return DragVertices(obj, 4, pointIndex, mouse, [&](CVertexEdit& v, int i) {
        if ((keyFlags & kShiftFlag) != 0 && !PointsCoincide(v[2], v[3])) {
            if (Parallel(v[i + 1] - v[i + 2], v[i + 3] - v[i + 2]))
                return false;
            MoveParallelogramVertex(v.Data(), *mouse, i);
        } else if (IsF2Held()) {
            SpiralMoveGuarded(v.Data(), *mouse, i);
        } else {
            MoveParallelogramVertexTranslate(v.Data(), *mouse, i);
        }
        return true;
    });
}

CMyObj* DragRect(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int /*component*/)
{
    return DragVertices(obj, 4, pointIndex, mouse, [&](CVertexEdit& v, int i) {
        const bool sided = !PointsCoincide(v[2], v[3]);
        if (IsF2Held() && sided) {
            SpiralMoveGuarded(v.Data(), *mouse, i);
        } else if ((keyFlags & kShiftFlag) != 0 && sided) {
            if (Parallel(v[i + 1] - v[i + 2], v[i + 3] - v[i + 2]))
                return false;
            MoveParallelogramVertex(v.Data(), *mouse, i);
        } else {
            if (PointsCoincide(v[i + 2], v[i + 3]))
                return false; // no side to stand on
            MoveRectangleSide(v.Data(), *mouse, i);
        }
        return true;
    });
}

CMyObj* DragRhombus(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int /*component*/)
{
    return DragVertices(obj, 4, pointIndex, mouse, [&](CVertexEdit& v, int i) {
        const Ccmplx o = v[i + 2];
        const Ccmplx u = v[i + 1];
        const Ccmplx w = v[i + 3];
        if ((keyFlags & kShiftFlag) != 0) {
            // Along the diagonal through O; the sides keep their directions.
            const Ccmplx mid = 0.5 * (u + w);
            if (PointsCoincide(o, mid) || PointsCoincide(o, u) || PointsCoincide(o, w) || Parallel(u - o, w - o))
                return false;
            Ccmplx p;
            ProjectOnLine(p, *mouse, o, mid);
            v[i] = p;
            ParallelProjection(v[i + 3], p, o, w, u);
            if (PointsCoincide(v[i + 3], o))
                return false;
            ParallelProjection(v[i + 1], p, o, u, v[i + 3]);
        } else if ((keyFlags & kCtrlFlag) != 0) {
            SpiralMoveGuarded(v.Data(), *mouse, i);
        } else {
            Ccmplx x;
            if (PointsCoincide(*mouse, o) || PointsCoincide(o, w) || !IntersectBisectorWithLine(*mouse, o, o, w, x))
                return false;
            v[i] = *mouse;
            v[i + 3] = x;
            ReflectInLine(v[i + 1], x, *mouse, o);
        }
        return true;
    });
}

CMyObj* DragScreenRect(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int /*component*/)
{
    return DragVertices(obj, 4, pointIndex, mouse, [&](CVertexEdit& v, int i) {
        const double tooClose = QuadVertexNearnessBound(v.Data(), i);
        for (int k = 1; k <= 3; ++k)
            if (mouse->Distance(v[i + k]) <= tooClose)
                return false;
        const Ccmplx o = v[i + 2];
        Ccmplx p = *mouse;
        if ((keyFlags & kShiftFlag) != 0 && !PointsCoincide(o, v[i]))
            ProjectOnLine(p, *mouse, o, v[i]);
        v[i] = p;
        Ccmplx h(p.x, o.y);
        Ccmplx vertical(o.x, p.y);
        if (IsZero(v[i + 1].x - o.x))
            std::swap(h, vertical);
        v[i + 1] = h;
        v[i + 3] = vertical;
        return true;
    });
}

void RegisterQuadConstructions()
{
    KVL_QUAD_CONSTRUCTIONS(KVL_BIND_ROUTINE)
}
