#include "kinds/FigureRoutines.h"

#include "core/KindIds.h"
#include "figures/Poly.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"

CMyObj* DragQuadrangle(CMyObj* obj, int pointIndex, const Ccmplx* point, int /*keyFlags*/, int /*component*/)
{
    if (obj != nullptr && point != nullptr)
        obj->SetPoint(pointIndex, *point);
    return obj;
}

CMyObj* DragCyclicPoly(CMyObj* obj, int pointIndex, const Ccmplx* point, int /*keyFlags*/, int /*component*/)
{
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

void RegisterFigureRoutines()
{
    for (int kind : {kPoint, kSegment, kHalfLine, kLine, kPoly, kCircle})
        RegisterBuildFunction(kind, &CreateObjectOfKind);
    for (int kind : {kQuadrangle, kPoly, kCloPoly})
        RegisterDragFunction(kind, &DragQuadrangle);
    RegisterDragFunction(kCyclicPoly, &DragCyclicPoly);
    RegisterDragFunction(kConicPoly, &DragConicPoly);
}
