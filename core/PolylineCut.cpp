#include "core/PolylineCut.h"

#include "core/Tolerance.h"
#include "core/CmplxElementary.h"

#include <cmath>
#include <new>
#include <utility>

namespace {

// An end within s_eps counts, so that a vertex found by computation is not
// lost to rounding; otherwise the point lies between the ends, less than
// s_eps from the edge's line. Requiring the edge and not only its line keeps
// a point of a later edge from being taken by the extension of an earlier
// one. The distance, not the raw cross product, is bounded: the cross
// product shrinks with the edge, and on a small polygon a point inside the
// next edge would pass for one on this edge's line.
bool EdgeHolds(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c)
{
    if (PointsCoincide(c, a) || PointsCoincide(c, b))
        return true;
    const Ccmplx edge = b - a;
    const Ccmplx line[2] = {a, b};
    return std::fabs(Cross(edge, c - a)) < s_eps * edge.Abs() && IsWithinSegment(c, line);
}

void LocateOnEdge(const Ccmplx* p, int n, int k, const Ccmplx& c, int& index, int& inside)
{
    if (index != -1 || !EdgeHolds(p[k], p[k + 1], c))
        return;
    index = k;
    if (PointsCoincide(c, p[k]))
        inside = 0;
    if (PointsCoincide(c, p[(k + 1) % n])) {
        inside = 0;
        index = (k + 1) % n;
    }
    if (inside == -1)
        inside = 1;
}

} // namespace

void PolylineCut::Init(const Ccmplx* pts, int n, const Ccmplx& first, const Ccmplx& second)
{
    points = pts;
    count = n;
    edge1 = edge2 = inside1 = inside2 = -1;
    cut1 = first;
    cut2 = second;
    piece1 = piece2 = nullptr;
    count1 = count2 = 0;
}

bool PolylineCut::Locate()
{
    edge1 = edge2 = inside1 = inside2 = -1;
    const int n = count;
    if (points == nullptr || n < 2)
        return false;
    for (int k = 0; k + 1 < n; ++k) {
        LocateOnEdge(points, n, k, cut1, edge1, inside1);
        LocateOnEdge(points, n, k, cut2, edge2, inside2);
    }
    const Ccmplx& last = points[n - 1];
    const Ccmplx& first = points[0];
    if (edge1 == -1 && EdgeHolds(last, first, cut1)) {
        edge1 = n - 1;
        inside1 = 1;
    }
    if (edge2 == -1 && EdgeHolds(last, first, cut2)) {
        edge2 = n - 1;
        inside2 = 1;
    }
    if (edge1 == -1 || edge2 == -1 || inside1 == -1 || inside2 == -1 || edge1 == edge2)
        return false;
    if (edge2 < edge1) {
        std::swap(edge1, edge2);
        std::swap(inside1, inside2);
        std::swap(cut1, cut2);
    }
    return true;
}

void PolylineCut::SetOutputs(Ccmplx* first, int firstCount, Ccmplx* second, int secondCount)
{
    piece1 = first;
    count1 = firstCount;
    piece2 = second;
    count2 = secondCount;
}

int PolylineCut::NeededFirstCount() const { return count + edge1 - edge2 + 1 + inside1; }

int PolylineCut::NeededSecondCount() const { return edge2 - edge1 + 1 + inside2; }

bool PolylineCut::SizesMatch() const { return count1 == NeededFirstCount() && count2 == NeededSecondCount(); }

void PolylineCut::ReallocatePiece(Ccmplx*& piece, int& pieceCount, int size)
{
    delete[] piece;
    piece = size < 0 ? nullptr : new (std::nothrow) Ccmplx[size];
    pieceCount = piece != nullptr ? size : 0;
}

bool PolylineCut::Allocate(bool& newFirst, bool& newSecond)
{
    const int first = NeededFirstCount();
    const int second = NeededSecondCount();
    newFirst = count1 != first;
    if (newFirst)
        ReallocatePiece(piece1, count1, first);
    newSecond = count2 != second;
    if (newSecond)
        ReallocatePiece(piece2, count2, second);
    return piece1 != nullptr && piece2 != nullptr;
}

bool PolylineCut::Split()
{
    const int n = count;
    const int i1 = edge1, i2 = edge2, f1 = inside1, f2 = inside2;
    const bool located = points != nullptr && i1 >= 0 && i1 < i2 && i2 < n && (f1 == 0 || f1 == 1) &&
                         (f2 == 0 || f2 == 1);
    if (!located || piece1 == nullptr || piece2 == nullptr || !SizesMatch())
        return false;

    int w = 0;
    for (int i = 0; i <= i1; ++i)
        piece1[w++] = points[i];
    if (f1 == 1)
        piece1[w++] = cut1;
    if (f2 == 1)
        piece1[w++] = cut2;
    for (int i = i2 + f2; i < n; ++i)
        piece1[w++] = points[i];

    w = 0;
    if (f1 == 1)
        piece2[w++] = cut1;
    for (int i = i1 + f1; i <= i2; ++i)
        piece2[w++] = points[i];
    if (f2 == 1)
        piece2[w++] = cut2;
    return true;
}
