#pragma once
// The boxes that labels, controls and motors show on the screen: their
// screen rectangle, normalised.
#include "core/Cmplx.h"
#include "core/CmplxPointArrays.h"
#include "objects/MyObj.h"
#include "platform/Rect.h"

// The bounding rectangle of a box drawn with a frame: widened by 2 pixels.
inline CRect* WidenedScreenRect(CMyObj& obj, CRect* out)
{
    obj.GetScreenRect(out);
    out->NormalizeRect();
    out->InflateRect(2);
    return out;
}

// 0 when p falls inside the box, -1 outside: a box has no grip or vertex.
inline int HitScreenBox(CMyObj& obj, const Ccmplx& p)
{
    CRect r;
    obj.GetScreenRect(&r);
    r.NormalizeRect();
    return r.PtInRect(WorldToDevicePoint(p)) ? 0 : -1;
}
