#pragma once
// The routines of the arc kinds: the arc from a centre, start and end, the
// arc of fixed angle, the hyperbolic line, ray and segment of the upper half
// plane, the arc marking a figure's angle, the arc from which a segment is
// seen under a figure's angle, the arc length along a curve, and the
// hyperbolic limiting parallels and perpendicular.
#include "core/Cmplx.h"

class CMyObj;

// The dragged point moves as its arc class moves it.
CMyObj* DragArc(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);

CMyObj* BuildArc(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateArc(CMyObj* obj);
CMyObj* BuildArcFixed(int kind, const Ccmplx* click, int keyFlags);

CMyObj* BuildArcYLine(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildArcYHalfLine(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildArcYSegment(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateArcYLine(CMyObj* obj);
CMyObj* UpdateArcYHalfLine(CMyObj* obj);
CMyObj* UpdateArcYSegment(CMyObj* obj);

CMyObj* BuildArcAngle(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateArcAngle(CMyObj* obj);
CMyObj* BuildArcViewing(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateArcViewing(CMyObj* obj);
CMyObj* BuildArcLength(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateArcLength(CMyObj* obj);

CMyObj* BuildArcYNext(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateArcYNext(CMyObj* obj);
CMyObj* BuildArcYOrtho(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateArcYOrtho(CMyObj* obj);
CMyObj* DragArcYOrtho(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);

// Puts them in the routine tables.
void RegisterArcConstructions();
