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
