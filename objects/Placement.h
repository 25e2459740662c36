#pragma once
// Lining up list-like objects (lists, formulas, motors, controls,
// transformations) on the screen, finding the box directly above a
// selection or at the end of a column, and fitting an object into
// another's frame. Positions are compared in device pixels (GetScreenRect);
// moves are made in world units through the view mapping.
#include "objects/MyObj.h"
#include "platform/ObList.h"
#include "platform/Rect.h"

// obj's device top-left goes to ref's bottom-left (its top-right when
// toTheRight); with onlyWhenClose, an object that is not near that place
// stays and the result is false.
bool AlignObjectBelow(CMyObj* obj, CMyObj* ref, bool onlyWhenClose, bool toTheRight);
// Moves the whole list by one vector: its first object's top-left to ref's bottom-left.
void AlignListUnder(CObList& list, CMyObj* ref);
// The visible list-like objects of list in a column, each below the one
// before; the first below first when given.
void StackListObjects(CObList& list, CMyObj* first);
// The same in rows of perRow (below 1 counts as 1); the first below ref when given.
void StackListObjectsFrom(CObList& list, int perRow, CMyObj* ref);
// obj below the n-th visible list-like object of its document counted from
// the top of the drawing order, 1-based and obj itself counted (a box made
// last is the first); nothing when fewer, or when the n-th is obj.
void AlignBelowNthListObject(CMyObj* obj, int n);
// The last object of the column of visible objects directly below obj; obj when none.
CMyObj* LastObjectOfColumnBelow(CMyObj* obj);
// The shown list-like object of list lowest on the screen (device top > 0); null when none.
CMyObj* LowestListObject(CObList& list);
// The first shown list-like object of list, not in sel, directly above sel's first object.
CMyObj* FindListObjectOf(CObList& list, CObList& sel);
// a's device top-left is close to b's device bottom-left.
bool RectsAdjacent(CMyObj* a, CMyObj* b);
// The largest rectangle of height/width ratio centred in area.
void FitRectToRatio(const CRect& area, const double& ratio, CRect* out);
void FitRectAspect(const CRect& area, const CRect& model, CRect* out);
// obj centred on ref's box; a shape scaled to fit ref's frame with its own
// proportions, any other object given ref's box.
void FitObjectIntoFrame(CMyObj* obj, CMyObj* ref);
