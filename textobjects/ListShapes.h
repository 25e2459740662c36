#pragma once
// The constructions in which list values move or shape other objects: a
// shape scaled, turned or lengthened by a number, a point placed at the
// coordinates of two numbers, and a triangle solved from three numbers.
class CDepData;
class CMyObj;

// The result of a number and a shape (record rec): value 0 of the first
// master list with the shape S, the last master, under the operation of
// parameter 0 (kAddition ... kPercent). Nothing for a zero number where the
// operation cannot use one.
void ApplyNumberToShape(CDepData* rec, CMyObj* result);
// result = the segment S lengthened by v beyond its second end (shortened
// for a negative v).
void ScaleSegmentByNumber(const double& v, CMyObj* shape, CMyObj* result);
// result = a copy of S changed by v: an angle opened by v (additive
// operations) or times v, a circle of radius |v|, an arc of v times the
// angle, any other shape scaled by v about its first point.
void ApplyNumberToShapeCopy(const double& v, CMyObj* shape, CMyObj* result, int op);
// The point moves to (a, b), the values of its first and last master lists;
// in polar form (a the radius, b the angle) when the last shows degrees.
void MovePointToListCoordinates(CMyObj* point);
// The triangle case of three value lists by which of them show degrees:
// kAAA, kASA, kASS, kSAS or kSSS.
int TriangleListsCode(CMyObj* const lists[3]);
// The triangle of its three master lists' values and its case, keeping its
// first vertex and the direction of its first side; a beep and no change
// when no triangle has those values.
void UpdateTriangleFromLists(CMyObj* triangle);
