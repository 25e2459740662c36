#pragma once
// The clip of the straight figures to the sheet.
#include "core/Cmplx.h"

// The line AB clipped to the rectangle (tl, br): ClipLineToRect's points to
// the bit, with fewer divisions for a window of the sheet's proportions
// (every line of the drawing is clipped whenever it is recomputed).
void ClipLineToSheet(const Ccmplx& a, const Ccmplx& b, const Ccmplx& tl, const Ccmplx& br, Ccmplx out[2]);
