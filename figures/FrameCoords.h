#pragma once
// Coordinates relative to a segment or a side of a figure, their inverses,
// and walking a length along an object's outline. Objects are reached
// through their virtual interface (points, sides, translation, rotation);
// circles, arcs and curves also through their own radius and components.
//
// Unit frame of a segment ab: x along, y across (positive to the left), in
// world units, with u the unit direction from a to b ((1, 0) for a = b).
// Relative frame: t = 0 at a and 1 at b, d across in units of |b - a|.
#include "core/Cmplx.h"

class CMyObj;

// --- Unit frame.
void ToFrameCoordinates(const Ccmplx seg[2], const Ccmplx& p, Ccmplx* out);
// Point 0 of obj in the frame of the first two points of shape's component.
void ProjectOnSide(CMyObj* shape, CMyObj* obj, Ccmplx* out, int component);
void PointFromFrame(Ccmplx* out, const Ccmplx& a, const Ccmplx& b, const Ccmplx& xy);
void FromFrameCoordinates(const Ccmplx seg[2], const Ccmplx& xy, Ccmplx* dst);
// Writes the point of frame coordinates xy into the point obj->GetPoint(0, 0) refers to.
void SetFirstPointFromFrame(CMyObj* shape, CMyObj* obj, const Ccmplx& xy, int component);

// --- Relative frame. A segment of no length gives t = d = 0.
void ProjectionParameter(const Ccmplx seg[2], const Ccmplx& p, double* t, double* d);
void PointFromParameter(const Ccmplx seg[2], const double& t, const double& d, Ccmplx* out);

// --- Side i of a figure (GetSide): t relative along; s across in world
// units, relative for the circle and arc kinds 251..268. Nothing is written
// when the figure has no side i or the side has no length.
void SideCoordinatesOfPoint(CMyObj* obj, const Ccmplx& p, int i, double* t, double* s, int component);
// moved is translated so that its box corner m_a goes to the point of
// those coordinates.
void PointFromSideCoordinates(CMyObj* moved, CMyObj* obj, int i, const double* t, const double* s, int component);
void SideParameterOfPoint(CMyObj* pt, CMyObj* obj, int i, double* t, double* s, int component);

// --- Offsets from vertex i (1-based).
void VertexOffsets(CMyObj* obj, int i, const Ccmplx& p, double* t, double* s, int component);
void SideCoordinates(CMyObj* moved, CMyObj* obj, int i, const double* t, const double* s, int component);

// --- Measures and placement. i is 1-based; 0 outside the vertices.
double GetPolygonAngle(CMyObj* poly, int i);
double GetPolygonSideLength(CMyObj* poly, int i);
// obj's point 0 goes onto pair[0] and its first side along pair[0] pair[1].
void PlaceOnSegment(CMyObj* obj, const Ccmplx pair[2]);
// The point reached from `from` by walking length along obj's outline
// (backwards for a negative length); false, out untouched, for an object
// without an outline to walk or a walk that cannot end on it.
bool MovePointAlongOutline(CMyObj* obj, int component, const Ccmplx& from, const double& length, Ccmplx* out);
