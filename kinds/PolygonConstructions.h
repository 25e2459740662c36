#pragma once
// The polygon constructions: the regular polygon drawn on a side or about a
// centre, the polygons inscribed in a circle or a conic, the portion of a
// polygon between two points, the polyline through the points of a group,
// a polygon split along a chord, two polygons joined along an edge, a free
// polygon divided at a vertex, and the frame round a text or a set of
// handles.
//
// Split and joined polygons stay where the user puts them: their update
// recomputes the shape from the masters and then moves it rigidly back
// onto the place of its first two vertices.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

// Vertex i goes to the mouse, the vertex before it stays, and the polygon
// lies to the left of the side between them.
DragRoutine DragRegPolygon;
// Over the point bindings: one turns and scales the polygon about its
// centre, two or more make the first two bound vertices neighbours.
UpdateRoutine UpdateRegPolygon;

// A new point (the result, left for the stage to add and drag) and a
// regular polygon about the picked centre with a vertex at that point.
BuildRoutine BuildRegularC;
UpdateRoutine UpdateRegularC;

// The first stage's two-point object gives vertices 0 and 1, the click
// vertex 2 (cyclic) or the second stage's three points and the click
// vertices 0 to 3 (conic); the stage object is deleted.
BuildRoutine BuildCyclicPoly;
BuildRoutine BuildConicPoly;

// The portion of the carrier between two points; Ctrl takes the other portion
// of a closed carrier.
BuildRoutine BuildPolygonArc;
UpdateRoutine UpdatePolygonArc;

// The polyline through the members of the group the picked point belongs to.
BuildRoutine BuildPolygonGroupPts;
UpdateRoutine UpdatePolygonGroupPts;

// A free polygon opened (closed) or split (open) at the picked vertex.
BuildRoutine BuildDividePoly;

// Two polygons, a little apart, from cutting the picked polygon along the
// line of two points of its outline.
BuildRoutine BuildSplitPolygon;
UpdateRoutine UpdateSplitPolygon;

// One polygon from two joined along an edge: x's edge AB laid on y's edge
// A'B' by a rigid motion (mirrored across A'B' with Ctrl).
BuildRoutine BuildJoinPolygons;
UpdateRoutine UpdateJoinPolygons;

// An axis-parallel rectangle round a text, or round the picked handles.
BuildRoutine BuildFrame;
UpdateRoutine UpdateFrame;

// Puts the routines in the routine tables and tells the regular polygons
// which dependants let their vertex count change.
void RegisterPolygonConstructions();
