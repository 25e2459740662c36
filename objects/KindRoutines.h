#pragma once
// The per-kind routine tables: for each kind its build, update ("DepChngr"),
// drag and second drag routine. RegisterKindFunctions enters every kind that
// has a routine of a table (KindRoutineTable.def), with the routines the
// program holds; the construction code registers the others as it comes.
// A kind whose routine is not there answers null, like a kind that has none.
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

enum class RoutineTable { Build, Update, Drag, Drag2 };

// Each store replaces the routine held for the kind; a null routine makes the
// kind answer null again.
void RegisterBuildFunction(int kind, BuildFunction fn);
void RegisterUpdateFunction(int kind, UpdateFunction fn);
// fn forwards: for an object of kind itself it does nothing, for any other
// it runs the update routine of the object's own kind (m_kind), when that
// kind has one.
void RegisterForwardingUpdateFunction(int kind, UpdateFunction fn);
void RegisterDragFunction(int kind, DragFunction fn);
void RegisterDrag2Function(int kind, DragFunction fn);

// Enters every kind of the four tables, and kind 0 with no routine; a kind
// that already has a routine keeps it. Running it again changes nothing.
void RegisterKindFunctions();

// The kind's routine, null when it has none (also for kind 0 and ids that
// are no kinds).
BuildFunction LookupBuildFunction(int kind);
UpdateFunction LookupUpdateFunction(int kind);
// The routine that the update routine of depKind runs on an object of
// objKind: a forwarding one resolved (KindNoOp where it does nothing), else
// LookupUpdateFunction(depKind).
UpdateFunction ResolveUpdateFunction(int depKind, int objKind);
// Changes with every update routine stored, so that routines resolved
// before can tell that they may be out of date.
unsigned long long UpdateRoutinesVersion();
DragFunction LookupDragFunction(int kind);
DragFunction LookupDrag2Function(int kind);

// The name of the routine that serves kind in the table ("UpdateSegment" for
// kTriangle's update), null for a kind the table does not serve; and the
// number of kinds each table serves.
const char* RoutineName(RoutineTable table, int kind);
int CountTableKinds(RoutineTable table);

// Runs the kind's update routine on obj and gives its result; obj itself when
// the kind has no update routine (nothing is done then).
CMyObj* RunUpdateFunction(int kind, CMyObj* obj);

// The identity routines: each returns obj unchanged.
CMyObj* KindNoOp(CMyObj* obj);
CMyObj* KindNoOp(CMyObj* obj, int pointIndex, const Ccmplx* point, int keyFlags, int component);
