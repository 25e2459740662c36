#pragma once
// What the free triangles and quadrilaterals share: their update routines,
// which copy the points their vertices were dropped on and then re-impose
// the class's shape, and the vertex work of their drag routines, which
// changes a copy of the vertices and keeps it only when every vertex is a
// finite point (a rule that meets a degenerate figure leaves it as it was).
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

// Every point binding of obj's record (triples: master position, master
// point number, own vertex) copied into its vertices; nothing without a
// record.
void CopyPointBindings(CMyObj* obj);

// The shape measured before the bindings move the vertices: (t, d) of
// vertex 2 and, with two free vertices, of vertex 3 in the frame of
// vertices 0 and 1; the bindings copied; ApplyConstraint with the measured
// values; the extent.
// A base without length, before or after the bindings moved it, gives no
// shape to keep or to rebuild over: the bindings are copied and the vertices
// not bound stay where they are.
CMyObj* UpdateConstrainedShape(CMyObj* obj, int freeVertices);
// The right, isosceles and fixed triangles, the rectangle and the rhombus
// (one free vertex), and the trapezium (two).
UpdateRoutine UpdateFixAngle;
UpdateRoutine UpdateTrapezium;
// The shapes kept by a property of three vertices: bindings, then
// ApplyConstraint without values, then the extent.
UpdateRoutine UpdateCirQuadrangle;

// A new free shape of kind on the two points of side, its third vertex
// dragged to the click by the kind's drag routine, its extent computed;
// null when no object of kind can be made.
CMyObj* ShapeOnSide(int kind, CMyObj* side, const Ccmplx* click, int keyFlags);

// The first n vertices of a figure, to change and then keep.
class CVertexEdit {
public:
    // Empty (Valid false) when obj has fewer than n vertices; n at most 4.
    CVertexEdit(CMyObj* obj, int n);

    bool Valid() const { return m_count > 0; }
    // Vertex i taken mod n.
    Ccmplx& operator[](int i) { return m_v[Wrap(i)]; }
    Ccmplx* Data() { return m_v; }
    int Wrap(int i) const;
    // Written back when every vertex is finite; whether it was.
    bool Commit();

private:
    CMyObj* m_obj = nullptr;
    int m_count = 0;
    Ccmplx m_v[4];
};

// Vertex pointIndex of an n-vertex shape dragged to the mouse by move(v, i)
// on its vertices v, i the vertex wrapped into 0..n-1; move answers false to
// leave the shape as it was. Nothing moves without a valid shape and a mouse
// point.
template <class Move>
CMyObj* DragVertices(CMyObj* obj, int n, int pointIndex, const Ccmplx* mouse, Move move)
{
    CVertexEdit v(obj, n);
    if (!v.Valid() || mouse == nullptr)
        return obj;
    if (move(v, v.Wrap(pointIndex)))
        v.Commit();
    return obj;
}

// The spiral similarity about vertex i + 2 that takes vertex i to p, on a
// quadrilateral's vertices; nothing when vertex i or p coincides with that
// centre (the figure would collapse onto it).
void SpiralMoveGuarded(Ccmplx v[4], const Ccmplx& p, int i);
