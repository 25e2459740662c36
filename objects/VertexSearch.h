#pragma once
// The tools' vertex search: which object of a list offers a vertex at a
// point, preferring objects outside every scheme and, among scheme members,
// the most basic one.
#include "core/Cmplx.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"
#include "platform/ObList.h"

// Walks list in order, skipping exclude, and asks each object for a vertex
// at p (SnapToVertex). An object outside every scheme with one is taken at
// once; among scheme members with one the lowest level wins (the first of
// equals). A candidate of exclude's scheme that depends on exclude ends the
// search with 0. Found: 1 and *out := (object, vertex, value, part 0).
int FindPickableVertex(const CObList& list, const Ccmplx& p, VertexHit* out, CMyObj* exclude, int value);
