/*
 * Grows a repaint rectangle by a moved object and its recomputed dependants; an object without a
 * scheme adds no dependants' area.
 */
#include "view/ObjectBounds.h"

#include "objects/Scheme.h"

void AddDependantsArea(CMyObj* obj, CRect* area)
{
    if (obj->m_scheme == nullptr)
        return;
    CRect dependants(0, 0, 0, 0);
    obj->m_scheme->UpdateDependents(&dependants, obj);
    area->UnionRect(*area, dependants);
}

void AddMovedArea(CMyObj* moved, CRect* area)
{
    moved->RecalcExtent();
    area->UnionRect(*area, BoundsOf(moved));
    AddDependantsArea(moved, area);
}
