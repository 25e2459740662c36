#pragma once
// User tools as constructions: the user creator that the last stage of
// every user tool builds through, and the user dependence that recomputes
// its result by running the tool's program function with the masters. With
// them the small builders that other constructions share: the group of
// arcs that divides a circle, the test of alternating object and list
// picks, and the extra result points of an intersection group.
#include "core/Cmplx.h"
#include "core/Vec.h"
#include "kinds/KindRoutineTypes.h"
#include "objects/MyObj.h"

class CGroupObj;

// The colour of the points that triangle-centre tools make.
constexpr COLORREF kUserCentreFill = RGB(255, 0, 0);

// The result of the current user tool's function on the objects its stages
// picked, bound to them; null when nothing could be made or bound (what
// was made is taken out again).
BuildRoutine BuildUserCreator;
// Runs obj's function on its masters and record parameters; the object
// that now stands in obj's place.
UpdateRoutine UpdateUserDependence;

// A group of n equal arcs of circle (n > 1), or of the arcs between the
// points on circle that depend on it alone; null when there would be fewer
// than two arcs or the group cannot be bound.
CMyObj* BuildDivideCircleGroup(CMyObj* circle, int n);

// An odd number of objects alternating non-list (even places) and list
// objects (odd places).
bool IsObjectListPairs(CObList& objects);

// want - have new points appended to group, joined to it in its scheme,
// every member at the group's level; nothing when want <= have.
void AddPointMembers(CGroupObj* group, int have, int want);

void RegisterUserToolRoutines();
