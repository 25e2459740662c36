#pragma once
// The routines of the number operations: arithmetic of two numbers, or of a
// number with a figure (a lengthened segment, a widened angle, a circle of
// given radius, an arc of given fraction, a scaled figure), sums and
// products of many numbers, the extremes of a set and the distance of two
// points; and the update of the lists that measure figures.
//
// A builder that has put its result in the drawing takes it out again when
// the result cannot be bound to its masters.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;
class CObList;

BuildRoutine BuildOperation;
UpdateRoutine UpdateOperation;
BuildRoutine BuildOperation2;
UpdateRoutine UpdateOperation2;
// The smallest (largest with Ctrl) of the objects of memberKind: kPoint
// and kLine give a segment, kListObject a number. Null when nothing was made.
CMyObj* BuildMinMaxSet(CObList& objects, int memberKind);
UpdateRoutine UpdateMinMaxSet;
BuildRoutine BuildPointDistance;

// The min/max command on the selection: more than two points, or two or
// more numbers, all of one scheme; else the points and straight shapes of
// the selection with a selected line put first. False when the selection
// fits none of these; *made is the result or null.
bool BuildMinMaxSetFromSelection(CObList& selection, CMyObj** made);

// Puts them in the routine tables.
void RegisterNumberConstructions();
