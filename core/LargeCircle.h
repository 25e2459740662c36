#pragma once
// Drawing circles too large for the drawing context's ellipse: the part of
// the disc inside a rectangle as a path of straight pieces and short chords,
// or, when the circle does not cross the rectangle, the whole circle as a
// polygon. Every routine here assumes a circle much larger than the
// rectangle: each arc piece inside it is shorter than half the circle.
//
// The rectangle is given by K0 (smallest x, largest y) and K2 (largest x,
// smallest y); its corners in boundary order are K0, K1 = (K2.x, K0.y), K2,
// K3 = (K0.x, K2.y); side k runs from Kk to K(k+1): top, right, bottom, left,
// clockwise on the screen. World points are drawn at their device pixels
// under the current sheet mapping, with the pen and brush the caller chose.
#include "core/Cmplx.h"

class CDC;

// The most crossings, and the most path vertices, a circle gives.
constexpr int kLargeCirclePathCapacity = 8;

// Classes of the path vertices.
constexpr int kPathStraight = -1; // a straight piece to the next vertex
constexpr int kPathArc = 1;       // an arc of the circle to the next vertex
constexpr int kPathCap = 2;       // an arc to the next vertex and straight back; the next is consumed

// True when drawn; false (nothing drawn) when the circle does not cross the
// rectangle, so that it encloses it or lies outside it.
bool DrawCircleInRect(CDC* dc, const Ccmplx& c, const double& r, const Ccmplx& k0, const Ccmplx& k2);
// circle = (centre, a point on it): the whole circle as a closed polygon of
// "Κυκλος_ΠλήθοςΣημ" vertices.
void DrawLargeCircle(CDC* dc, const Ccmplx circle[2]);

// The crossings with the sides in clockwise boundary order from the top
// side, with the side of each. Returns their count.
int CircleRectCrossings(const Ccmplx& c, const double& r, const Ccmplx& k0, const Ccmplx& k2,
                        Ccmplx points[kLargeCirclePathCapacity], int sides[kLargeCirclePathCapacity]);
// In: n crossings and their sides. Out: the path, the crossings with the
// corners inside the disc between them, and the class of each vertex.
// Returns the number of path vertices.
int ClassifyCircleRectPath(const Ccmplx& c, const double& r, const Ccmplx& k0, const Ccmplx& k2,
                           Ccmplx points[kLargeCirclePathCapacity], int classes[kLargeCirclePathCapacity], int n);
// "Τοξα_ΠλθΣημ" chords from `from` the short way round c, towards `to`. The
// arc keeps the distance of `from` to c; r is not used.
void DrawArcSteps(CDC* dc, const Ccmplx& c, const double& r, const Ccmplx& from, const Ccmplx& to);
// Ellipse on the circle's device rectangle, its right and bottom one pixel
// further out.
void DrawCircleEllipse(CDC* dc, const Ccmplx& c, const double& r);
