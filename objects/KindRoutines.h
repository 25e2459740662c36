#pragma once
// The per-kind routine tables: for each kind its build, update, drag and second
// drag routine, each absent (null) when the kind has none.
class CMyObj;
class Ccmplx;

// Builds a new object of kind from a click and the current tool's picks;
// null when nothing was built.
using BuildFunction = CMyObj* (*)(int kind, const Ccmplx* point, int keyFlags);
// Recomputes a scheme member from its masters; returns the member or the
// object that has replaced it.
using UpdateFunction = CMyObj* (*)(CMyObj* obj);
// Moves defining point pointIndex (0-based) of obj; returns obj or its
// replacement. Also the form of the second drag routine.
using DragFunction = CMyObj* (*)(CMyObj* obj, int pointIndex, const Ccmplx* point, int keyFlags,
                                 int component);

// Each store replaces the routine held for the kind; a null routine makes the
// kind answer null again.
void RegisterBuildFunction(int kind, BuildFunction fn);
void RegisterUpdateFunction(int kind, UpdateFunction fn);
void RegisterDragFunction(int kind, DragFunction fn);
void RegisterDrag2Function(int kind, DragFunction fn);

// The kind's routine, null when it has none.
BuildFunction LookupBuildFunction(int kind);
UpdateFunction LookupUpdateFunction(int kind);
DragFunction LookupDragFunction(int kind);
DragFunction LookupDrag2Function(int kind);

// Runs the kind's update routine on obj and gives its result; obj itself when
// the kind has no update routine (nothing is done then).
CMyObj* RunUpdateFunction(int kind, CMyObj* obj);
