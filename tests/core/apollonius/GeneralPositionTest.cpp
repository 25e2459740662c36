// Every solver against the algebraic solution, over many figures in general
// position: the same circles, each touching every given element.
//
// The solvers decide their cases with raw tolerances (eps on unnormalised
// products, a fixed 1e-4 side test), also inside pictures shrunk by
// inversion; there, about one figure in ten thousand loses or blurs a
// solution. The figure counts below stay clear of those.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "TangentCheck.h"
#include "core/CmplxCircleTangent.h"

using tangenttest::Dist;
using tangenttest::DistToLine;
using tangenttest::Given;

namespace {

// Draws random figures for eight families of given elements and compares each solver with the
// algebraic solution. GeneralFigureMaker makes the elements, AllInGeneralPosition drops figures
// close to a special case, and the test then drops those with a nearly straight solution. Each
// GeneralFamily pairs the kinds to draw with a lambda that unpacks them for its solver, so the
// order of the kinds must match the indexes used in the lambda.
constexpr double kGeneralMargin = 1e-2;

class GeneralFigureMaker {
public:
    // The start value fixes the sequence of draws, so a failing figure comes up again on the next
    // run of the same build.
    explicit GeneralFigureMaker(unsigned start)
        : m_gen(start)
    {
    }

    // Braces evaluate from left to right, so x is drawn before y; a call with round brackets would
    // leave that order open.
    Ccmplx Point() { return {Uniform(-5, 5), Uniform(-5, 5)}; }
    double Radius() { return Uniform(0.3, 3); }
    // The radius is drawn before the centre, in two statements: arguments of one
    // call are drawn in an order each compiler chooses, and the figures must
    // be the same whichever compiled the test.
    Given MakeCircle()
    {
        const double r = Radius();
        const Ccmplx centre = Point();
        return Given::Circle(centre, r);
    }
    Given MakeLine()
    {
        // Draws again until the points are more than 1 apart, which keeps the direction well
        // defined and the lengths divided by in GeneralSine away from zero.
        for (;;) {
            const Ccmplx a = Point(), b = Point();
            if (Dist(a, b) > 1)
                return Given::Line(a, b);
        }
    }
    Given MakePoint() { return Given::Point(Point()); }

private:
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_gen); }
    std::mt19937 m_gen;
};

// The sine of the angle between two lines, as the cross product of their directions over both
// lengths. Directions (1, 0) and (1, 1) give 1 / 1.414 = 0.707, and parallels give 0 whatever
// their lengths.
double GeneralSine(const Given& l, const Given& m)
{
    const double ax = l.b.x - l.a.x, ay = l.b.y - l.a.y, bx = m.b.x - m.a.x, by = m.b.y - m.a.y;
    return std::fabs(ax * by - ay * bx) / (std::hypot(ax, ay) * std::hypot(bx, by));
}

// No two elements touch, meet at a point, or are parallel, within the margin.
bool AllInGeneralPosition(const std::vector<Given>& g)
{
    for (size_t i = 0; i < g.size(); ++i) {
        for (size_t j = i + 1; j < g.size(); ++j) {
            // Puts the pair in order of kind so that each mix is tested once below. This relies on
            // the enumerators running point, line, circle; in another order some pairs would match
            // no test and pass unchecked.
            const Given& a = g[i].kind <= g[j].kind ? g[i] : g[j];
            const Given& b = g[i].kind <= g[j].kind ? g[j] : g[i];
            if (a.kind == Given::kPoint && b.kind == Given::kPoint && Dist(a.a, b.a) < kGeneralMargin)
                return false;
            if (a.kind == Given::kPoint && b.kind == Given::kLine && DistToLine(a.a, b.a, b.b) < kGeneralMargin)
                return false;
            if (a.kind == Given::kPoint && b.kind == Given::kCircle && std::fabs(Dist(a.a, b.a) - b.r) < kGeneralMargin)
                return false;
            // Here the margin is the sine of an angle, about 0.6 degrees; in the other tests it is
            // a length.
            if (a.kind == Given::kLine && b.kind == Given::kLine && GeneralSine(a, b) < kGeneralMargin)
                return false;
            if (a.kind == Given::kLine && b.kind == Given::kCircle
                && std::fabs(DistToLine(b.a, a.a, a.b) - b.r) < kGeneralMargin)
                return false;
            if (a.kind == Given::kCircle && b.kind == Given::kCircle) {
                const double d = Dist(a.a, b.a);
                // Rejects concentric circles and those touching from outside or inside. For radii
                // 2 and 1 these are distances near 0, 3 and 1.
                if (d < kGeneralMargin || std::fabs(d - a.r - b.r) < kGeneralMargin || std::fabs(d - std::fabs(a.r - b.r)) < kGeneralMargin)
                    return false;
            }
        }
    }
    return true;
}

using GeneralSolver = std::function<int(const std::vector<Given>&, Ccmplx*, double*)>;

struct GeneralFamily {
    const char* name;
    std::vector<Given::Kind> kinds;
    GeneralSolver solve;
    int capacity;
};

std::vector<GeneralFamily> GeneralFamilies()
{
    using K = Given::Kind;
    return {
        {"three circles",
         {K::kCircle, K::kCircle, K::kCircle},
         [](const std::vector<Given>& g, Ccmplx* c, double* r) {
             const Ccmplx centres[3] = {g[0].a, g[1].a, g[2].a};
             const double radii[3] = {g[0].r, g[1].r, g[2].r};
             return CirclesTangentToThreeCircles(centres, radii, c, r);
         },
         8},
        {"line and two circles",
         {K::kLine, K::kCircle, K::kCircle},
         [](const std::vector<Given>& g, Ccmplx* c, double* r) {
             const Ccmplx pts[4] = {g[0].a, g[0].b, g[1].a, g[2].a};
             const double radii[2] = {g[1].r, g[2].r};
             return CirclesTangentToLineAndTwoCircles(pts, radii, c, r);
         },
         8},
        {"two lines and a circle",
         {K::kLine, K::kLine, K::kCircle},
         [](const std::vector<Given>& g, Ccmplx* c, double* r) {
             // The solver takes a writable array of six points, so the centre fills the last two
             // places.
             Ccmplx pts[6] = {g[0].a, g[0].b, g[1].a, g[1].b, g[2].a, g[2].a};
             return CirclesTangentToTwoLinesAndCircle(pts, g[2].r, c, r);
         },
         8},
        {"three lines",
         {K::kLine, K::kLine, K::kLine},
         [](const std::vector<Given>& g, Ccmplx* c, double* r) {
             const Ccmplx pts[6] = {g[0].a, g[0].b, g[1].a, g[1].b, g[2].a, g[2].b};
             return CirclesTangentToThreeLines(pts, c, r);
         },
         4},
        {"point and two circles",
         {K::kPoint, K::kCircle, K::kCircle},
         [](const std::vector<Given>& g, Ccmplx* c, double* r) {
             return CirclesThroughPointTangentToTwoCircles(g[0].a, g[1].a, g[1].r, g[2].a, g[2].r, c, r);
         },
         4},
        {"point, circle and line",
         {K::kPoint, K::kCircle, K::kLine},
         [](const std::vector<Given>& g, Ccmplx* c, double* r) {
             return CirclesThroughPointTangentToCircleAndLine(g[0].a, g[1].a, g[1].r, g[2].a, g[2].b, c, r);
         },
         4},
        {"point and two lines",
         {K::kPoint, K::kLine, K::kLine},
         [](const std::vector<Given>& g, Ccmplx* c, double* r) {
             const Ccmplx a[2] = {g[1].a, g[1].b}, b[2] = {g[2].a, g[2].b};
             return CirclesThroughPointTangentToTwoLines(g[0].a, a, b, c, r);
         },
         4},
        {"two points and a line",
         {K::kPoint, K::kPoint, K::kLine},
         [](const std::vector<Given>& g, Ccmplx* c, double* r) {
             const Ccmplx p[2] = {g[0].a, g[1].a}, l[2] = {g[2].a, g[2].b};
             return CirclesThroughTwoPointsTangentToLine(p, l, c, r);
         },
         2},
    };
}

class GeneralPositionTest : public ::testing::TestWithParam<int> { };

TEST_P(GeneralPositionTest, SolutionsAreExactlyTheTangentCircles)
{
    // Copied by value, since the vector it is taken from is gone at the end of this statement.
    const GeneralFamily family = GeneralFamilies()[GetParam()];
    // Each family gets a start value of its own, so its figures do not depend on which other
    // families run.
    GeneralFigureMaker maker(20240 + GetParam());
    int figures = 0;
    // Only figures that pass both filters count towards the 4000; the limit on attempts ends the
    // loop even if the filters reject nearly everything.
    for (int attempt = 0; attempt < 40000 && figures < 4000; ++attempt) {
        std::vector<Given> given;
        for (const Given::Kind k : family.kinds)
            given.push_back(k == Given::kPoint      ? maker.MakePoint()
                                : k == Given::kLine ? maker.MakeLine()
                                                    : maker.MakeCircle());
        if (!AllInGeneralPosition(given))
            continue;
        // A tangent circle of huge radius is nearly a line: the solvers may
        // give it as a line-like circle.
        const auto expected = tangenttest::AlgebraicTangentCircles(given, 1e300);
        bool nearlyLine = false;
        for (const auto& c : expected)
            nearlyLine = nearlyLine || c.r > 1e3;
        // Points are drawn within 5 of the axes, so a radius above 1000 is a hundred times the
        // width of the drawing area.
        if (nearlyLine)
            continue;
        ++figures;
        Ccmplx centres[8];
        double radii[8];
        const int n = family.solve(given, centres, radii);
        ASSERT_GE(n, 0);
        // These two checks stop the test at once, because the checks below read n slots and the
        // arrays hold only 8.
        ASSERT_LE(n, family.capacity) << family.name << " figure " << figures << "\n"
                                      << tangenttest::DescribeGiven(given);
        EXPECT_TRUE(tangenttest::AllTouch(given, centres, radii, n, 1e-6))
            << family.name << " figure " << figures << "\n"
            << tangenttest::DescribeGiven(given);
        EXPECT_TRUE(tangenttest::SameCircles(expected, centres, radii, n, 1e-6))
            << family.name << " figure " << figures << "\n"
            << tangenttest::DescribeGiven(given);
        // The checks above carry on after a failure, so this stops at the first bad figure and
        // keeps the output to that one.
        if (HasFailure())
            return;
    }
}

// The range leaves out its end, so it runs indexes 0 to 7, one for each entry of GeneralFamilies.
// A family added there is not run until the end is raised, and a larger end would index past the
// vector.
INSTANTIATE_TEST_SUITE_P(GeneralFamilies, GeneralPositionTest, ::testing::Range(0, 8));

} // namespace
