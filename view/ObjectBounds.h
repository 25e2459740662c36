#pragma once
#include "objects/MyObj.h"
#include "platform/Rect.h"

// An object's bounding rectangle in screen pixels, normalized.
inline CRect BoundsOf(CMyObj* obj)
{
    CRect bounds;
    obj->GetBoundingRect(&bounds);
    bounds.NormalizeRect();
    return bounds;
}

// obj's dependants in its scheme recomputed, their area added to area.
void AddDependantsArea(CMyObj* obj, CRect* area);
// A moved object's extent recomputed; its new area and that of its
// recomputed dependants added to area.
void AddMovedArea(CMyObj* moved, CRect* area);
