#pragma once
// Operations on object lists: the document's lists, the masters and
// dependants of a record, the members of schemes and groups, pick candidates
// and update chains. Lists never own their objects (only DeleteAllObjects
// deletes them); they may hold nulls and the same object more than once.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "core/Vec.h"
#include "objects/MyObj.h"
#include "platform/ObList.h"
#include "platform/Rect.h"

class CScheme;

class CDC;
class CDrawingBase;
class CView;

// --- Membership, position and editing.
// The list's objects in order, to walk while the list itself changes.
std::vector<CMyObj*> ObjectListToVector(const CObList& list);
// The list's objects, for membership tests.
std::unordered_set<const CMyObj*> ObjectListToSet(const CObList& list);
// The object of list whose identity is given (objects keep theirs for life
// and no later object shares it); null when it has gone or identity is 0.
CMyObj* FindByIdentity(const CObList& list, std::uint64_t identity);
// Whether obj (null or free counts) fits the scheme common to the objects
// met so far; the first object in a scheme sets common.
bool FitsCommonScheme(const CMyObj* obj, const CScheme*& common);
POSITION AddUniqueObject(CObList& list, CMyObj* obj);
void AppendObjectList(CObList& out, CObList& in);
void AppendObjectListIfAny(CObList& out, CObList& in);
void AppendAbsentObjects(CObList& out, CObList& in);
void RemoveObject(CObList& list, CMyObj* obj);
void RemoveObjects(CObList& list, CObList& remove);
void RemoveDuplicateObjects(CObList& list);
void ReplaceObjectInList(CObList& list, CMyObj* old, CMyObj* repl);
void SetTailObject(CObList& list, CMyObj* obj);
bool SwapObjects(CObList& list, CMyObj* a, CMyObj* b);
void RotateObjectPositions(CObList& list, CObList& out);
void SortObjectsByKind(CObList& list);
void ClearSelectedFlags(CObList& list);
void DeleteAllObjects(CObList& list);

// --- Queries.
int IndexOfObject(const CObList& list, const CMyObj* obj);
// The lists of a drawing hold only objects of the model.
inline CMyObj* AsObj(CObject* obj) { return static_cast<CMyObj*>(obj); }

CMyObj* GetObjectAt(const CObList& list, int i);
// Null for an empty list.
CMyObj* GetObjectAtClamped(CObList& list, int i);
int CountObjectsOfKind(CObList& list, int kind);
CMyObj* FindNthOfKind(CObList& list, int kind, int n);
CMyObj* FindNthOfClasses(CObList& list, int n, const CRuntimeClass* const classes[], int count);
bool AllDistinct(CPtrVec<CMyObj>& v);
bool ListKindsEqual(CObList& a, CObList& b);
bool AnyInScheme(CObList& list);
bool AllInOneScheme(CObList& list);
bool SelectionInOneScheme(CObList& list);
bool SameKindAndScheme(CObList& list, int* kind);
// The first n objects are in the active drawing and match their codes in
// order: 3 any point-like kind (32 to 349), 350 a point-like kind or kPoint,
// any other code exactly that kind.
bool CheckListKinds(CObList& list, int n, ...);
// The first n objects match their codes: the kind itself always; 3 kinds 32
// to 349; 11 a list object holding an integer; 12 a list object that does
// not; 2001 kinds 2002 to 2201.
bool CheckListKindsAtLeast(CObList& list, int n, ...);

// --- Filters (append to out in the order of in).
void AddActiveHideControls(CObList& out, CObList& in);
void AddSuppressedObjects(CObList& out, CObList& in);
void CollectVisibleObjects(CObList& in, CObList& out);
void CollectVisibleListObjects(CObList& in, CObList& out);
int CollectObjectsOfKinds(CObList& in, CObList& out, CVec<int>& kinds);

// --- Drawing and selecting through lists.
void DrawObjectList(CObList& list, CDC* dc);
void DrawVisibleObjectsInRect(CObList& list, CDC* dc, const CRect& r);
void SelectObjectsInRect(CObList& list, const CRect& r);
CMyObj* GetSingleSelected(CDrawingBase* doc, int* kind);
bool GetSingleSelectedOfKind(CDrawingBase* doc, int kind, CMyObj** out);
bool FindSelectedOfKind(CView* view, int kind, CMyObj** out);
