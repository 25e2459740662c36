#pragma once
// The matrices of a projective frame: three base points and a unit point,
// read from the masters of a projective base. B has the base points as its
// columns (x, y, 1); a line enters as its point at infinity (x0 - x1,
// y0 - y1, 0). With w = B^-1 u and D = diag(w), P = B D takes (1,0,0),
// (0,1,0), (0,0,1) to the base points and (1,1,1) to the unit point.
//
// Each call works on its own frame; nothing is shared between calls.
#include "core/Matrix.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "objects/MyObj.h"

struct ProjectiveFrame {
    TMatrix<double> base{3, 1.0};        // B
    TMatrix<double> baseInverse{3, 1.0}; // B^-1
    TMatrix<double> weights{3, 1.0};     // D
    TMatrix<double> frame{3, 1.0};       // P = B D
    TMatrix<double> frameInverse{3, 1.0};
    TMatrix<double> unit{3, 1};          // u
    TMatrix<double> weightVector{3, 1};  // w
};

// Fills B and u. A triangle-like first master gives the three base points,
// the second the unit point; otherwise the first three masters in list order
// are the base points and the last one later than them the unit point.
void LoadProjectiveFramePoints(CMyObjList& masters, ProjectiveFrame& f);
// B^-1, w, D, P and P^-1 from B and u; false when B or P is singular (the
// base points collinear, or the unit point on a side of the base triangle).
bool SolveProjectiveFrame(ProjectiveFrame& f);
// Loads and solves the frame of masters, then writes it into the base's
// parameters: 0 to 2 the columns of B, 3 the unit point, 4 P^-1, 5 P.
// Entries 0 to 3 fill the matrices they already hold (as far as those have
// room); missing entries are appended. False, the parameters untouched, when
// the frame is singular: they keep the last complete frame.
bool ComputeProjectiveFrame(CMyObjList& masters, CVec<CVnt>& params);
