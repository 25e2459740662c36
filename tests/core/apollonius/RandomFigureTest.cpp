// Random figures of every solver family, in general position and near their
// degenerate cases (elements nearly touching, lines nearly parallel, radii
// far apart), each solved at sizes from 1e-3 to 1e4. Every returned circle
// touches its elements; the solutions are the same at every size, up to the
// scale and in the same order; and where the figure is not degenerate
// within the tolerance, none is missing against the long double solution.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "TangentCheck.h"
#include "TangentOracle.h"
#include "core/CmplxCircleTangent.h"

using tangenttest::Given;

namespace {

// The sizes a figure of size about 1 is solved at.
constexpr double kScales[] = {1e-3, 0.0137, 0.31, 1, 7, 230, 4100, 1e4};

enum class Shape {
    kGeneral,
    // Two elements 2e-3 to 2e-2 of the figure's size from touching.
    kNearTangent,
    // Two elements touching within 1e-12: the degenerate case.
    kTangent,
    // Two lines 1e-4 to 1e-2 radians from parallel.
    kNearParallel,
    // Two lines parallel within 1e-9 radians: the parallel case.
    kParallel,
    // A circle a thousand times smaller than the figure.
    kTinyCircle,
};

const char* ShapeName(Shape s)
{
    switch (s) {
    case Shape::kGeneral: return "general";
    case Shape::kNearTangent: return "near-tangent";
    case Shape::kTangent: return "tangent";
    case Shape::kNearParallel: return "near-parallel";
    case Shape::kParallel: return "parallel";
    case Shape::kTinyCircle: return "tiny-circle";
    }
    return "";
}

// A solution: a circle, or a line through c and b (common tangents).
struct Solution {
    Ccmplx c;
    double r = 0;
    Ccmplx b;
    bool isLine = false;
};

using Solver = std::function<std::vector<Solution>(const std::vector<Given>&)>;

enum class Oracle { kCircles, kAtPoint, kTangentLines };

struct Family {
    const char* name;
    std::vector<Given::Kind> kinds;
    Solver solve;
    Oracle oracle = Oracle::kCircles;
    // The point (index 2) lies on the line (index 0).
    bool pointOnFirstLine = false;
};

std::vector<Solution> Circles(const Ccmplx* c, const double* r, int n)
{
    std::vector<Solution> out;
    for (int i = 0; i < n; ++i)
        out.push_back({c[i], r[i], {}, false});
    return out;
}

std::vector<Solution> Records(const Ccmplx* pairs, int n)
{
    std::vector<Solution> out;
    for (int i = 0; i < n; ++i)
        out.push_back({pairs[2 * i], pairs[2 * i].Distance(pairs[2 * i + 1]), {}, false});
    return out;
}

std::vector<Family> Families()
{
    using K = Given::Kind;
    return {
        {"three circles",
         {K::kCircle, K::kCircle, K::kCircle},
         [](const std::vector<Given>& g) {
             const Ccmplx c[3] = {g[0].a, g[1].a, g[2].a};
             const double r[3] = {g[0].r, g[1].r, g[2].r};
             Ccmplx oc[8];
             double orr[8];
             return Circles(oc, orr, CirclesTangentToThreeCircles(c, r, oc, orr));
         }},
        {"line and two circles",
         {K::kLine, K::kCircle, K::kCircle},
         [](const std::vector<Given>& g) {
             const Ccmplx p[4] = {g[0].a, g[0].b, g[1].a, g[2].a};
             const double r[2] = {g[1].r, g[2].r};
             Ccmplx oc[8];
             double orr[8];
             return Circles(oc, orr, CirclesTangentToLineAndTwoCircles(p, r, oc, orr));
         }},
        {"two lines and a circle",
         {K::kLine, K::kLine, K::kCircle},
         [](const std::vector<Given>& g) {
             Ccmplx p[6] = {g[0].a, g[0].b, g[1].a, g[1].b, g[2].a, g[2].a};
             Ccmplx oc[8];
             double orr[8];
             return Circles(oc, orr, CirclesTangentToTwoLinesAndCircle(p, g[2].r, oc, orr));
         }},
        {"three lines",
         {K::kLine, K::kLine, K::kLine},
         [](const std::vector<Given>& g) {
             const Ccmplx p[6] = {g[0].a, g[0].b, g[1].a, g[1].b, g[2].a, g[2].b};
             Ccmplx oc[4];
             double orr[4];
             return Circles(oc, orr, CirclesTangentToThreeLines(p, oc, orr));
         }},
        {"point and two circles",
         {K::kPoint, K::kCircle, K::kCircle},
         [](const std::vector<Given>& g) {
             Ccmplx oc[4];
             double orr[4];
             return Circles(oc, orr,
                            CirclesThroughPointTangentToTwoCircles(g[0].a, g[1].a, g[1].r, g[2].a, g[2].r, oc, orr));
         }},
        {"point, circle and line",
         {K::kPoint, K::kCircle, K::kLine},
         [](const std::vector<Given>& g) {
             Ccmplx oc[4];
             double orr[4];
             return Circles(oc, orr,
                            CirclesThroughPointTangentToCircleAndLine(g[0].a, g[1].a, g[1].r, g[2].a, g[2].b, oc, orr));
         }},
        {"point and two lines",
         {K::kPoint, K::kLine, K::kLine},
         [](const std::vector<Given>& g) {
             const Ccmplx a[2] = {g[1].a, g[1].b}, b[2] = {g[2].a, g[2].b};
             Ccmplx oc[4];
             double orr[4];
             return Circles(oc, orr, CirclesThroughPointTangentToTwoLines(g[0].a, a, b, oc, orr));
         }},
        {"two points and a line",
         {K::kPoint, K::kPoint, K::kLine},
         [](const std::vector<Given>& g) {
             const Ccmplx p[2] = {g[0].a, g[1].a}, l[2] = {g[2].a, g[2].b};
             Ccmplx oc[2];
             double orr[2];
             return Circles(oc, orr, CirclesThroughTwoPointsTangentToLine(p, l, oc, orr));
         }},
        {"two points and a circle",
         {K::kPoint, K::kPoint, K::kCircle},
         [](const std::vector<Given>& g) {
             Ccmplx oc[2];
             double orr[2];
             return Circles(oc, orr, CirclesThroughTwoPointsTangentToCircle(g[0].a, g[1].a, g[2].a, g[2].r, oc, orr));
         }},
        {"common tangents",
         {K::kCircle, K::kCircle},
         [](const std::vector<Given>& g) {
             const Ccmplx c[2] = {g[0].a, g[1].a};
             const double r[2] = {g[0].r, g[1].r};
             Ccmplx out[8];
             const int n = CommonTangentsOfTwoCircles(c, r, out);
             std::vector<Solution> lines;
             for (int i = 0; i < n; ++i)
                 lines.push_back({out[2 * i], 0, out[2 * i + 1], true});
             return lines;
         },
         Oracle::kTangentLines},
        {"touching a line at a point and a line",
         {K::kLine, K::kLine, K::kPoint},
         [](const std::vector<Given>& g) {
             const Ccmplx a[2] = {g[0].a, g[0].b}, b[2] = {g[1].a, g[1].b};
             Ccmplx out[4];
             return Records(out, CirclesTangentToLineAtPointAndLine(a, b, g[2].a, out));
         },
         Oracle::kAtPoint, true},
        {"touching a line at a point and a circle",
         {K::kLine, K::kCircle, K::kPoint},
         [](const std::vector<Given>& g) {
             const Ccmplx direction[2] = {g[0].a, g[0].b};
             Ccmplx out[4];
             return Records(out, CirclesTangentToLineAtPointAndCircle(g[1].a, g[1].r, direction, g[2].a, out));
         },
         Oracle::kAtPoint, true},
    };
}

double Sine(const Given& l, const Given& m)
{
    const double ax = l.b.x - l.a.x, ay = l.b.y - l.a.y, bx = m.b.x - m.a.x, by = m.b.y - m.a.y;
    return std::fabs(ax * by - ay * bx) / (std::hypot(ax, ay) * std::hypot(bx, by));
}

Ccmplx Unit(const Ccmplx& v)
{
    const double d = std::hypot(v.x, v.y);
    return {v.x / d, v.y / d};
}

Ccmplx Foot(const Ccmplx& p, const Given& line)
{
    const Ccmplx d = line.b - line.a;
    const double t = ((p.x - line.a.x) * d.x + (p.y - line.a.y) * d.y) / (d.x * d.x + d.y * d.y);
    return line.a + t * d;
}

// The extent of the figure: its points and radii.
double FigureSize(const std::vector<Given>& g)
{
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300, longest = 0;
    for (const Given& e : g) {
        for (const Ccmplx& p : {e.a, e.b}) {
            minX = std::fmin(minX, p.x);
            maxX = std::fmax(maxX, p.x);
            minY = std::fmin(minY, p.y);
            maxY = std::fmax(maxY, p.y);
        }
        longest = std::fmax(longest, e.r);
    }
    return std::fmax(std::fmax(maxX - minX, maxY - minY), longest);
}

Ccmplx FigureCentre(const std::vector<Given>& g)
{
    Ccmplx sum;
    for (const Given& e : g)
        sum = sum + 0.5 * (e.a + e.b);
    return (1.0 / static_cast<double>(g.size())) * sum;
}

bool IsTouching(Shape s) { return s == Shape::kNearTangent || s == Shape::kTangent; }

// Whether the pair (a, b) can take the shape; b is the element moved.
bool Admits(const Given& a, const Given& b, int i, int j, Shape shape, const Family& f)
{
    using K = Given::Kind;
    // The point of contact T stays on the first line: only the other
    // element moves.
    if (f.pointOnFirstLine && j != 1)
        return false;
    if (f.pointOnFirstLine && IsTouching(shape) && i != 2)
        return false;
    if (IsTouching(shape)) {
        return (a.kind == K::kCircle && b.kind == K::kCircle && i < j) || (a.kind == K::kCircle && b.kind == K::kLine)
            || (a.kind == K::kLine && b.kind == K::kCircle) || (a.kind == K::kPoint && b.kind != K::kPoint)
            || (b.kind == K::kPoint && a.kind != K::kPoint);
    }
    if (shape == Shape::kNearParallel || shape == Shape::kParallel)
        return a.kind == K::kLine && b.kind == K::kLine && i < j;
    return shape == Shape::kTinyCircle && b.kind == K::kCircle && i < j;
}


// Whether some pair of the family's elements admits the shape.
bool FamilyAdmits(const Family& f, Shape shape)
{
    const int n = static_cast<int>(f.kinds.size());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            Given a, b;
            a.kind = f.kinds[static_cast<size_t>(i)];
            b.kind = f.kinds[static_cast<size_t>(j)];
            if (i != j && Admits(a, b, i, j, shape, f))
                return true;
        }
    }
    return false;
}

class FigureMaker {
public:
    explicit FigureMaker(unsigned start)
        : m_gen(start)
    {
    }

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_gen); }
    double LogUniform(double lo, double hi) { return std::exp(Uniform(std::log(lo), std::log(hi))); }
    double Sign() { return Uniform(0, 1) < 0.5 ? -1 : 1; }
    // y is drawn before x, in two statements: the arguments of one call are
    // drawn in an order each compiler chooses, and the figures must be the
    // same whichever compiled the test.
    Ccmplx InSquare(double h)
    {
        const double y = Uniform(-h, h);
        const double x = Uniform(-h, h);
        return {x, y};
    }

    std::vector<Given> Make(const Family& f)
    {
        const Ccmplx offset = InSquare(3);
        std::vector<Given> g;
        for (const Given::Kind k : f.kinds) {
            const Ccmplx a = offset + InSquare(1);
            if (k == Given::kPoint) {
                g.push_back(Given::Point(a));
            } else if (k == Given::kCircle) {
                g.push_back(Given::Circle(a, Uniform(0.15, 0.8)));
            } else {
                const double angle = Uniform(0, 6.283185307179586);
                g.push_back(Given::Line(a, a + Uniform(0.5, 2) * Ccmplx(std::cos(angle), std::sin(angle))));
            }
        }
        if (f.pointOnFirstLine)
            g[2] = Given::Point(g[0].a + Uniform(-1, 2) * (g[0].b - g[0].a));
        return g;
    }

    // Brings a pair of elements, picked at random among those that admit it,
    // to the shape; false when the family has no such pair.
    bool Reshape(std::vector<Given>& g, Shape shape, const Family& f, std::pair<int, int>& pair)
    {
        const int n = static_cast<int>(g.size());
        std::vector<std::pair<int, int>> candidates;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                if (i != j && Admits(g[i], g[j], i, j, shape, f))
                    candidates.push_back({i, j});
            }
        }
        if (candidates.empty())
            return false;
        pair = candidates[static_cast<size_t>(Uniform(0, 1) * static_cast<double>(candidates.size()))
                          % candidates.size()];
        Apply(g[pair.first], g[pair.second], shape);
        if (shape == Shape::kTinyCircle)
            pair.first = pair.second; // nothing to leave out of the general position
        return true;
    }

private:
    void Apply(Given& a, Given& b, Shape shape)
    {
        using K = Given::Kind;
        if (shape == Shape::kTinyCircle) {
            b.r = LogUniform(1e-3, 3e-3);
            return;
        }
        if (shape == Shape::kNearParallel || shape == Shape::kParallel) {
            const double sign = Sign();
            const double angle = sign * (shape == Shape::kNearParallel ? LogUniform(1e-4, 1e-2) : LogUniform(1e-12, 1e-9));
            const Ccmplx u = Unit(a.b - a.a);
            const Ccmplx turned(u.x * std::cos(angle) - u.y * std::sin(angle),
                                u.x * std::sin(angle) + u.y * std::cos(angle));
            b.b = b.a + Uniform(0.5, 2) * turned;
            return;
        }
        // b moved to touch a, gap from touching.
        double gap = 0;
        if (shape == Shape::kNearTangent) {
            const double sign = Sign();
            gap = sign * LogUniform(2e-3, 2e-2);
        } else {
            gap = Uniform(-1e-12, 1e-12);
        }
        if (b.kind == K::kLine) {
            // Moved along its normal to pass a (a point or a circle) at the gap.
            const double reach = (a.kind == K::kCircle ? a.r : 0) + gap;
            const Ccmplx foot = Foot(a.a, b);
            const Ccmplx normal = Unit(b.b - b.a).MulI();
            const double side = (foot.x - a.a.x) * normal.x + (foot.y - a.a.y) * normal.y < 0 ? -1 : 1;
            const Ccmplx shift = (a.a + (side * reach) * normal) - foot;
            b.a = b.a + shift;
            b.b = b.b + shift;
            return;
        }
        if (a.kind == K::kLine) {
            // b (a point or a circle) moved along the normal of a.
            const double reach = (b.kind == K::kCircle ? b.r : 0) + gap;
            const Ccmplx foot = Foot(b.a, a);
            const Ccmplx normal = Unit(a.b - a.a).MulI();
            const double side = (b.a.x - foot.x) * normal.x + (b.a.y - foot.y) * normal.y < 0 ? -1 : 1;
            b.a = foot + (side * reach) * normal;
            b.b = b.a;
            return;
        }
        // Two of points and circles: b's centre moved along the line of centres.
        const bool inside = a.kind == K::kCircle && b.kind == K::kCircle && std::fabs(a.r - b.r) > 0.1 && Sign() < 0;
        const double d = (inside ? std::fabs(a.r - b.r) : a.r + b.r) + gap;
        b.a = a.a + d * Unit(b.a - a.a);
        b.b = b.a;
    }

    std::mt19937 m_gen;
};

constexpr double kMargin = 1e-2;

// No two elements, other than the shaped pair, are near a degenerate case;
// elements are kMargin apart from one another's special positions.
bool InGeneralPosition(const std::vector<Given>& g, const std::vector<std::pair<int, int>>& skip)
{
    const auto skipped = [&](int i, int j) {
        for (const auto& p : skip) {
            if ((p.first == i && p.second == j) || (p.first == j && p.second == i))
                return true;
        }
        return false;
    };
    for (size_t i = 0; i < g.size(); ++i) {
        for (size_t j = i + 1; j < g.size(); ++j) {
            if (skipped(static_cast<int>(i), static_cast<int>(j)))
                continue;
            const Given& a = g[i].kind <= g[j].kind ? g[i] : g[j];
            const Given& b = g[i].kind <= g[j].kind ? g[j] : g[i];
            const double d = a.a.Distance(b.a);
            if (a.kind == Given::kPoint && b.kind == Given::kPoint && d < kMargin)
                return false;
            if (a.kind == Given::kPoint && b.kind == Given::kLine && tangenttest::DistToLine(a.a, b.a, b.b) < kMargin)
                return false;
            if (a.kind == Given::kPoint && b.kind == Given::kCircle && std::fabs(d - b.r) < kMargin)
                return false;
            if (a.kind == Given::kLine && b.kind == Given::kLine && Sine(a, b) < kMargin)
                return false;
            if (a.kind == Given::kLine && b.kind == Given::kCircle
                && std::fabs(tangenttest::DistToLine(b.a, a.a, a.b) - b.r) < kMargin)
                return false;
            if (a.kind == Given::kCircle && b.kind == Given::kCircle
                && (d < kMargin || std::fabs(d - a.r - b.r) < kMargin || std::fabs(d - std::fabs(a.r - b.r)) < kMargin))
                return false;
        }
    }
    return true;
}

std::vector<Given> Scaled(const std::vector<Given>& g, double f)
{
    std::vector<Given> out = g;
    for (Given& e : out) {
        e.a = f * e.a;
        e.b = f * e.b;
        e.r = f * e.r;
    }
    return out;
}

using tangenttest::kLineLike;

double Miss(const Solution& s, const Given& e, double size, const Ccmplx& centre)
{
    if (s.isLine) {
        if (e.kind != Given::kCircle)
            return 1e300;
        return std::fabs(tangenttest::DistToLine(e.a, s.c, s.b) - e.r) / size;
    }
    return tangenttest::RelativeMiss(s.c, s.r, e, size, centre);
}

std::string Describe(const std::vector<Given>& g, const std::vector<Solution>& s)
{
    std::string out = tangenttest::DescribeGiven(g) + "\nsolutions:\n";
    char buf[200];
    for (const Solution& x : s) {
        if (x.isLine)
            std::snprintf(buf, sizeof buf, "  line (%.17g, %.17g) (%.17g, %.17g)\n", x.c.x, x.c.y, x.b.x, x.b.y);
        else
            std::snprintf(buf, sizeof buf, "  (%.17g, %.17g) r %.17g\n", x.c.x, x.c.y, x.r);
        out += buf;
    }
    return out;
}

struct Tolerances {
    double touch;  // relative miss of every solution
    double same;   // relative difference between sizes
    double oracle; // relative difference from the exact solution
};

// Touching within the tolerance the solvers decide their cases with puts a
// figure in a degenerate case, which each size solves a little differently.
Tolerances TolerancesFor(Shape s)
{
    if (s == Shape::kTangent)
        return {2e-4, 1e-4, 0};
    // Parallel within the tolerance, the lines are taken as parallel: the
    // circles far along them differ from the exact ones accordingly.
    if (s == Shape::kParallel)
        return {1e-7, 1e-7, 1e-5};
    // The circles touching a tiny one come in pairs, nearly double
    // solutions, which the reductions fix less exactly.
    if (s == Shape::kTinyCircle)
        return {1e-5, 1e-4, 1e-5};
    // Near a degenerate case the reductions lose some digits.
    if (s == Shape::kNearTangent || s == Shape::kNearParallel)
        return {1e-6, 1e-6, 1e-6};
    return {1e-7, 1e-7, 1e-7};
}

bool Matches(const Solution& s, long double x, long double y, long double r, double size, double tol)
{
    const double scale = size + static_cast<double>(r);
    return std::fabs(s.c.x - static_cast<double>(x)) <= tol * scale
        && std::fabs(s.c.y - static_cast<double>(y)) <= tol * scale && std::fabs(s.r - static_cast<double>(r)) <= tol * scale;
}

// The ordinary solutions are the exact circles of radius below 1e3 times the
// figure; larger exact ones may come as line-like circles or not at all.
::testing::AssertionResult AgreesWithExact(const Family& f, const std::vector<Given>& g, const std::vector<Solution>& s,
                                           double size, double tol)
{
    if (f.oracle == Oracle::kTangentLines) {
        const int n = static_cast<int>(s.size());
        const int expected = tangenttest::ExactCommonTangentCount(g[0], g[1]);
        if (n == expected)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << n << " tangent lines, expected " << expected;
    }
    const std::vector<tangenttest::ExactCircle> exact = f.oracle == Oracle::kAtPoint
        ? tangenttest::ExactCirclesTouchingLineAtPoint(g[0], g[2].a, g[1])
        : tangenttest::ExactTangentCircles(g, 1e-9L * size);
    std::vector<bool> used(s.size(), false);
    for (const auto& e : exact) {
        bool found = false;
        for (size_t i = 0; i < s.size() && !found; ++i) {
            if (!used[i] && s[i].r < kLineLike * size && Matches(s[i], e.x, e.y, e.r, size, tol)) {
                used[i] = true;
                found = true;
            }
        }
        if (!found && e.r < 1e3L * size) {
            return ::testing::AssertionFailure()
                << "missing (" << static_cast<double>(e.x) << ", " << static_cast<double>(e.y) << ") r "
                << static_cast<double>(e.r);
        }
    }
    for (size_t i = 0; i < s.size(); ++i) {
        if (!used[i] && s[i].r < kLineLike * size)
            return ::testing::AssertionFailure() << "solution " << i << " is none of the exact ones";
    }
    return ::testing::AssertionSuccess();
}

// Exact solutions so close together or so large that a figure is near a
// case of its own: left out of the general figures.
bool ExactSolutionsAreClear(const Family& f, const std::vector<Given>& g, double size, bool allowLarge)
{
    if (f.oracle != Oracle::kCircles)
        return true;
    const auto exact = tangenttest::ExactTangentCircles(g, 1e-9L * size);
    for (size_t i = 0; i < exact.size(); ++i) {
        if (exact[i].r > 1e2L * size && !allowLarge)
            return false;
        for (size_t j = i + 1; j < exact.size(); ++j) {
            const long double d = std::fabs(exact[i].x - exact[j].x) + std::fabs(exact[i].y - exact[j].y)
                + std::fabs(exact[i].r - exact[j].r);
            if (d < 1e-4L * size)
                return false;
        }
    }
    return true;
}

// In a degenerate case a circle all but a line hangs on the rounding of
// the case: it may come at some sizes only. The others are compared.
std::vector<Solution> Comparable(const std::vector<Solution>& s, double size, bool degenerate)
{
    std::vector<Solution> out;
    for (const Solution& x : s) {
        if (!degenerate || x.isLine || x.r < kLineLike * size)
            out.push_back(x);
    }
    return out;
}

struct Case {
    int family;
    Shape shape;
};

void PrintTo(const Case& c, std::ostream* os) { *os << Families()[c.family].name << " / " << ShapeName(c.shape); }

class RandomFigureTest : public ::testing::TestWithParam<Case> { };

constexpr int kFiguresPerCase = 40;

TEST_P(RandomFigureTest, SolutionsTouchAgreeAtEverySizeAndMissNone)
{
    const Family family = Families()[GetParam().family];
    const Shape shape = GetParam().shape;
    const Tolerances tol = TolerancesFor(shape);
    FigureMaker maker(7919u * static_cast<unsigned>(GetParam().family) + 31u * static_cast<unsigned>(shape) + 1u);
    int figures = 0;
    for (int attempt = 0; attempt < 200 * kFiguresPerCase && figures < kFiguresPerCase; ++attempt) {
        std::vector<Given> base = maker.Make(family);
        std::pair<int, int> pair{-1, -1};
        if (shape != Shape::kGeneral) {
            ASSERT_TRUE(maker.Reshape(base, shape, family, pair));
        }
        const double size = FigureSize(base);
        std::vector<std::pair<int, int>> skip = {pair};
        if (family.pointOnFirstLine)
            skip.push_back({0, 2});
        if (!InGeneralPosition(base, skip)
            || !ExactSolutionsAreClear(family, base, size,
                                       shape == Shape::kNearParallel || shape == Shape::kParallel))
            continue;
        ++figures;
        const bool degenerate = shape == Shape::kTangent;
        const std::vector<Solution> reference = Comparable(family.solve(base), size, degenerate);
        if (!degenerate) {
            ASSERT_TRUE(AgreesWithExact(family, base, reference, size, tol.oracle)) << Describe(base, reference);
        }
        for (const double f : kScales) {
            const std::vector<Given> g = Scaled(base, f);
            const double s = f * size;
            const Ccmplx centre = FigureCentre(g);
            const std::vector<Solution> found = Comparable(family.solve(g), s, degenerate);
            ASSERT_EQ(found.size(), reference.size()) << "size " << f << "\n" << Describe(g, found);
            // In a degenerate case the order follows points the reductions
            // keep as given; it is only the set that stays.
            std::vector<bool> matched(reference.size(), false);
            for (size_t i = 0; i < found.size(); ++i) {
                for (size_t j = 0; j < g.size(); ++j) {
                    ASSERT_LE(Miss(found[i], g[j], s, centre), tol.touch)
                        << "size " << f << ", solution " << i << ", element " << j << "\n"
                        << Describe(g, found);
                }
                // Large circles of a degenerate case depend on it too much
                // to compare.
                bool same = degenerate && found[i].r > 10 * s;
                for (size_t k = degenerate ? 0 : i; k < (degenerate ? reference.size() : i + 1) && !same; ++k) {
                    const Solution& r = reference[k];
                    const bool lineLike = r.r >= kLineLike * size;
                    if (matched[k] || (found[i].r >= kLineLike * s) != lineLike)
                        continue;
                    const double difference = found[i].c.Distance(f * r.c) + found[i].b.Distance(f * r.b)
                        + std::fabs(found[i].r - f * r.r);
                    same = lineLike || difference <= tol.same * (s + found[i].r);
                    matched[k] = same;
                }
                ASSERT_TRUE(same) << "size " << f << ", solution " << i << " differs\n"
                                  << Describe(g, found) << "at size 1:\n"
                                  << Describe(base, reference);
            }
        }
    }
    EXPECT_EQ(figures, kFiguresPerCase);
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    const int n = static_cast<int>(Families().size());
    for (int f = 0; f < n; ++f) {
        for (const Shape s : {Shape::kNearTangent, Shape::kTangent, Shape::kNearParallel, Shape::kParallel,
                              Shape::kTinyCircle}) {
            if (FamilyAdmits(Families()[f], s))
                cases.push_back({f, s});
        }
        cases.push_back({f, Shape::kGeneral});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Figures, RandomFigureTest, ::testing::ValuesIn(AllCases()), [](const auto& info) {
    std::string name = std::string(Families()[info.param.family].name) + "_" + ShapeName(info.param.shape);
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

} // namespace
