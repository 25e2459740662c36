#pragma once
// Splits a closed polyline at two points of its boundary into the piece
// through vertex 0 and the piece between the two points.
//
// Use: Init, Locate; then SetOutputs with the caller's arrays and either a
// true SizesMatch or Allocate; then Split. Arrays made by Allocate replace
// (and release) the ones the record held and belong to the caller afterwards;
// the record never releases what it holds at the end.
#include "core/Cmplx.h"

struct PolylineCut {
    const Ccmplx* points = nullptr;
    int count = 0;
    // Vertex or edge index of each cut point; after Locate edge1 < edge2.
    int edge1 = -1;
    int edge2 = -1;
    // 0 at the vertex of that index, 1 inside the edge of that index.
    int inside1 = -1;
    int inside2 = -1;
    Ccmplx cut1;
    Ccmplx cut2;
    Ccmplx* piece1 = nullptr; // through vertex 0
    int count1 = 0;
    Ccmplx* piece2 = nullptr; // between the cut points
    int count2 = 0;

    void Init(const Ccmplx* pts, int n, const Ccmplx& first, const Ccmplx& second);
    // False when a cut point lies on no edge or both share one index.
    bool Locate();
    void SetOutputs(Ccmplx* first, int firstCount, Ccmplx* second, int secondCount);
    bool SizesMatch() const;
    // Remakes each piece whose count does not fit; the flags say which were
    // remade. False when memory ran out (that piece is then null).
    bool Allocate(bool& newFirst, bool& newSecond);
    // Writes both pieces; false, writing nothing, unless located and sized.
    bool Split();

    int NeededFirstCount() const;
    int NeededSecondCount() const;
    static void ReallocatePiece(Ccmplx*& piece, int& pieceCount, int size);
};
