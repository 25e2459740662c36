#pragma once
// A projective base: a frame of four points (or points at infinity given by
// lines) shown as a text box, whose record keeps the frame matrix P and its
// inverse; and the homogeneous coordinates of points, lines and conics in
// it, and the points, lines and conics of given coordinates.
//
// A base whose frame cannot be made (coincident or collinear points) keeps
// its last complete matrices and is suppressed, and so is every kind that
// reads it until the frame exists again; a stored matrix of the wrong size
// or with a non-finite entry maps nothing.
#include "core/Cmplx.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;
class CObList;

// The frame computation of the base's record: parameters 0 to 3 become A,
// B, C and D as 3 x 1 matrices, 4 the inverse of the frame matrix and 5 the
// frame matrix; false, nothing written, for a degenerate frame. Bound at
// start-up by the owner of the projective frame.
using ProjectiveFrameComputation = bool (*)(CObList& masters, CVec<CVnt>& params);
void SetProjectiveFrameComputation(ProjectiveFrameComputation compute);

BuildRoutine BuildProjectiveBase;
UpdateRoutine UpdateProjectiveBase;
BuildRoutine BuildProjectiveCoordinatesFrom;
BuildRoutine BuildProjectiveConicCoefficients;
BuildRoutine BuildProjectiveConicCoefficientsFrom;
UpdateRoutine UpdateProjectiveCoordinates;
UpdateRoutine UpdateProjectiveCoordinatesFrom;
UpdateRoutine UpdateProjectiveLineCoefficients;
UpdateRoutine UpdateProjectiveLineCoefficientsFrom;
UpdateRoutine UpdateProjectiveConicCoefficients;
// May return the conic that took the result's place.
UpdateRoutine UpdateProjectiveConicCoefficientsFrom;

void RegisterProjectiveConstructions();
