#pragma once
// Where new boxes go so that they can be read: a new measure below the
// list-like box made before it, no new box over a text that is shown
// already, and a free place of the view for a large text. Places are device
// pixels of the sheet (GetScreenRect); moves go through the view mapping.
#include <vector>

#include "platform/Rect.h"

class CDrawingBase;
class CMyObj;

// The shown list-like object of obj's drawing that comes last in the
// drawing order, obj left out; null when there is none.
CMyObj* PreviousListObject(const CMyObj* obj);
// obj below the list-like object made before it, so that measures grow a
// column (it stays where it is when there is none), then off any shown text.
void PlaceBelowPreviousListObject(CMyObj* obj);
// While obj's box covers the box of a shown text of its drawing (the whole
// text family: texts, labels, lists, formulas), obj goes below that text.
void MoveOffShownTexts(CMyObj* obj);
// The top-left of the first place, row by row from area's top-left, where
// a box of size with margin pixels around it covers nothing that the shown
// objects of doc draw and no box of a shown text (the axes and the objects
// of except left out); false when there is none.
bool FindFreePlace(CDrawingBase* doc, const CRect& area, const CSize& size, int margin,
                   const std::vector<CMyObj*>& except, CPoint* out);
// As FindFreePlace, the place where the box covers the fewest drawn pixels
// when none is free (the first of them); *covered their count. False only
// when the box does not fit in area.
bool FindLeastCoveredPlace(CDrawingBase* doc, const CRect& area, const CSize& size, int margin,
                           const std::vector<CMyObj*>& except, CPoint* out, int* covered);
// The visible part of the current sheet (its world window) in device pixels.
CRect VisibleSheetArea();
// obj (its screen box) moved to the first free place of area; false, and
// obj left where it is, when there is none. Its own place counts when free.
bool MoveToFreePlace(CMyObj* obj, const CRect& area, int margin);
// The objects of group (of one drawing), kept as they stand to one another,
// moved as one box to the first free place of area; false, and nothing
// moved, when there is none. Their own place counts when free.
bool MoveGroupToFreePlace(const std::vector<CMyObj*>& group, const CRect& area, int margin);
// The group moved as one box to the place of area where it covers least of
// the drawing (a free one when there is one); it stays where it covers no
// more than there.
void MoveGroupToLeastCoveredPlace(const std::vector<CMyObj*>& group, const CRect& area, int margin);
