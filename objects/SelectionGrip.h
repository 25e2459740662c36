#pragma once
// The grip that marks a vertex of a selected object: a 7 x 7 pixel square
// centred on the vertex's device point, inverted, so that drawing it again
// takes it away. A vertex far off the sheet has its device point at the end
// of the int range; its grip stays there, off the device.
#include "core/Cmplx.h"
#include "platform/Rect.h"

class CDC;

void DrawSelectionGrip(CDC* dc, const POINT& device);
void DrawSelectionGrip(CDC* dc, const Ccmplx& world);
