#pragma once
// The routines of the transformation constructions: each builds a
// transformation from picked objects (or, for the wizard, from free masters
// it creates at fixed places) and its update turns the masters' present
// positions into the map's values or matrix. BuildOverPolygonSides repeats a
// side construction over every side of a figure.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

BuildRoutine BuildReflexion;
BuildRoutine BuildTranslation;
BuildRoutine BuildRotation;
BuildRoutine BuildSymmetry;
BuildRoutine BuildHomothety;
BuildRoutine BuildSimilarity;
BuildRoutine BuildInversion;
BuildRoutine BuildIsogonal;
BuildRoutine BuildIsotomic;
BuildRoutine BuildIsogonalGeneral;
BuildRoutine BuildPerspectivity;
BuildRoutine BuildAffineReflexion;
// Eight (seven for the affinity: six) points picked, the last target made
// at the click; message 865 and null when the points are not in general
// position. The new point is the result.
BuildRoutine BuildHomography;
BuildRoutine BuildAffinity;
// From the tool's stages directly; a transformation whose join fails is
// taken out of the drawing again.
BuildRoutine BuildConicHomography;
BuildRoutine BuildConicHomography2;
// Always null: the tool keeps no result, the map stays in the drawing.
BuildRoutine BuildMoebius;
// Message 1108 and null on a regular polygon that is no triangle.
BuildRoutine BuildMoebiusFix;

UpdateRoutine UpdateReflexion;
UpdateRoutine UpdateTranslation;
UpdateRoutine UpdateRotation;
UpdateRoutine UpdateSymmetry;
UpdateRoutine UpdateHomothety;
UpdateRoutine UpdateSimilarity;
UpdateRoutine UpdateInversion;
// 8 point masters or 9 number masters; any other count changes nothing.
UpdateRoutine UpdateHomography;
UpdateRoutine UpdateConicHomography;
UpdateRoutine UpdateConicHomography2;
// 6 point masters (three pairs) or 4 (the coefficients); any other count,
// or points that give no map, keep the previous coefficients.
UpdateRoutine UpdateMoebius;
UpdateRoutine UpdateMoebiusFix;
UpdateRoutine UpdateIsogonal;
UpdateRoutine UpdatePerspectivity;
UpdateRoutine UpdateAffinity;
// Parallel sides keep the matrix the map had.
UpdateRoutine UpdateAffineReflexion;

// The wizard's builders: the transformation with free masters at their
// default places; null when it cannot be made.
CMyObj* DefineReflexion();
CMyObj* DefineTranslation();
CMyObj* DefineRotation();
CMyObj* DefineSymmetry();
CMyObj* DefineHomothety();
CMyObj* DefineSimilarity();
CMyObj* DefineHomography();
CMyObj* DefineInversion();
CMyObj* DefineMoebius();

// Without Ctrl held (the key state now) or on an object that is not
// polygon-like: callback(context, side, data). Otherwise callback(context,
// i, data) for every side i of the object in order, the last result (null
// without sides).
using SideCallback = CMyObj* (*)(void* context, int side, int data);
CMyObj* BuildOverPolygonSides(SideCallback callback, CMyObj* object, void* context, int side, int data);

// Puts them in the routine tables.
void RegisterTransformConstructionRoutines();
