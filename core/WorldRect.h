#pragma once
// World points to device rectangles under the current sheet mapping.
#include "core/Cmplx.h"
#include "platform/Rect.h"

// The device rectangle spanned by two world points: x' = int(sx x + ox + 0.5),
// y' = int(oy - sy y + 0.5); not normalised.
CRect WorldRectToDevice(const Ccmplx& a, const Ccmplx& b);
