#include "core/Vec.h"

#include <cmath>

void AppendInts(CVec<int>& v, int n, ...)
{
    if (n <= 0)
        return;
    va_list args;
    va_start(args, n);
    for (int i = 0; i < n; ++i)
        v.Add(va_arg(args, int));
    va_end(args);
}

int CountAllElements(const CVec<CVec<int>>& v)
{
    int total = 0;
    for (int i = 0; i < v.GetCount(); ++i)
        total += v[i].GetCount();
    return total;
}

int IndexInSortedDoubles(const CVec<double>& a, double x)
{
    int lo = 0;
    int hi = a.GetCount() - 1;
    while (lo < hi - 1) {
        const int mid = (lo + hi) / 2;
        if (x < a[mid])
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

int IndexOfNearestPoint(const CVec<Ccmplx>& points, const Ccmplx& p)
{
    int best = 0;
    double bestDistance = 0;
    for (int i = 0; i < points.GetCount(); ++i) {
        const double d = std::fmax(std::fabs(points[i].x - p.x), std::fabs(points[i].y - p.y));
        if (i == 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

bool EqualIntPairs(const intPair& p, const intPair& q)
{
    return p.first == q.first && p.second == q.second;
}
