#include "kinds/TriangleConstructions.h"

#include <cmath>

#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxElementary.h"
#include "core/CmplxPointArrays.h"
#include "figures/FrameCoords.h"
#include "figures/Triangle.h"
#include "figures/TriangleSolver.h"
#include "kinds/Fabric.h"
#include "kinds/RoutineFrame.h"
#include "kinds/ShapeRules.h"
#include "kinds/ToolPicks.h"
#include "kinds/UpdateSubject.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "textobjects/ListShapes.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "core/Cmplx.h"

namespace {


const char kImpossibleAngles[] = "Error ...Triangle from 2 angles: Impossible angle values.";


// An object the factory made that never reached a list of its drawing.
void Discard(CMyObj* obj) { TakeOutOfDrawing(obj); }

// The object the tool's first stage drew, while it is still in the drawing.
CMyObj* FirstStageObject()
{
    CStagePicks* first = GetCurrentToolStagePicks(0);
    if (first == nullptr || first->m_object == nullptr || !first->IsInDocument(first->m_object))
        return nullptr;
    return first->m_object->GetPointCount(0) >= 2 ? first->m_object : nullptr;
}

// (t, d) of point `rebuilt` over the base, then the base moved and the point
// put back at (t, d) over it.
void KeepOverBase(Ccmplx& rebuilt, const Ccmplx oldBase[2], const Ccmplx newBase[2])
{
    double t = 0;
    double d = 0;
    ProjectionParameter(oldBase, rebuilt, &t, &d);
    PointFromParameter(newBase, t, d, &rebuilt);
}

// Vertex i of A, B, C moved to p with C kept over AB (i = 0 or 1).
void MoveBaseKeepingC(CVertexEdit& v, int i, const Ccmplx& p)
{
    const Ccmplx oldBase[2] = {v[0], v[1]};
    v[i] = p;
    const Ccmplx newBase[2] = {v[0], v[1]};
    KeepOverBase(v[2], oldBase, newBase);
}

} // namespace

// --- Builds -------------------------------------------------------------------------

CMyObj* BuildTriangle(int kind, const Ccmplx* click, int keyFlags)
{
    CMyObj* side = FirstStageObject();
    if (click == nullptr || side == nullptr)
        return nullptr;
    CMyObj* triangle = ShapeOnSide(SubstituteKind(kind, keyFlags), side, click, keyFlags);
    if (triangle == nullptr)
        return nullptr;
    triangle->Update(false);
    side->m_doc->DeleteObject(side);
    return triangle;
}

CMyObj* BuildFixTriangle(int kind, const Ccmplx* click, int /*keyFlags*/)
{
    if (click == nullptr)
        return nullptr;
    double a = CFixTria::s_presetAngles[0];
    double b = CFixTria::s_presetAngles[1];
    const double pairs[5][2] = {{kPi / 3, kPi / 6}, {kPi / 6, kPi / 6}, {kPi / 4, kPi / 4},
                                {2 * kPi / 5, 2 * kPi / 5}, {kPi / 3, kPi / 3}};
    for (int key = 2; key <= 6; ++key) {
        if (IsKeyHeld(FunctionKeyCode(key))) {
            a = pairs[key - 2][0];
            b = pairs[key - 2][1];
            break;
        }
    }
    CMyObj* made = CreateObjectOfKind(kind, click, 0);
    auto* triangle = dynamic_cast<CFixTria*>(made);
    if (triangle == nullptr) {
        Discard(made);
        return nullptr;
    }
    triangle->SetAngles(a, b);
    if (!triangle->PlaceFromAngles()) {
        ShowMessage(kImpossibleAngles, MB_OK | MB_ICONEXCLAMATION);
        Discard(triangle);
        return nullptr;
    }
    triangle->RecalcExtent();
    triangle->Update(false);
    return triangle;
}

CMyObj* BuildComplete(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kComplete, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(2, 0) || !fabric.CreateObjects({kTriangle}))
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateComplete(CMyObj* obj)
{
    auto [record, triangle] = SubjectOf<CTria>(obj, 1);
    if (triangle == nullptr)
        return obj;
    triangle->SetToDiagonalTriangle(record->m_masters.GetHead(), record->m_masters.GetTail());
    return obj;
}

CMyObj* BuildTriangle3(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kTriangle3, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(3, 0) || !fabric.CreateObjects({kTriangle}))
        return nullptr;
    fabric.SetResult(0, 0, true);
    CMyObj* const masters[3] = {fabric.GetMaster(0), fabric.GetMaster(1), fabric.GetMaster(2)};
    fabric.AddParam(CVnt::MakeKind(TriangleListsCode(masters)));
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    CMyObj* triangle = fabric.GetCreated(0);
    triangle->SetPoint(0, Ccmplx(0, 0));
    triangle->SetPoint(1, Ccmplx(s_unitFactor, 0));
    return fabric.Finish(0, true, true);
}

CMyObj* UpdateTriangle3(CMyObj* obj)
{
    UpdateTriangleFromLists(obj);
    return obj;
}

// --- Drags ----------------------------------------------------------------------------

CMyObj* DragTriangle(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component)
{
    // The triangle tool drags what its build made with the plain rule; a
    // right or isosceles triangle keeps its own shape for the rest of the drag.
    if (obj != nullptr && obj->m_kind == kOrTriangle)
        return DragOrTriangle(obj, pointIndex, mouse, keyFlags, component);
    if (obj != nullptr && obj->m_kind == kIsTriangle)
        return DragIsTriangle(obj, pointIndex, mouse, keyFlags, component);
    CVertexEdit v(obj, 3);
    if (!v.Valid() || mouse == nullptr)
        return obj;
    const int i = v.Wrap(pointIndex);
    const Ccmplx p = v[i + 1];
    const Ccmplx q = v[i + 2];
    if ((keyFlags & kShiftFlag) != 0) {
        if (PointsCoincide(p, q))
            return obj; // no bisector of a side without length
        ProjectOnPerpendicularBisector(v[i], p, q, *mouse);
    } else if ((keyFlags & kCtrlFlag) != 0) {
        PointOnDiameterCircle(v[i], *mouse, p, q);
    } else {
        v[i] = *mouse;
    }
    v.Commit();
    return obj;
}

namespace {

// Vertex pointIndex of the triangle obj dragged to the mouse: a base vertex
// keeps the apex (MoveBaseKeepingC), the apex is placed by placeApex, which
// leaves the triangle unchanged when it answers false.
template <class Rule>
CMyObj* DragTriangleApexBy(CMyObj* obj, int pointIndex, const Ccmplx* mouse, Rule placeApex)
{
    return DragVertices(obj, 3, pointIndex, mouse, [&](CVertexEdit& v, int i) {
        if (i == 2)
            return placeApex(v);
        MoveBaseKeepingC(v, i, *mouse);
        return true;
    });
}

} // namespace

CMyObj* DragOrTriangle(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int /*keyFlags*/, int /*component*/)
{
    return DragTriangleApexBy(obj, pointIndex, mouse, [&](CVertexEdit& v) {
        PointOnDiameterCircle(v[2], *mouse, v[0], v[1]);
        return true;
    });
}

CMyObj* DragIsTriangle(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int /*keyFlags*/, int /*component*/)
{
    return DragTriangleApexBy(obj, pointIndex, mouse, [&](CVertexEdit& v) {
        if (PointsCoincide(v[0], v[1]))
            return false;
        ProjectOnPerpendicularBisector(v[2], v[0], v[1], *mouse);
        return true;
    });
}

CMyObj* DragFixTriangle(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int /*keyFlags*/, int /*component*/)
{
    auto* fixed = dynamic_cast<CFixTria*>(obj);
    // Angles nothing has given are those of the triangle before it moves.
    if (fixed != nullptr)
        fixed->TakeAnglesIfUnset();
    CVertexEdit v(obj, 3);
    if (!v.Valid() || mouse == nullptr)
        return obj;
    const int i = v.Wrap(pointIndex);
    // The base runs from A to the other vertex that is not rebuilt.
    const int second = i == 2 ? 2 : 1;
    const int rebuilt = i == 2 ? 1 : 2;
    const Ccmplx oldBase[2] = {v[0], v[second]};
    v[i] = *mouse;
    const Ccmplx newBase[2] = {v[0], v[second]};
    KeepOverBase(v[rebuilt], oldBase, newBase);
    if (!v.Commit())
        return obj;
    if (fixed != nullptr && PointsCoincide(obj->GetPoint(0, 0), obj->GetPoint(1, 0)))
        fixed->PlaceFromAngles();
    return obj;
}

void RegisterTriangleConstructions() { KVL_TRIANGLE_CONSTRUCTIONS(KVL_BIND_ROUTINE) }
