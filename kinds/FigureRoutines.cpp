/*
 * Moves one point of a quadrangle or of a cyclic or conic polygon to where the mouse has dragged
 * it, and enters the figure drags in the routine tables.
 */
#include "kinds/FigureRoutines.h"

#include "core/KindIds.h"
#include "figures/Poly.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"

CMyObj* DragQuadrangle(CMyObj* obj, int pointIndex, const Ccmplx* point, int /*keyFlags*/, int /*component*/)
{
    if (obj != nullptr && point != nullptr)
        obj->SetPoint(pointIndex, *point);
    return obj;
}

CMyObj* DragCyclicPoly(CMyObj* obj, int pointIndex, const Ccmplx* point, int /*keyFlags*/, int /*component*/)
{
    // An object of another class fails the cast and is left as it was, like a call without a
    // point; obj goes back to the caller in either case.
    if (auto* polygon = dynamic_cast<CCyclicPoly*>(obj); polygon != nullptr && point != nullptr)
        polygon->SetVertex(pointIndex, *point);
    return obj;
}

CMyObj* DragConicPoly(CMyObj* obj, int pointIndex, const Ccmplx* point, int /*keyFlags*/, int /*component*/)
{
    if (auto* polygon = dynamic_cast<CConicPoly*>(obj); polygon != nullptr && point != nullptr)
        polygon->SetVertex(pointIndex, *point);
    return obj;
}

void RegisterFigureRoutines() { KVL_FIGURE_ROUTINES(KVL_BIND_ROUTINE) }
