#pragma once
// Conic equations in the unit frame of their figure. The classification and
// the other decisions on a conic compare values of its equation with fixed
// bounds; written in a frame where the conic lies about the origin with a
// size near 1, and scaled to a largest coefficient of 1, those bounds are
// relative to the conic, and the same figure drawn at any size or place
// gets the same answers.
#include "core/Matrix.h"
#include "core/UnitFrame.h"

// The equation k (A x^2 + B y^2 + C xy + D x + E y + F) written in the
// frame, k(origin + scale x'), divided by its largest magnitude (all zero
// stays all zero).
void ConicEquationInFrame(const double k[6], const UnitFrame& frame, double out[6]);

// The coefficients divided by their largest magnitude, in place; false (k
// unchanged) when they are all zero or not all finite.
bool NormalizeConicCoefficients(double k[6]);

// A conic's equation k written in the unit frame, scaled to a largest
// magnitude of 1 (or all zero).
struct FramedConicEquation {
    UnitFrame frame;
    double k[6] = {0, 0, 0, 0, 0, 0};

    // All zero, or not all finite: no conic.
    bool Vanishes() const;
};

// The frame the equation alone gives: its centre (a central conic), its
// vertex (a parabola), or the point of its middle line nearest the origin;
// the scale its own size, but never below a thousandth of the size its
// coefficients carry (the distance from the world origin they encode).
// Rounding blurs the equation at about 1e-16 of that size squared, so a
// conic up to a million times smaller than its distance from the origin is
// still told apart from its degenerate neighbours.
UnitFrame ConicFrameOfEquation(const double k[6]);

// The equation written in that frame.
FramedConicEquation FramedEquationOf(const double k[6]);

// The coefficients (A, B, C, D, E, F) of the symmetric conic matrix.
void ConicMatrixCoefficients(const TMatrix<double>& m, double out[6]);

// The inverse of the conic matrix m, up to a positive factor, decided and
// computed in the unit frame of its equation (the fixed determinant bound
// is then relative to the conic); false, out unchanged, for a singular one.
bool InvertConicMatrix(const TMatrix<double>& m, TMatrix<double>& out);

// Two points of the line a x + b y + c = 0: the foot of near on it and the
// foot moved along it by length; false, out unchanged, when a and b are
// both zero or the points are not finite.
bool LinePointsNear(const double abc[3], const Ccmplx& near, const double& length, Ccmplx out[2]);

// The polar of p for the coefficients k: the line a x + b y + c = 0 with
// (a, b, c) = M (p.x, p.y, 1), M the conic's matrix.
void ConicPolar(const double k[6], const Ccmplx& p, double abc[3]);

// The line a x' + b y' + c = 0 of the frame as a line of the world, and
// back (the coefficients of the frame scaled to a largest magnitude of 1).
void LineOutOfFrame(const UnitFrame& frame, const double local[3], double world[3]);
void LineIntoFrame(const UnitFrame& frame, const double world[3], double local[3]);
