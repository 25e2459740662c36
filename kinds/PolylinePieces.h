#pragma once
// A closed polyline split at two points of its boundary (core/PolylineCut.h)
// into two pieces of its own, as the cutting constructions take them.
#include <memory>

#include "core/Cmplx.h"

struct PolylinePieces {
    std::unique_ptr<Ccmplx[]> first; // through vertex 0
    int firstCount = 0;
    std::unique_ptr<Ccmplx[]> second; // between the cut points
    int secondCount = 0;
};

// The pieces of points[0 .. count) cut at a and b; false when a cut point
// lies on no edge or the pieces could not be made.
bool CutPolylineInTwo(const Ccmplx* points, int count, const Ccmplx& a, const Ccmplx& b, PolylinePieces& pieces);
