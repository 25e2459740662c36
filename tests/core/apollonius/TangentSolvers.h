#pragma once
// The tangent-circle solvers called on a figure given as a list of elements,
// for the tables of cases that run one figure through several of them.
#include <vector>

#include "TangentCheck.h"
#include "core/CmplxCircleTangent.h"

namespace tangenttest {

// What a solver found: up to eight circles.
struct Found {
    int n = 0;
    Ccmplx centres[8];
    double radii[8] = {};
};

// Three circles.
inline Found ThreeCircles(const std::vector<Given>& g)
{
    const Ccmplx c[3] = {g[0].a, g[1].a, g[2].a};
    const double r[3] = {g[0].r, g[1].r, g[2].r};
    Found f;
    f.n = CirclesTangentToThreeCircles(c, r, f.centres, f.radii);
    return f;
}

// A line (a, b of element 0) and two circles.
inline Found LineAndTwoCircles(const std::vector<Given>& g)
{
    const Ccmplx p[4] = {g[0].a, g[0].b, g[1].a, g[2].a};
    const double r[2] = {g[1].r, g[2].r};
    Found f;
    f.n = CirclesTangentToLineAndTwoCircles(p, r, f.centres, f.radii);
    return f;
}

// A point (element 0) and two circles.
inline Found PointAndTwoCircles(const std::vector<Given>& g)
{
    Found f;
    f.n = CirclesThroughPointTangentToTwoCircles(g[0].a, g[1].a, g[1].r, g[2].a, g[2].r, f.centres, f.radii);
    return f;
}

} // namespace tangenttest
