#pragma once
// The routines of the triangles: the triangle tool's second stage (with
// Shift the isosceles, with Ctrl the right triangle), the triangle of two
// prescribed angles, the diagonal triangle of two segments, the triangle of
// three measured values, and the drag rules that keep each class's shape
// while a vertex follows the mouse.
#include "core/Cmplx.h"

class CMyObj;

CMyObj* BuildTriangle(int kind, const Ccmplx* click, int keyFlags);
// The angle pair by the first function key held: F2 (pi/3, pi/6), F3
// (pi/6, pi/6), F4 (pi/4, pi/4), F5 (2pi/5, 2pi/5), F6 (pi/3, pi/3); none:
// CFixTria::s_presetAngles. Impossible angles: a message and nothing kept.
CMyObj* BuildFixTriangle(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildComplete(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateComplete(CMyObj* obj);
CMyObj* BuildTriangle3(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateTriangle3(CMyObj* obj);

CMyObj* DragTriangle(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);
CMyObj* DragOrTriangle(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);
CMyObj* DragIsTriangle(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);
CMyObj* DragFixTriangle(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);

// Puts them in the routine tables.
void RegisterTriangleConstructions();
