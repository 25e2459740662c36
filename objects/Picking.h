#pragma once
// Which object lies under the mouse, which outline or vertex was hit, and
// which vertex of another object is nearest. Points come before curves: a
// point object under the mouse wins, then a shape hit at one of its
// vertices, then anything else; among equals the topmost object (the last
// in drawing order) wins. The first of equal distances wins, and when
// several acceptable objects lie under the pointer the user chooses from a
// menu, which lists them in the same order.
//
// Hit parts: -1 no hit, 0 the body or outline, n > 0 vertex n (1-based) of a
// shape or the resize grip (1) of a box object.
#include "core/Cmplx.h"
#include "core/Vec.h"
#include "objects/MyObj.h"
#include "platform/ObList.h"
#include "platform/Rect.h"

class CDrawingBase;
class CView;

// The nearest vertex found for a point (snapping of the point tools).
struct PickRecord {
    Ccmplx point;             // the world point asked about
    CMyObj* own = nullptr;    // the object being placed, never snapped to
    CMyObj* nearest = nullptr; // the object with the nearest vertex so far
    int vertex = 0;           // its index, from 0
    int component = 0;
    double distance = 1e10;   // 1e10: nothing found
};

// Input and output of FilterPickCandidates.
struct PickFilterJob {
    CObList* candidates = nullptr;
    const CVec<int>* kinds = nullptr; // null or empty: every kind
    int mode = 0;                     // 1: report the outline segment; else the vertex
    Ccmplx point;
    CObList* accepted = nullptr;      // the accepted objects
    CVec<int>* values = nullptr;      // one value per accepted object
};

// 0 a point object, 1 a shape hit at a vertex (hit > 0), 2 anything else.
int PickRank(const CMyObj* obj, int hit);
// The hit object of the lowest rank, the topmost among equals.
CMyObj* HitTestObjects(CObList& list, int* part, const Ccmplx& p, int tol);
CMyObj* HitTestObjectsFromHead(CObList& list, int* part, const Ccmplx& p, int tol);
CMyObj* HitTestWithPart(CObList& list, int* segment, const Ccmplx& p, int tol);
CMyObj* HitTestListFromTail(CObList& list, int* part, const Ccmplx& p);
CMyObj* NearestObjectOutline(CObList& list, const Ccmplx& p, int* segment, int* component);
void NearestVertexInfo(CMyObj* obj, const Ccmplx& p, int* segment, int* vertex);
int MultiPolyComponentAt(CMyObj* obj, const Ccmplx& p);

void InitPickRecord(PickRecord& rec, const Ccmplx& p, CMyObj* own);
void NearestVertexAmong(CObList& list, PickRecord& rec);
// out unchanged when nothing was found.
void PickRecordPoint(const PickRecord& rec, Ccmplx* out);

int FilterPickCandidates(PickFilterJob& job);
// The view's popup menu of candidate objects at screen point (x, y): the
// position the user chose, -1 for none. The drawing view binds it at
// start-up; unbound, none is chosen.
using CandidateMenu = int (*)(CView* view, int x, int y, CObList& candidates, CVec<int>& parts);
void SetCandidateMenu(CandidateMenu menu);

// The visible object of doc at p whose kind is accepted; with several, the
// view's candidate menu at the client point decides (*chosen = 1).
CMyObj* PickObjectAt(CDrawingBase* doc, CView* view, const CVec<int>* acceptedKinds, int mode,
                     const CPoint& clientPoint, const Ccmplx& p, int* out, int* chosen, bool deselectFirst);
