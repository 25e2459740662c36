#pragma once
// The routines of the quadrilaterals: the parallelogram tool's second stage
// (with Ctrl the rectangle), the screen rectangle and the zoom clip drawn
// from a corner, and the drag rules that keep each class's shape while a
// vertex follows the mouse (Ctrl, or F2 for the parallelogram and the
// rectangle, turns and scales the whole figure about the opposite vertex).
#include "core/Cmplx.h"

class CMyObj;

CMyObj* BuildParallelogram(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildScreenRect(int kind, const Ccmplx* click, int keyFlags);

CMyObj* DragCirQuadrangle(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);
CMyObj* DragBicircular(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);
CMyObj* DragCyclic(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);
CMyObj* DragTrapezium(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);
CMyObj* DragIsoTrapezium(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);
// A rectangle (the Ctrl variant of the tool) is dragged by DragRect.
CMyObj* DragParallelogram(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);
CMyObj* DragRect(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);
CMyObj* DragRhombus(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);
CMyObj* DragScreenRect(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);

// Puts them in the routine tables.
void RegisterQuadConstructions();
