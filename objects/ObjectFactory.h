#pragma once
// The object factory: new objects by construction kind, of the class each
// kind names, and the wrappers that bundle the usual follow-ups (points,
// adding to the document, selecting, repainting). The kind-class table is
// filled at start-up (RegisterKindClasses) and only read afterwards.
//
// Every function answers null (or false) when nothing could be made, and
// then nothing is left behind.
#include "core/Cmplx.h"
#include "platform/ObList.h"
#include "platform/Object.h"

class CDrawingBase;
class CMyObj;

// The class of kind's objects; null removes the entry.
void RegisterKindClass(int kind, const CRuntimeClass* cls);
// Null when the kind names no class.
const CRuntimeClass* LookupKindClass(int kind);

// The kind-class pairs of the program: each kind with the name of the class
// that represents it. A class that is not part of this build leaves its kind
// without a class; entries made earlier (RegisterKindClass) are kept.
void RegisterKindClasses();
// The number of kind-class pairs the program knows (whether or not their
// classes are built) and the class name of kind, null for a kind without one.
int KindClassPairCount();
const char* KindClassName(int kind);

// A new instance of cls; null after the out-of-memory message 1016 when it
// cannot be made (also for a null class or one that cannot be created).
CMyObj* CreateFromRuntimeClass(const CRuntimeClass* cls);

// The factory: a new object of the kind's class owned by the active drawing
// (not yet in any of its lists), with the default style, placed at the point
// (SetAllPoints), the kind and an automatic name (none for kAxes). Null after
// message 1016 when the kind has no class; null after "not available" when
// its class is named but not in the program yet; null without a message when no
// drawing is active; null after message 1017 when placing or naming failed.
CMyObj* CreateObjectFromKind(int kind, const Ccmplx* point);
// The factory for an object owned by the given drawing instead of the active
// one (an object that joins a scheme of that drawing); null without a
// message when doc is null.
CMyObj* CreateObjectInDrawing(int kind, const Ccmplx* point, CDrawingBase* doc);
// The same; also the build routine of the plain shapes, which ignores the
// key flags.
CMyObj* CreateObjectOfKind(int kind, const Ccmplx* point, int keyFlags = 0);
// The factory at the first point, count points set over the object's own
// (its array grown when it holds fewer), added to its document, box
// recomputed and repainted.
CMyObj* CreateShapeWithPoints(int kind, const Ccmplx* points, int count);
// The factory at the first point, SetPoints with all count points, box
// recomputed, added to its document, selected when select is true, repainted.
CMyObj* CreateObjectOfKindEx(int kind, int count, const Ccmplx* points, bool select);
// An object of the kind with model's points (component 0); a polygon
// (kPoly, kCloPoly) is first grown to the model's count. Not added, not
// repainted.
CMyObj* CreateShapeLike(int kind, CMyObj* model);
// The factory, then a repaint of the result.
CMyObj* CreateObjectAndRefresh(int kind, const Ccmplx* point);
// count objects of the kind at the point, each repainted when refresh is
// true, appended to made and added to its document. When one cannot be
// made, those already made leave made and the document and are deleted, and
// the result is false. True for a count of 0 or less (nothing made).
bool CreateObjectsOfKind(int kind, const Ccmplx* point, int count, CObList& made, bool refresh);

// The class variant of a kind by the held keys: kTriangle with Shift (4) is
// kIsTriangle, else with Ctrl (8) kOrTriangle; kParallelogram with Ctrl is
// kRect; every other kind is returned unchanged.
int SubstituteKind(int kind, int keyFlags);
