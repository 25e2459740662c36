#pragma once
// Snapping a press or release onto a vertex of a visible object, and the
// binding of a built object's snapped ends to what they snapped to.
#include <cstdint>

#include "core/Cmplx.h"
#include "platform/ObList.h"

class CMyObj;

// The magnet option: presses and releases snap to vertices (1, the default).
extern int s_magnet;

// The object is held with its identity: between the snap and the binding
// (a press and its release, or one stage and a later one) the object may
// leave the drawing and a new one take its address. Binding reads a record
// through LiveIn.
struct SnapRecord {
    CMyObj* object = nullptr;
    std::uint64_t identity = 0;
    int vertex = -1; // -1: nothing snapped
    int flags = 0;
    int part = 0;

    void Set(CMyObj* obj, int v, int keyFlags, int component);
    void Clear() { *this = SnapRecord(); }
    // This record, or nothing snapped when its object is no longer one of
    // objects (the drawing's object list).
    SnapRecord LiveIn(const CObList& objects) const;
};

// Searches list (drawing order) for a vertex near *p: an object outside any
// scheme wins at once; among scheme members the lowest level wins. Every
// candidate is tested against the original p; *p becomes the vertex of the
// hit that stands. excluded is skipped; a member of its scheme that depends
// on it ends the search, keeping a hit already found.
bool SnapToObjects(CObList& list, Ccmplx* p, SnapRecord* out, CMyObj* excluded, int keyFlags);
// As SnapToObjects, skipping obj and, in a scheme, everything built on it.
bool SnapToObjectsExcluding(CObList& list, Ccmplx* p, SnapRecord* out, CMyObj* obj, int keyFlags);

// Binds point i of obj to the snapped vertex of rec's object (a point
// match); nothing when nothing snapped, i is not a point index or the
// vertex is one of obj's own (a figure is never its own master). Callers
// hand records read through SnapRecord::LiveIn.
void BindPointToVertex(const SnapRecord& rec, CMyObj* obj, int i);
// The record pairs of a stage (its press and its release) bind points of
// obj, a being the stage's 1-based point:
// the press point a - 2, the release point a - 1 (a press point before the
// first, for a = 1, binds nothing);
void BindPressAndRelease(const SnapRecord& press, const SnapRecord& release, CMyObj* obj, int a);
// the press point 1, the release point 0;
void BindFixedAngleEnds(const SnapRecord& press, const SnapRecord& release, CMyObj* obj, int a);
// the release point 0 only;
void BindReleaseOnly(const SnapRecord& press, const SnapRecord& release, CMyObj* obj, int a);
// the press point a - 1 and the release point a, or 0 and 1 for a = 2;
void BindCurveEnds(const SnapRecord& press, const SnapRecord& release, CMyObj* obj, int a);
// the press point 0 for a = 2 only, the release point a - 1;
void BindPolygonStart(const SnapRecord& press, const SnapRecord& release, CMyObj* obj, int a);
// the press point 1, the release point 4.
void BindArcEnds(const SnapRecord& press, const SnapRecord& release, CMyObj* obj);

// A point that already belongs to a scheme comes to coincide with vertex of
// target: rebound within one scheme, or its scheme merged into target's.
void BindPointMatchMerge(CMyObj* target, int vertex, CMyObj* point);
