#pragma once
// Points as numbers and numbers as points: the Cartesian, polar and
// trilinear coordinates of a point as list objects that follow it, a point
// from two numbers (polar when the second shows an angle), and a point from
// trilinear coordinates with respect to a triangle and a unit point.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CFabric;
class CMyObj;

BuildRoutine BuildCoordinates;
UpdateRoutine UpdateCoordinates;

// Serves the Cartesian, polar and trilinear coordinates and the projective
// coordinates and line coefficients, told apart by kind.
BuildRoutine BuildPointCoordinates;
// The group of two or three list entries of kind on the builder's masters,
// placed below the list boxes already in the drawing; null when a step fails.
CMyObj* BuildPointCoordinatesGroup(CFabric& fabric, int kind, const Ccmplx* click, int keyFlags);
// The x and y lists of point, without a tool.
CMyObj* BuildPointCoordinatesOf(CMyObj* point);
UpdateRoutine UpdatePointCoordinates;
UpdateRoutine UpdatePolarCoordinates;
UpdateRoutine UpdateTrilinear;

BuildRoutine BuildFromTrilinear;
UpdateRoutine UpdateFromTrilinear;

void RegisterCoordinateConstructions();
