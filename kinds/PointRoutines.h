#pragma once
// The routines of the point kinds: free points, points sliding on a carrier,
// defining points glued to other objects' points, diameters glued to two
// points, intersections of two curves, rods of fixed length and the second
// intersection of a line with a circle or conic.
#include "core/Cmplx.h"

class CMyObj;

// The point moves to the first master's point that parameter 1 names.
CMyObj* UpdatePoint(CMyObj* obj);
CMyObj* DragPoint(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);
// The second drag routine of the point (kinds/PointDrop.cpp): with Shift
// the released point drops onto the nearest outline, bound to it; null
// when the drawing shows nothing else.
CMyObj* Drag2Point(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);

// The point on its carrier (first master) at the carrier's parameters: the
// angle on a circle, the fraction of an arc, (t, side, component) on a
// straight-edged figure; on a conic its projection, on the other curves the
// nearest outline point to where the point stands.
CMyObj* UpdatePointOn(CMyObj* obj);

// The update routine of obj's own class kind, or obj unchanged without one.
CMyObj* UpdatePointMatch(CMyObj* obj);
// Point 1 on the first master's point, the centre halfway to the last's.
CMyObj* UpdateDiameterMatch(CMyObj* obj);
// Glues the point picked on the first stage's object onto the point picked
// on the second's; null when the pair cannot be glued.
CMyObj* BuildPointMatchEx(int kind, const Ccmplx* click, int keyFlags);

CMyObj* BuildIntersection(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateIntersection(CMyObj* obj);

CMyObj* BuildStick(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateStick(CMyObj* obj);

CMyObj* BuildOtherPoint(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateOtherPoint(CMyObj* obj);

// Adds (Ctrl: removes) the more-points step of sample points to the conic
// picked at the tool's first stage; that conic, or null.
CMyObj* BuildMorePoints(int kind, const Ccmplx* click, int keyFlags);

// Puts them in the routine tables.
void RegisterPointRoutines();
