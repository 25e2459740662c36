#pragma once
// The routines of the figure kinds that come with the figures: the factory
// builds the plain shapes, and a dragged vertex of a polyline, a closed
// polygon or a quadrilateral follows the mouse, that of a cyclic or conic
// polygon reshapes the polygon around it.
#include "core/Cmplx.h"

class CMyObj;

CMyObj* DragQuadrangle(CMyObj* obj, int pointIndex, const Ccmplx* point, int keyFlags, int component);
CMyObj* DragCyclicPoly(CMyObj* obj, int pointIndex, const Ccmplx* point, int keyFlags, int component);
CMyObj* DragConicPoly(CMyObj* obj, int pointIndex, const Ccmplx* point, int keyFlags, int component);

// Puts them in the routine tables.
void RegisterFigureRoutines();
