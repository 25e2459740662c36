#pragma once
// The routines of the transformation constructions: each builds a
// transformation from picked objects (or, for the wizard, from free masters
// it creates at fixed places) and its update turns the masters' present
// positions into the map's values or matrix. BuildOverPolygonSides repeats a
// side construction over every side of a figure.
#include "core/Cmplx.h"

class CMyObj;

CMyObj* BuildReflexion(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildTranslation(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildRotation(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildSymmetry(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildHomothety(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildSimilarity(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildInversion(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildIsogonal(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildIsotomic(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildIsogonalGeneral(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildPerspectivity(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildAffineReflexion(int kind, const Ccmplx* click, int keyFlags);
// Eight (seven for the affinity: six) points picked, the last target made
// at the click; message 865 and null when the points are not in general
// position. The new point is the result.
CMyObj* BuildHomography(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildAffinity(int kind, const Ccmplx* click, int keyFlags);
// From the tool's stages directly; a transformation whose join fails is
// taken out of the drawing again.
CMyObj* BuildConicHomography(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildConicHomography2(int kind, const Ccmplx* click, int keyFlags);
// Always null: the tool keeps no result, the map stays in the drawing.
CMyObj* BuildMoebius(int kind, const Ccmplx* click, int keyFlags);
// Message 1108 and null on a regular polygon that is no triangle.
CMyObj* BuildMoebiusFix(int kind, const Ccmplx* click, int keyFlags);

CMyObj* UpdateReflexion(CMyObj* obj);
CMyObj* UpdateTranslation(CMyObj* obj);
CMyObj* UpdateRotation(CMyObj* obj);
CMyObj* UpdateSymmetry(CMyObj* obj);
CMyObj* UpdateHomothety(CMyObj* obj);
CMyObj* UpdateSimilarity(CMyObj* obj);
CMyObj* UpdateInversion(CMyObj* obj);
// 8 point masters or 9 number masters; any other count changes nothing.
CMyObj* UpdateHomography(CMyObj* obj);
CMyObj* UpdateConicHomography(CMyObj* obj);
CMyObj* UpdateConicHomography2(CMyObj* obj);
// 6 point masters (three pairs) or 4 (the coefficients); any other count,
// or points that give no map, keep the previous coefficients.
CMyObj* UpdateMoebius(CMyObj* obj);
CMyObj* UpdateMoebiusFix(CMyObj* obj);
CMyObj* UpdateIsogonal(CMyObj* obj);
CMyObj* UpdatePerspectivity(CMyObj* obj);
CMyObj* UpdateAffinity(CMyObj* obj);
// Parallel sides keep the matrix the map had.
CMyObj* UpdateAffineReflexion(CMyObj* obj);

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
