#pragma once
// Points placed by orthogonal and parallel projection, as the vertex
// centroid of a figure, as the centre of the spiral similarity of two
// sides, as the orthopole of a line, at a fixed offset from a point or a
// side; a figure as it would be with one point standing at another; and the
// common tangents of two circles or conics.
#include "core/Cmplx.h"

class CMyObj;

// With Shift on a polyline, one projection per side (the last returned).
CMyObj* BuildProjection(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateProjection(CMyObj* obj);
CMyObj* BuildProjectPara(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateProjectPara(CMyObj* obj);
CMyObj* BuildGravity(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateGravity(CMyObj* obj);
CMyObj* BuildSimilarityCenter(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateSimilarityCenter(CMyObj* obj);
CMyObj* BuildOrthopole(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateOrthopole(CMyObj* obj);
// kind kFixed: the offset from the picked point; any other kind: the
// click's coordinates in the frame of the picked side.
CMyObj* BuildFixed(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateFixed(CMyObj* obj);
CMyObj* BuildPosition(int kind, const Ccmplx* click, int keyFlags);
// The figure X as it is with B at A; X and its masters are left as they were.
CMyObj* UpdatePosition(CMyObj* obj);
CMyObj* BuildCommon(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateCommon(CMyObj* obj);

// Puts them in the routine tables.
void RegisterProjectionRoutines();
