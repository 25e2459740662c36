#pragma once
// Homogeneous 3 x 3 matrices of the elementary plane maps, on columns
// (x, y, 1). Make... returns a new matrix that starts as the identity;
// Set... writes only the elements it names into an existing 3 x 3 matrix and
// leaves the others as they were (callers usually start from the identity).
#include "core/Cmplx.h"
#include "core/Matrix.h"

// v times the identity; Set writes all nine elements.
TMatrix<double> MakeScalarMatrix3(double v);
void SetScalarMatrix3(TMatrix<double>& m, double v);

// The translation by -p.
TMatrix<double> MakeTranslationMatrix3(const Ccmplx& p);
// (0, 0) = (1, 1) = k.
TMatrix<double> MakeScalingMatrix3(double k);

// Homothety with centre c and ratio k: writes (0, 0), (1, 1), (0, 2), (1, 2).
TMatrix<double> MakeHomothetyMatrix3(const Ccmplx& c, double k);
void SetHomothetyMatrix3(TMatrix<double>& m, const Ccmplx& c, double k);

// Rotation about c by theta (counter-clockwise): rows 0 and 1.
TMatrix<double> MakeRotationMatrix3(const Ccmplx& c, double theta);
void SetRotationMatrix3(TMatrix<double>& m, const Ccmplx& c, double theta);

// Rotation about c by theta followed by the homothety of ratio k: rows 0, 1.
void SetSpiralSimilarityMatrix3(TMatrix<double>& m, const Ccmplx& c, double theta, double k);

// Reflection in the line AB: rows 0 and 1.
void SetLineReflectionMatrix3(TMatrix<double>& m, const Ccmplx& a, const Ccmplx& b);

// Half-turn about c: only (0, 0), (1, 1), (0, 2), (1, 2) are written.
void SetPointReflectionMatrix3(TMatrix<double>& m, const Ccmplx& c);

// The homology with axis AB, centre c and ratio k: fixes every point of AB
// and c, and maps X to the X' of the line cX with cross ratio (c, Z; X, X') = k,
// Z the meet of cX with AB. All nine elements; k = 1 gives a multiple of I.
void SetHomologyMatrix3(TMatrix<double>& m, const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, double k);

// The similarity taking p to (0, 0) and q to (1, 0); no guard for p = q.
void SegmentToUnitMatrix(const Ccmplx& p, const Ccmplx& q, TMatrix<double>& m);
// Its inverse: (0, 0) to p and (1, 0) to q.
void UnitToSegmentMatrix(const Ccmplx& p, const Ccmplx& q, TMatrix<double>& m);
