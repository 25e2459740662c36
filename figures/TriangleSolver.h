#pragma once
// The triangle from three of its elements: C at the origin, the case
// choosing which three (angles in radians, used by absolute value):
//   0  the sides a, b, c
//   1  the sides a, b and the angle C between them
//   2  the side a and the angles B, C at its ends
//   3  the angle A, the side b and the side a facing A (two solutions: B and B')
//   4  the angles A, B, C (the third computed; |BC| = 3)
#include "core/Cmplx.h"

// The points A, B, C and B' (case 3) into pts; the number of solutions: 0,
// 1, or 2 in case 3. Case 4 writes the third angle back into values[2].
// Points a case does not reach keep what they held.
int SolveTriangle(double values[3], Ccmplx pts[4], int solverCase);

class CTriangleElms {
public:
    CTriangleElms(const double& e1, const double& e2, const double& e3, int solverCase);
    CTriangleElms(const CTriangleElms& other) = default;
    CTriangleElms& operator=(const CTriangleElms& other) = default;
    virtual ~CTriangleElms() = default;

    // Solves into m_pts and, with a solution, measures the sides and angles;
    // without one they keep their values.
    void Solve(const double& e1, const double& e2, const double& e3, int solverCase);

    Ccmplx m_pts[4];
    double m_sides[3] = {0, 0, 0};  // a = |BC|, b = |CA|, c = |AB|
    double m_angles[3] = {0, 0, 0}; // at A, B, C; positive for a counter-clockwise triangle
    int m_solutionCount = 0;
};
