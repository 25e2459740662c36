#pragma once
// Points as numbers and numbers as points: the Cartesian, polar and
// trilinear coordinates of a point as list objects that follow it, a point
// from two numbers (polar when the second shows an angle), and a point from
// trilinear coordinates with respect to a triangle and a unit point.
#include "core/Cmplx.h"

class CFabric;
class CMyObj;

CMyObj* BuildCoordinates(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateCoordinates(CMyObj* obj);

// Serves the Cartesian, polar and trilinear coordinates and the projective
// coordinates and line coefficients, told apart by kind.
CMyObj* BuildPointCoordinates(int kind, const Ccmplx* click, int keyFlags);
// The group of two or three list entries of kind on the builder's masters,
// placed below the list boxes already in the drawing; null when a step fails.
CMyObj* BuildPointCoordinatesGroup(CFabric& fabric, int kind, const Ccmplx* click, int keyFlags);
// The x and y lists of point, without a tool.
CMyObj* BuildPointCoordinatesOf(CMyObj* point);
CMyObj* UpdatePointCoordinates(CMyObj* obj);
CMyObj* UpdatePolarCoordinates(CMyObj* obj);
CMyObj* UpdateTrilinear(CMyObj* obj);

CMyObj* BuildFromTrilinear(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateFromTrilinear(CMyObj* obj);

void RegisterCoordinateConstructions();
